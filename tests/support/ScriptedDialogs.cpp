#include "ScriptedDialogs.h"

namespace {

template<class T>
std::optional<T> takeNext(std::deque<std::optional<T>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

int ScriptedDialogs::messageBox(const QString &text, int flags, const QString &title)
{
    messages.push_back({text, flags, title});
    if (m_answers.empty())
        return MessageResult::Ok;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<Colour> ScriptedDialogs::chooseColor(Colour initial, const QString &title)
{
    colorDialogs.push_back({initial, title});
    return takeNext(m_colors);
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(const FileDialogSettings &settings)
{
    openDialogs.push_back(settings);
    return takeNext(m_files);
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(const FileDialogSettings &settings)
{
    saveDialogs.push_back(settings);
    return takeNext(m_files);
}

std::optional<QString> ScriptedDialogs::editDescription(const QString &text)
{
    descriptionDialogs.push_back(text);
    return takeNext(m_descriptions);
}

void ScriptedDialogs::showHelp(const QString &helpFile, quint32 context)
{
    helpShown.push_back({helpFile, context});
}

std::optional<PictureSize> ScriptedDialogs::choosePictureSize(PictureSize proposed)
{
    pictureSizeDialogs.push_back(proposed.size);
    pictureScales.push_back(proposed.scale);
    return takeNext(m_sizes);
}

std::optional<ChartFileSpec> ScriptedDialogs::editChartData(const ChartFileSpec &charts)
{
    chartDataDialogs.push_back(charts);
    return takeNext(m_chartData);
}
