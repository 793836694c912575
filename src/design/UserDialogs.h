// Everything the user sees as a dialog goes through this interface: message boxes with their
// button and icon flags, the beep, the busy pointer, the colour, file and description dialogs and
// the help viewer. The editor shows real dialogs, the command-line tool prints, tests script the
// answers.
#pragma once

#include "chart/ChartFileData.h"
#include "chart/OrbChoices.h"
#include "collection/CollectionRecord.h"
#include "design/FieldTypes.h"

#include <QDate>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// Message box flags: buttons in the low nibble, the icon above it.
namespace MessageFlags {
inline constexpr int Ok = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int IconError = 16;
inline constexpr int IconQuestion = 32;
inline constexpr int IconExclamation = 48;
inline constexpr int IconInformation = 64;
inline constexpr int ButtonMask = 0x0F;
inline constexpr int IconMask = 0xF0;
} // namespace MessageFlags

// The button a message box returns.
namespace MessageResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageResult

// One filter of a file dialog: its display name and its wildcard patterns ("*.wh1").
struct FileDialogFilter
{
    QString name;
    QStringList patterns;
};

// What an open or save dialog starts with.
struct FileDialogSettings
{
    QString title;
    QList<FileDialogFilter> filters; // the first is selected
    QString folder;                  // the starting folder, without a final separator
    QString fileName;                // the proposed name (a bare name or a path)
    QString defaultSuffix;           // added to a typed name without one ("wh1")
    bool confirmOverwrite = false;   // ask before replacing an existing file
};

// The size of a picture to export in logical pixels and the device pixel ratio it is drawn at,
// and what the page around the wheel shows (a data header, an aspect legend, an aspect grid) on
// what paper (A4 or Letter, upright or landscape) for PDF and print.
struct PictureSize
{
    QSize size;
    double scale = 1.0;
    bool header = false;
    bool legend = false;
    bool grid = false;
    bool letter = false;
    bool landscape = false;
    bool operator==(const PictureSize &) const = default;
};

// A file chosen in a save dialog and the index of the file type filter it was chosen under.
struct ChosenFile
{
    QString path;
    int filter = 0;
};

// What a print or a print preview draws on its page: the painter is on the printer, the page is
// pageSize in the painter's units, which are unitsPerPoint to the point.
using PagePainter = std::function<void(QPainter &painter, QSizeF pageSize, double unitsPerPoint)>;

// What the print dialogs start with.
struct PrintSettings
{
    QString title; // the document's name
    bool letter = false;
    bool landscape = false;
};

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // Shows a modal message box and returns the button pressed (MessageResult).
    virtual int messageBox(const QString &text, int flags, const QString &title) = 0;
    virtual void beep() = 0;
    virtual void setBusyPointer(bool busy) = 0;

    // The colour dialog, starting with the given colour selected; nothing when cancelled. The
    // base answers Cancel, as a program without a screen must.
    virtual std::optional<Colour> chooseColor(Colour initial, const QString &title);

    // The file dialogs; the chosen path, or nothing when cancelled.
    virtual std::optional<QString> chooseOpenFile(const FileDialogSettings &settings);
    virtual std::optional<QString> chooseSaveFile(const FileDialogSettings &settings);
    // The save dialog with the filter chosen; the base asks chooseSaveFile and takes the filter
    // whose pattern the name matches, else the first.
    virtual std::optional<ChosenFile> chooseSaveFileOfType(const FileDialogSettings &settings);
    // The print dialog, then the page printed; false when cancelled or nothing could print. The
    // base prints nothing.
    virtual bool print(const PrintSettings &settings, const PagePainter &paint);
    // The print preview, showing the page, which may be printed from there.
    virtual void printPreview(const PrintSettings &settings, const PagePainter &paint);

    // The size of a picture to export, starting with the proposed one; nothing when cancelled.
    virtual std::optional<PictureSize> choosePictureSize(PictureSize proposed);

    // The wheel description dialog, starting with the given text; the text when confirmed.
    virtual std::optional<QString> editDescription(const QString &text);

    // The Chart Data dialog, starting with the charts given (chart k at [k - 1], up to five);
    // the charts entered when confirmed.
    virtual std::optional<ChartFileData> editChartData(const ChartFileData &charts);

    // The chart collection's dialog for one record: its birth and its own fields; the record
    // when confirmed. The base answers Cancel.
    virtual std::optional<CollectionRecord> editCollectionRecord(const CollectionRecord &record);

    // Chart -> "Chart Collection...": a record of the collection chosen as chart k of the charts
    // in use given; nothing when closed without one. Error: the collection cannot be opened.
    struct CollectionPick
    {
        std::optional<CollectionRecord> record;
        int chart = 1;
        QString error;
    };
    virtual CollectionPick pickFromCollection(const ChartFileData &inUse);
    // Chart Data -> "Add to Collection": keeps the birth in the collection; an empty string or
    // why it was not kept. The base keeps nothing.
    virtual QString addToCollection(const BirthData &birth);

    // The Aspects dialog, starting with the choices given; the choices when confirmed.
    virtual std::optional<OrbChoices> editAspects(const OrbChoices &choices);
    // Shows a topic of a help file with the desktop's viewer; failures are not reported.
    virtual void showHelp(const QString &helpFile, quint32 context);
    // Shows the program's own guide (Markdown) in a window that stays open beside the editor.
    virtual void showGuide(const QString &title, const QString &markdown);
};
