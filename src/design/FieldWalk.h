// Walking a record's field description: every record type lists its fields once, in stored
// order, through a static describe(self, visit); the readers, writers, JSON and comparisons
// walk that list instead of naming the fields again.
#pragma once

#include "design/ChartSlotArray.h"
#include "design/FixedText.h"
#include "design/OneBasedArray.h"

#include <cstddef>
#include <type_traits>

template<class T>
concept DescribedRecord = requires(T &record)
{
    std::remove_const_t<T>::describe(record, [](const char *, auto &) {});
};

template<class T>
struct IsOneBasedArray : std::false_type
{
};
template<class T, int N>
struct IsOneBasedArray<OneBasedArray<T, N>> : std::true_type
{
};

template<class T>
struct IsChartSlotArray : std::false_type
{
};
template<class T>
struct IsChartSlotArray<ChartSlotArray<T>> : std::true_type
{
};

template<class T>
struct IsFixedText : std::false_type
{
};
template<int N>
struct IsFixedText<FixedText<N>> : std::true_type
{
};

template<class T>
struct IsRawBytes : std::false_type
{
};
template<int N>
struct IsRawBytes<RawBytes<N>> : std::true_type
{
};

template<class Record, class Visitor>
constexpr void forEachField(Record &record, Visitor &&visit)
{
    std::remove_const_t<Record>::describe(record, visit);
}

// The number of bytes a value takes in a design file.
template<class T>
constexpr std::size_t storedSize()
{
    if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else if constexpr (IsFixedText<T>::value || IsRawBytes<T>::value) {
        return T::Length;
    } else if constexpr (IsOneBasedArray<T>::value || IsChartSlotArray<T>::value) {
        return T::Count * storedSize<typename decltype(T::items)::value_type>();
    } else {
        static_assert(DescribedRecord<T>, "a field of the design record has an unknown type");
        T record{};
        std::size_t size = 0;
        forEachField(record, [&size](const char *, auto &field) {
            size += storedSize<std::remove_cvref_t<decltype(field)>>();
        });
        return size;
    }
}
