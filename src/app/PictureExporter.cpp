#include "app/PictureExporter.h"

#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "editor/ChartSelection.h"
#include "files/DialogFolders.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

struct FormatFilter
{
    PictureFormat format;
    const char *name;
    const char *pattern;
};

constexpr std::array<FormatFilter, 3> FormatFilters = {{
    {PictureFormat::Png, "PNG Pictures", "*.png"},
    {PictureFormat::Svg, "SVG Pictures", "*.svg"},
    {PictureFormat::Pdf, "PDF Documents", "*.pdf"},
}};

// The settings' keys of the page's options, each a flag of PictureSize.
struct PageKey
{
    const char *key;
    bool PictureSize::*flag;
};

constexpr std::array<PageKey, 5> PageKeys = {{
    {"export/header", &PictureSize::header},
    {"export/legend", &PictureSize::legend},
    {"export/grid", &PictureSize::grid},
    {"export/letter", &PictureSize::letter},
    {"export/landscape", &PictureSize::landscape},
}};

const QString FormatKey = QStringLiteral("export/format");

// The save dialog's filters, the format last chosen first.
std::vector<FormatFilter> FiltersStartingWith(PictureFormat first)
{
    std::vector<FormatFilter> filters;
    for (const FormatFilter &filter : FormatFilters) {
        if (filter.format == first)
            filters.insert(filters.begin(), filter);
        else
            filters.push_back(filter);
    }
    return filters;
}

PrintSettings PrintSettingsOf(const ExportSubject &subject, const PictureSize &page)
{
    return {subject.designFile.isEmpty() ? QStringLiteral("Chart wheel")
                                         : QFileInfo(subject.designFile).completeBaseName(),
            page.letter,
            page.landscape};
}

} // namespace

PageOptions PageOptionsOf(const PictureSize &choice, PictureFormat format)
{
    PageOptions page;
    page.header = choice.header;
    page.legend = choice.legend;
    page.grid = choice.grid;
    page.landscape = choice.landscape;
    if (format == PictureFormat::Pdf)
        page.paper = choice.letter ? PaperSize::Letter : PaperSize::A4;
    return page;
}

PageContents PageContentsOf(const WheelDesign &design, const ChartSelection &charts)
{
    return PageContentsFor(design, charts.Charts());
}

PictureExporter::PictureExporter(UserDialogs &dialogs, DialogFolders &folders)
    : m_dialogs(dialogs)
    , m_folders(folders)
{
    QSettings settings;
    for (const PageKey &key : PageKeys)
        m_page.*key.flag = settings.value(QLatin1String(key.key), false).toBool();
    m_format = PictureFormatOfName(QStringLiteral("x.") + settings.value(FormatKey).toString())
                   .value_or(PictureFormat::Png);
}

void PictureExporter::Remember(const PictureSize &page, PictureFormat format)
{
    m_page = page;
    m_format = format;
    QSettings settings;
    for (const PageKey &key : PageKeys)
        settings.setValue(QLatin1String(key.key), page.*key.flag);
    settings.setValue(FormatKey, PictureSuffix(format));
}

std::optional<QString> PictureExporter::Export(const ExportSubject &subject, PictureSize proposed)
{
    for (const PageKey &key : PageKeys)
        proposed.*key.flag = m_page.*key.flag;
    const std::optional<PictureSize> choice = m_dialogs.choosePictureSize(proposed);
    if (!choice)
        return std::nullopt;
    const std::vector<FormatFilter> filters = FiltersStartingWith(m_format);
    FileDialogSettings settings;
    settings.title = QStringLiteral("Export");
    for (const FormatFilter &filter : filters)
        settings.filters.append(
            {QString::fromLatin1(filter.name), {QString::fromLatin1(filter.pattern)}});
    settings.folder = m_folders.StartFolder(subject.designFile);
    const QString suffix = PictureSuffix(filters.front().format);
    settings.fileName =
        subject.designFile.isEmpty()
            ? QString()
            : QFileInfo(subject.designFile).completeBaseName() + QLatin1Char('.') + suffix;
    settings.defaultSuffix = suffix;
    settings.confirmOverwrite = true;
    const std::optional<ChosenFile> chosen = m_dialogs.chooseSaveFileOfType(settings);
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    // A name that ends in a picture format's extension is that format; another gets the filter's.
    const PictureFormat format =
        PictureFormatOfName(chosen->path)
            .value_or(
                filters.at(static_cast<std::size_t>(std::clamp<int>(chosen->filter, 0, 2))).format);
    const QString path = NameWithSuffix(chosen->path, format);
    if (path != chosen->path && QFileInfo::exists(path) &&
        ShowMessage(m_dialogs,
                    path + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                    MessageFlags::YesNo | MessageFlags::IconExclamation,
                    QStringLiteral("Export")) != MessageResult::Yes)
        return std::nullopt;
    m_folders.Remember(path);
    Remember(*choice, format);

    const PictureRequest request{
        format, choice->size, choice->scale, PageOptionsOf(*choice, format)};
    QString error;
    try {
        error = ExportPicture(subject.design,
                              subject.colors,
                              subject.charts.Charts(),
                              PageContentsOf(subject.design, subject.charts),
                              request,
                              path);
    } catch (const RunTimeError &drawing) {
        error = QStringLiteral("cannot draw the design at this size: %1")
                    .arg(QString::fromUtf8(drawing.what()));
    }
    if (error.isEmpty())
        return path;
    ShowMessage(m_dialogs,
                QStringLiteral("Error whilst attempting to export the picture ") + path +
                    QStringLiteral("\r\n\r\n") + error,
                MessageFlags::Ok | MessageFlags::IconError,
                QStringLiteral("Export Error"));
    return std::nullopt;
}

PagePainter PictureExporter::PagePainterFor(const ExportSubject &subject, QSize size) const
{
    const PageOptions options = PageOptionsOf(m_page, PictureFormat::Pdf);
    // Drawn once: the preview asks for the page again at every zoom.
    auto page = std::make_shared<std::optional<DesignPage>>();
    try {
        page->emplace(subject.design,
                      subject.colors,
                      subject.charts.Charts(),
                      PageContentsOf(subject.design, subject.charts),
                      size);
    } catch (const RunTimeError &) {
        // An empty page: the design cannot be drawn at this size.
    }
    return [page, options](QPainter &painter, QSizeF pageSize, double unitsPerPoint) {
        if (!page->has_value())
            return;
        const DesignPage &drawn = **page;
        VectorPaintOptions vector;
        vector.thinPrinterLines = true;
        drawn.Paint(painter,
                    drawn.Layout(pageSize, options, unitsPerPoint),
                    options,
                    unitsPerPoint,
                    vector);
    };
}

bool PictureExporter::Print(const ExportSubject &subject, QSize size)
{
    return m_dialogs.print(PrintSettingsOf(subject, m_page), PagePainterFor(subject, size));
}

void PictureExporter::PrintPreview(const ExportSubject &subject, QSize size)
{
    m_dialogs.printPreview(PrintSettingsOf(subject, m_page), PagePainterFor(subject, size));
}
