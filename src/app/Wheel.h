// The main window: the wheel preview on the left with the design's description over its corner,
// the editor column on the right, and the menu bar. The window wires: the property editor, the
// structure editing on the preview and the file workflow do the work, and the window shows
// what they ask it to show. Every resize lays the window out again and redraws the preview.
#pragma once

#include "app/PictureExporter.h"
#include "design/DesignDocument.h"
#include "editor/DesignHistory.h"
#include "files/FileWorkflow.h"
#include "files/FileWorkflowView.h"
#include "files/RecentFiles.h"
#include "render/DrawWheel.h"
#include "structure/StructureEditor.h"
#include "structure/StructureView.h"

#include <QMainWindow>
#include <QRect>

#include <functional>
#include <memory>

class HostNotice;
class ChartMenu;
class PreviewBox;
class PropertyEditor;
class PropertyEditorPanel;
class QAction;
class QLabel;
class QMenu;
class TransientNote;
class UserDialogs;
struct HostEnvironment;

class Wheel : public QMainWindow, public StructureView, public FileWorkflowView
{
    Q_OBJECT

public:
    // The window's client area at its design size, and the smallest outer size it keeps.
    static constexpr QSize DesignClientSize{632, 433};
    static constexpr QSize MinimumOuterSize{640, 480};
    // The width kept for the editor column on the right, and the margins around the preview.
    static constexpr int EditorColumnWidth = 197;
    static constexpr int PreviewMargin = 3;
    // The description label, from the top-left corner of the preview's interior.
    static constexpr QRect DescriptionLabelRect{2, 0, 151, 57};

    // The window draws with the host's colour tables and releases the host's language library
    // when it closes.
    Wheel(UserDialogs &dialogs, HostEnvironment &environment, QWidget *parent = nullptr);
    ~Wheel() override;

    // The load: opens the design the command line names when it names a readable file (an
    // error while reading it is reported, and the new design shown instead); otherwise starts a
    // new design. From then on the object list and the grid act on their events.
    void LoadStartDesign(const QString &commandLine);

    // Sizes the window so that its client area below the menu bar has this size.
    void ResizeClient(QSize client);

    // The circle marker on the preview at circle n's radius; n becomes the selected circle.
    void MarkCircle(int circle);

    // Runs a command of the structure editing and keeps the change it made as one step.
    void EditStructure(const std::function<void()> &command);

    // Chart -> "Open Chart File...": the charts of a chart file on the preview.
    void OpenChartFile();
    void SaveChartFile();
    // Transits Now on or off; on a design of one chart a note says where the transits would go.
    void ToggleTransitsNow();
    // The charts chosen in the last run, from the user's settings.
    void RestoreCharts();

    // File -> "Export...": the design drawn as the preview draws it, at a size the user chooses
    // (the last size exported is proposed again), as a PNG, SVG or PDF file with the page the
    // user chooses around it; a note tells where it was written.
    void Export();
    // File -> "Print..." and "Print Preview...": the wheel on the remembered page.
    void Print();
    void PrintPreview();

    // File -> "Open Recent": opens a design of the list as File Open would; a file that is gone
    // is taken off the list with a note instead.
    void OpenRecentFile(const QString &path);

    // StructureView and FileWorkflowView
    void DrawWheel() override;
    void UpdateCaption() override;
    void RefreshObjectList(bool keepSelection) override;
    void DrawCircle(int n) override;
    void DrawCircleMarker(float &r) override;
    void EraseCircleMarker() override;
    void SetCrossPointer(bool cross) override;
    void SelectCircleInObjectList(int n) override;
    void CirclePageChanged(int n) override;
    void DocumentReplaced() override;
    void ChartsSorted() override;

    const WheelDesign &CurrentDesign() const { return m_document.CurrentDesign; }
    const WheelDesign &SavedDesign() const { return m_document.SavedDesign; }
    const QString &CurrentFileName() const { return m_document.CurrentFileName; }
    // What the preview's last drawing laid out (its radius 0 before the first, or when the
    // preview was too large to draw); the design's own WheelRadius is no part of it.
    const WheelLayout &PreviewLayout() const { return m_previewLayout; }
    int SelectedCircle() const { return m_structure.selectedCircle(); }
    PreviewBox &Preview() { return *m_preview; }
    QLabel &lblDesc() { return *m_lblDesc; }
    PropertyEditorPanel &frmProps() { return *m_frmProps; }
    PropertyEditor &Editor();
    StructureEditor &Structure() { return m_structure; }
    FileWorkflow &Files() { return m_files; }
    DesignHistory &History() { return m_history; }
    ChartMenu &Charts() { return *m_chartMenu; }
    // A menu item by its name ("mnuFileOpen", "mnuSetAllColors", ...).
    QAction &MenuItem(const char *name);
    QMenu &RecentMenu() { return *m_recentMenu; }
    RecentFiles &Recent() { return m_recent; }
    // Shows the files of the list in the "Open Recent" menu.
    void ShowRecentFiles();
    // The size of the picture last exported; invalid before the first.
    QSize LastPictureSize() const { return m_lastPictureSize; }
    void SetLastPictureSize(QSize size) { m_lastPictureSize = size; }
    // The window's short notes, and the notice about the host installation over the preview.
    TransientNote &Note() { return *m_note; }
    HostNotice &HostNoticeLabel() { return *m_hostNotice; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateMenus();
    void CreateTemplateMenu();
    void CreateRecentMenu();
    void AddUndoRedo();
    void ShowRestoredDesign();
    void ConnectPreview();
    void EditDescription();
    ExportSubject Subject() const;
    QSize PictureSizeProposed() const;
    void ShowAbout();
    void ShowHelpContents();
    void DeleteKeyInObjectList(int code);
    void KeepMinimumOuterSize();
    void LayOut();

    UserDialogs &m_dialogs;
    HostEnvironment &m_environment;
    DesignDocument m_document;
    PreviewBox *m_preview;
    WheelLayout m_previewLayout;
    QLabel *m_lblDesc;
    PropertyEditorPanel *m_frmProps;
    ChartMenu *m_chartMenu = nullptr;
    StructureEditor m_structure;
    FileWorkflow m_files;
    DesignHistory m_history;
    RecentFiles m_recent;
    QMenu *m_recentMenu = nullptr;
    QSize m_lastPictureSize;
    std::unique_ptr<PictureExporter> m_exporter;
    TransientNote *m_note = nullptr;
    HostNotice *m_hostNotice = nullptr;
};
