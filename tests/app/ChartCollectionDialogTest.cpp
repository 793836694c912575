// The Chart Collection dialog used from the keyboard: typing finds, Down goes to the list, Enter
// takes the row as chart 1; the Use buttons follow the charts in use; Delete asks first.
#include "app/ChartCollectionDialog.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

CollectionRecord Birth(const QString &name, const QString &place, int year)
{
    CollectionRecord record;
    record.Name = name;
    record.Place = place;
    record.Date = QDate(year, 3, 1);
    record.Time = QTime(6, 45);
    record.Zone = QStringLiteral("Europe/Paris");
    record.Latitude = 48.85;
    record.Longitude = 2.35;
    return record;
}

class ChartCollectionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        m_collection = ChartCollection::Open(m_folder.filePath(QStringLiteral("charts.sqlite")), error);
        ASSERT_TRUE(m_collection) << error.toStdString();
        RecordsRead read;
        read.Records = {Birth(QStringLiteral("Zoë Dupont"), QStringLiteral("Paris, FR"), 1980),
                        Birth(QStringLiteral("Zola Martin"), QStringLiteral("Lyon, FR"), 1970),
                        Birth(QStringLiteral("Anna Weber"), QStringLiteral("Zürich, CH"), 1960)};
        read.Lines = {1, 2, 3};
        ASSERT_EQ(m_collection->Import(read).Added, 3);
    }

    static QStringList Names(const ChartCollectionDialog &dialog)
    {
        QStringList names;
        for (const CollectionRecord &record : dialog.shown())
            names.append(record.Name);
        return names;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ChartCollection> m_collection;
    ScriptedDialogs m_dialogs;
};

TEST_F(ChartCollectionDialogTest, TypingFindsAndEnterTakesTheRowAsChartOne)
{
    ChartCollectionDialog dialog(*m_collection, m_dialogs, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("Anna Weber"), QStringLiteral("Zoë Dupont"),
                                          QStringLiteral("Zola Martin")}));
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    ASSERT_EQ(QApplication::focusWidget(), search);
    // "zu" finds Zürich by its place; "zo" the two names, accents aside.
    QTest::keyClicks(search, QStringLiteral("zu"));
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("Anna Weber")});
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_O);
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("Zoë Dupont"), QStringLiteral("Zola Martin")}));

    // With no charts in use, only chart 1 may be chosen.
    EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("cmdUse1"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("cmdUse2"))->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->Chart, 1);
    EXPECT_EQ(dialog.choice()->Record.Name, QStringLiteral("Zola Martin"));
}

TEST_F(ChartCollectionDialogTest, UseFollowsTheChartsInUseAndDeleteAsksFirst)
{
    ChartFileData inUse;
    inUse.Charts.push_back(ChartEntry{BirthOf(Birth(QStringLiteral("In Use"), {}, 1990)), {}, {}});
    ChartCollectionDialog dialog(*m_collection, m_dialogs, inUse);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("cmdUse2"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("cmdUse3"))->isEnabled());

    // Delete removes the chosen row (the first), once the question is answered Yes.
    const auto press = [&](const char *name) {
        dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    };
    m_dialogs.answerNext(MessageResult::No);
    press("cmdDelete");
    EXPECT_EQ(m_collection->Count(), 3);
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_dialogs.messages[0].text.contains(QStringLiteral("Anna Weber")));
    m_dialogs.answerNext(MessageResult::Yes);
    press("cmdDelete");
    EXPECT_EQ(m_collection->Count(), 2);
    EXPECT_EQ(Names(dialog).size(), 2);

    // Add keeps the chart in use; "Use as Chart 2" takes the chosen row as chart 2.
    press("cmdAdd");
    EXPECT_EQ(m_collection->Count(), 3);
    press("cmdUse2");
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->Chart, 2);
    EXPECT_EQ(dialog.choice()->Record.Name, QStringLiteral("In Use"));
}

// The list reads a page of rows at a time: scrolling on to the end reads the next, in the same
// order as the whole search, until every match is listed.
TEST_F(ChartCollectionDialogTest, ScrollingOnReadsTheNextRows)
{
    RecordsRead read;
    for (int i = 0; i < 230; ++i) {
        read.Records.push_back(Birth(QStringLiteral("Marie %1").arg(i), QStringLiteral("Mâcon, FR"),
                                     1900 + i % 100));
        read.Lines.push_back(i + 1);
    }
    ASSERT_EQ(m_collection->Import(read).Added, 230);
    ChartCollectionDialog dialog(*m_collection, m_dialogs, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("txtSearch")), QStringLiteral("ma"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblCount"))->text(), QStringLiteral("231 charts"));
    EXPECT_EQ(dialog.shown().size(), 100u);

    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tblCharts"));
    table->setFocus();
    for (int page = 0; page < 5 && dialog.shown().size() < 231; ++page)
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(dialog.shown().size(), 231u);
    CollectionQuery all;
    all.Text = QStringLiteral("ma");
    QStringList expected;
    for (const CollectionRecord &record : m_collection->Find(all))
        expected.append(record.Name);
    EXPECT_EQ(Names(dialog), expected);
}

} // namespace
