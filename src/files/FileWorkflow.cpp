#include "files/FileWorkflow.h"

#include "design/DefaultDesign.h"
#include "design/DesignDocument.h"
#include "design/DesignFile.h"
#include "design/DesignsDiffer.h"
#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "files/CommandLineFile.h"
#include "files/DataFile.h"
#include "files/FileWorkflowView.h"
#include "files/LoadDesign.h"
#include "render/MarkCharacters.h"
#include "structure/DesignTemplates.h"
#include "structure/SortCharts.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

const QString NewLineText = QString::fromLatin1(NewLine.data(), qsizetype(NewLine.size()));

// The reason of a file error, without the path it starts with (the message names the file).
QString ReasonOf(const QString &error, const QString &path)
{
    const QString prefix = path + QStringLiteral(": ");
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

// Reads the whole of an open design file of the given length; an empty string, or the reason.
QString ReadAll(QFile &file, qint64 length, QByteArray &bytes)
{
    bytes = file.read(length);
    if (bytes.size() == length)
        return {};
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("Input past end of file");
}

FileDialogSettings OpenDialogSettings(const QString &folder)
{
    FileDialogSettings settings;
    settings.title = QStringLiteral("Open Wheel Design File");
    settings.filters = {
        {QStringLiteral("All Wheels & Dials"), {QStringLiteral("*.wh*"), QStringLiteral("*.di*")}},
        {QStringLiteral("Wheel Files"), {QStringLiteral("*.wh*")}},
        {QStringLiteral("Dial Files"), {QStringLiteral("*.di*")}},
    };
    settings.folder = folder;
    settings.defaultSuffix = QStringLiteral("wh1");
    return settings;
}

// The wheel filter comes first also for a dial, whose default suffix is "di" + the digit.
FileDialogSettings SaveDialogSettings(const QString &folder,
                                      const QString &fileName,
                                      const QString &digit,
                                      bool isWheel)
{
    FileDialogSettings settings;
    settings.title = QStringLiteral("Save Wheel Design As");
    settings.filters = {
        {QStringLiteral("Wheel Files"), {QStringLiteral("*.wh") + digit}},
        {QStringLiteral("Dial Files"), {QStringLiteral("*.di") + digit}},
    };
    settings.folder = folder;
    settings.fileName = fileName;
    settings.defaultSuffix = (isWheel ? QStringLiteral("wh") : QStringLiteral("di")) + digit;
    settings.confirmOverwrite = true;
    return settings;
}

// A confirmed dialog that returned no path counts as cancelled.
std::optional<QString> ChosenPath(std::optional<QString> path)
{
    if (path && path->isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

FileWorkflow::FileWorkflow(DesignDocument &document,
                           UserDialogs &dialogs,
                           FileWorkflowView &view,
                           QString wheelsFolder)
    : m_document(document)
    , m_dialogs(dialogs)
    , m_view(view)
    , m_wheelsFolder(std::move(wheelsFolder))
    , m_folders(m_wheelsFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{}

void FileWorkflow::FileNew()
{
    if (AskSaveChanges())
        return;
    NewDesign();
}

void FileWorkflow::FileNewFromTemplate(DesignTemplate kind)
{
    if (AskSaveChanges())
        return;
    NewDesign(kind);
}

void FileWorkflow::FileOpen()
{
    if (AskSaveChanges())
        return;
    const std::optional<QString> path = ShowOpenDialog();
    if (!path)
        return;
    OpenNamedFile(*path);
}

// The file is written at once only when its name already carries the design's chart count;
// otherwise (never saved, or charts added or deleted since) the user chooses a new name.
void FileWorkflow::FileSave()
{
    const QString &fileName = m_document.CurrentFileName;
    if (!fileName.isEmpty() && fileName.endsWith(ChartCountDigit())) {
        SaveDesignFile();
        return;
    }
    const std::optional<QString> path = ShowSaveAsDialog(QString());
    if (!path)
        return;
    SaveDesignAs(*path);
}

void FileWorkflow::FileSaveAs()
{
    const std::optional<QString> path = ShowSaveAsDialog(m_document.CurrentFileName);
    if (!path)
        return;
    SaveDesignAs(*path);
}

void FileWorkflow::OpenDroppedFile(const QString &path)
{
    if (AskSaveChanges())
        return;
    OpenNamedFile(path);
}

bool FileWorkflow::MayClose()
{
    return !AskSaveChanges();
}

void FileWorkflow::LoadStartDesign(const QString &commandLine, const QString &currentFolder)
{
    const std::optional<QString> path = CommandLineFile(commandLine, currentFolder, m_wheelsFolder);
    if (!path) {
        NewDesign();
        return;
    }
    m_document.CurrentFileName = *path;
    // A file refused between the test and the open leaves no design to keep: start a new one.
    if (OpenDesignFile() == OpenOutcome::Refused)
        NewDesign();
}

// A refused open keeps the design on show, so it keeps that design's name too: a later Save must
// never write it over the file that was refused.
void FileWorkflow::OpenNamedFile(const QString &path)
{
    const QString shownName = m_document.CurrentFileName;
    m_document.CurrentFileName = path;
    if (OpenDesignFile() == OpenOutcome::Refused)
        m_document.CurrentFileName = shownName;
}

// A failed save goes back to the name the caption shows, so that the next Save writes only where
// the user saw a save succeed or chose a name.
bool FileWorkflow::SaveDesignAs(const QString &path)
{
    const QString shownName = m_document.CurrentFileName;
    m_document.CurrentFileName = path;
    if (SaveDesignFile())
        return true;
    m_document.CurrentFileName = shownName;
    return false;
}

void FileWorkflow::NewDesign(std::optional<DesignTemplate> from)
{
    m_document.CurrentFileName.clear();
    if (from)
        MakeTemplateDesign(m_document.CurrentDesign, *from, m_dialogs);
    else
        MakeDefaultDesign(m_document.CurrentDesign);
    m_document.SavedDesign = m_document.CurrentDesign;
    m_view.DocumentReplaced();
    m_view.DrawWheel();
    m_view.UpdateCaption();
    m_view.RefreshObjectList(false);
}

FileWorkflow::OpenOutcome FileWorkflow::OpenDesignFile()
{
    const QString &path = m_document.CurrentFileName;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        ShowOpenError(QStringLiteral("File not found"));
        return OpenOutcome::Failed;
    }
    // The length alone tells the form; a file of any other length is not read at all.
    const qint64 length = info.size();
    if (!DesignFileFormOfLength(length)) {
        ShowOpenError(QString());
        return OpenOutcome::Failed;
    }
    // Opened for reading only: opening never creates or changes the file.
    const std::unique_ptr<QFile> file = OpenDataFile(m_dialogs,
                                                     path,
                                                     DataFileMode::RandomAccess,
                                                     static_cast<int>(length),
                                                     DataFileAccess::ReadOnly);
    if (!file)
        return OpenOutcome::Refused;
    QByteArray bytes;
    QString reason = ReadAll(*file, length, bytes);
    file->close();
    if (reason.isEmpty())
        reason = OpenDesignBytes(bytes, m_document.CurrentDesign, m_dialogs);
    if (!reason.isEmpty()) {
        ShowOpenError(reason);
        return OpenOutcome::Failed;
    }
    ShowDesignOpened();
    return OpenOutcome::Opened;
}

void FileWorkflow::ShowDesignOpened()
{
    m_view.DocumentReplaced();
    m_view.UpdateCaption();
    m_view.RefreshObjectList(false);
    m_document.SavedDesign = m_document.CurrentDesign;
    m_view.DrawWheel();
}

void FileWorkflow::ShowOpenError(const QString &reason)
{
    m_dialogs.beep();
    ShowMessage(m_dialogs,
                QStringLiteral("Error whilst attempting to open file ") +
                    m_document.CurrentFileName + NewLineText + NewLineText + reason,
                MessageFlags::Ok | MessageFlags::IconError,
                QStringLiteral("Open Error"));
    NewDesign();
}

bool FileWorkflow::SaveDesignFile()
{
    const StoredDesign unsorted = EncodeDesign(m_document.CurrentDesign);
    try {
        SortCharts(m_document.CurrentDesign, m_dialogs);
    } catch (const RunTimeError &error) {
        ShowSaveError(QString::fromUtf8(error.what()));
        return false;
    }
    // The page on show may hold a planets ring that moved to another chart; the next edit
    // would write it back over the one now there.
    if (EncodeDesign(m_document.CurrentDesign) != unsorted)
        m_view.ChartsSorted();
    const QString &path = m_document.CurrentFileName;
    if (path.isEmpty())
        return false;
    if (const QString error = WriteDesignFile(path, m_document.CurrentDesign); !error.isEmpty()) {
        ShowSaveError(ReasonOf(error, path));
        return false;
    }
    m_document.SavedDesign = m_document.CurrentDesign;
    ShowMessage(m_dialogs,
                QStringLiteral("File was successfully saved:") + NewLineText + NewLineText + path +
                    NewLineText,
                MessageFlags::Ok | MessageFlags::IconInformation,
                QStringLiteral("File Saved"));
    m_view.UpdateCaption();
    return true;
}

void FileWorkflow::ShowSaveError(const QString &reason)
{
    m_dialogs.beep();
    ShowMessage(m_dialogs,
                QStringLiteral("Error whilst attempting to save file ") +
                    m_document.CurrentFileName + NewLineText + NewLineText + reason,
                MessageFlags::Ok | MessageFlags::IconError,
                QStringLiteral("Save Error"));
}

bool FileWorkflow::AskSaveChanges()
{
    if (!HasUnsavedChanges())
        return false;
    const int answer =
        ShowMessage(m_dialogs,
                    QStringLiteral("Do you wish to save any changes you may have made?"),
                    MessageFlags::YesNoCancel | MessageFlags::IconExclamation,
                    QStringLiteral("Save Changes?"));
    if (answer == MessageResult::No)
        return false;
    if (answer != MessageResult::Yes)
        return true;
    // Yes always lets the user choose the name, even for a design that has one.
    const std::optional<QString> path = ShowSaveAsDialog(m_document.CurrentFileName);
    if (!path)
        return true;
    return !SaveDesignAs(*path);
}

bool FileWorkflow::HasUnsavedChanges() const
{
    return DesignsDiffer(m_document.CurrentDesign, m_document.SavedDesign);
}

std::optional<QString> FileWorkflow::ShowOpenDialog()
{
    const std::optional<QString> path =
        ChosenPath(m_dialogs.chooseOpenFile(OpenDialogSettings(DialogFolder())));
    if (path)
        m_folders.Remember(*path);
    return path;
}

std::optional<QString> FileWorkflow::ShowSaveAsDialog(const QString &fileName)
{
    const QString digit = ChartCountDigit();
    QString proposed = fileName;
    if (!proposed.isEmpty() && !proposed.endsWith(digit))
        proposed = proposed.chopped(1) + digit;
    const FileDialogSettings settings =
        SaveDialogSettings(DialogFolder(), proposed, digit, m_document.CurrentDesign.isWheel());
    const std::optional<QString> path = ChosenPath(m_dialogs.chooseSaveFile(settings));
    if (path)
        m_folders.Remember(*path);
    return path;
}

QString FileWorkflow::DialogFolder() const
{
    return m_folders.StartFolder(m_document.CurrentFileName);
}

QString FileWorkflow::ChartCountDigit() const
{
    return QString::number(m_document.CurrentDesign.NumCharts);
}
