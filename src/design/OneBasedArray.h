// A fixed-capacity array indexed from 1, as the design record numbers its circles and charts.
// Every access is checked: a number from a file that lies outside the table raises a run-time
// error instead of reading outside the record.
#pragma once

#include "design/RunTimeError.h"

#include <array>
#include <string>

template<class T, int N>
struct OneBasedArray
{
    static constexpr int Count = N;
    std::array<T, N> items{};

    constexpr T &operator()(int i) { return items[checkedIndex(i)]; }
    constexpr const T &operator()(int i) const { return items[checkedIndex(i)]; }

    static constexpr bool contains(int i) { return i >= 1 && i <= N; }

private:
    static constexpr std::size_t checkedIndex(int i)
    {
        if (!contains(i))
            throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                               "index " + std::to_string(i) + " outside 1.." + std::to_string(N));
        return static_cast<std::size_t>(i - 1);
    }
};
