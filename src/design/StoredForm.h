// The stored form of a described record, as design files hold it: the fields in declared order,
// numbers little-endian, no padding; text and reserved bytes copied exactly. The byte counts are
// known at compile time, so a buffer of the wrong size cannot be passed.
#pragma once

#include "design/FieldWalk.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

template<class T>
using StoredBytes = std::array<unsigned char, storedSize<T>()>;

template<class T>
using StoredBytesView = std::span<const unsigned char, storedSize<T>()>;

namespace StoredFormDetail {

template<std::size_t Size>
struct UnsignedOfSize;
template<>
struct UnsignedOfSize<1>
{
    using Type = std::uint8_t;
};
template<>
struct UnsignedOfSize<2>
{
    using Type = std::uint16_t;
};
template<>
struct UnsignedOfSize<4>
{
    using Type = std::uint32_t;
};
template<>
struct UnsignedOfSize<8>
{
    using Type = std::uint64_t;
};

template<class T>
constexpr void write(const T &value, unsigned char *&out)
{
    if constexpr (std::is_arithmetic_v<T>) {
        // Through the bit pattern, so that a NaN's payload and a negative zero survive.
        const auto bits = std::bit_cast<typename UnsignedOfSize<sizeof(T)>::Type>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            *out++ = static_cast<unsigned char>(bits >> (8 * i));
    } else if constexpr (IsFixedText<T>::value || IsRawBytes<T>::value) {
        for (const auto byte : value.bytes)
            *out++ = static_cast<unsigned char>(byte);
    } else if constexpr (IsOneBasedArray<T>::value || IsChartSlotArray<T>::value) {
        for (const auto &item : value.items)
            write(item, out);
    } else {
        forEachField(value, [&out](const char *, const auto &field) { write(field, out); });
    }
}

template<class T>
constexpr void read(T &value, const unsigned char *&in)
{
    if constexpr (std::is_arithmetic_v<T>) {
        using Bits = typename UnsignedOfSize<sizeof(T)>::Type;
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<Bits>(static_cast<Bits>(*in++) << (8 * i));
        value = std::bit_cast<T>(bits);
    } else if constexpr (IsFixedText<T>::value || IsRawBytes<T>::value) {
        using Byte = typename decltype(value.bytes)::value_type;
        for (auto &byte : value.bytes)
            byte = static_cast<Byte>(*in++);
    } else if constexpr (IsOneBasedArray<T>::value || IsChartSlotArray<T>::value) {
        for (auto &item : value.items)
            read(item, in);
    } else {
        forEachField(value, [&in](const char *, auto &field) { read(field, in); });
    }
}

} // namespace StoredFormDetail

template<class T>
constexpr StoredBytes<T> EncodeStored(const T &value)
{
    StoredBytes<T> bytes{};
    unsigned char *out = bytes.data();
    StoredFormDetail::write(value, out);
    return bytes;
}

// Fills the fields the form stores; fields outside it (after a stored prefix) keep their values.
template<class T>
constexpr void DecodeStored(StoredBytesView<T> bytes, T &value)
{
    const unsigned char *in = bytes.data();
    StoredFormDetail::read(value, in);
}
