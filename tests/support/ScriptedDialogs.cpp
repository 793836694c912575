#include "ScriptedDialogs.h"

#include <QPainter>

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

namespace {

QImage PaintedPage(const PrintSettings &settings, const PagePainter &paint)
{
    QSize a4(595, 842);
    if (settings.landscape)
        a4.transpose();
    QImage page(a4, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paint(painter, QSizeF(a4), 1.0);
    return page;
}

} // namespace

bool ScriptedDialogs::print(const PrintSettings &settings, const PagePainter &paint)
{
    printSettings.push_back(settings);
    printedPages.push_back(PaintedPage(settings, paint));
    return true;
}

void ScriptedDialogs::printPreview(const PrintSettings &settings, const PagePainter &paint)
{
    printSettings.push_back(settings);
    previewedPages.push_back(PaintedPage(settings, paint));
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

std::optional<ChartFileData> ScriptedDialogs::editChartData(const ChartFileData &charts)
{
    chartDataDialogs.push_back(charts);
    return takeNext(m_chartData);
}
