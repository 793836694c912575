// The Chart menu of the main window: charts entered, opened from a file, saved, the transits of
// the moment added, the sample brought back, and the name of the charts in the preview's corner;
// and the Chart Data dialog driven as an astrologer types a birth.
#include "app/ChartDataDialog.h"
#include "app/ChartMenu.h"
#include "design/DesignFile.h"

#include "ShownWheel.h"
#include "support/BirthCharts.h"
#include "support/QStringPrinter.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// One chart, from AdaBirth(). The tests below spell out what its fields hold: the date 1990-05-04,
// the time 13:20:00 and the zone Europe/Berlin. A change to that birth has to be followed in those
// expected texts.
ChartFileData Ada()
{
    return BirthCharts({AdaBirth()});
}

// Drives the main window through its menu. The modal dialogs are scripted: a test queues the
// answer first, then triggers the menu item, then reads from dialogs what was asked or told. The
// counts of messages and dialogs run on through a test, so a later check expects the running
// total, not one.
class ChartWindowTest : public ShownWheel
{
protected:
    // QImage compares by contents, so two pictures taken at different moments tell whether the
    // drawing changed in between.
    QImage picture() { return window.Preview().surface().Image(); }
    QLabel &label() { return *window.Preview().findChild<QLabel *>(QStringLiteral("lblChart")); }
    bool checked(const char *item) { return window.MenuItem(item).isChecked(); }
    // A design that draws the transits beside the birth chart.
    void useBiWheel()
    {
        // The template is found by the text of its menu entry, so renaming "Bi-wheel" ends the
        // search here. Two charts in the design matter to the callers: the corner and the caption
        // name just the charts the design draws, "Ada / Transits" here but "Ada" alone with a
        // design of one chart.
        auto *templates = window.findChild<QMenu *>(QStringLiteral("mnuFileNewFromTemplate"));
        ASSERT_NE(templates, nullptr);
        const QList<QAction *> entries = templates->actions();
        const auto biWheel = std::find_if(entries.begin(), entries.end(), [](QAction *entry) {
            return entry->text() == QStringLiteral("Bi-wheel");
        });
        ASSERT_NE(biWheel, entries.end());
        (*biWheel)->trigger();
        ASSERT_EQ(window.CurrentDesign().NumCharts, 2);
    }

    // The QFile closes as it goes out of scope, so the bytes are on disk before the caller hands
    // the path to a dialog. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Removed with all it holds when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so the same file name in two tests never clashes.
    QTemporaryDir folder;
};

TEST_F(ChartWindowTest, EnteredChartIsDrawnAndNamedAndTheSampleComesBack)
{
    // Both are taken before anything is entered: the picture to see the sample replaced and later
    // brought back, the design to show that entering a chart leaves it as it was.
    const QImage sample = picture();
    const WheelDesign design = window.CurrentDesign();
    EXPECT_TRUE(checked("mnuChartSample"));
    EXPECT_FALSE(label().isVisible());
    EXPECT_FALSE(window.MenuItem("mnuChartSave").isEnabled());

    // The answer has to be queued before trigger(), which returns only after the menu's handler
    // has run, dialog included.
    dialogs.answerChartData(Ada());
    window.MenuItem("mnuChartData").trigger();
    ASSERT_EQ(dialogs.chartDataDialogs.size(), 1u);
    // The sample is not offered for editing: with no charts entered yet, the dialog is handed an
    // empty set.
    EXPECT_TRUE(dialogs.chartDataDialogs[0].Charts.empty());
    EXPECT_NE(picture(), sample);
    EXPECT_TRUE(checked("mnuChartData"));
    EXPECT_FALSE(checked("mnuChartSample"));
    EXPECT_TRUE(window.MenuItem("mnuChartSave").isEnabled());
    ASSERT_TRUE(label().isVisible());
    EXPECT_EQ(label().text(), "Ada");
    // In the lower-right corner of the preview's interior.
    const QRect inside = window.Preview().contentsRect();
    EXPECT_NEAR(label().geometry().right(), inside.right(), 3);
    EXPECT_NEAR(label().geometry().bottom(), inside.bottom(), 3);
    // A label stretched across the whole width would also end at the right edge; its left edge
    // beyond the middle shows that it keeps to the corner.
    EXPECT_GT(label().geometry().left(), inside.center().x());
    // The chart is no part of the design.
    EXPECT_EQ(EncodeDesign(window.CurrentDesign()), EncodeDesign(design));

    // The dialog starts again with the chart entered.
    dialogs.answerChartData(std::nullopt);
    // The nullopt queued above stands for a dialog left without accepting. The charts in use stay,
    // and so does the check mark on Chart Data.
    window.MenuItem("mnuChartData").trigger();
    ASSERT_EQ(dialogs.chartDataDialogs.size(), 2u);
    EXPECT_EQ(dialogs.chartDataDialogs[1], Ada());
    EXPECT_TRUE(checked("mnuChartData"));

    window.MenuItem("mnuChartSample").trigger();
    EXPECT_EQ(picture(), sample);
    EXPECT_FALSE(label().isVisible());
    EXPECT_TRUE(checked("mnuChartSample"));
}

TEST_F(ChartWindowTest, AChartThatCannotBeComputedIsToldAndTheDialogComesBack)
{
    const QImage sample = picture();
    // Two answers are needed because a failed computation leads back to the dialog. The first
    // gives a zone that does not exist, which is told in a message; the dialog then opens again
    // with that same entry, and the second answer, nullopt, leaves it.
    BirthData wrong = AdaBirth();
    wrong.Zone = QStringLiteral("Mars/Olympus");
    dialogs.answerChartData(BirthCharts({wrong}));
    dialogs.answerChartData(std::nullopt);
    window.MenuItem("mnuChartData").trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("zone"))
        << dialogs.messages[0].text.toStdString();
    ASSERT_EQ(dialogs.chartDataDialogs.size(), 2u);
    EXPECT_EQ(dialogs.chartDataDialogs[1], BirthCharts({wrong}));
    // An entry that fails must leave no trace in the window: the sample is still drawn and still
    // checked, though the dialog was given a chart.
    EXPECT_EQ(picture(), sample);
    EXPECT_TRUE(checked("mnuChartSample"));
}

TEST_F(ChartWindowTest, AChartFileIsOpenedAndTransitsNeedAPlace)
{
    // Positions given ready: longitudes of points and twelve cusps, without date, zone or place.
    // Such a chart can be drawn as it is, but there is nothing to compute transits for.
    const QString ready = writeFile("ready.json", R"({"charts": [{"name": "Ready",
        "points": [{"number": 3, "longitude": 43.9}],
        "cusps": [100, 125, 152, 185, 220, 252, 280, 305, 332, 5, 40, 72]}]})");
    dialogs.answerFile(ready);
    window.MenuItem("mnuChartOpen").trigger();
    ASSERT_EQ(dialogs.openDialogs.size(), 1u);
    EXPECT_EQ(dialogs.openDialogs[0].filters.front().patterns, QStringList{"*.json"});
    EXPECT_TRUE(checked("mnuChartOpen"));
    EXPECT_EQ(label().text(), "Ready");

    // Ready positions have no place for the transits.
    window.MenuItem("mnuChartTransits").trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("place"))
        << dialogs.messages[0].text.toStdString();
    // Triggering a checkable action flips its mark by itself, so a refusal has to leave the item
    // unchecked again, or the menu would claim transits that were never added.
    EXPECT_FALSE(checked("mnuChartTransits"));
    EXPECT_EQ(label().text(), "Ready");

    // A file that cannot be read keeps the charts in use.
    dialogs.answerFile(writeFile("bad.json", R"({"charts": [{"name": "Bad"}]})"));
    // The chart in bad.json has a name and nothing to draw or compute. The message is the second
    // of this test, after the one about the place.
    window.MenuItem("mnuChartOpen").trigger();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(label().text(), "Ready");
    EXPECT_TRUE(checked("mnuChartOpen"));
}

TEST_F(ChartWindowTest, TransitsNowAddChartTwoCountedInTheDialogAndTheChoiceIsRemembered)
{
    window.MenuItem("mnuChartTransits").trigger(); // on the sample: told what to do first
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(checked("mnuChartTransits"));

    dialogs.answerChartData(Ada());
    window.MenuItem("mnuChartData").trigger();
    window.MenuItem("mnuChartTransits").trigger();
    EXPECT_TRUE(checked("mnuChartTransits"));
    // The design draws one chart: the corner names that one.
    EXPECT_EQ(label().text(), "Ada");
    // Chart 2 exists although the caption leaves it out: the selection holds both charts, and the
    // design decides how many are named.
    EXPECT_EQ(window.Charts().Selection().Caption(), "Ada");
    EXPECT_TRUE(window.Charts().Charts().HasOwnChart(2));

    // The dialog counts the transits among the charts and shows chart 2 as "Now".
    dialogs.answerChartData(std::nullopt);
    window.MenuItem("mnuChartData").trigger();
    // The last dialog recorded is the one just opened; the first was the entry of Ada. Transits
    // added from the menu appear in it as a birth with Now set, which is why BirthOf reads chart
    // 2.
    const ChartFileData shown = dialogs.chartDataDialogs.back();
    ASSERT_EQ(shown.Charts.size(), 2u);
    EXPECT_TRUE(BirthOf(shown, 2).Now);
    // No place is looked up here, so an empty atlas will do. The dialog is never shown either: its
    // widgets hold their values from the start.
    const Atlas noPlaces;
    ChartDataDialog dialog(shown, noPlaces);
    EXPECT_EQ(dialog.findChild<QSpinBox *>("chartCount")->value(), 2);
    // The fields show one chart at a time, so chart 2 has to be brought up before its check box
    // and its moment are read.
    dialog.showChart(2);
    EXPECT_TRUE(dialog.findChild<QCheckBox *>("chartNow")->isChecked());
    EXPECT_EQ(dialog.findChild<QLabel *>("chartMoment")->text(),
              "UT of the moment the chart is drawn");

    ScriptedDialogs otherDialogs;
    // A second window on the same environment plays the next start of the program. It has dialogs
    // of its own, so whatever it might ask stays out of the records of the first window.
    // RestoreCharts() brings back the charts and the transits.
    Wheel next(otherDialogs, environment);
    next.RestoreCharts();
    EXPECT_EQ(next.Preview().findChild<QLabel *>(QStringLiteral("lblChart"))->text(), "Ada");
    EXPECT_TRUE(next.MenuItem("mnuChartTransits").isChecked());

    window.MenuItem("mnuChartTransits").trigger();
    EXPECT_EQ(label().text(), "Ada");
    window.MenuItem("mnuChartSample").trigger();
}

// The dialog on screen and active, as the user meets it; places come from a small atlas.
class ChartDataDialogTest : public ::testing::Test
{
protected:
    // Waits until the dialog is the active window, since keyboard focus, and with it focused(),
    // depends on that. A second call replaces the dialog and destroys the old one, so a reference
    // got from field() or line() before it must not be used after it.
    void open(const ChartFileData &charts)
    {
        dialog = std::make_unique<ChartDataDialog>(charts, atlas);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Looks a widget up by object name and type together: findChild gives null when either
    // differs, for instance when a QLineEdit is asked for under the name of a QComboBox.
    template<typename Widget>
    Widget &field(const char *name)
    {
        auto *widget = dialog->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QLineEdit &line(const char *name) { return field<QLineEdit>(name); }
    QString shown(const char *label) { return field<QLabel>(label).text(); }
    QWidget *focused() { return QApplication::focusWidget(); }

    // Types into the field that has the focus.
    void type(const QString &text) { QTest::keyClicks(focused(), text); }
    // The key goes to whatever has the focus at that moment, not to a field named by the test. A
    // wrong tab order therefore shows up as text in the wrong field.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    void pressOk()
    {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }

    // The two places called Paris lie in different zones, so the tests can tell which one was
    // taken. São Paulo also carries a spelling without accents, for a search typed as "sao p".
    // Declared before dialog, the atlas is destroyed after it.
    Atlas atlas{std::vector<AtlasPlace>{
        {"Paris", "Île-de-France", "FR", 48.85341, 2.3488, "Europe/Paris", 2138551, "Paris"},
        {"Paris", "Texas", "US", 33.66094, -95.55551, "America/Chicago", 24782, "Paris"},
        {"São Paulo",
         "São Paulo",
         "BR",
         -23.5475,
         -46.63611,
         "America/Sao_Paulo",
         10021295,
         "Sao Paulo"},
    }};
    std::unique_ptr<ChartDataDialog> dialog;
};

TEST_F(ChartDataDialogTest, CoordinatesAreReadAsTypedAndShownAtOnce)
{
    open(Ada());
    // Focus given with the Tab reason selects the whole text of a line edit, as the Tab key does.
    // The typing that follows then replaces the old value instead of being added to it.
    line("chartLatitude").setFocus(Qt::TabFocusReason);
    type("48N51");
    EXPECT_EQ(line("chartLatitude").text(), "48N51");
    EXPECT_EQ(shown("chartLatitudeRead"), QString::fromUtf8("48°51'00\" N"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), &line("chartLongitude"));
    type("2E21");
    EXPECT_EQ(shown("chartLongitudeRead"), QString::fromUtf8("2°21'00\" E"));
    const ChartFileData charts = dialog->charts();
    const BirthData &birth = BirthOf(charts, 1);
    // 48N51 is 48 + 51/60 = 48.85 degrees, and 2E21 is 2 + 21/60 = 2.35. North and east count as
    // positive.
    EXPECT_DOUBLE_EQ(birth.Latitude, 48.85);
    EXPECT_DOUBLE_EQ(birth.Longitude, 2 + 21 / 60.0);

    // A reading that fails says why, beside the field.
    press(Qt::Key_A, Qt::ControlModifier);
    // Minutes run up to 59, so 61 cannot be read. The text stays as typed for the user to mend,
    // and the reason takes the place of the reading.
    type("2E61");
    EXPECT_EQ(line("chartLongitude").text(), "2E61");
    EXPECT_TRUE(shown("chartLongitudeRead").contains("60"))
        << shown("chartLongitudeRead").toStdString();
}

TEST_F(ChartDataDialogTest, DateAndTimeKeepWhatIsTyped)
{
    open(Ada());
    // By Tab from the name: the whole date is selected and typing replaces it.
    line("chartName").setFocus(Qt::TabFocusReason);
    // The number of Tabs fixes the tab order: name, place, Now, date. A field put in between makes
    // the ASSERT on the focus fail before anything is typed into the wrong place.
    press(Qt::Key_Tab); // the place
    press(Qt::Key_Tab); // Now
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), &line("chartDate"));
    EXPECT_EQ(line("chartDate").selectedText(), "1990-05-04");
    type("1985-03-14");
    EXPECT_EQ(line("chartDate").text(), "1985-03-14");

    // A click on the hour, then the whole time selected by Ctrl+A and typed anew.
    QLineEdit &time = line("chartTime");
    // Four pixels from the left edge, at half height, is where the hour stands. The click must
    // neither change nor reformat the time.
    QTest::mouseClick(&time, Qt::LeftButton, {}, QPoint(4, time.height() / 2));
    EXPECT_EQ(time.text(), "13:20:00");
    press(Qt::Key_A, Qt::ControlModifier);
    type("06:45");
    QTest::mouseClick(&time, Qt::LeftButton, {}, QPoint(4, time.height() / 2));
    // The same click after typing: the text stays "06:45" and does not gain the seconds that the
    // time first shown, "13:20:00", had.
    EXPECT_EQ(time.text(), "06:45");
    const ChartFileData charts = dialog->charts();
    const BirthData &birth = BirthOf(charts, 1);
    EXPECT_EQ(birth.Date, QDate(1985, 3, 14));
    EXPECT_EQ(birth.Time, QTime(6, 45));
}

TEST_F(ChartDataDialogTest, AnAcceleratorSelectsTheWholeField)
{
    open(Ada());
    // Pairs each Alt key with the field it must reach. The key is sent to the dialog, not to a
    // field, so the jump has to come from the dialog's own shortcuts. Selecting the whole text
    // matters as much as the focus, since typing must replace the old value.
    const std::pair<Qt::Key, const char *> accelerators[] = {
        {Qt::Key_N, "chartName"},
        {Qt::Key_D, "chartDate"},
        {Qt::Key_T, "chartTime"},
        {Qt::Key_A, "chartLatitude"},
        {Qt::Key_G, "chartLongitude"},
    };
    for (const auto &[key, name] : accelerators) {
        QTest::keyClick(dialog.get(), key, Qt::AltModifier);
        EXPECT_EQ(focused(), &line(name)) << name;
        EXPECT_EQ(line(name).selectedText(), line(name).text()) << name;
    }
    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::AltModifier);
    // An editable combo box is the focus proxy of its line edit. So the focus is compared with the
    // combo box, while the selection is read from the line edit inside it.
    EXPECT_EQ(focused(), &field<QComboBox>("chartZone"));
    EXPECT_EQ(field<QComboBox>("chartZone").lineEdit()->selectedText(), "Europe/Berlin");
    type("Europe/Paris");
    EXPECT_EQ(BirthOf(dialog->charts(), 1).Zone, "Europe/Paris");
}

TEST_F(ChartDataDialogTest, TheLiveLineShowsTheUniversalTimeOrWhyThereIsNone)
{
    open(Ada());
    // setText() sends textChanged but not textEdited and needs no focus, so the line has to follow
    // changes of the text itself, whoever makes them.
    line("chartDate").setText("1985-03-14");
    line("chartTime").setText("06:45");
    line("chartLatitude").clear(); // the moment needs no place
    field<QComboBox>("chartZone").setCurrentText("Asia/Kolkata");
    // 06:45 less the offset of 5:30 gives 01:15 UT on the same day. With Paris below, one hour
    // ahead, the same clock time gives 05:45.
    EXPECT_EQ(shown("chartMoment"),
              QString::fromUtf8("UT 1985-03-14 01:15:00 · zone +05:30 (standard time)"));
    field<QComboBox>("chartZone").setCurrentText("Europe/Paris");
    EXPECT_EQ(shown("chartMoment"),
              QString::fromUtf8("UT 1985-03-14 05:45:00 · zone +01:00 (standard time)"));
    // March has no day 32. Instead of keeping the last good moment, the line names the field that
    // cannot be read.
    line("chartDate").setText("1985-03-32");
    EXPECT_TRUE(shown("chartMoment").startsWith("Date: ")) << shown("chartMoment").toStdString();
    // On 29 March 2020 the clocks in Paris went from 02:00 straight to 03:00, so 02:30 never came
    // that night. The date and time are both well formed; only together with the zone do they
    // fail.
    line("chartDate").setText("2020-03-29");
    line("chartTime").setText("02:30");
    EXPECT_TRUE(shown("chartMoment").contains("put forward")) << shown("chartMoment").toStdString();
    // Before the reform, which calendar is in use.
    line("chartDate").setText("1550-03-14");
    line("chartTime").setText("12:00");
    field<QComboBox>("chartZone").setCurrentText("UTC");
    EXPECT_TRUE(shown("chartMoment").endsWith("Gregorian calendar"))
        << shown("chartMoment").toStdString();
    field<QComboBox>("chartCalendar").setCurrentIndex(1);
    EXPECT_TRUE(shown("chartMoment").endsWith("Julian calendar"))
        << shown("chartMoment").toStdString();
    // The latitude was cleared near the start of this test, as the moment does not need it. It is
    // filled in again before the whole birth is read from charts().
    line("chartLatitude").setText("48N51");
    EXPECT_EQ(BirthOf(dialog->charts(), 1).Calendar, ChartCalendar::Julian);
    // Local mean time takes its offset from the longitude, and needs one.
    field<QComboBox>("chartZone").setCurrentText("LMT");
    // Four minutes of time go to each degree: 2°20'14" is about 2.3372 degrees, times 240 seconds
    // gives 560.9, rounded to 561 seconds or 9:21. Noon less 0:09:21 is 11:50:39 UT.
    line("chartLongitude").setText("2E20'14");
    EXPECT_TRUE(shown("chartMoment")
                    .startsWith(QString::fromUtf8(
                        "UT 1550-03-14 11:50:39 · zone +00:09:21 (local mean time)")))
        << shown("chartMoment").toStdString();
    line("chartLongitude").clear();
    EXPECT_TRUE(shown("chartMoment").startsWith("Longitude: "))
        << shown("chartMoment").toStdString();
}

TEST_F(ChartDataDialogTest, ChoosingAPlaceFillsItsCoordinatesAndZone)
{
    open(Ada());
    line("chartPlace").setFocus(Qt::TabFocusReason);
    // Typed in lower case and without accents, this still finds São Paulo, and that place alone.
    type("sao p");
    QAbstractItemView *popup = line("chartPlace").completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 1);
    // Five backspaces take away the five characters of "sao p", so that "paris" starts from an
    // empty field.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    type("paris");
    ASSERT_EQ(popup->model()->rowCount(), 2);
    // The keys go to the popup, as they would while it is open. The first Down reaches the first
    // row, the second Down Paris in Texas, and Return takes it. That row is the same as index 1 of
    // atlas.find(), which the checks below rely on.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(line("chartPlace").text(), atlas.find(u"paris", 2).at(1).label());
    EXPECT_EQ(line("chartLatitude").text(), "33.66094");
    EXPECT_EQ(line("chartLongitude").text(), "-95.55551");
    EXPECT_EQ(field<QComboBox>("chartZone").currentText(), "America/Chicago");
    // Still the user's to change.
    line("chartLatitude").setText("33N40");
    // Only the latitude was typed over, 33N40 being 33 + 40/60. The longitude, the place's name
    // and the zone must still be those the choice filled in.
    const ChartFileData charts = dialog->charts();
    const BirthData &birth = BirthOf(charts, 1);
    EXPECT_DOUBLE_EQ(birth.Latitude, 33 + 40 / 60.0);
    EXPECT_DOUBLE_EQ(birth.Longitude, -95.55551);
    EXPECT_EQ(birth.Place, atlas.find(u"paris", 2).at(1).label());
    EXPECT_EQ(birth.Zone, "America/Chicago");
}

TEST_F(ChartDataDialogTest, ChartTwoStartsBlankAndTheDefaultZoneIsAccepted)
{
    open(ChartFileData());
    // Even without any charts the dialog counts one, and it gives that first chart a date. A
    // second chart, checked further on, gets no such start.
    EXPECT_EQ(field<QSpinBox>("chartCount").value(), 1);
    EXPECT_FALSE(line("chartDate").text().isEmpty());
    line("chartName").setText("First");
    line("chartLatitude").setText("48N51");
    line("chartLongitude").setText("2E21");
    field<QSpinBox>("chartCount").setValue(2);
    dialog->showChart(2);
    for (const char *name :
         {"chartName", "chartPlace", "chartDate", "chartTime", "chartLatitude", "chartLongitude"})
        EXPECT_EQ(line(name).text(), "") << name;
    // Now is off as long as the blank chart 2 is a birth chart. Turned into transits it starts
    // with Now ticked, as a later test checks.
    EXPECT_FALSE(field<QCheckBox>("chartNow").isChecked());
    // Takes the blank chart 2 out of the count, so that OK has just the filled chart 1 to accept.
    field<QSpinBox>("chartCount").setValue(1);

    // The zone the dialog starts with is one the charts read.
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialog->refusal().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(BirthOf(dialog->charts(), 1).Name, "First");
}

TEST_F(ChartDataDialogTest, AnEntryThatCannotBeReadIsRefusedOnOkWithTheTextKept)
{
    open(BirthCharts({AdaBirth(), AdaBirth()}));
    dialog->showChart(2);
    line("chartLatitude").setText("48N60");
    // The fault is in chart 2 while chart 1 is on screen. OK has to check the hidden chart too,
    // bring it up, put the focus in the field at fault and say which chart and field it was.
    dialog->showChart(1);
    pressOk();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->shownChart(), 2);
    EXPECT_EQ(focused(), &line("chartLatitude"));
    EXPECT_EQ(line("chartLatitude").text(), "48N60");
    EXPECT_TRUE(field<QLabel>("chartRefusal").isVisible());
    EXPECT_TRUE(shown("chartRefusal").startsWith("Chart 2: Latitude: "))
        << shown("chartRefusal").toStdString();

    // The same field is mended where the focus was left: 60 minutes are refused, 59 are the most
    // that can be read.
    press(Qt::Key_A, Qt::ControlModifier);
    type("48N59");
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialog->refusal().toStdString();
}

TEST_F(ChartDataDialogTest, WhatIsEnteredGoesThroughAChartFileAndBackUnchanged)
{
    ChartFileData start = Ada();
    // The dialog edits no list of ring points, so this one can only come back if the dialog
    // carries along what it does not show.
    start.Charts[0].PlanetRingPoints = std::vector<int>{1, 2, 3};
    open(start);
    line("chartName").setText("Tycho");
    line("chartPlace").setText("Knutstorp, Skåne, SE");
    field<QComboBox>("chartCalendar").setCurrentIndex(1);
    line("chartDate").setText("1546-12-14");
    line("chartTime").setText("10:47:30");
    field<QComboBox>("chartZone").setCurrentText("+01:00");
    line("chartLatitude").setText("56N05'24");
    line("chartLongitude").setText("13°06'18\"E");
    field<QComboBox>("chartHouses").setCurrentIndex(2);
    field<QSpinBox>("chartCount").setValue(2);
    dialog->showChart(2);
    field<QCheckBox>("chartNow").setChecked(true);
    // A small letter and a missing mark for the seconds are accepted: 48 + 51/60 + 30/3600, about
    // 48.8583. Chart 1 above uses other spellings, with the letter in the middle or at the end.
    line("chartLatitude").setText("48n51'30");
    line("chartLongitude").setText("151.2093");
    ASSERT_EQ(dialog->refusal(), "");
    const ChartFileData entered = dialog->charts();
    EXPECT_EQ(entered.Charts[0].PlanetRingPoints, std::vector<int>({1, 2, 3}));
    // The date was typed in the Julian calendar, which ran ten days behind the Gregorian in 1546:
    // 14 December becomes 24 December. The entry holds the Gregorian date, and the dialog turns it
    // back into 1546-12-14 when it is reopened.
    EXPECT_EQ(BirthOf(entered, 1).Date, QDate(1546, 12, 24));

    // Writing and parsing must give back equal values, the fractions of a degree included, since
    // the charts are compared as a whole.
    const ParsedChartFile file = ParseChartFile(WriteChartFile(entered));
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    EXPECT_EQ(file.Value, entered);
    ChartDataDialog reopened(file.Value, atlas);
    EXPECT_EQ(reopened.findChild<QLineEdit *>("chartDate")->text(), "1546-12-14");
    EXPECT_EQ(reopened.findChild<QComboBox *>("chartCalendar")->currentText(), "Julian");
    EXPECT_EQ(reopened.refusal(), "");
    EXPECT_EQ(reopened.charts(), entered);
    // A value typed in degrees and minutes comes back as it reads, never as a long decimal.
    reopened.showChart(2);
    EXPECT_EQ(reopened.findChild<QLineEdit *>("chartLatitude")->text(),
              QString::fromUtf8("48°51'30\" N"));
}

TEST_F(ChartWindowTest, ChartsEnteredAreSavedAsAFileThatOpensToTheSameCharts)
{
    BirthData birth = AdaBirth();
    birth.Place = QStringLiteral("Berlin, Land Berlin, DE");
    // With two charts in the design the corner can name both. This is what lets the label show,
    // after opening the file, that chart 2 came back.
    useBiWheel();
    dialogs.answerChartData(BirthCharts({birth}));
    window.MenuItem("mnuChartData").trigger();
    window.MenuItem("mnuChartTransits").trigger();
    const QString path = folder.filePath(QStringLiteral("ada.json"));
    dialogs.answerFile(path);
    window.MenuItem("mnuChartSave").trigger();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, "json");
    EXPECT_TRUE(dialogs.saveDialogs[0].confirmOverwrite);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(QFile::exists(path));

    // Going back to the sample first makes sure that the names and the check mark seen afterwards
    // come from the file, not from the charts entered before.
    window.MenuItem("mnuChartSample").trigger();
    dialogs.answerFile(path);
    window.MenuItem("mnuChartOpen").trigger();
    EXPECT_EQ(label().text(), "Ada / Transits");
    // Opened from a file, a chart 2 set to Now ticks the menu item again, just as adding the
    // transits from the menu does.
    EXPECT_TRUE(checked("mnuChartTransits"));
    dialogs.answerChartData(std::nullopt);
    window.MenuItem("mnuChartData").trigger();
    ASSERT_EQ(dialogs.chartDataDialogs.size(), 2u);
    EXPECT_EQ(dialogs.chartDataDialogs[1], window.Charts().Selection().InUse());
    ASSERT_EQ(dialogs.chartDataDialogs[1].Charts.size(), 2u);
    EXPECT_EQ(BirthOf(dialogs.chartDataDialogs[1], 1).Place, birth.Place);
    EXPECT_TRUE(BirthOf(dialogs.chartDataDialogs[1], 2).Now);

    // A folder is never replaced.
    dialogs.answerFile(folder.path());
    // The path given is that of an existing folder. No message had been told before in this test,
    // so the one counted here belongs to this save.
    window.MenuItem("mnuChartSave").trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("not saved"))
        << dialogs.messages[0].text.toStdString();
}

// A birth typed as a record gives it: the date and time as written, bare coordinates taking the
// nearest place's zone; saved, the chart file holds the ISO forms.
TEST_F(ChartWindowTest, ABirthTypedAsWrittenIsSavedInTheFilesOwnForms)
{
    const Atlas places{std::vector<AtlasPlace>{
        {"New York City", "New York", "US", 40.71427, -74.00597, "America/New_York", 8804190, ""},
        {"Paris", "Île-de-France", "FR", 48.85341, 2.3488, "Europe/Paris", 2138551, ""}}};
    ChartDataDialog dialog(ChartFileData{}, places);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Selects everything and then types, so the new text replaces what the field held. The text
    // goes in key by key, which lets the reading beside the field and the nearest place follow as
    // they do for a user.
    const auto typeInto = [&](const char *name, const char *text) {
        auto *field = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(text));
    };
    const auto shownIn = [&](const char *name) {
        return dialog.findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    typeInto("chartName", "Zoe");
    typeInto("chartDate", "14 March 1985");
    EXPECT_EQ(shownIn("chartDateRead"), "Thursday 14 March 1985");
    typeInto("chartTime", "6:45 pm");
    EXPECT_EQ(shownIn("chartTimeRead"), "18:45");
    typeInto("chartLatitude", "40N42");
    typeInto("chartLongitude", "74W00");
    // No zone was typed: with both coordinates known, 40.7 and -74, the nearest place of the atlas
    // gives its own. Paris is in the atlas so that there is a choice to make.
    EXPECT_EQ(dialog.findChild<QComboBox *>("chartZone")->currentText(), "America/New_York");
    // 18:45 at five hours behind gives 23:45 UT. The place is 0.014 degrees north and 0.006
    // degrees west of the point typed, about 1.7 km, shown as 2 km. The line names the source
    // because the user did not choose the zone.
    EXPECT_EQ(shownIn("chartMoment"),
              QString::fromUtf8("UT 1985-03-14 23:45:00 · zone -05:00 (standard time) · zone "
                                "America/New_York, from New York City, 2 km"));
    ASSERT_EQ(dialog.refusal(), "");

    // The dialog driven above is not the window's own. Its charts are passed on as the scripted
    // answer, which joins the typing to the window's real saving.
    dialogs.answerChartData(dialog.charts());
    window.MenuItem("mnuChartData").trigger();
    const QString path = folder.filePath(QStringLiteral("zoe.json"));
    dialogs.answerFile(path);
    window.MenuItem("mnuChartSave").trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray json = saved.readAll();
    // The parts are searched for byte by byte, the space after the colon included. What was typed
    // as "14 March 1985", "6:45 pm" and "74W00" must be stored as an ISO date, a 24-hour time
    // without seconds and a plain signed number.
    for (const char *part : {R"("date": "1985-03-14")",
                             R"("time": "18:45")",
                             R"("zone": "America/New_York")",
                             R"("latitude": 40.7)",
                             R"("longitude": -74)"})
        EXPECT_TRUE(json.contains(part)) << part << "\n" << json.toStdString();
}

// Unknown time, the node and the ayanamsa are entered, saved and come back.
TEST_F(ChartDataDialogTest, TimeUnknownNodeAndAyanamsaGoThroughAChartFile)
{
    open(Ada());
    field<QCheckBox>("chartTimeUnknown").setChecked(true);
    EXPECT_FALSE(line("chartTime").isEnabled());
    EXPECT_TRUE(shown("chartMoment").contains("time unknown"))
        << shown("chartMoment").toStdString();
    QComboBox &node = field<QComboBox>("chartNode");
    // Chosen by its text, so that the order of the list may change. A renamed entry makes
    // findText() return -1, which selects nothing.
    node.setCurrentIndex(node.findText("Mean node"));
    QComboBox &ayanamsa = field<QComboBox>("chartAyanamsa");
    ayanamsa.setCurrentIndex(ayanamsa.findText("Fagan-Bradley"));
    ASSERT_EQ(dialog->refusal(), "");
    const ChartFileData entered = dialog->charts();
    const BirthData &birth = BirthOf(entered, 1);
    EXPECT_TRUE(birth.TimeUnknown);
    EXPECT_EQ(birth.Node, LunarNode::Mean);
    EXPECT_EQ(birth.SiderealMode, Ayanamsa::FaganBradley);

    const QByteArray written = WriteChartFile(entered);
    // The word stands where the time would be, so a reader of the file can tell an unknown time
    // from a chart cast for a given hour.
    EXPECT_TRUE(written.contains(R"("time": "unknown")")) << written.toStdString();
    const ParsedChartFile file = ParseChartFile(written);
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    ChartDataDialog reopened(file.Value, atlas);
    EXPECT_TRUE(reopened.findChild<QCheckBox *>("chartTimeUnknown")->isChecked());
    EXPECT_EQ(reopened.findChild<QComboBox *>("chartNode")->currentText(), "Mean node");
    EXPECT_EQ(reopened.findChild<QComboBox *>("chartAyanamsa")->currentText(), "Fagan-Bradley");
    EXPECT_EQ(reopened.charts(), entered);
}

// The zone field takes any spelling of a zone's name, and offers a place's zone by its name.
TEST_F(ChartDataDialogTest, TheZoneIsFoundByAnySpellingAndByAPlace)
{
    open(Ada());
    QComboBox &zone = field<QComboBox>("chartZone");
    zone.lineEdit()->setFocus(Qt::TabFocusReason);
    zone.lineEdit()->selectAll();
    type("new york");
    // A space for the underscore, small letters and no continent still give the full name of the
    // zone in the charts.
    EXPECT_EQ(BirthOf(dialog->charts(), 1).Zone, "America/New_York");
    zone.lineEdit()->selectAll();
    type("paris");
    QAbstractItemView *offers = zone.completer()->popup();
    ASSERT_TRUE(offers->isVisible());
    QStringList labels;
    for (int row = 0; row < offers->model()->rowCount(); ++row)
        labels << offers->model()->index(row, 0).data().toString();
    // Both places called Paris match, yet there are two offers, not three: the zone of the French
    // one is already listed by its own name. The other place is offered as its zone, with the
    // place in brackets to tell why.
    EXPECT_EQ(labels,
              QStringList({"Europe/Paris", "America/Chicago (Paris, Texas, United States)"}));
    QTest::keyClick(offers, Qt::Key_Down);
    QTest::keyClick(offers, Qt::Key_Down);
    QTest::keyClick(offers, Qt::Key_Return);
    // Just the zone's name goes into the field; the place in brackets belongs to the offer.
    EXPECT_EQ(zone.currentText(), "America/Chicago");
}

// An ambiguous date is refused naming both readings, and the message shows whole.
TEST_F(ChartDataDialogTest, AnAmbiguousDateIsRefusedNamingBothReadingsInFull)
{
    open(Ada());
    // Neither number is above 12, so either may be the month. The dialog does not pick one reading
    // but waits for a clearer date.
    line("chartDate").setText("3/4/1985");
    EXPECT_TRUE(shown("chartDateRead").contains("4 March 1985 or 3 April 1985"))
        << shown("chartDateRead").toStdString();
    pressOk();
    EXPECT_TRUE(dialog->isVisible());
    QLabel &refusal = field<QLabel>("chartRefusal");
    EXPECT_TRUE(refusal.text().contains("3/4/1985 may be 4 March 1985 or 3 April 1985"))
        << refusal.text().toStdString();
    // A wrapped label needs more height the narrower it is. The height for its present width must
    // fit, and its lower edge must stay above the buttons, or a long message would be cut off or
    // covered.
    EXPECT_GE(refusal.height(), refusal.heightForWidth(refusal.width()));
    EXPECT_LE(refusal.geometry().bottom(),
              dialog->findChild<QDialogButtonBox *>()->geometry().top());
}

// Derived charts of every kind, as a chart file gives them, come back from the dialog unchanged:
// Save Chart File writes them back the same.
TEST_F(ChartDataDialogTest, DerivedChartsOfEveryKindComeBackAsTheFileGaveThem)
{
    // Two files, as the kinds are spread over five charts each. Many optional fields are left out
    // on purpose of the comparison: a zone, place or house system not given must stay not given
    // after the dialog. The pair [2, 1] must also keep its order.
    const QByteArray files[] = {
        R"({"charts": [
            {"name": "Ada", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
             "latitude": 52.52, "longitude": 13.405},
            {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18",
             "time": "10:00", "zone": "Europe/Paris", "latitude": 48.8534, "longitude": 2.3488,
             "houses": "koch"},
            {"kind": "progressed", "of": 1, "date": "2027-01-01", "angles": "naibod"},
            {"kind": "directed", "of": 1, "date": "now"},
            {"kind": "solar-return", "of": 1, "year": 2027, "place": "Sydney",
             "latitude": -33.8679, "longitude": 151.2073}]})",
        R"({"charts": [
            {"name": "Ada", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
             "latitude": 52.52, "longitude": 13.405},
            {"name": "Ben", "date": "1985-11-20", "time": "08:00", "zone": "America/New_York",
             "latitude": 40.7128, "longitude": -74.006},
            {"kind": "composite", "of": [1, 2]},
            {"kind": "davison", "of": [2, 1], "houses": "equal"},
            {"kind": "lunar-return", "of": 2, "date": "2026-12-18"}]})",
    };
    for (const QByteArray &text : files) {
        const ParsedChartFile file = ParseChartFile(text);
        ASSERT_TRUE(file.ok()) << file.Error.toStdString();
        open(file.Value);
        for (int chart = 1; chart <= 5; ++chart)
            dialog->showChart(chart); // each chart's fields loaded and stored again
        ASSERT_EQ(dialog->refusal(), "");
        EXPECT_EQ(dialog->charts(), file.Value);
        // Compared with what the writer makes of the parsed file, not with the text above, whose
        // line breaks and spacing need not be the writer's.
        EXPECT_EQ(WriteChartFile(dialog->charts()), WriteChartFile(file.Value));
    }
}

// Chart 2 made the transits of chart 1 from the keyboard: its kind, the moment typed, the zone
// left blank for chart 1's; only the fields the kind takes are open.
TEST_F(ChartDataDialogTest, ChartTwoBecomesTheTransitsOfChartOneForADateTyped)
{
    open(Ada());
    field<QSpinBox>("chartCount").setValue(2);
    dialog->showChart(2);
    EXPECT_FALSE(field<QComboBox>("chartOf").isEnabled());
    QComboBox &kind = field<QComboBox>("chartKind");
    ASSERT_TRUE(kind.isEnabled());
    kind.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down); // Transits
    EXPECT_EQ(kind.currentText(), "Transits");
    EXPECT_TRUE(field<QComboBox>("chartOf").isEnabled());
    EXPECT_EQ(field<QComboBox>("chartOf").currentText(), "1");
    EXPECT_FALSE(field<QComboBox>("chartOfSecond").isEnabled());
    EXPECT_FALSE(field<QComboBox>("chartNode").isEnabled());
    EXPECT_FALSE(field<QCheckBox>("chartTimeUnknown").isEnabled());
    EXPECT_FALSE(field<QSpinBox>("chartYear").isEnabled());
    EXPECT_TRUE(field<QCheckBox>("chartNow").isChecked()); // a blank chart starts at "Now"
    // With Now ticked the moment is the present one, so it is taken off before a date and a time
    // are typed.
    field<QCheckBox>("chartNow").setChecked(false);
    line("chartDate").setFocus(Qt::TabFocusReason);
    type("18 December 2026");
    line("chartTime").setFocus(Qt::TabFocusReason);
    type("10:00");
    EXPECT_EQ(shown("chartMoment"), "Transits of chart 1, for 2026-12-18 10:00:00 in the zone of "
                                    "chart 1");
    pressOk();
    EXPECT_FALSE(dialog->isVisible()) << dialog->refusal().toStdString();
    const ChartFileData entered = dialog->charts();
    ASSERT_EQ(entered.Charts.size(), 2u);
    // A derived chart is held as another alternative of Data than a birth, so get_if gives null if
    // the change of kind had left a birth behind.
    const auto *transits = std::get_if<DerivedChartEntry>(&entered.Charts[1].Data);
    ASSERT_NE(transits, nullptr);
    EXPECT_EQ(transits->Kind, ChartKind::Transits);
    EXPECT_EQ(transits->Of, std::vector<int>{1});
    EXPECT_EQ(transits->Date, QDate(2026, 12, 18));
    EXPECT_EQ(transits->Time, QTime(10, 0));
    // The blank zone is stored as blank, not filled in with Europe/Berlin: the entry says "as
    // chart 1" and leaves the finding of the zone to the computation.
    EXPECT_TRUE(transits->Zone.isEmpty());
    EXPECT_FALSE(transits->Houses);
    // The file computes: the transits at Ada's place in her zone, 09:00 UT.
    const ChartFileContents computed = ComputeCharts(entered);
    // Berlin is one hour ahead of UT in December, so the 10:00 typed is 09:00 UT. This shows that
    // the blank zone really was taken from chart 1.
    ASSERT_TRUE(computed.ok()) << computed.Error.toStdString();
    EXPECT_EQ(computed->Charts[1].Universal, QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));

    // And back to a birth chart: the birth's own fields open again.
    dialog->showChart(2);
    kind.setCurrentIndex(kind.findText("Birth (natal)"));
    EXPECT_TRUE(field<QComboBox>("chartNode").isEnabled());
    EXPECT_FALSE(field<QComboBox>("chartOf").isEnabled());
}

TEST_F(ChartDataDialogTest, ADerivedChartThatCannotBeReadIsRefusedNamingTheField)
{
    // One wrong entry for chart 2 and the start of the message it must give. The numbers of charts
    // count from 1, and the loop takes one off for the index in the list. Where a kind is derived
    // from one chart, ofSecond has no part in the refusal.
    struct Case
    {
        const char *kind;
        int of;
        int ofSecond;
        const char *date;
        const char *refusal;
    };
    // Chart 2 is the one being entered, so "2" as its source means itself, and "3" is beyond the
    // count though the list offers it. In the last row neither 14 nor 15 can be a month; the row
    // checks just the field named, not the reason.
    const Case cases[] = {
        {"Transits", 2, 1, "2026-12-18", "Chart 2: Of chart: a chart cannot be derived from itself"},
        {"Transits", 3, 1, "2026-12-18", "Chart 2: Of chart: chart 3 is not among the 2 charts"},
        {"Composite", 1, 2, "", "Chart 2: And chart: a chart cannot be derived from itself"},
        {"Lunar return", 1, 1, "", "Chart 2: Date: give a date, or tick Now"},
        {"Secondary progressions", 1, 1, "14/15/2026", "Chart 2: Date: "},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so neither the fields nor the refusal of the case before can
        // pass for this one's. For the same reason kind is looked up again in each round.
        open(Ada());
        field<QSpinBox>("chartCount").setValue(2);
        dialog->showChart(2);
        QComboBox &kind = field<QComboBox>("chartKind");
        kind.setCurrentIndex(kind.findText(QString::fromLatin1(c.kind)));
        field<QComboBox>("chartOf").setCurrentIndex(c.of - 1);
        field<QComboBox>("chartOfSecond").setCurrentIndex(c.ofSecond - 1);
        field<QCheckBox>("chartNow").setChecked(false);
        line("chartDate").setText(QString::fromLatin1(c.date));
        pressOk();
        EXPECT_TRUE(dialog->isVisible()) << c.kind;
        EXPECT_TRUE(field<QLabel>("chartRefusal").text().startsWith(QString::fromLatin1(c.refusal)))
            << c.kind << ": " << field<QLabel>("chartRefusal").text().toStdString();
    }
}

TEST_F(ChartWindowTest, TheTransitsStepByTheChosenStepAndAreSavedAtTheMomentSteppedTo)
{
    // The transits give no zone and no place, so both come from chart 1: 10:00 in Berlin in
    // December is the 09:00 UT of the captions below.
    const QString path = writeFile("transits.json", R"({"charts": [
        {"name": "Ada", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
         "latitude": 52.52, "longitude": 13.405},
        {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "10:00"}]})");
    // The corner's label is cut short to its room; the caption it shows in full.
    const auto caption = [this] { return window.Charts().Selection().Caption(); };
    EXPECT_FALSE(window.MenuItem("mnuChartStepForward").isEnabled()); // the sample never moves
    useBiWheel();
    dialogs.answerFile(path);
    window.MenuItem("mnuChartOpen").trigger();
    EXPECT_EQ(caption(), "Ada / Transits (2026-12-18 09:00 UT)");
    EXPECT_TRUE(window.MenuItem("mnuChartStepForward").isEnabled());
    // Holding the keys repeats the step.
    EXPECT_TRUE(window.MenuItem("mnuChartStepForward").autoRepeat());
    EXPECT_TRUE(window.MenuItem("mnuChartStepBack").autoRepeat());

    QMenu *steps = window.MenuItem("mnuChartTimeStep").menu();
    ASSERT_NE(steps, nullptr);
    QStringList captions;
    for (QAction *action : steps->actions())
        captions << action->text();
    EXPECT_EQ(captions,
              QStringList({"1 minute", "1 hour", "1 day", "1 week", "1 month", "1 year"}));
    // Index 2 is "1 day", in the order checked just above.
    steps->actions()[2]->trigger();
    EXPECT_TRUE(steps->actions()[2]->isChecked());

    // Looks up chart 2 and its point number 1, the Moon, afresh on each call, so that a call after
    // a step reads the positions of the new moment.
    const auto moon = [this] {
        const ChartRecord *transits = window.Charts().Charts().OwnChart(2);
        const auto found =
            std::find_if(transits->Points.begin(), transits->Points.end(), [](const ChartPoint &p) {
                return p.Number == 1;
            });
        return found->Longitude;
    };
    // The Moon's move is compared with 13.5 degrees, give or take 2.5. std::remainder brings the
    // difference back around zero when the Moon passes 0° Aries: from 355 to 8 is -347, less 13.5
    // is -360.5, which becomes -0.5.
    const double moonBefore = moon();
    // Shortcuts work in the active window, so the window is activated before the keys are sent.
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(caption(), "Ada / Transits (2026-12-19 09:00 UT)");
    // The charts drawn follow at once: the Moon a day further, 11 to 16 degrees.
    EXPECT_NEAR(std::remainder(moon() - moonBefore - 13.5, 360.0), 0, 2.5);
    // One step on and one back must end on the same day, 19 December, by way of the 20th.
    QTest::keyClick(&window, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(caption(), "Ada / Transits (2026-12-19 09:00 UT)");
    EXPECT_TRUE(dialogs.messages.empty());

    const QString saved = folder.filePath(QStringLiteral("stepped.json"));
    dialogs.answerFile(saved);
    window.MenuItem("mnuChartSave").trigger();
    QFile file(saved);
    // The file holds the moment stepped to, in the clock time of chart 1: 10:00, not the 09:00 UT
    // of the caption. The zone stays left out, as it was in the file opened.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(R"({"name": "Transits", "kind": "transits", "of": 1, )"
                                        R"("date": "2026-12-19", "time": "10:00"})"));

    // The step is remembered.
    ScriptedDialogs otherDialogs;
    // Here RestoreCharts() is not called: the chosen step comes back with the window itself, apart
    // from the charts.
    Wheel next(otherDialogs, environment);
    EXPECT_TRUE(next.MenuItem("mnuChartTimeStep").menu()->actions()[2]->isChecked());
}

} // namespace
