// The File menu's workflow on the one document: New, Open, Save and Save As, the question about
// unsaved changes that guards New, Open and closing, the two file dialogs, and the design the
// editor starts with. The window implements FileWorkflowView and calls the menu commands.
//
// Saves replace the file only when the whole record is written, so a failed save leaves the old
// file as it was and the design counted as changed; and a save that fails after "Save Changes?"
// was answered Yes cancels what asked the question, so work is never dropped.
#pragma once

#include "files/DialogFolders.h"
#include "structure/DesignTemplates.h"

#include <QString>

#include <optional>

class FileWorkflowView;
class UserDialogs;
struct DesignDocument;

class FileWorkflow
{
public:
    // How OpenDesignFile ended.
    enum class OpenOutcome {
        Opened,  // the file is the current design
        Refused, // the file could not be opened (already told); the design is kept
        Failed,  // the file held no design (told); a new design replaced the old one
    };

    // wheelsFolder is the "Wheels & Dials" folder, with or without its final separator: the
    // starting folder of both file dialogs and the folder of a bare name on the command line.
    FileWorkflow(DesignDocument &document,
                 UserDialogs &dialogs,
                 FileWorkflowView &view,
                 QString wheelsFolder);

    // --- Menu commands and the window's events ---------------------------------------------
    void FileNew();
    // File -> "New from Template": FileNew with a ready-made design instead of the plain one.
    void FileNewFromTemplate(DesignTemplate kind);
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // A design file dropped on the window: File Open with the dropped path instead of the dialog.
    void OpenDroppedFile(const QString &path);
    // Whether the window may close: false when the user cancelled, or a save asked for failed.
    bool MayClose();
    // At load: the file the command line names (see CommandLineFile), else a new design.
    void LoadStartDesign(const QString &commandLine, const QString &currentFolder);

    // --- The routines behind them ----------------------------------------------------------
    // A new design with no file name (the plain one, or the template given), taken as saved,
    // drawn, captioned and listed.
    void NewDesign(std::optional<DesignTemplate> from = std::nullopt);
    // Opens CurrentFileName: any of the three file forms, upgraded, normalised and its charts
    // sorted; captioned, listed, taken as saved and drawn.
    OpenOutcome OpenDesignFile();
    // Saves to CurrentFileName (charts sorted first; nothing happens for an empty name). True
    // when the file now holds the design.
    bool SaveDesignFile();
    // Asks "Save Changes?" when the design changed. True when the caller must stop: the user
    // cancelled, or answered Yes and the save did not happen.
    bool AskSaveChanges();
    // Whether the design differs from the one last opened, saved or made new.
    bool HasUnsavedChanges() const;
    // The open dialog; the chosen path, or nothing when cancelled.
    std::optional<QString> ShowOpenDialog();
    // The save dialog proposing fileName with its last character made the chart count's digit;
    // the chosen path, or nothing when cancelled.
    std::optional<QString> ShowSaveAsDialog(const QString &fileName);

    // Where the dialogs start, and the folder last chosen in one.
    DialogFolders &Folders() { return m_folders; }

private:
    void OpenNamedFile(const QString &path);
    bool SaveDesignAs(const QString &path);
    void ShowOpenError(const QString &reason);
    void ShowSaveError(const QString &reason);
    void ShowDesignOpened();
    QString DialogFolder() const;
    QString ChartCountDigit() const;

    DesignDocument &m_document;
    UserDialogs &m_dialogs;
    FileWorkflowView &m_view;
    QString m_wheelsFolder;
    DialogFolders m_folders;
};
