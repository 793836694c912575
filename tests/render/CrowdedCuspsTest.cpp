// Real charts of births from the equator to the polar circle, where the houses near the
// Midheaven grow narrow, drawn with the ready-made designs at 800 pixels: the labels of
// different cusps and the numbers of different houses never meet, each cusp keeps its sign
// label at its own sign, and a label that had to move is joined to its cusp.
#include "chart/ComputeChart.h"
#include "render/AnnotationTexts.h"
#include "render/DrawWheel.h"
#include "render/GlyphFaces.h"
#include "render/LayoutMap.h"
#include "render/PlanetRing.h"
#include "render/SignTables.h"
#include "structure/DesignTemplates.h"

#include "support/LayoutChecks.h"
#include "support/QStringPrinter.h"
#include "support/RingFixture.h"
#include "support/ScriptedDialogs.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int PictureSize = 800;

struct Birthplace
{
    const char *name;
    double latitude;
    double longitude;
};

// Where many clients are born, and a few latitudes further south for the other end.
constexpr Birthplace Birthplaces[] = {
    {"Quito", -0.22, -78.51},
    {"Buenos Aires", -34.6, -58.38},
    {"Hobart", -42.88, 147.33},
    {"Queenstown", -45.03, 168.66},
    {"Paris", 48.85, 2.35},
    {"Edinburgh", 55.95, -3.19},
    {"Oslo", 59.91, 10.75},
    {"Helsinki", 60.17, 24.94},
    {"Reykjavik", 64.15, -21.94},
    {"Arctic Circle", 66.0, 25.0},
    {"Tromso", 69.65, 18.96},
};

ChartRecord ComputedAt(const Birthplace &place, const QDateTime &universal)
{
    BirthData birth;
    birth.Name = QString::fromLatin1(place.name);
    birth.Date = universal.date();
    birth.Time = universal.time();
    birth.Zone = QStringLiteral("UTC");
    birth.Latitude = place.latitude;
    birth.Longitude = place.longitude;
    birth.Houses = HouseSystem::Placidus;
    const ChartComputation computed = ComputeChart(birth);
    EXPECT_TRUE(computed.ok()) << computed.Error.toStdString();
    return computed->Chart;
}

bool IsCuspOrHouseText(const LayoutItem &item)
{
    return item.ring == LayoutRing::Cusps || item.ring == LayoutRing::Houses;
}

class CrowdedCusps : public RingFixture
{
protected:
    void draw(const ChartRecord &chart, const ChartRecord *outer = nullptr)
    {
        ChartSet drawn;
        for (int c = 1; c <= design.NumCharts; ++c)
            drawn.SetChart(c, c > 1 && outer ? *outer : chart);
        map.clear();
        surface.Resize(PictureSize, PictureSize);
        surface.CentreOrigin();
        layout = DrawWheel(design, surface, colors, drawn, nullptr, &map);
    }

    // Every point a ring of chart c shows has its glyph and its sign (the sign alone or on the
    // line of its degree and minute), where the ring has a place for them.
    void expectEveryGlyphAndSign(int c, const ChartRecord &chart, PointRingKind kind) const
    {
        const LayoutRing ring =
            kind == PointRingKind::Planets ? LayoutRing::Planets : LayoutRing::ExtraRing;
        const PlanetRingSettings &settings =
            kind == PointRingKind::Planets ? design.Planets(c) : design.ExtraRingPoints(c);
        for (const ChartPoint &point : PointsShown(chart, kind)) {
            const QString sign = StandInGlyph(
                static_cast<unsigned char>(SignGlyphCode(SignOfLongitude(point.Longitude))));
            bool glyph = false;
            bool signShown = false;
            for (const LayoutItem &item : map.items()) {
                if (item.ring != ring || item.chart != c || item.number != point.Number)
                    continue;
                glyph = glyph || item.kind == LayoutKind::Glyph;
                signShown = signShown || (item.kind == LayoutKind::Sign && item.text == sign) ||
                            (item.kind == LayoutKind::Position && item.text.contains(sign));
            }
            EXPECT_EQ(glyph, settings.GlyphPosition > 0) << "chart " << c << " point " << point.Number;
            EXPECT_EQ(signShown, settings.SignPosition > 0)
                << "chart " << c << " point " << point.Number;
        }
    }

    // Pairs of cusp labels of different cusps, or house numbers of different houses, whose boxes
    // meet.
    std::vector<std::string> meetingLabels() const
    {
        std::vector<std::string> found;
        const std::vector<LayoutItem> &items = map.items();
        for (std::size_t a = 0; a < items.size(); ++a) {
            if (!IsCuspOrHouseText(items[a]))
                continue;
            const QRectF box = items[a].box.adjusted(0.5, 0.5, -0.5, -0.5);
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                const bool sameLabel = items[a].ring == items[b].ring &&
                                       items[a].chart == items[b].chart &&
                                       items[a].number == items[b].number;
                if (IsCuspOrHouseText(items[b]) && !sameLabel && box.intersects(items[b].box))
                    found.push_back(LayoutChecks::Describe(items[a]) + " and " +
                                    LayoutChecks::Describe(items[b]));
            }
        }
        return found;
    }

    // Every cusp of the chart has its sign label, naming the sign the cusp falls in.
    void expectEverySignLabel(const ChartRecord &chart) const
    {
        int labels = 0;
        for (const LayoutItem &item : map.items()) {
            if (item.ring != LayoutRing::Cusps || item.kind != LayoutKind::Sign || item.chart != 1)
                continue;
            ++labels;
            const int sign = SignOfLongitude(static_cast<float>(chart.Cusps[item.number - 1]));
            EXPECT_EQ(item.text, StandInGlyph(static_cast<unsigned char>(SignGlyphCode(sign))))
                << "cusp " << item.number;
        }
        EXPECT_EQ(labels, ChartCuspCount);
    }

    ScriptedDialogs dialogs;
    LayoutMap map;
    WheelLayout layout;
};

TEST_F(CrowdedCusps, LabelsOfDifferentCuspsNeverMeetFromTheEquatorToThePolarCircle)
{
    MakeTemplateDesign(design, DesignTemplate::Natal, dialogs);
    const QDateTime start(QDate(1985, 3, 14), QTime(0, 0), Qt::UTC);
    for (const Birthplace &place : Birthplaces) {
        for (int hours = 0; hours < 24; hours += 3) {
            const QDateTime moment = start.addSecs(3600 * hours);
            SCOPED_TRACE(std::string(place.name) + " " +
                         moment.toString(Qt::ISODate).toStdString());
            const ChartRecord chart = ComputedAt(place, moment);
            draw(chart);
            for (const std::string &meeting : meetingLabels())
                ADD_FAILURE() << meeting;
            expectEverySignLabel(chart);
            for (const LayoutItem &item : map.items()) {
                EXPECT_TRUE(item.angle >= 0 && item.angle < 360) << LayoutChecks::Describe(item);
                EXPECT_TRUE(item.longitude >= 0 && item.longitude < 360)
                    << LayoutChecks::Describe(item);
            }
        }
    }
}

// The natal wheel and the bi-wheel (a birth inside, the sky of 25 years later outside) over births
// every three hours from 45 degrees south to beyond the polar circle: no two texts of the picture
// meet, none crosses a circle, every cusp keeps its sign label and every point its glyph and sign
// where its ring has a place for them.
TEST_F(CrowdedCusps, TheTemplatesShowEveryTextApartAtEveryLatitude)
{
    for (const DesignTemplate kind : {DesignTemplate::Natal, DesignTemplate::BiWheel}) {
        MakeTemplateDesign(design, kind, dialogs);
        const QDateTime start(QDate(1985, 3, 14), QTime(1, 30), Qt::UTC);
        for (const Birthplace &place : Birthplaces) {
            for (int hours = 0; hours < 24; hours += 3) {
                const QDateTime moment = start.addSecs(3600 * hours);
                SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + place.name + " " +
                             moment.toString(Qt::ISODate).toStdString());
                const ChartRecord chart = ComputedAt(place, moment);
                const ChartRecord later = ComputedAt(place, moment.addDays(9131));
                draw(chart, &later);
                for (const std::string &overlap : LayoutChecks::OverlappingTexts(map))
                    ADD_FAILURE() << overlap;
                const QPointF centre(PictureSize / 2.0, PictureSize / 2.0);
                for (const std::string &crossing :
                     LayoutChecks::TextsCrossingCircles(map, design, centre, layout.WheelRadius))
                    ADD_FAILURE() << crossing;
                if (design.CuspAnnotation(1, 1).InnerCircle > 0)
                    expectEverySignLabel(chart);
                for (int c = 1; c <= design.NumCharts; ++c) {
                    const ChartRecord &shown = c == 1 ? chart : later;
                    expectEveryGlyphAndSign(c, shown, PointRingKind::Planets);
                    if (design.ExtraRingPoints(c).InnerCircle > 0)
                        expectEveryGlyphAndSign(c, shown, PointRingKind::ExtraRingPoints);
                }
            }
        }
    }
}

// Reykjavik at 06:45 local time: the houses about the Midheaven span a few degrees each, so the
// labels must move; each moved label is joined to its cusp by a line of the picture.
TEST_F(CrowdedCusps, AMovedLabelIsJoinedToItsCusp)
{
    MakeTemplateDesign(design, DesignTemplate::Natal, dialogs);
    const ChartRecord chart =
        ComputedAt(Birthplaces[7], QDateTime(QDate(1985, 3, 14), QTime(6, 45), Qt::UTC));
    draw(chart);
    EXPECT_TRUE(meetingLabels().empty());

    int moved = 0;
    for (const LayoutItem &item : map.items()) {
        if (item.ring != LayoutRing::Cusps || item.kind != LayoutKind::Sign || item.chart != 1)
            continue;
        const double shift = std::remainder(item.angle - item.longitude, 360.0);
        if (std::fabs(shift) < 0.5)
            continue;
        ++moved;
        // A line from the cusp to its labels turns through the shift.
        const bool joined =
            std::any_of(recorder.lines.begin(), recorder.lines.end(), [&](const RecordedLine &l) {
                const double turn =
                    std::remainder(WheelAngleOf(l.to) - WheelAngleOf(l.from), 360.0);
                return std::fabs(turn - shift) < 0.2 &&
                       std::fabs(RadiusOf(l.to) - RadiusOf(l.from)) > 1;
            });
        EXPECT_TRUE(joined) << "cusp " << item.number << " moved " << shift;
    }
    EXPECT_GT(moved, 0) << "the crowded cusps' labels stood on their cusps";
}

} // namespace
