#include "cli/AtMoment.h"

#include "cli/CliSupport.h"

#include <QRegularExpression>

namespace {

const QString AtName = QStringLiteral("--at");

} // namespace

QDateTime MomentOfText(const QString &text)
{
    if (text == QLatin1String("now"))
        return QDateTime::currentDateTimeUtc();
    // Without an offset the moment would depend on the machine's zone: refused.
    static const QRegularExpression form(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?(Z|[+-]\\d{2}:\\d{2})$"));
    if (!form.match(text).hasMatch())
        return {};
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return {};
    const QDateTime universal = moment.toUTC();
    if (universal.date().year() < 1 || universal.date().year() > 2999)
        return {};
    return universal;
}

AtOption TakeAtOption(const QStringList &args)
{
    const ValuedOptions split = TakeValuedOptions(args, {AtName});
    AtOption taken;
    taken.rest = split.rest;
    taken.problem = split.problem;
    const std::optional<QString> value = split.value(AtName);
    if (!taken.problem.isEmpty() || !value)
        return taken;
    taken.moment = MomentOfText(*value);
    if (!taken.moment.isValid())
        taken.problem = QStringLiteral("--at: \"%1\" is not a moment such as "
                                       "2026-12-18T09:30+01:00 (ISO 8601 with an offset, "
                                       "years 1 to 2999) or \"now\"")
                            .arg(*value);
    return taken;
}
