// The editor's File -> "Export...", "Print..." and "Print Preview...": asks the page's options and
// the file name through the dialogs and hands the drawing to the widget-free exporter. The page's
// options (header, legend, grid, paper) and the format last chosen are remembered in the user's
// settings, never in a design.
#pragma once

#include "design/UserDialogs.h"
#include "render/PictureExport.h"

#include <QSize>
#include <QString>

#include <optional>

class ChartSelection;
class DialogFolders;
class ChartSet;
struct HostColorTables;
struct WheelDesign;

// What is exported or printed.
struct ExportSubject
{
    const WheelDesign &design;
    const QString &designFile; // empty for a new design
    const ChartSelection &charts;
    const HostColorTables &colors;
};

class PictureExporter
{
public:
    PictureExporter(UserDialogs &dialogs, DialogFolders &folders);

    // Export: the size and page dialog (starting with 'proposed' and the remembered page), then the
    // save dialog, whose file type filter chooses PNG, SVG or PDF unless the name typed ends in
    // another of them; the name gets the format's extension. Returns the path written; nothing
    // when cancelled or when writing failed, which is told.
    std::optional<QString> Export(const ExportSubject &subject, PictureSize proposed);

    // The wheel drawn at 'size' on the remembered page, through the print dialog or the preview.
    bool Print(const ExportSubject &subject, QSize size);
    void PrintPreview(const ExportSubject &subject, QSize size);

    // The page last chosen (its size the last picture size).
    const PictureSize &Page() const { return m_page; }

private:
    PagePainter PagePainterFor(const ExportSubject &subject, QSize size) const;
    void Remember(const PictureSize &page, PictureFormat format);

    UserDialogs &m_dialogs;
    DialogFolders &m_folders;
    PictureSize m_page;
    PictureFormat m_format = PictureFormat::Png;
};

// The page's options of a choice.
PageOptions PageOptionsOf(const PictureSize &choice, PictureFormat format);
// What the page shows about the charts drawn.
PageContents PageContentsOf(const WheelDesign &design, const ChartSelection &charts);
