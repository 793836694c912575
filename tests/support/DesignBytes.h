// Byte fixtures for design-file tests: little-endian values placed at file offsets, and random
// bytes from a fixed seed.
#pragma once

#include <QByteArray>

#include <bit>
#include <cstdint>
#include <random>

inline QByteArray RandomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = static_cast<char>(byte(generator));
    return bytes;
}

template<class Unsigned>
void PutLittleEndian(QByteArray &bytes, qsizetype offset, Unsigned value)
{
    for (qsizetype i = 0; i < qsizetype(sizeof(Unsigned)); ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutInt16(QByteArray &bytes, qsizetype offset, int value)
{
    PutLittleEndian(bytes, offset, static_cast<std::uint16_t>(value));
}

inline void PutInt32(QByteArray &bytes, qsizetype offset, std::int64_t value)
{
    PutLittleEndian(bytes, offset, static_cast<std::uint32_t>(value));
}

inline void PutReal(QByteArray &bytes, qsizetype offset, float value)
{
    PutLittleEndian(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

template<class Unsigned>
Unsigned GetLittleEndian(const QByteArray &bytes, qsizetype offset)
{
    Unsigned value = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof(Unsigned)); ++i)
        value |= static_cast<Unsigned>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}
