#include "app/Wheel.h"

#include "app/About.h"
#include "app/ChartMenu.h"
#include "app/DescriptionText.h"
#include "app/EditorGuide.h"
#include "app/HostNotice.h"
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/TransientNote.h"
#include "design/DefaultDesign.h"
#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "design/UserDialogs.h"
#include "editor/ObjectCode.h"
#include "files/CompactPath.h"
#include "files/HelpFile.h"
#include "host/HostEnvironment.h"
#include "render/DesignPicture.h"
#include "render/DrawWheel.h"
#include "render/GlyphFaces.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelRenderContext.h"
#include "structure/DesignTemplates.h"
#include "structure/RingPick.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>

#include <utility>

namespace {

using Key = QKeySequence::StandardKey;

// A menu item's shortcut: the desktop's key for a standard command, or keys of its own as
// QKeySequence reads them ("Ctrl+Shift+A").
struct MenuShortcut
{
    constexpr MenuShortcut(Key key)
        : standard(key)
    {}
    constexpr MenuShortcut(const char *text)
        : keys(text)
    {}

    Key standard = Key::UnknownKey;
    const char *keys = nullptr;
};

// The menu bar as data: each item with its menu, name, caption, shortcut and action. An item
// without a caption is a separator.
struct MenuItemEntry
{
    const char *menu;
    const char *name;
    const char *caption;
    MenuShortcut shortcut;
    void (*action)(Wheel &);
};

// clang-format off
constexpr MenuItemEntry MenuItems[] = {
    {"&File", "mnuFileNew", "&New", Key::New, [](Wheel &w) { w.Files().FileNew(); }},
    {"&File", "mnuFileOpen", "&Open...", Key::Open, [](Wheel &w) { w.Files().FileOpen(); }},
    {"&File", "mnuFileSave", "&Save", Key::Save, [](Wheel &w) { w.Files().FileSave(); }},
    {"&File", "mnuFileSaveAs", "Save &As...", Key::SaveAs, [](Wheel &w) { w.Files().FileSaveAs(); }},
    {"&File", "mnuFileExport", "&Export...", Key::UnknownKey, [](Wheel &w) { w.Export(); }},
    {"&File", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&File", "mnuFilePrint", "&Print...", Key::Print, [](Wheel &w) { w.Print(); }},
    {"&File", "mnuFilePrintPreview", "Print Pre&view...", Key::UnknownKey, [](Wheel &w) { w.PrintPreview(); }},
    {"&File", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&File", "mnuExit", "E&xit", Key::Quit, [](Wheel &w) { w.close(); }},
    {"&Edit", "mnuEditDesc", "&Wheel Description...", Key::UnknownKey, nullptr},
    {"&Edit", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Edit", "mnuNewCircle", "&Add Circle...", Key::UnknownKey, [](Wheel &w) { w.EditStructure([&w] { w.Structure().mnuNewCircle(); }); }},
    {"&Edit", "mnuDelCircle", "&Delete Circle...", Key::UnknownKey, [](Wheel &w) { w.EditStructure([&w] { w.Structure().mnuDelCircle(); }); }},
    {"&Edit", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Edit", "mnuAddChart", "A&dd Chart...", Key::UnknownKey, [](Wheel &w) { w.EditStructure([&w] { w.Structure().mnuAddChart(); }); }},
    {"&Edit", "mnuDelChart", "D&elete Chart...", Key::UnknownKey, [](Wheel &w) { w.EditStructure([&w] { w.Structure().mnuDelChart(); }); }},
    {"&Edit", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Edit", "mnuSetAllColors", "Set All Lines &Colors...", Key::UnknownKey, nullptr},
    {"&Chart", "mnuChartSample", "&Sample Chart", "Ctrl+Shift+M", [](Wheel &w) { w.Charts().UseSample(); }},
    {"&Chart", "mnuChartOpen", "&Open Chart File...", "Ctrl+Shift+O", [](Wheel &w) { w.OpenChartFile(); }},
    {"&Chart", "mnuChartSave", "Sa&ve Chart File...", "Ctrl+Shift+V", [](Wheel &w) { w.SaveChartFile(); }},
    {"&Chart", "mnuChartData", "Chart &Data...", "Ctrl+D", [](Wheel &w) { w.Charts().EditChartData(); }},
    {"&Chart", "mnuChartCollection", "Chart Co&llection...", "Ctrl+L", [](Wheel &w) { w.Charts().OpenCollection(); }},
    {"&Chart", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Chart", "mnuChartTransits", "&Transits Now", "Ctrl+T", [](Wheel &w) { w.ToggleTransitsNow(); }},
    {"&Chart", "mnuChartStepForward", "Step &Forward", "Ctrl+Right", [](Wheel &w) { w.Charts().Step(+1); }},
    {"&Chart", "mnuChartStepBack", "Step &Back", "Ctrl+Left", [](Wheel &w) { w.Charts().Step(-1); }},
    {"&Chart", "mnuChartTimeStep", "Time Ste&p", Key::UnknownKey, nullptr},
    {"&Chart", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Chart", "mnuChartAspects", "&Aspects...", "Ctrl+Shift+A", [](Wheel &w) { w.Charts().EditAspects(); }},
    {"&Help", "mnuHelpContents", "&Contents", Key::HelpContents, nullptr},
    {"&Help", "mnuHelpHelp", "&Help on Help", Key::UnknownKey, nullptr},
    {"&Help", nullptr, nullptr, Key::UnknownKey, nullptr},
    {"&Help", "mnuAbout", "&About...", Key::UnknownKey, nullptr},
};
// clang-format on

// The keys of standard commands that some desktops leave without one.
constexpr std::pair<QKeySequence::StandardKey, const char *> FallbackShortcuts[] = {
    {Key::SaveAs, "Ctrl+Shift+S"},
};

QList<QKeySequence> ShortcutsOf(MenuShortcut shortcut)
{
    if (shortcut.keys)
        return {QKeySequence(QString::fromLatin1(shortcut.keys), QKeySequence::PortableText)};
    const Key key = shortcut.standard;
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const auto &[standard, fallback] : FallbackShortcuts) {
        if (keys.isEmpty() && standard == key)
            keys << QKeySequence(QString::fromLatin1(fallback));
    }
    return keys;
}

QKeySequence RedoAlsoKey()
{
    return QKeySequence(Qt::ControlModifier | Qt::Key_Y);
}

// The "Wheels & Dials" folder, where the file dialogs start and bare names are looked for.
QString WheelsFolder(const HostEnvironment &environment)
{
    return environment.folders.FolderPath(FolderEntry::WheelsAndDials);
}

} // namespace

Wheel::Wheel(UserDialogs &dialogs, HostEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_environment(environment)
    , m_preview(nullptr)
    , m_lblDesc(nullptr)
    , m_frmProps(nullptr)
    , m_structure(m_document.CurrentDesign, dialogs, *this)
    , m_files(m_document, dialogs, *this, WheelsFolder(environment))
    , m_history(m_document, [this] { ShowRestoredDesign(); })
    , m_exporter(std::make_unique<PictureExporter>(dialogs, m_files.Folders()))
{
    setWindowTitle(QStringLiteral("Gyrelle"));
    setAcceptDrops(true);
    auto *client = new QWidget(this);
    setCentralWidget(client);
    m_preview = new PreviewBox(client);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setGeometry(PreviewMargin, PreviewMargin, 425, 425);
    m_preview->surface().FontName = QString::fromLatin1(PreviewFaceName);

    // Like every control inside a picture box, the label is placed from the box's interior,
    // inside its sunken border.
    m_lblDesc = new QLabel(m_preview);
    m_lblDesc->setObjectName(QStringLiteral("lblDesc"));
    m_lblDesc->setGeometry(
        QRect(m_preview->contentsRect().topLeft() + DescriptionLabelRect.topLeft(),
              DescriptionLabelRect.size()));
    m_lblDesc->setWordWrap(true);
    m_lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblDesc->setTextFormat(Qt::PlainText);
    m_lblDesc->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_frmProps = new PropertyEditorPanel(m_document, m_dialogs, client);
    m_frmProps->move(435, PreviewMargin);
    connect(m_frmProps, &PropertyEditorPanel::circleMarked, this, &Wheel::MarkCircle);
    connect(m_frmProps, &PropertyEditorPanel::drawWheelRequested, this, &Wheel::DrawWheel);
    connect(m_frmProps,
            &PropertyEditorPanel::deleteKeyInObjectList,
            this,
            &Wheel::DeleteKeyInObjectList);
    m_hostNotice = new HostNotice(m_environment, *m_preview);
    m_note = new TransientNote(this);
    ConnectPreview();
    CreateMenus();
    CreateTemplateMenu();
    CreateRecentMenu();
    m_chartMenu = new ChartMenu(m_dialogs,
                                {MenuItem("mnuChartSample"),
                                 MenuItem("mnuChartOpen"),
                                 MenuItem("mnuChartSave"),
                                 MenuItem("mnuChartData"),
                                 MenuItem("mnuChartTransits"),
                                 MenuItem("mnuChartStepForward"),
                                 MenuItem("mnuChartStepBack"),
                                 MenuItem("mnuChartTimeStep")},
                                *m_preview,
                                this);
    connect(m_chartMenu, &ChartMenu::chartsChanged, this, &Wheel::DrawWheel);
    connect(m_chartMenu, &ChartMenu::notesToTell, this, [this](const QString &text) {
        m_note->ShowBelow(*menuBar(), text);
    });
    AddUndoRedo();
    connect(&m_history.Stack(), &QUndoStack::indexChanged, m_hostNotice, [this](int index) {
        if (index > 0) // the first edit
            m_hostNotice->Dismiss();
    });
    Editor().ChangeRecorded = [this](const QString &name, const WheelDesign &before) {
        m_history.Record(name, before);
    };

    MakeDefaultDesign(m_document.CurrentDesign);
    m_document.SavedDesign = m_document.CurrentDesign;
    ResizeClient(DesignClientSize);
}

Wheel::~Wheel() = default;

void Wheel::CreateMenus()
{
    QMenu *menu = nullptr;
    for (const MenuItemEntry &entry : MenuItems) {
        const QString title = QString::fromLatin1(entry.menu);
        if (!menu || menu->title() != title)
            menu = menuBar()->addMenu(title);
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromLatin1(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcuts(ShortcutsOf(entry.shortcut));
        if (entry.action)
            connect(action, &QAction::triggered, this, [this, entry] {
                m_frmProps->ApplyTypedValue();
                entry.action(*this);
            });
    }
    connect(&MenuItem("mnuEditDesc"), &QAction::triggered, this, &Wheel::EditDescription);
    connect(&MenuItem("mnuSetAllColors"), &QAction::triggered, this, [this] {
        Editor().SetAllLinesColors();
    });
    connect(&MenuItem("mnuHelpContents"), &QAction::triggered, this, &Wheel::ShowHelpContents);
    connect(&MenuItem("mnuAbout"), &QAction::triggered, this, &Wheel::ShowAbout);
    MenuItem("mnuHelpHelp").setEnabled(false); // there is no help on the help viewer
}

// "New from Template" below "New", an entry for each ready-made design.
void Wheel::CreateTemplateMenu()
{
    QAction *fileNew = &MenuItem("mnuFileNew");
    auto *file = qobject_cast<QMenu *>(fileNew->parent());
    const QList<QAction *> actions = file->actions();
    const qsizetype at = actions.indexOf(fileNew);
    auto *templates = new QMenu(QStringLiteral("New from &Template"), file);
    templates->setObjectName(QStringLiteral("mnuFileNewFromTemplate"));
    file->insertMenu(at + 1 < actions.size() ? actions[at + 1] : nullptr, templates);
    for (const DesignTemplateName &name : DesignTemplateNames) {
        QAction *action = templates->addAction(
            QString::fromLatin1(name.caption.data(), static_cast<qsizetype>(name.caption.size())));
        const DesignTemplate kind = name.kind;
        connect(action, &QAction::triggered, this, [this, kind] {
            m_frmProps->ApplyTypedValue();
            m_files.FileNewFromTemplate(kind);
        });
    }
}

// "Open Recent" below "Open...", filled from the list each time it is shown.
void Wheel::CreateRecentMenu()
{
    QAction *open = &MenuItem("mnuFileOpen");
    auto *file = qobject_cast<QMenu *>(open->parent());
    const QList<QAction *> actions = file->actions();
    const qsizetype at = actions.indexOf(open);
    m_recentMenu = new QMenu(QStringLiteral("Open &Recent"), file);
    m_recentMenu->setObjectName(QStringLiteral("mnuFileRecent"));
    file->insertMenu(at + 1 < actions.size() ? actions[at + 1] : nullptr, m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &Wheel::ShowRecentFiles);
    ShowRecentFiles();
}

void Wheel::ShowRecentFiles()
{
    m_recentMenu->clear();
    int number = 0;
    for (const QString &path : m_recent.Files()) {
        QString caption = QDir::toNativeSeparators(path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = m_recentMenu->addAction(QStringLiteral("&%1 ").arg(++number) + caption);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] {
            m_frmProps->ApplyTypedValue();
            OpenRecentFile(path);
        });
    }
    m_recentMenu->setEnabled(!m_recent.Files().isEmpty());
}

void Wheel::OpenRecentFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        m_recent.Remove(path);
        ShowRecentFiles();
        m_note->ShowBelow(*menuBar(),
                          QDir::toNativeSeparators(path) +
                              QStringLiteral(" no longer exists; it is off the list."));
        return;
    }
    m_files.OpenDroppedFile(path);
}

QAction &Wheel::MenuItem(const char *name)
{
    auto *action = findChild<QAction *>(QString::fromLatin1(name));
    if (!action)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange, std::string("no menu item ") + name);
    return *action;
}

void Wheel::ConnectPreview()
{
    connect(m_preview, &PreviewBox::leftPressed, this, [this](QPointF p) {
        EditStructure(
            [&] { m_structure.PreviewLeftPress(p.x(), p.y(), m_previewLayout.WheelRadius); });
    });
    connect(m_preview, &PreviewBox::leftDragged, this, [this](QPointF p) {
        m_structure.PreviewLeftDrag(p.x(), p.y(), m_previewLayout.WheelRadius);
    });
    connect(m_preview, &PreviewBox::leftReleased, this, [this](QPointF p) {
        EditStructure(
            [&] { m_structure.PreviewLeftRelease(p.x(), p.y(), m_previewLayout.WheelRadius); });
    });
    connect(m_preview, &PreviewBox::surfaceRefitted, this, [this] { DrawWheel(); });
    connect(m_preview, &PreviewBox::keyPressed, this, [this](int keyCode) {
        EditStructure([&] { m_structure.PreviewKeyDown(keyCode); });
    });
}

void Wheel::ResizeClient(QSize client)
{
    resize(client + QSize(0, menuBar()->sizeHint().height()));
}

PropertyEditor &Wheel::Editor()
{
    return m_frmProps->Editor();
}

void Wheel::LoadStartDesign(const QString &commandLine)
{
    m_files.LoadStartDesign(commandLine, QDir::currentPath());
    Editor().EventsEnabled = true;
    Editor().RefreshObjectList(false);
}

void Wheel::UpdateCaption()
{
    const QString name = m_document.CurrentFileName.trimmed().isEmpty()
                             ? QStringLiteral("New Wheel")
                             : CompactPath(m_document.CurrentFileName);
    setWindowTitle(QStringLiteral("Gyrelle - ") + name);
    m_frmProps->UpdateCounts(m_document.CurrentDesign);
    // Called after every open and save: the design's file goes to the top of "Open Recent".
    if (!m_document.CurrentFileName.trimmed().isEmpty() && m_recentMenu) {
        m_recent.Add(m_document.CurrentFileName);
        ShowRecentFiles();
    }
}

void Wheel::RefreshObjectList(bool keepSelection)
{
    Editor().RefreshObjectList(keepSelection);
}

void Wheel::MarkCircle(int circle)
{
    m_structure.SetSelectedCircle(circle);
    const WheelDesign &design = m_document.CurrentDesign;
    if (!OneBasedArray<Real, MaxCircles>::contains(circle))
        return;
    float r = CirclePixelRadius(design, circle, m_previewLayout.WheelRadius);
    DrawCircleMarker(r);
}

void Wheel::DrawWheel()
{
    const WheelDesign &design = m_document.CurrentDesign;
    m_chartMenu->DrawFor(ChartsDrawnBy(design, m_chartMenu->Charts().Count()),
                         ChartsShownBy(design));
    try {
        m_previewLayout = ::DrawWheel(m_document.CurrentDesign,
                                      m_preview->surface(),
                                      m_environment.colors,
                                      m_chartMenu->Charts(),
                                      &m_dialogs);
    } catch (const RunTimeError &) {
        // A preview too large for the wheel's 16-bit radius: the picture stays cleared, with no
        // wheel on it to pick from.
        m_previewLayout = {};
    }
    m_lblDesc->setText(DescriptionText(m_document.CurrentDesign));
    m_preview->update();
}

void Wheel::DrawCircle(int n)
{
    const WheelDesign &design = m_document.CurrentDesign;
    DrawingSurface &surface = m_preview->surface();
    try {
        // No text: no scale.
        ::DrawCircle({design,
                      surface,
                      m_chartMenu->Charts(),
                      m_environment.colors,
                      1,
                      m_previewLayout.WheelRadius},
                     n);
    } catch (const RunTimeError &) {
        // The circle cannot be drawn at this size; the next whole redraw shows it.
    }
    m_preview->update();
}

void Wheel::DrawCircleMarker(float &r)
{
    try {
        ::DrawCircleMarker(m_preview->surface(), r, m_previewLayout.WheelRadius);
    } catch (const RunTimeError &) {
        // A radius the surface cannot draw: no marker.
    }
    m_preview->update();
}

void Wheel::EraseCircleMarker()
{
    DrawingSurface &surface = m_preview->surface();
    surface.AutoRedraw = false;
    surface.Cls(); // erases the overlay only
    surface.AutoRedraw = true;
    m_preview->update();
}

void Wheel::SetCrossPointer(bool cross)
{
    if (cross)
        m_preview->setCursor(Qt::CrossCursor);
    else
        m_preview->unsetCursor();
}

void Wheel::SelectCircleInObjectList(int n)
{
    Editor().SelectCircle(n);
}

void Wheel::CirclePageChanged(int n)
{
    if (Editor().SelectedObjectCode() == ObjectCode{ObjectKind::Circle, 0, n}.Encode())
        Editor().RefillShownPage(false);
}

void Wheel::DeleteKeyInObjectList(int code)
{
    const ObjectCode object = ObjectCode::Decode(code);
    EditStructure([&] {
        m_structure.ObjectListKeyDown(
            KeyDelete, static_cast<int>(object.kind), object.chart, object.number);
    });
}

void Wheel::EditDescription()
{
    const std::optional<QString> text =
        m_dialogs.editDescription(DescriptionText(m_document.CurrentDesign).trimmed());
    if (text) {
        const WheelDesign before = m_document.CurrentDesign;
        SetDescription(m_document.CurrentDesign, *text);
        m_history.Record(QStringLiteral("Wheel Description"), before);
    }
    m_lblDesc->setText(DescriptionText(m_document.CurrentDesign));
}

void Wheel::AddUndoRedo()
{
    QUndoStack &stack = m_history.Stack();
    QAction *undo = stack.createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = stack.createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(RedoAlsoKey()))
        redoKeys << RedoAlsoKey(); // as on most desktops, whatever this one gives Redo
    redo->setShortcuts(redoKeys);
    // At the top of the Edit menu, above a separator.
    QAction *first = &MenuItem("mnuEditDesc");
    auto *edit = qobject_cast<QMenu *>(first->parent());
    edit->insertActions(first, {undo, redo});
    edit->insertSeparator(first);
}

// The step names of the structure commands, told apart by what the step changed.
void Wheel::EditStructure(const std::function<void()> &command)
{
    const WheelDesign before = m_document.CurrentDesign;
    command();
    const WheelDesign &after = m_document.CurrentDesign;
    const QString name = after.NumCircles > before.NumCircles   ? QStringLiteral("Add Circle")
                         : after.NumCircles < before.NumCircles ? QStringLiteral("Delete Circle")
                         : after.NumCharts > before.NumCharts   ? QStringLiteral("Add Chart")
                         : after.NumCharts < before.NumCharts   ? QStringLiteral("Delete Chart")
                                                                : QStringLiteral("Radius");
    m_history.Record(name, before);
}

void Wheel::DocumentReplaced()
{
    m_history.Clear();
    m_structure.Reset();
}

void Wheel::ChartsSorted()
{
    Editor().RefreshObjectList(true);
    Editor().RefillShownPage(true);
    DrawWheel();
}

// A design put back by Undo or Redo: the same object stays chosen when it still exists. A
// placement waiting for its click ends, as on New and Open: it was started for another structure.
void Wheel::ShowRestoredDesign()
{
    const int code = Editor().SelectedObjectCode();
    m_structure.Reset();
    UpdateCaption();
    DrawWheel();
    Editor().ShowObjectAgain(code);
}

ExportSubject Wheel::Subject() const
{
    return {m_document.CurrentDesign,
            m_document.CurrentFileName,
            m_chartMenu->Selection(),
            m_environment.colors};
}

QSize Wheel::PictureSizeProposed() const
{
    return m_lastPictureSize.isValid() ? m_lastPictureSize : m_preview->contentsRect().size();
}

void Wheel::Export()
{
    PictureSize proposed;
    proposed.size = PictureSizeProposed();
    proposed.scale = m_preview->devicePixelRatioF();
    const std::optional<QString> path = m_exporter->Export(Subject(), proposed);
    m_lastPictureSize =
        m_exporter->Page().size.isValid() ? m_exporter->Page().size : m_lastPictureSize;
    if (path)
        m_note->ShowBelow(*menuBar(),
                          QStringLiteral("Picture written to ") + QDir::toNativeSeparators(*path));
}

void Wheel::Print()
{
    m_exporter->Print(Subject(), PictureSizeProposed());
}

void Wheel::PrintPreview()
{
    m_exporter->PrintPreview(Subject(), PictureSizeProposed());
}

void Wheel::ShowAbout()
{
    const AboutMessage about = MakeAboutMessage();
    ShowMessage(m_dialogs, about.text, about.flags, about.title);
}

void Wheel::ShowHelpContents()
{
    const std::optional<QString> helpFile =
        FindHelpFile(m_environment.locations.programFolder, m_environment.locations.settingsFolder);
    if (helpFile)
        m_dialogs.showHelp(*helpFile, MainWindowHelpContext);
    else // without the host's help, the program's own guide rather than nothing
        m_dialogs.showGuide(QString::fromUtf8(EditorGuideTitle),
                            QString::fromUtf8(EditorGuideMarkdown));
}

void Wheel::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    KeepMinimumOuterSize();
}

// The outer size counts the frame, which is known once the window is shown.
void Wheel::KeepMinimumOuterSize()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(MinimumOuterSize - frame);
}

void Wheel::closeEvent(QCloseEvent *event)
{
    m_frmProps->ApplyTypedValue();
    if (!m_files.MayClose()) {
        event->ignore();
        return;
    }
    FreeLanguageLibrary(m_environment.languageLibrary);
    event->accept();
}

void Wheel::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void Wheel::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so that the questions it may ask do not hold up the
    // program the file was dragged from.
    const QString path = urls.first().toLocalFile();
    QTimer::singleShot(0, this, [this, path] {
        m_frmProps->ApplyTypedValue();
        m_files.OpenDroppedFile(path);
    });
}

void Wheel::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    LayOut();
    DrawWheel();
}

void Wheel::LayOut()
{
    const QSize client = centralWidget()->size();
    m_frmProps->move(client.width() - EditorColumnWidth, m_frmProps->y());
    m_preview->resize(std::max(client.width() - EditorColumnWidth - 2 * PreviewMargin, 5),
                      std::max(client.height() - 2 * PreviewMargin, 5));
    m_preview->fitSurface();
    m_chartMenu->PlaceLabel();
}

void Wheel::OpenChartFile()
{
    m_chartMenu->OpenChartFile(WheelsFolder(m_environment));
}

void Wheel::SaveChartFile()
{
    m_chartMenu->SaveChartFile(WheelsFolder(m_environment));
}

void Wheel::ToggleTransitsNow()
{
    m_chartMenu->ToggleTransitsNow();
    if (m_chartMenu->Selection().TransitsNow() && m_document.CurrentDesign.NumCharts < 2)
        m_note->ShowBelow(*menuBar(),
                          QStringLiteral("This design has one chart: transits need a second; "
                                         "File \u2192 New from Template \u2192 Bi-wheel"));
}

void Wheel::RestoreCharts()
{
    QSettings settings;
    m_chartMenu->Restore(settings);
    DrawWheel();
}
