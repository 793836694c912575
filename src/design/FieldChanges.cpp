/*
 * Finds the fields that differ between two designs by flattening each into a list of paths and
 * JSON texts and comparing the lists entry by entry. The lister recurses through records and
 * arrays down to single values, extending the path at every level.
 */
#include "design/FieldChanges.h"

#include "design/FieldWalk.h"
#include "design/JsonScalars.h"
#include "design/WheelDesign.h"

#include <string>

namespace {

struct FieldValue
{
    QString path;
    std::string text;
};

// Collects the values in the order it visits them; that order is what lets two lists be compared
// by position.
class FieldLister
{
public:
    template<class T>
    void list(const T &value, const QString &path)
    {
        // A scalar ends the recursion and adds one entry; arrays and records add none of their
        // own, only those of their parts.
        if constexpr (IsJsonScalar<T>) {
            values.push_back({path, JsonScalarText(value)});
        } else if constexpr (IsOneBasedArray<T>::value) {
            for (int i = 1; i <= T::Count; ++i)
                list(value(i), path + QStringLiteral("(%1)").arg(i));
        } else if constexpr (IsChartSlotArray<T>::value) {
            // Both indices go into one pair of brackets, so chart 2, slot 1 adds "(2,1)" to the
            // path.
            for (int chart = 1; chart <= MaxCharts; ++chart) {
                for (int slot = 1; slot <= SlotsPerChart; ++slot)
                    list(value(chart, slot), path + QStringLiteral("(%1,%2)").arg(chart).arg(slot));
            }
        } else {
            const QString prefix = path.isEmpty() ? QString() : path + QLatin1Char('.');
            forEachField(value, [&](const char *name, const auto &field) {
                list(field, prefix + QLatin1String(name));
            });
        }
    }

    std::vector<FieldValue> values;
};

std::vector<FieldValue> listFields(const WheelDesign &design)
{
    FieldLister lister;
    lister.list(design, QString());
    // The move is spelled out because a member of a local object isn't moved on return by itself.
    return std::move(lister.values);
}

} // namespace

std::vector<FieldChange> ListFieldChanges(const WheelDesign &before, const WheelDesign &after)
{
    const std::vector<FieldValue> old = listFields(before);
    const std::vector<FieldValue> now = listFields(after);
    std::vector<FieldChange> changes;
    // Both lists come from the same type with fixed array sizes, so they have equal length and
    // entry i has the same path in each. A list whose length depended on the values would break
    // this pairing.
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i].text != now[i].text)
            changes.push_back({old[i].path,
                               QString::fromStdString(old[i].text),
                               QString::fromStdString(now[i].text)});
    }
    return changes;
}
