#include "cli/ConsoleDialogs.h"

#include "cli/CliSupport.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <array>

namespace {

// The first button of each button set, which a message box answers when Enter is pressed.
constexpr std::array<int, 6> DefaultButtons{
    MessageResult::Ok,    // Ok
    MessageResult::Ok,    // OkCancel
    MessageResult::Abort, // AbortRetryIgnore
    MessageResult::Yes,   // YesNoCancel
    MessageResult::Yes,   // YesNo
    MessageResult::Retry, // RetryCancel
};

QString oneLine(const QString &text)
{
    QStringList lines =
        text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    return lines.join(QLatin1Char(' '));
}

} // namespace

ConsoleDialogs::ConsoleDialogs(QTextStream &err, QString context)
    : m_err(err)
    , m_context(std::move(context))
{}

int ConsoleDialogs::messageBox(const QString &text, int flags, const QString &title)
{
    if (!m_context.isEmpty())
        m_err << PrintableText(m_context) << ": ";
    m_err << title << ": " << PrintableText(oneLine(text)) << '\n';
    const auto buttons = static_cast<std::size_t>(flags & MessageFlags::ButtonMask);
    return buttons < DefaultButtons.size() ? DefaultButtons[buttons] : MessageResult::Ok;
}
