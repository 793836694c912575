#include "app/Wheel.h"

#include "app/PreviewBox.h"
#include "host/HostEnvironment.h"
#include "design/DefaultDesign.h"
#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "design/UserDialogs.h"
#include "files/FileExists.h"
#include "files/LoadDesign.h"
#include "render/DrawWheel.h"
#include "render/GlyphFaces.h"
#include "render/MarkCharacters.h"

#include <QCloseEvent>
#include <QLabel>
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

    m_frmProps = new QWidget(client);
    m_frmProps->setObjectName(QStringLiteral("frmProps"));
    m_frmProps->setGeometry(435, PreviewMargin, 196, 427);

    MakeDefaultDesign(m_currentDesign);
    m_savedDesign = m_currentDesign;
    resize(DesignClientSize);
}

Wheel::~Wheel() = default;

void Wheel::LoadStartDesign(const QString &commandLine)
{
    if (FileExists(commandLine)) {
        // The path is kept as given: on a file system that tells cases apart another case
        // would name another file.
        m_currentFileName = commandLine;
        const QString error = LoadDesignForEditing(commandLine, m_currentDesign, m_dialogs);
        if (error.isEmpty()) {
            m_savedDesign = m_currentDesign;
            DrawPreview();
            return;
        }
        ShowMessage(m_dialogs,
                    QStringLiteral("Error whilst attempting to open file ") + commandLine +
                        QString::fromLatin1(NewLine.data(), NewLine.size()) +
                        QString::fromLatin1(NewLine.data(), NewLine.size()) +
                        ReasonOf(error, commandLine),
                    MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Open Error"));
        m_currentFileName.clear();
    }
    StartNewDesign();
}

void Wheel::StartNewDesign()
{
    MakeDefaultDesign(m_currentDesign);
    m_savedDesign = m_currentDesign;
    DrawPreview();
}

void Wheel::DrawPreview()
{
    try {
        DrawWheel(m_currentDesign, m_preview->surface(), m_environment.colors, &m_dialogs);
    } catch (const RunTimeError &) {
        // A preview too large for the wheel's 16-bit radius: the picture stays cleared.
    }
    m_lblDesc->setText(DescriptionText(m_currentDesign));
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
