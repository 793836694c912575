// Compares two design records (or sub-records) field by field, by the bytes each field holds,
// and names the first field that differs; padding between fields is never looked at.
#pragma once

#include "design/FieldWalk.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace recorddifference {

using FieldBytes = std::pair<std::string, std::vector<unsigned char>>;

template<class T>
void collect(std::vector<FieldBytes> &out, const std::string &path, const T &value)
{
    if constexpr (std::is_arithmetic_v<T>) {
        std::vector<unsigned char> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        out.emplace_back(path, std::move(bytes));
    } else if constexpr (IsFixedText<T>::value || IsRawBytes<T>::value) {
        out.emplace_back(path, std::vector<unsigned char>(value.bytes.begin(), value.bytes.end()));
    } else if constexpr (IsOneBasedArray<T>::value || IsChartSlotArray<T>::value) {
        for (std::size_t i = 0; i < value.items.size(); ++i)
            collect(out, path + "[" + std::to_string(i) + "]", value.items[i]);
    } else {
        forEachField(value, [&](const char *name, const auto &field) {
            collect(out, path.empty() ? std::string(name) : path + "." + name, field);
        });
    }
}

} // namespace recorddifference

// The path of the first field whose stored bytes differ ("Zodiac[3].GlyphType"), or "" when
// the two records hold the same values.
template<class Record>
std::string FirstDifference(const Record &a, const Record &b)
{
    std::vector<recorddifference::FieldBytes> left;
    std::vector<recorddifference::FieldBytes> right;
    recorddifference::collect(left, "", a);
    recorddifference::collect(right, "", b);
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i].second != right[i].second)
            return left[i].first;
    }
    return {};
}
