#include "app/QtUserDialogs.h"

#include "app/ChartCollectionDialog.h"
#include "app/ChartDataDialog.h"
#include "app/CollectionRecordDialog.h"
#include "app/Desc.h"
#include "app/EditorGuide.h"
#include "app/GuideWindow.h"
#include "app/OrbsDialog.h"
#include "app/PictureSizeDialog.h"
#include "files/HelpFile.h"
#include "host/HostLocations.h"
#include "render/DrawingSurface.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Button = QMessageBox::StandardButton;

// The buttons of each button set, in the order they are shown; the first is the default.
QMessageBox::StandardButtons ButtonsFor(int flags)
{
    switch (flags & MessageFlags::ButtonMask) {
    case MessageFlags::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageFlags::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageFlags::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageFlags::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageFlags::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

Button DefaultButtonFor(int flags)
{
    switch (flags & MessageFlags::ButtonMask) {
    case MessageFlags::AbortRetryIgnore:
        return QMessageBox::Abort;
    case MessageFlags::YesNoCancel:
    case MessageFlags::YesNo:
        return QMessageBox::Yes;
    case MessageFlags::RetryCancel:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(int flags)
{
    switch (flags & MessageFlags::IconMask) {
    case MessageFlags::IconError:
        return QMessageBox::Critical;
    case MessageFlags::IconQuestion:
        return QMessageBox::Question;
    case MessageFlags::IconExclamation:
        return QMessageBox::Warning;
    case MessageFlags::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr std::array<std::pair<Button, int>, 7> Results = {{
    {QMessageBox::Ok, MessageResult::Ok},
    {QMessageBox::Cancel, MessageResult::Cancel},
    {QMessageBox::Abort, MessageResult::Abort},
    {QMessageBox::Retry, MessageResult::Retry},
    {QMessageBox::Ignore, MessageResult::Ignore},
    {QMessageBox::Yes, MessageResult::Yes},
    {QMessageBox::No, MessageResult::No},
}};

// "Wheel Files (*.wh1)" as Qt's file dialogs write a filter.
QStringList NameFilters(const QList<FileDialogFilter> &filters)
{
    QStringList names;
    for (const FileDialogFilter &filter : filters)
        names << filter.name + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) +
                     QLatin1Char(')');
    return names;
}

std::optional<ChosenFile> RunFileDialogOfType(QWidget *parent,
                                              const FileDialogSettings &settings,
                                              QFileDialog::AcceptMode mode);

std::optional<QString>
RunFileDialog(QWidget *parent, const FileDialogSettings &settings, QFileDialog::AcceptMode mode)
{
    const std::optional<ChosenFile> chosen = RunFileDialogOfType(parent, settings, mode);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

std::optional<ChosenFile> RunFileDialogOfType(QWidget *parent,
                                              const FileDialogSettings &settings,
                                              QFileDialog::AcceptMode mode)
{
    // A proposed path starts the dialog in its own folder when that exists; the name field
    // only ever holds a file's name.
    QString folder = settings.folder;
    QString name = settings.fileName;
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo proposed(name);
        if (proposed.absoluteDir().exists())
            folder = proposed.absolutePath();
        name = proposed.fileName();
    }
    QFileDialog dialog(parent, settings.title, folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(settings.filters);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // With several types to save as, a bare name gets the extension of the type chosen.
    if (mode == QFileDialog::AcceptSave && filters.size() > 1) {
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &chosen) {
                const qsizetype index = filters.indexOf(chosen);
                if (index < 0 || settings.filters.at(index).patterns.isEmpty())
                    return;
                dialog.setDefaultSuffix(
                    QFileInfo(settings.filters.at(index).patterns.first()).suffix());
            });
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile{
        dialog.selectedFiles().first(),
        static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

// A printer set up as the settings ask, printing the whole paper.
void SetUpPrinter(QPrinter &printer, const PrintSettings &settings)
{
    printer.setDocName(settings.title);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(settings.letter ? QPageSize::Letter : QPageSize::A4));
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PaintOnPrinter(QPrinter &printer, const PagePainter &paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    paint(painter, paper.size(), printer.resolution() / 72.0);
    painter.end();
}

} // namespace

QtUserDialogs::QtUserDialogs(QWidget *parent)
    : m_parent(parent)
{}

QtUserDialogs::~QtUserDialogs()
{
    setBusyPointer(false);
}

int QtUserDialogs::messageBox(const QString &text, int flags, const QString &title)
{
    QMessageBox box(IconFor(flags), title, text, ButtonsFor(flags), m_parent);
    box.setDefaultButton(DefaultButtonFor(flags));
    const auto pressed = static_cast<Button>(box.exec());
    for (const auto &[button, result] : Results) {
        if (button == pressed)
            return result;
    }
    // Closed without a button: the box's escape answer, Cancel where there is one.
    return (ButtonsFor(flags) & QMessageBox::Cancel)                   ? MessageResult::Cancel
           : (flags & MessageFlags::ButtonMask) == MessageFlags::YesNo ? MessageResult::No
                                                                       : MessageResult::Ok;
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

void QtUserDialogs::setBusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

std::optional<Colour> QtUserDialogs::chooseColor(Colour initial, const QString &title)
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(ToQRgb(initial)), m_parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return ToColour(chosen.rgb());
}

std::optional<QString> QtUserDialogs::chooseOpenFile(const FileDialogSettings &settings)
{
    return RunFileDialog(m_parent, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserDialogs::chooseSaveFile(const FileDialogSettings &settings)
{
    return RunFileDialog(m_parent, settings, QFileDialog::AcceptSave);
}

std::optional<ChosenFile> QtUserDialogs::chooseSaveFileOfType(const FileDialogSettings &settings)
{
    return RunFileDialogOfType(m_parent, settings, QFileDialog::AcceptSave);
}

bool QtUserDialogs::print(const PrintSettings &settings, const PagePainter &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, settings);
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PaintOnPrinter(printer, paint);
    return true;
}

void QtUserDialogs::printPreview(const PrintSettings &settings, const PagePainter &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, settings);
    QPrintPreviewDialog dialog(&printer, m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&paint](QPrinter *shown) {
        PaintOnPrinter(*shown, paint);
    });
    dialog.exec();
}

std::optional<PictureSize> QtUserDialogs::choosePictureSize(PictureSize proposed)
{
    PictureSizeDialog dialog(proposed, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> QtUserDialogs::editDescription(const QString &text)
{
    Desc dialog(text, m_parent);
    QObject::connect(&dialog, &Desc::helpRequested, [this] {
        const HostLocations locations = HostLocations::FromSystem();
        if (const auto helpFile = FindHelpFile(locations.programFolder, locations.settingsFolder))
            showHelp(*helpFile, DescriptionHelpContext);
        else
            showGuide(QString::fromUtf8(EditorGuideTitle), QString::fromUtf8(EditorGuideMarkdown));
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

std::optional<ChartFileData> QtUserDialogs::editChartData(const ChartFileData &charts)
{
    ChartDataDialog dialog(charts, Atlas::Shipped(), m_parent);
    QObject::connect(&dialog, &ChartDataDialog::addToCollectionRequested, &dialog,
                     [this, &dialog](const BirthData &birth) {
                         const QString problem = addToCollection(birth);
                         dialog.showCollectionOutcome(problem);
                     });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.charts();
}

std::optional<OrbChoices> QtUserDialogs::editAspects(const OrbChoices &choices)
{
    OrbsDialog dialog(choices, *this, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choices();
}

void QtUserDialogs::showHelp(const QString &helpFile, quint32)
{
    if (helpFile.isEmpty())
        return;
    // The desktop's viewer opens the file; it has no way to be told a topic.
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void QtUserDialogs::showGuide(const QString &title, const QString &markdown)
{
    if (!m_guide)
        m_guide = new GuideWindow(m_parent);
    m_guide->ShowGuide(title, markdown);
}

std::optional<CollectionRecord> QtUserDialogs::editCollectionRecord(const CollectionRecord &record)
{
    CollectionRecordDialog dialog(record, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.record();
}

UserDialogs::CollectionPick QtUserDialogs::pickFromCollection(const ChartFileData &inUse)
{
    CollectionPick pick;
    const std::unique_ptr<ChartCollection> collection =
        ChartCollection::Open(ChartCollection::DefaultPath(), pick.error);
    if (!collection)
        return pick;
    ChartCollectionDialog dialog(*collection, *this, inUse, m_parent);
    if (dialog.exec() == QDialog::Accepted && dialog.choice()) {
        pick.record = dialog.choice()->Record;
        pick.chart = dialog.choice()->Chart;
    }
    return pick;
}

QString QtUserDialogs::addToCollection(const BirthData &birth)
{
    QString error;
    const std::unique_ptr<ChartCollection> collection =
        ChartCollection::Open(ChartCollection::DefaultPath(), error);
    if (!collection)
        return error;
    CollectionRecord record = RecordOf(birth);
    return collection->Add(record);
}
