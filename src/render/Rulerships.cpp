#include "render/Rulerships.h"

#include "design/RunTimeError.h"

#include <string>
#include <utility>

namespace {

constexpr std::array<std::uint8_t, 12> ModernSignRulers = {7, 6, 5, 1, 3, 5, 6, 12, 8, 9, 10, 11};

struct RulershipTables
{
    std::vector<RulershipSet> sets{ModernRulershipSet()};
    int current = 1;
};

RulershipTables &tables()
{
    static RulershipTables instance;
    return instance;
}

const RulershipSet &checkedSet(int set)
{
    const auto &sets = tables().sets;
    if (set < 1 || set > static_cast<int>(sets.size()))
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "rulership set " + std::to_string(set) + " outside 1.." +
                               std::to_string(sets.size()));
    return sets[static_cast<std::size_t>(set - 1)];
}

template<std::size_t N>
int checkedEntry(const std::array<std::uint8_t, N> &entries, int number, const char *what)
{
    if (number < 1 || number > static_cast<int>(N))
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           std::string(what) + " " + std::to_string(number) + " outside 1.." +
                               std::to_string(N));
    return entries[static_cast<std::size_t>(number - 1)];
}

} // namespace

RulershipSet ModernRulershipSet()
{
    RulershipSet set;
    set.signRulers = ModernSignRulers;
    for (int decan = 0; decan < DecanCount; ++decan) {
        const int sign = decan / 3;
        const int third = decan % 3;
        set.decanRulers[static_cast<std::size_t>(decan)] =
            ModernSignRulers[static_cast<std::size_t>((sign + 4 * third) % 12)];
    }
    return set;
}

void InstallRulershipSets(std::vector<RulershipSet> sets)
{
    if (sets.empty())
        sets.push_back(ModernRulershipSet());
    tables().sets = std::move(sets);
    tables().current = 1;
}

int RulershipSetCount()
{
    return static_cast<int>(tables().sets.size());
}

int RulerOfSign(int set, int sign)
{
    return checkedEntry(checkedSet(set).signRulers, sign, "sign");
}

int DecanRuler(int set, int decan)
{
    return checkedEntry(checkedSet(set).decanRulers, decan, "decan");
}

int CurrentRulershipSet()
{
    return tables().current;
}

void SetCurrentRulershipSet(int set)
{
    tables().current = set;
}

int ReadableRulershipSet(int requested)
{
    return requested >= 1 && requested <= RulershipSetCount() ? requested : 1;
}
