// The page around an exported wheel tells the charts the wheel shows: with Transits Now, the
// moment of the transits the preview drew, not the moment of the export.
#include "app/PictureExporter.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "editor/ChartSelection.h"
#include "support/BirthCharts.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportHeader, TransitsNowShowTheMomentTheWheelShows)
{
    const QDateTime drawn(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    ChartSelection selection;
    selection.SetNow(drawn);
    ASSERT_EQ(selection.UseEntered(BirthCharts({AdaBirth()})), QString());
    ASSERT_EQ(selection.SetTransitsNow(true), QString());
    selection.SetNow(drawn.addSecs(3600)); // the clock has moved on when the wheel is exported

    WheelDesign design;
    MakeDefaultDesign(design);
    design.NumCharts = 2;
    const PageContents page = PageContentsOf(design, selection);
    ASSERT_EQ(page.headings.size(), 2u);
    // At chart 1's place, on its clocks (Berlin kept standard time in March) and in UT.
    EXPECT_TRUE(page.headings[1].contains(QStringLiteral("Now 2024-03-01 10:30 Europe/Berlin +01:00")))
        << page.headings[1].join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(page.headings[1].contains(QStringLiteral("UT 2024-03-01 09:30")))
        << page.headings[1].join(QStringLiteral(" | ")).toStdString();
    ASSERT_NE(selection.Charts().Loaded(2), nullptr);
    EXPECT_EQ(selection.Charts().Loaded(2)->Universal, drawn);
}

} // namespace
