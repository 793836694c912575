#include "files/FileWorkflow.h"

#include "design/DefaultDesign.h"
#include "design/DesignDocument.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "RecordingView.h"
#include "support/DesignBytes.h"
#include "support/FileSizeLimit.h"
#include "support/HangWatchdog.h"
#include "support/Permissions.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString SaveChangesText =
    QStringLiteral("Do you wish to save any changes you may have made?");
constexpr int ErrorBox = MessageFlags::Ok | MessageFlags::IconError;

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

QByteArray ContentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A valid 962-byte older form: two circles, one chart anchored on chart 1.
QByteArray OlderFormBytes()
{
    QByteArray bytes(962, '\0');
    PutInt16(bytes, 82, 2);
    PutInt16(bytes, 84, 1);
    PutInt16(bytes, 88, 1);
    return bytes;
}

class FileWorkflowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Wheels & Dials")));
        workflow.NewDesign();
        view.calls.clear();
    }

    QString pathOf(const QString &name) const { return dir.filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QString writeDesign(const QString &name, const WheelDesign &design) const
    {
        return writeFile(name, EncodeDesignBytes(design));
    }

    // Opens a design file through the workflow and forgets what that showed.
    void open(const QString &path)
    {
        document.CurrentFileName = path;
        ASSERT_EQ(workflow.OpenDesignFile(), FileWorkflow::OpenOutcome::Opened);
        dialogs.messages.clear();
        view.calls.clear();
    }

    void edit() { document.CurrentDesign.Description.assign("An edited wheel"); }

    QTemporaryDir dir;
    DesignDocument document;
    ScriptedDialogs dialogs;
    RecordingView view;
    FileWorkflow workflow{document, dialogs, view, dir.path() + QStringLiteral("/Wheels & Dials/")};
};

// --- New ---------------------------------------------------------------------------------------

TEST_F(FileWorkflowTest, NewDesignIsTheDefaultWithoutANameTakenAsSavedAndShown)
{
    document.CurrentFileName = QStringLiteral("/somewhere/old.wh1");
    document.CurrentDesign.NumCircles = 7;
    dialogs.answerNext(MessageResult::No);
    workflow.FileNew();

    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    EXPECT_EQ(EncodeDesignBytes(document.CurrentDesign), EncodeDesignBytes(DefaultDesign()));
    EXPECT_FALSE(workflow.HasUnsavedChanges());
    EXPECT_EQ(view.calls, QStringList({"DrawWheel", "UpdateCaption", "RefreshObjectList(false)"}));
}

TEST_F(FileWorkflowTest, ARedrawAloneAsksNothing)
{
    view.DrawWheel();
    EXPECT_FALSE(workflow.HasUnsavedChanges());
    EXPECT_TRUE(workflow.MayClose());
    workflow.FileNew();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.saveDialogs.empty());
}

// --- Open --------------------------------------------------------------------------------------

TEST_F(FileWorkflowTest, OpeningShowsTheDesignAndTakesItAsSavedBeforeTheRedraw)
{
    WheelDesign design = DefaultDesign();
    design.Description.assign("Opened");
    design.WheelRadius = 150;
    const QString path = writeDesign(QStringLiteral("opened.wh1"), design);
    dialogs.answerFile(path);
    workflow.FileOpen();

    ASSERT_EQ(dialogs.openDialogs.size(), 1u);
    EXPECT_EQ(document.CurrentFileName, path);
    EXPECT_EQ(document.CurrentDesign.Description, design.Description);
    EXPECT_EQ(view.calls, QStringList({"UpdateCaption", "RefreshObjectList(false)", "DrawWheel"}));
    // The radius as the file holds it; the preview's own is no part of the design.
    EXPECT_EQ(document.SavedDesign.WheelRadius, 150);
    EXPECT_EQ(document.CurrentDesign.WheelRadius, 150);
    EXPECT_FALSE(workflow.HasUnsavedChanges());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileWorkflowTest, OpeningAnOlderFormUpgradesItAndCountsNoChange)
{
    open(writeFile(QStringLiteral("old.wh1"), OlderFormBytes()));
    EXPECT_EQ(document.CurrentDesign.NumCircles, 2);
    EXPECT_FALSE(workflow.HasUnsavedChanges());

    workflow.FileSave();
    EXPECT_EQ(ContentsOf(pathOf(QStringLiteral("old.wh1"))).size(), DesignFileSize);
}

TEST_F(FileWorkflowTest, ChartsSortedWhileOpeningAreNoChange)
{
    WheelDesign design = DefaultDesign();
    design.NumCharts = 2;
    design.Planets(2) = design.Planets(1);
    design.Planets(2).InnerCircle = 5; // the second chart's planets lie inside the first's
    design.Planets(2).OuterCircle = 4;
    document.CurrentFileName = writeDesign(QStringLiteral("unsorted.wh2"), design);
    ASSERT_EQ(workflow.OpenDesignFile(), FileWorkflow::OpenOutcome::Opened);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Charts Sorted"));
    EXPECT_EQ(document.CurrentDesign.Planets(1).InnerCircle, 5);
    EXPECT_FALSE(workflow.HasUnsavedChanges());
}

TEST_F(FileWorkflowTest, AFileOfNoDesignLengthIsToldExactlyThenANewDesignShown)
{
    const QString path = writeFile(QStringLiteral("long.wh1"), QByteArray(1000, '\x7f'));
    edit();
    dialogs.answerNext(MessageResult::No);
    dialogs.answerFile(path);
    workflow.FileOpen();

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Error whilst attempting to open file ") + path + CrLf + CrLf);
    EXPECT_EQ(dialogs.messages[1].flags, ErrorBox);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Open Error"));
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    EXPECT_EQ(document.CurrentDesign.Description, DefaultDesign().Description);
    EXPECT_FALSE(workflow.HasUnsavedChanges());
    EXPECT_EQ(ContentsOf(path), QByteArray(1000, '\x7f'));
}

TEST_F(FileWorkflowTest, AMissingFileOrBadDataIsToldWithItsReason)
{
    QByteArray inconsistent = OlderFormBytes();
    PutInt16(inconsistent, 82, 11);
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {pathOf(QStringLiteral("missing.wh1")), QStringLiteral("File not found")},
        {writeFile(QStringLiteral("bad.wh1"), inconsistent),
         QStringLiteral("inconsistent older form: 11 circles")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.messages.clear();
        document.CurrentFileName = c.path;
        EXPECT_EQ(workflow.OpenDesignFile(), FileWorkflow::OpenOutcome::Failed);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QString prefix =
            QStringLiteral("Error whilst attempting to open file ") + c.path + CrLf + CrLf;
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(prefix + c.reason))
            << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(document.CurrentFileName.isEmpty());
    }
}

using FileWorkflowPermissionTest = FileWorkflowTest;

TEST_F(FileWorkflowPermissionTest, AnUnreadableFileIsToldByTheOpenHelperAndTheDesignKept)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    const QString path = writeDesign(QStringLiteral("locked.wh1"), DefaultDesign());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    edit();
    const QByteArray before = EncodeDesignBytes(document.CurrentDesign);
    const QByteArray saved = EncodeDesignBytes(document.SavedDesign);

    document.CurrentFileName = path;
    EXPECT_EQ(workflow.OpenDesignFile(), FileWorkflow::OpenOutcome::Refused);

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, path);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Open Error"));
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Can't open file for requested access type."));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Disk Error"));
    EXPECT_EQ(EncodeDesignBytes(document.CurrentDesign), before);
    EXPECT_EQ(EncodeDesignBytes(document.SavedDesign), saved);
    EXPECT_EQ(document.CurrentFileName, path);
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(FileWorkflowTest, TheOpenDialogStartsInTheWheelsFolderAndItsCancelChangesNothing)
{
    edit();
    dialogs.answerNext(MessageResult::No);
    workflow.FileOpen();

    ASSERT_EQ(dialogs.openDialogs.size(), 1u);
    const FileDialogSettings &shown = dialogs.openDialogs[0];
    EXPECT_EQ(shown.title, QStringLiteral("Open Wheel Design File"));
    EXPECT_EQ(shown.folder, dir.path() + QStringLiteral("/Wheels & Dials"));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("wh1"));
    EXPECT_TRUE(shown.fileName.isEmpty());
    ASSERT_EQ(shown.filters.size(), 3);
    EXPECT_EQ(shown.filters[0].name, QStringLiteral("All Wheels & Dials"));
    EXPECT_EQ(shown.filters[0].patterns, QStringList({"*.wh*", "*.di*"}));
    EXPECT_EQ(shown.filters[1].name, QStringLiteral("Wheel Files"));
    EXPECT_EQ(shown.filters[1].patterns, QStringList({"*.wh*"}));
    EXPECT_EQ(shown.filters[2].name, QStringLiteral("Dial Files"));
    EXPECT_EQ(shown.filters[2].patterns, QStringList({"*.di*"}));
    // "No" let the open go on, so the edit may be dropped; the cancelled dialog kept it.
    EXPECT_TRUE(workflow.HasUnsavedChanges());
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(FileWorkflowTest, ADroppedFileOpensAfterTheQuestion)
{
    const QString path = writeDesign(QStringLiteral("dropped.wh1"), DefaultDesign());
    edit();
    dialogs.answerNext(MessageResult::Cancel);
    workflow.OpenDroppedFile(path);
    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    EXPECT_TRUE(workflow.HasUnsavedChanges());

    dialogs.answerNext(MessageResult::No);
    workflow.OpenDroppedFile(path);
    EXPECT_EQ(document.CurrentFileName, path);
    EXPECT_FALSE(workflow.HasUnsavedChanges());
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// --- Save --------------------------------------------------------------------------------------

TEST_F(FileWorkflowTest, ANeverSavedDesignsSaveAsksForANameWithTheWheelOrDialSuffix)
{
    const struct
    {
        Real dialDegrees;
        const char *suffix;
    } cases[] = {{360, "wh1"}, {90, "di1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.suffix);
        dialogs.saveDialogs.clear();
        document.CurrentDesign.DialDegrees = c.dialDegrees;
        workflow.FileSave();

        ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
        const FileDialogSettings &shown = dialogs.saveDialogs[0];
        EXPECT_EQ(shown.title, QStringLiteral("Save Wheel Design As"));
        EXPECT_TRUE(shown.fileName.isEmpty());
        EXPECT_EQ(shown.defaultSuffix, QString::fromLatin1(c.suffix));
        EXPECT_EQ(shown.folder, dir.path() + QStringLiteral("/Wheels & Dials"));
        EXPECT_TRUE(shown.confirmOverwrite);
        ASSERT_EQ(shown.filters.size(), 2);
        EXPECT_EQ(shown.filters[0].name, QStringLiteral("Wheel Files"));
        EXPECT_EQ(shown.filters[0].patterns, QStringList({"*.wh1"}));
        EXPECT_EQ(shown.filters[1].name, QStringLiteral("Dial Files"));
        EXPECT_EQ(shown.filters[1].patterns, QStringList({"*.di1"}));
        // Cancelled: nothing written, nothing told.
        EXPECT_TRUE(document.CurrentFileName.isEmpty());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(FileWorkflowTest, ASaveWritesTheStoredFormTellsThePathAndLeavesNothingToAsk)
{
    edit();
    const QString path = pathOf(QStringLiteral("saved.wh1"));
    dialogs.answerFile(path);
    workflow.FileSave();

    EXPECT_EQ(ContentsOf(path), EncodeDesignBytes(document.CurrentDesign));
    EXPECT_EQ(document.CurrentFileName, path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("File was successfully saved:") + CrLf + CrLf + path + CrLf);
    EXPECT_EQ(dialogs.messages[0].flags, MessageFlags::Ok | MessageFlags::IconInformation);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("File Saved"));
    EXPECT_EQ(view.calls, QStringList({"UpdateCaption"}));

    EXPECT_TRUE(workflow.MayClose());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(FileWorkflowTest, TheFileKeepsItsWheelRadius)
{
    WheelDesign design = DefaultDesign();
    design.WheelRadius = 150;
    const QString path = writeDesign(QStringLiteral("radius.wh1"), design);
    open(path);
    workflow.FileSave(); // now in the form a save writes
    const QByteArray original = ContentsOf(path);
    open(path);
    view.DrawWheel();
    workflow.FileSave();
    EXPECT_EQ(ContentsOf(path), original); // opened and saved: byte for byte

    edit();
    workflow.FileSave();
    WheelDesign written;
    ASSERT_EQ(ReadDesignFile(path, written), QString());
    EXPECT_EQ(written.WheelRadius, 150);
    EXPECT_EQ(document.CurrentDesign.WheelRadius, 150);
    EXPECT_FALSE(workflow.HasUnsavedChanges());
}

TEST_F(FileWorkflowTest, SaveWritesAtOnceOnlyWhenTheNameEndsInTheChartCount)
{
    const QString path = writeDesign(QStringLiteral("one.wh1"), DefaultDesign());
    open(path);
    const QByteArray original = ContentsOf(path);
    document.CurrentDesign.Planets(2) = document.CurrentDesign.Planets(1);
    document.CurrentDesign.NumCharts = 2;

    workflow.FileSave();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.saveDialogs[0].fileName.isEmpty());
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("wh2"));
    EXPECT_EQ(dialogs.saveDialogs[0].filters[0].patterns, QStringList({"*.wh2"}));
    EXPECT_EQ(ContentsOf(path), original);

    workflow.FileSaveAs();
    ASSERT_EQ(dialogs.saveDialogs.size(), 2u);
    EXPECT_EQ(dialogs.saveDialogs[1].fileName, pathOf(QStringLiteral("one.wh2")));
    EXPECT_EQ(document.CurrentFileName, path);

    document.CurrentDesign.NumCharts = 1;
    edit();
    workflow.FileSave();
    EXPECT_EQ(dialogs.saveDialogs.size(), 2u);
    EXPECT_NE(ContentsOf(path), original);
}

TEST_F(FileWorkflowTest, SaveAsMakesTheLastCharacterTheChartCountsDigit)
{
    const struct
    {
        const char *name;
        Int16 charts;
        const char *proposed;
    } cases[] = {
        {"/w/a.wh1", 2, "/w/a.wh2"},
        {"/w/a.wh3", 3, "/w/a.wh3"},
        {"/w/a.di5", 4, "/w/a.di4"},
        {"/w/notes.txt", 5, "/w/notes.tx5"},
        {"", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.saveDialogs.clear();
        document.CurrentDesign.NumCharts = c.charts;
        EXPECT_EQ(workflow.ShowSaveAsDialog(QString::fromLatin1(c.name)), std::nullopt);
        ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
        EXPECT_EQ(dialogs.saveDialogs[0].fileName, QString::fromLatin1(c.proposed));
    }
}

TEST_F(FileWorkflowTest, AnEmptyNameSavesNothingAndTellsNothing)
{
    edit();
    EXPECT_FALSE(workflow.SaveDesignFile());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(workflow.HasUnsavedChanges());
}

// --- The unsaved-changes question ----------------------------------------------------------

TEST_F(FileWorkflowTest, TheQuestionIsAskedOnceWithItsTextAndButtons)
{
    edit();
    dialogs.answerNext(MessageResult::Cancel);
    EXPECT_FALSE(workflow.MayClose());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, SaveChangesText);
    EXPECT_EQ(dialogs.messages[0].flags, MessageFlags::YesNoCancel | MessageFlags::IconExclamation);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Save Changes?"));
    EXPECT_TRUE(workflow.HasUnsavedChanges());
}

// New, Open and closing each ask; the answers decide whether they go on.
class GuardedCommandTest : public FileWorkflowTest
{
protected:
    void SetUp() override
    {
        FileWorkflowTest::SetUp();
        named = writeDesign(QStringLiteral("named.wh1"), DefaultDesign());
        other = writeDesign(QStringLiteral("other.wh1"), DefaultDesign());
        open(named);
        edit();
    }

    // Runs each guarded command on a fresh edit, checks whether it went on, then runs check.
    template<class Script>
    void forEachCommand(
        Script script, bool expectGoesOn, const std::function<void()> &check = [] {})
    {
        const struct
        {
            const char *name;
            std::function<bool()> run;
        } commands[] = {
            {"New",
             [&] {
                 workflow.FileNew();
                 return document.CurrentFileName.isEmpty();
             }},
            {"Open",
             [&] {
                 workflow.FileOpen();
                 return document.CurrentFileName == other;
             }},
            {"Close", [&] { return workflow.MayClose(); }},
        };
        for (const auto &command : commands) {
            SCOPED_TRACE(command.name);
            document.CurrentFileName = named;
            edit();
            dialogs.saveDialogs.clear();
            script(command.name);
            EXPECT_EQ(command.run(), expectGoesOn);
            check();
        }
    }

    QString named;
    QString other;
};

TEST_F(GuardedCommandTest, YesShowsSaveAsEvenWithANameAndItsCancelCancels)
{
    forEachCommand(
        [&](const char *) {
            dialogs.answerNext(MessageResult::Yes);
            dialogs.answerFile(std::nullopt);
        },
        false);
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].fileName, named);
    EXPECT_TRUE(workflow.HasUnsavedChanges());
    EXPECT_EQ(ContentsOf(named), EncodeDesignBytes(DefaultDesign()));
}

TEST_F(GuardedCommandTest, YesWithAChosenNameSavesThenGoesOn)
{
    const QString saved = pathOf(QStringLiteral("saved.wh1"));
    forEachCommand(
        [&](const char *command) {
            dialogs.answerNext(MessageResult::Yes);
            dialogs.answerFile(saved);
            if (QString::fromLatin1(command) == QStringLiteral("Open"))
                dialogs.answerFile(other);
            QFile::remove(saved);
        },
        true,
        [&] {
            WheelDesign written;
            ASSERT_EQ(ReadDesignFile(saved, written), QString());
            EXPECT_EQ(written.Description.view().substr(0, 15), "An edited wheel");
        });
}

TEST_F(GuardedCommandTest, NoDropsTheChangesAndGoesOn)
{
    forEachCommand(
        [&](const char *command) {
            dialogs.answerNext(MessageResult::No);
            if (QString::fromLatin1(command) == QStringLiteral("Open"))
                dialogs.answerFile(other);
        },
        true);
    EXPECT_TRUE(dialogs.saveDialogs.empty());
    EXPECT_EQ(ContentsOf(named), EncodeDesignBytes(DefaultDesign()));
}

TEST_F(GuardedCommandTest, AFailedSaveAfterYesCancels)
{
    const QString folder = pathOf(QStringLiteral("taken.wh1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    forEachCommand(
        [&](const char *) {
            dialogs.answerNext(MessageResult::Yes);
            dialogs.answerFile(folder);
        },
        false,
        [&] { EXPECT_EQ(document.CurrentFileName, named); });
    EXPECT_TRUE(workflow.HasUnsavedChanges());
    EXPECT_TRUE(dialogs.openDialogs.empty());
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Save Error"));
}

// --- Failed saves ------------------------------------------------------------------------------

// Each failure leaves the old file exactly as it was, says why, and keeps the design changed.
class FailedSaveTest : public FileWorkflowTest
{
protected:
    void SetUp() override
    {
        FileWorkflowTest::SetUp();
        WheelDesign old = DefaultDesign();
        old.Description.assign("The old file");
        oldBytes = EncodeDesignBytes(old);
    }

    void expectSaveFailed(const QString &path)
    {
        edit();
        document.CurrentFileName = path;
        workflow.FileSave();

        ASSERT_EQ(dialogs.messages.size(), 1u);
        const ShownMessage &shown = dialogs.messages[0];
        const QString prefix =
            QStringLiteral("Error whilst attempting to save file ") + path + CrLf + CrLf;
        EXPECT_TRUE(shown.text.startsWith(prefix)) << shown.text.toStdString();
        EXPECT_GT(shown.text.size(), prefix.size()) << "the reason is told";
        EXPECT_EQ(shown.flags, ErrorBox);
        EXPECT_EQ(shown.title, QStringLiteral("Save Error"));
        EXPECT_EQ(dialogs.beeps, 1);
        EXPECT_TRUE(workflow.HasUnsavedChanges());
        EXPECT_TRUE(view.calls.isEmpty());
    }

    QStringList entriesOf(const QString &folder) const
    {
        QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }

    QByteArray oldBytes;
};

TEST_F(FailedSaveTest, NoSpaceLeft)
{
    const QString path = writeFile(QStringLiteral("full.wh1"), oldBytes);
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.applied());
        expectSaveFailed(path);
    }
    EXPECT_EQ(ContentsOf(path), oldBytes);
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"Wheels & Dials", "full.wh1"}));
}

using FailedSavePermissionTest = FailedSaveTest;

TEST_F(FailedSavePermissionTest, AFolderThatCannotBeWritten)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    const QString folder = pathOf(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/design.wh1");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(oldBytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    expectSaveFailed(path);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(ContentsOf(path), oldBytes);
}

TEST_F(FailedSaveTest, AFolderInPlaceOfTheFile)
{
    const QString folder = pathOf(QStringLiteral("taken.wh1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inside = folder + QStringLiteral("/kept");
    QFile file(inside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(oldBytes);
    file.close();

    expectSaveFailed(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(ContentsOf(inside), oldBytes);
}

TEST_F(FailedSavePermissionTest, AReadOnlyFileIsNotReplaced)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    const QString path = writeFile(QStringLiteral("readonly.wh1"), oldBytes);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    expectSaveFailed(path);
    EXPECT_EQ(ContentsOf(path), oldBytes);
}

// A save that failed leaves the name the caption shows, so the next Save writes only there; and
// what stood at the chosen path stays as it was.
TEST_F(FileWorkflowTest, AFailedSaveAsGoesBackToTheShownName)
{
    const HangWatchdog watchdog;
    const QString shown = pathOf(QStringLiteral("shown.wh1"));
    const QString fifo = pathOf(QStringLiteral("fifo.wh1"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = pathOf(QStringLiteral("folder.wh1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &target : {fifo, folder}) {
        SCOPED_TRACE(target.toStdString());
        open(writeDesign(QStringLiteral("shown.wh1"), DefaultDesign()));
        edit();
        dialogs.answerFile(target);
        workflow.FileSaveAs();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Save Error"));
        EXPECT_EQ(document.CurrentFileName, shown);
        EXPECT_TRUE(workflow.HasUnsavedChanges());

        dialogs.messages.clear();
        workflow.FileSave();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("File Saved"));
        EXPECT_EQ(ContentsOf(shown), EncodeDesignBytes(document.SavedDesign));
        EXPECT_FALSE(workflow.HasUnsavedChanges());
    }
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile() && !QFileInfo(fifo).isDir());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A design never saved keeps no name after its first save failed.
    workflow.NewDesign();
    edit();
    dialogs.messages.clear();
    dialogs.answerFile(fifo);
    workflow.FileSave();
    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Save Error"));
}

// A refused open keeps the design on show, and so its name: Save writes that design's own file,
// never the file that was refused. Opened from the dialog or dropped alike.
TEST_F(FileWorkflowPermissionTest, ARefusedOpenKeepsTheShownNameSoSaveNeverWritesTheRefusedFile)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    const QString shown = pathOf(QStringLiteral("shown.wh1"));
    WheelDesign other = DefaultDesign();
    other.Description.assign("The refused file");
    const QByteArray refusedBytes = EncodeDesignBytes(other);
    const QString refused = writeFile(QStringLiteral("refused.wh1"), refusedBytes);
    const QByteArray refusedName = QFile::encodeName(refused);
    ASSERT_EQ(::chmod(refusedName.constData(), 0200), 0); // write only
    const struct
    {
        const char *name;
        std::function<void()> open;
    } ways[] = {
        {"Open",
         [&] {
             dialogs.answerFile(refused);
             workflow.FileOpen();
         }},
        {"Drop", [&] { workflow.OpenDroppedFile(refused); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        open(writeDesign(QStringLiteral("shown.wh1"), DefaultDesign()));
        edit();
        dialogs.answerNext(MessageResult::No);
        way.open();
        ASSERT_EQ(dialogs.messages.size(), 3u); // the question, then the path and the reason
        EXPECT_EQ(dialogs.messages[2].title, QStringLiteral("Disk Error"));
        EXPECT_EQ(document.CurrentFileName, shown);
        EXPECT_TRUE(workflow.HasUnsavedChanges());

        workflow.FileSave();
        EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("File Saved"));
        EXPECT_EQ(ContentsOf(shown), EncodeDesignBytes(document.SavedDesign));
        ASSERT_EQ(::chmod(refusedName.constData(), 0600), 0);
        EXPECT_EQ(ContentsOf(refused), refusedBytes);
        ASSERT_EQ(::chmod(refusedName.constData(), 0200), 0);
    }
}

// --- Start-up ----------------------------------------------------------------------------------

TEST_F(FileWorkflowTest, TheStartDesignIsTheCommandLinesFileOrANewOne)
{
    WheelDesign design = DefaultDesign();
    design.Description.assign("From the command line");
    const QString path = writeDesign(QStringLiteral("Start Wheel.wh1"), design);
    writeFile(QStringLiteral("bad.wh1"), QByteArray(10, '\0'));

    workflow.LoadStartDesign(QStringLiteral("Start Wheel.wh1"), dir.path());
    EXPECT_EQ(document.CurrentFileName, path);
    EXPECT_EQ(document.CurrentDesign.Description, design.Description);
    EXPECT_TRUE(dialogs.messages.empty());

    workflow.LoadStartDesign(QStringLiteral("missing.wh1"), dir.path());
    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    EXPECT_EQ(document.CurrentDesign.Description, DefaultDesign().Description);
    EXPECT_TRUE(dialogs.messages.empty());

    workflow.LoadStartDesign(QStringLiteral("bad.wh1"), dir.path());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Open Error"));
    EXPECT_TRUE(document.CurrentFileName.isEmpty());
    EXPECT_FALSE(workflow.HasUnsavedChanges());
}

} // namespace
