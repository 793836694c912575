// A record of which a file form stores only the leading fields: the older design forms hold
// shorter zodiac and planet records. The description lists the fields that lie within the first
// Bytes stored bytes; the fields after them are not read or written and keep their values.
#pragma once

#include "design/FieldWalk.h"

#include <cstddef>
#include <type_traits>

// True when the first Bytes stored bytes of a record end exactly where one of its fields ends.
template<class Record>
constexpr bool EndsOnFieldBoundary(std::size_t bytes)
{
    Record record{};
    std::size_t offset = 0;
    bool boundary = bytes == 0;
    forEachField(record, [&](const char *, auto &field) {
        offset += storedSize<std::remove_cvref_t<decltype(field)>>();
        if (offset == bytes)
            boundary = true;
    });
    return boundary;
}

template<class Record, std::size_t Bytes>
struct StoredPrefix
{
    static_assert(EndsOnFieldBoundary<Record>(Bytes),
                  "a stored prefix must end where a field of the record ends");

    Record record{};

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        std::size_t offset = 0;
        forEachField(self.record, [&](const char *name, auto &field) {
            if (offset < Bytes)
                visit(name, field);
            offset += storedSize<std::remove_cvref_t<decltype(field)>>();
        });
    }
};
