/*
 * Carries the menu's choices to one ChartSelection and mirrors its state back onto the actions and
 * the corner label. A choice is gathered through UserDialogs where it needs input, handed to
 * m_selection, and ends in Chosen, which reports an error or saves the selection and then emits
 * chartsChanged. Stepping takes a shorter way so that a held key stays quick, and a cancelled
 * choice only needs ShowChoice to set the check marks right. DrawFor later receives what is drawn
 * and passes on the notes that m_notesTold does not hold yet.
 */
#include "app/ChartMenu.h"

#include "design/ShowMessage.h"
#include "design/UserDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHelpEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {

// Pixels kept free between the label and the edges of the preview's contents.
constexpr int LabelMargin = 2;
const QString TimeStepKey = QStringLiteral("Chart/TimeStep");
// The lower-left corner may hold the notice about the host installation, up to 60 % wide.
constexpr double LabelWidthShare = 0.38;

// "(1 note)", "(2 notes)" after the charts' names.
QString NotesCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("(1 note)") : QStringLiteral("(%1 notes)").arg(count);
}

// The dialogs' filters: chart files are JSON.
QList<FileDialogFilter> ChartFileFilters()
{
    return {{QStringLiteral("Chart Files"), {QStringLiteral("*.json")}},
            {QStringLiteral("All Files"), {QStringLiteral("*")}}};
}

} // namespace

// Dialogs, actions and preview are held by reference and must outlive the menu. The label is a
// child of the preview, which therefore deletes it.
ChartMenu::ChartMenu(UserDialogs &dialogs,
                     ChartMenuActions actions,
                     QWidget &preview,
                     QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_actions(actions)
    , m_preview(preview)
    , m_label(new QLabel(&preview))
{
    m_label->setObjectName(QStringLiteral("lblChart"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->hide();
    // The label lets the mouse through to the preview; the preview asks for its tooltip.
    m_preview.installEventFilter(this);

    // The entry of the charts in use is checked; Transits Now adds to entered or filed charts.
    auto *sources = new QActionGroup(this);
    // The group is exclusive, so checking one source unchecks the others. Qt moves the check mark
    // before a triggered handler runs, which is why a cancelled or refused choice must call
    // ShowChoice to put it back.
    for (QAction *action : {&m_actions.sample, &m_actions.openFile, &m_actions.chartData}) {
        action->setCheckable(true);
        sources->addAction(action);
    }
    // Left out of the group, because it can be on together with an entered or a filed chart.
    m_actions.transitsNow.setCheckable(true);

    // Holding the key steps again and again.
    m_actions.stepForward.setAutoRepeat(true);
    m_actions.stepBack.setAutoRepeat(true);
    auto *steps = new QMenu(&m_preview);
    steps->setObjectName(QStringLiteral("mnuChartTimeSteps"));
    auto *stepGroup = new QActionGroup(this);
    // ShowChoice pairs m_stepChoices[i] with TimeStepNames[i], so an action must be added for each
    // name and in this order.
    for (const auto &[step, name] : TimeStepNames) {
        QAction *choice = steps->addAction(QString::fromLatin1(name));
        choice->setCheckable(true);
        stepGroup->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, step] { SetTimeStep(step); });
        m_stepChoices << choice;
    }
    m_actions.timeStep.setMenu(steps);
    // The step is stored by its name, not its number. A name that is missing or not in the table
    // matches nothing and leaves m_step at Day.
    const QString remembered = QSettings().value(TimeStepKey).toString();
    for (const auto &[step, name] : TimeStepNames)
        if (remembered == QLatin1String(name))
            m_step = step;
    ShowChoice();
}

// Takes effect at the next step: the charts do not move, so chartsChanged is not emitted. The name
// is written to the settings at once.
void ChartMenu::SetTimeStep(TimeStep step)
{
    m_step = step;
    for (const auto &[value, name] : TimeStepNames)
        if (value == step)
            QSettings().setValue(TimeStepKey, QString::fromLatin1(name));
    ShowChoice();
}

// On success this bypasses Chosen and emits chartsChanged itself. The notes are marked as told
// before that signal, because a DrawFor run in answer to it would otherwise find them fresh and
// announce them on every repeat of the key.
void ChartMenu::Step(int direction)
{
    if (!m_selection.CanStep()) {
        m_dialogs.beep();
        return;
    }
    // An empty text means the step was made; only a failure goes through Chosen, with its beep and
    // message.
    const QString error = m_selection.Step(m_step, direction);
    if (!error.isEmpty()) {
        Chosen(error);
        return;
    }
    // No notes nor settings on every step: a held key would bury the window in messages. The
    // corner still counts the notes.
    m_notesTold = m_selection.Charts().Notes();
    ShowChoice();
    emit chartsChanged();
}

void ChartMenu::Restore(QSettings &settings)
{
    m_selection.Restore(settings);
    m_notesTold = m_selection.Charts().Notes(); // told in the run that chose them
    ShowChoice();
}

// Compares the notes with those of the last drawing and emits the new ones. The remembered list is
// replaced, not extended: after A and B, a drawing with B and C tells only C, and if A returns in
// a later drawing it is told again.
void ChartMenu::DrawFor(const ChartsDrawn &drawn, int chartsShown)
{
    m_selection.DrawFor(drawn, chartsShown);
    const QStringList notes = m_selection.Notes();
    QStringList fresh;
    for (const QString &note : notes)
        if (!m_notesTold.contains(note))
            fresh << note;
    m_notesTold = notes;
    ShowChoice();
    if (!fresh.isEmpty())
        emit notesToTell(fresh.join(QLatin1Char('\n')));
}

// Room is in pixels. With 200 of room and a count 60 wide, the names are cut to 140; when the
// count alone is wider than the room, the names get 0 instead of a negative width.
QString ChartMenu::LabelText(int room) const
{
    const QFontMetrics metrics(m_label->font());
    const qsizetype notes = m_selection.Notes().size();
    if (notes == 0)
        return metrics.elidedText(m_selection.Caption(), Qt::ElideRight, room);
    // The count stays whole; the names give way.
    const QString count = QLatin1Char(' ') + NotesCount(notes);
    const int namesRoom = std::max(0, room - metrics.horizontalAdvance(count));
    return metrics.elidedText(m_selection.Caption(), Qt::ElideRight, namesRoom) + count;
}

// The position in the help event and the label's geometry are both in the preview's coordinates,
// as the label is its child, so they compare directly. Returning true keeps the preview from
// handling a tooltip already shown; other events pass on untouched.
bool ChartMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_preview && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QStringList notes = m_selection.Notes();
        if (m_label->isVisible() && !notes.isEmpty() && m_label->geometry().contains(help->pos())) {
            // The rectangle passed last makes Qt hide the tooltip once the mouse leaves the label.
            QToolTip::showText(
                help->globalPos(), notes.join(QLatin1Char('\n')), &m_preview, m_label->geometry());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Must run again whenever the caption, the notes or the preview's size change, since both text and
// position depend on them.
void ChartMenu::PlaceLabel()
{
    const QRect inside =
        m_preview.contentsRect().adjusted(LabelMargin, LabelMargin, -LabelMargin, -LabelMargin);
    // At least 1, so that a tiny preview still gives a positive width. For contents 1000 pixels
    // wide, the inside is 996 and the room 378.
    const int room = std::max(1, static_cast<int>(inside.width() * LabelWidthShare));
    m_label->setText(LabelText(room));
    const QSize wanted = m_label->sizeHint();
    const int width = std::min(wanted.width(), room);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. In that example
    // right() is 997, so a label 300 wide starts at 698 and ends exactly at the margin.
    m_label->setGeometry(
        inside.right() + 1 - width, inside.bottom() + 1 - wanted.height(), width, wanted.height());
}

void ChartMenu::UseSample()
{
    m_selection.UseSample();
    Chosen({});
}

void ChartMenu::OpenChartFile(const QString &startFolder)
{
    FileDialogSettings settings;
    settings.title = QStringLiteral("Open Chart File");
    settings.filters = ChartFileFilters();
    // The folder of the file in use goes before the start folder.
    settings.folder =
        m_selection.FilePath().isEmpty() ? startFolder : QFileInfo(m_selection.FilePath()).path();
    const std::optional<QString> path = m_dialogs.chooseOpenFile(settings);
    if (!path || path->isEmpty()) {
        ShowChoice(); // the entry triggered stays as the charts in use say
        return;
    }
    Chosen(m_selection.UseFile(*path));
}

void ChartMenu::SaveChartFile(const QString &startFolder)
{
    FileDialogSettings settings;
    settings.title = QStringLiteral("Save Chart File");
    settings.filters = ChartFileFilters();
    settings.defaultSuffix = QStringLiteral("json");
    settings.confirmOverwrite = true;
    if (m_selection.FilePath().isEmpty()) {
        settings.folder = startFolder;
    } else {
        settings.folder = QFileInfo(m_selection.FilePath()).path();
        settings.fileName = m_selection.FilePath();
    }
    const std::optional<QString> path = m_dialogs.chooseSaveFile(settings);
    if (!path || path->isEmpty()) {
        ShowChoice();
        return;
    }
    // A failed save has its own message, as the one in Chosen speaks of drawing. A successful one
    // goes on to Chosen, which remembers the selection and asks for a redraw.
    if (const QString error = m_selection.SaveFile(*path); !error.isEmpty()) {
        m_dialogs.beep();
        ShowMessage(m_dialogs,
                    QStringLiteral("The charts were not saved:\r\n\r\n") + error,
                    MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Save Chart File"));
        ShowChoice();
        return;
    }
    Chosen({});
}

// Repeats until UseEntered takes the charts or the user cancels. Chosen is reached only with an
// empty error, so a refused entry is neither saved to the settings nor announced by chartsChanged.
void ChartMenu::EditChartData()
{
    ChartFileData start = m_selection.ForEntry();
    while (true) {
        const std::optional<ChartFileData> entered = m_dialogs.editChartData(start);
        if (!entered) {
            ShowChoice();
            return;
        }
        const QString error = m_selection.UseEntered(*entered);
        if (error.isEmpty()) {
            Chosen(error);
            return;
        }
        // The dialog comes back with what was typed, so that the field named can be mended.
        ShowMessage(m_dialogs,
                    QStringLiteral("The chart cannot be drawn:\r\n\r\n") + error,
                    MessageFlags::Ok | MessageFlags::IconExclamation,
                    QStringLiteral("Chart Data"));
        start = *entered;
    }
}

void ChartMenu::OpenCollection()
{
    const UserDialogs::CollectionPick pick = m_dialogs.pickFromCollection(m_selection.InUse());
    // Error and record are looked at separately: a record that comes with an error is still used
    // after the message.
    if (!pick.error.isEmpty()) {
        m_dialogs.beep();
        ShowMessage(m_dialogs, pick.error, MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Chart Collection"));
    }
    if (!pick.record) {
        ShowChoice();
        return;
    }
    // As Chart Data enters it: chart k of the charts in use, which follow one another.
    ChartFileData charts = m_selection.InUse();
    // The pick counts from 1. With two charts in use, a pick of 4 gives index 3, which is past the
    // end, so the birth is appended as chart 3 and no gap arises.
    const std::size_t index = std::size_t(std::clamp(pick.chart, 1, MaxChartsDrawn) - 1);
    // Only the birth is filled in; whatever else the replaced chart's entry held is dropped.
    const ChartEntry entry{BirthOf(*pick.record), {}, {}};
    if (index < charts.Charts.size())
        charts.Charts[index] = entry;
    else
        charts.Charts.push_back(entry);
    Chosen(m_selection.UseEntered(charts));
}

// The new state comes from m_selection and not from the action, whose check mark Qt has already
// flipped. On the sample the toggle is refused and ShowChoice takes the mark back.
void ChartMenu::ToggleTransitsNow()
{
    if (m_selection.Source() == ChartSource::Sample) {
        ShowMessage(m_dialogs,
                    QStringLiteral("Transits Now draws the moment at the place of chart 1: enter "
                                   "chart 1 with Chart Data... or open a chart file first."),
                    MessageFlags::Ok | MessageFlags::IconInformation,
                    QStringLiteral("Transits Now"));
        ShowChoice();
        return;
    }
    Chosen(m_selection.SetTransitsNow(!m_selection.TransitsNow()));
}

void ChartMenu::EditAspects()
{
    if (const std::optional<OrbChoices> chosen = m_dialogs.editAspects(m_selection.Aspects()))
        Chosen(m_selection.SetAspects(*chosen));
}

// The common end of a choice, where an empty error means success. Only a success is saved, so a
// failed choice does not overwrite the one remembered, but chartsChanged is emitted either way.
// The menu and label are brought up to date before that signal.
void ChartMenu::Chosen(const QString &error)
{
    if (!error.isEmpty()) {
        m_dialogs.beep();
        ShowMessage(m_dialogs,
                    QStringLiteral("The chart cannot be drawn:\r\n\r\n") + error,
                    MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Chart Error"));
    }
    ShowChoice();
    if (error.isEmpty()) {
        QSettings settings;
        m_selection.Save(settings);
    }
    emit chartsChanged();
}

// Sets everything from m_selection, so it may be called at any time. setChecked does not emit
// triggered, so no choice is set off from here. PlaceLabel comes last because it also renews the
// label's text.
void ChartMenu::ShowChoice()
{
    m_actions.sample.setChecked(m_selection.Source() == ChartSource::Sample);
    m_actions.openFile.setChecked(m_selection.Source() == ChartSource::File);
    m_actions.chartData.setChecked(m_selection.Source() == ChartSource::Entered);
    m_actions.transitsNow.setChecked(m_selection.TransitsNow());
    m_actions.saveFile.setEnabled(m_selection.Source() != ChartSource::Sample);
    m_actions.stepForward.setEnabled(m_selection.CanStep());
    m_actions.stepBack.setEnabled(m_selection.CanStep());
    for (qsizetype i = 0; i < m_stepChoices.size(); ++i)
        m_stepChoices[i]->setChecked(TimeStepNames[std::size_t(i)].first == m_step);
    const QString caption = m_selection.Caption();
    m_label->setVisible(!caption.isEmpty());
    PlaceLabel();
}
