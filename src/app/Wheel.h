// The main window: the wheel preview on the left with the design's description over its corner,
// and on the right the column the editor fills. At load it shows the design named on the command
// line, or the new design; every resize lays the window out again and redraws the preview.
#pragma once

#include "design/DesignDocument.h"

#include <QMainWindow>
#include <QRect>

class PreviewBox;
class PropertyEditor;
class PropertyEditorPanel;
class QAction;
class QLabel;
class UserDialogs;
struct HostEnvironment;

class Wheel : public QMainWindow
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

    // Opens the design the command line names when it names a readable file (an error while
    // reading it is reported, and the new design shown instead); otherwise starts a new design.
    void LoadStartDesign(const QString &commandLine);

    // Sizes the window so that its client area below the menu bar has this size.
    void ResizeClient(QSize client);

    // Draws CurrentDesign on the preview and shows its description.
    void DrawPreview();

    // The window caption ("Gyrelle - " and the file's short path, or "New Wheel") and the counts.
    void UpdateCaption();

    // The circle marker on the preview at circle n's radius; n becomes the selected circle.
    void MarkCircle(int circle);

    const WheelDesign &CurrentDesign() const { return m_document.CurrentDesign; }
    const WheelDesign &SavedDesign() const { return m_document.SavedDesign; }
    const QString &CurrentFileName() const { return m_document.CurrentFileName; }
    int SelectedCircle() const { return m_selectedCircle; }
    PreviewBox &Preview() { return *m_preview; }
    QLabel &lblDesc() { return *m_lblDesc; }
    PropertyEditorPanel &frmProps() { return *m_frmProps; }
    PropertyEditor &Editor();
    QAction &mnuSetAllColors() { return *m_mnuSetAllColors; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void StartNewDesign();
    void FinishLoad();
    void CreateMenus();
    void KeepMinimumOuterSize();
    void LayOut();

    UserDialogs &m_dialogs;
    HostEnvironment &m_environment;
    DesignDocument m_document;
    int m_selectedCircle = 0;
    PreviewBox *m_preview;
    QLabel *m_lblDesc;
    PropertyEditorPanel *m_frmProps;
    QAction *m_mnuSetAllColors = nullptr;
};
