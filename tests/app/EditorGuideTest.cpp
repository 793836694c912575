// The built-in guide carries the chart-file section its Chart menu text points to.
#include "app/EditorGuide.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(EditorGuide, CarriesTheChartFileSection)
{
    const QString guide = QString::fromUtf8(EditorGuideMarkdown);
    EXPECT_TRUE(guide.contains(QStringLiteral("(a chart file, below)")));
    const qsizetype section = guide.indexOf(QStringLiteral("\n## Chart files\n"));
    ASSERT_GE(section, 0);
    for (const char *field : {"`calendar`",
                              "\"LMT\"",
                              "`place`",
                              "\"show\": false",
                              "`aspectGroups`",
                              "years 1 to 2999"})
        EXPECT_GT(guide.indexOf(QLatin1String(field)), section) << field;
    // The guide ends with that section: nothing of the sections after it.
    EXPECT_FALSE(guide.contains(QStringLiteral("\n## The host installation")));
}

} // namespace
