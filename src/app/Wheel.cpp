#include "app/Wheel.h"

#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "design/DefaultDesign.h"
#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "design/UserDialogs.h"
#include "files/CompactPath.h"
#include "files/FileExists.h"
#include "files/LoadDesign.h"
#include "host/HostEnvironment.h"
#include "render/DrawWheel.h"
#include "render/GlyphFaces.h"
#include "render/MarkCharacters.h"
#include "render/SurfaceRoutines.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>

#include <string_view>

namespace {

// The description as the label shows it: a label's text ends at a zero byte (older files pad
// the field with zeros), and the blanks that pad the field are not shown.
QString DescriptionText(const WheelDesign &design)
{
    std::string_view bytes = design.Description.view();
    bytes = bytes.substr(0, bytes.find('\0'));
    bytes = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
    return DecodeGlyphText(bytes, GlyphEncoding::Windows1252);
}

// The reason of an opening error, without the path it starts with (the message names it).
QString ReasonOf(const QString &error, const QString &path)
{
    const QString prefix = path + QStringLiteral(": ");
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

} // namespace

Wheel::Wheel(UserDialogs &dialogs, HostEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_environment(environment)
    , m_preview(nullptr)
    , m_lblDesc(nullptr)
    , m_frmProps(nullptr)
{
    CreateMenus();
    setWindowTitle(QStringLiteral("Gyrelle"));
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

    m_frmProps = new PropertyEditorPanel(m_document, m_dialogs, client);
    m_frmProps->move(435, PreviewMargin);
    connect(m_frmProps, &PropertyEditorPanel::circleMarked, this, &Wheel::MarkCircle);
    connect(m_frmProps, &PropertyEditorPanel::drawWheelRequested, this, &Wheel::DrawPreview);

    MakeDefaultDesign(m_document.CurrentDesign);
    m_document.SavedDesign = m_document.CurrentDesign;
    ResizeClient(DesignClientSize);
}

void Wheel::ResizeClient(QSize client)
{
    resize(client + QSize(0, menuBar()->sizeHint().height()));
}

void Wheel::CreateMenus()
{
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_mnuSetAllColors = edit->addAction(QStringLiteral("Set All Lines &Colors..."));
    m_mnuSetAllColors->setObjectName(QStringLiteral("mnuSetAllColors"));
    connect(m_mnuSetAllColors, &QAction::triggered, this, [this] { Editor().SetAllLinesColors(); });
}

PropertyEditor &Wheel::Editor()
{
    return m_frmProps->Editor();
}

Wheel::~Wheel() = default;

void Wheel::LoadStartDesign(const QString &commandLine)
{
    if (FileExists(commandLine)) {
        // The path is kept as given: on a file system that tells cases apart another case
        // would name another file.
        m_document.CurrentFileName = commandLine;
        const QString error =
            LoadDesignForEditing(commandLine, m_document.CurrentDesign, m_dialogs);
        if (error.isEmpty()) {
            m_document.SavedDesign = m_document.CurrentDesign;
            DrawPreview();
            FinishLoad();
            return;
        }
        ShowMessage(m_dialogs,
                    QStringLiteral("Error whilst attempting to open file ") + commandLine +
                        QString::fromLatin1(NewLine.data(), NewLine.size()) +
                        QString::fromLatin1(NewLine.data(), NewLine.size()) +
                        ReasonOf(error, commandLine),
                    MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Open Error"));
        m_document.CurrentFileName.clear();
    }
    StartNewDesign();
    FinishLoad();
}

void Wheel::StartNewDesign()
{
    MakeDefaultDesign(m_document.CurrentDesign);
    m_document.SavedDesign = m_document.CurrentDesign;
    DrawPreview();
}

// The end of the load: from here on the object list and the grid act on their events.
void Wheel::FinishLoad()
{
    UpdateCaption();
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
}

void Wheel::MarkCircle(int circle)
{
    m_selectedCircle = circle;
    const WheelDesign &design = m_document.CurrentDesign;
    if (!OneBasedArray<Real, MaxCircles>::contains(circle))
        return;
    float r = design.WheelRadius * design.CircleRadius(circle);
    try {
        DrawCircleMarker(m_preview->surface(), r, design.WheelRadius);
    } catch (const RunTimeError &) {
        // A radius the surface cannot draw: no marker.
    }
    m_preview->update();
}

void Wheel::DrawPreview()
{
    try {
        DrawWheel(m_document.CurrentDesign, m_preview->surface(), m_environment.colors, &m_dialogs);
    } catch (const RunTimeError &) {
        // A preview too large for the wheel's 16-bit radius: the picture stays cleared.
    }
    m_lblDesc->setText(DescriptionText(m_document.CurrentDesign));
    m_preview->update();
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
    FreeLanguageLibrary(m_environment.languageLibrary);
    event->accept();
}

void Wheel::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    LayOut();
    DrawPreview();
}

void Wheel::LayOut()
{
    const QSize client = centralWidget()->size();
    m_frmProps->move(client.width() - EditorColumnWidth, m_frmProps->y());
    m_preview->resize(std::max(client.width() - EditorColumnWidth - 2 * PreviewMargin, 5),
                      std::max(client.height() - 2 * PreviewMargin, 5));
    m_preview->fitSurface();
}
