// Real charts computed by the ephemeris, drawn with the default design and read back from the
// layout map: the cusp labels of every ascendant sign, the aspect lines between drawn points only,
// and the true axes where the houses hide the angles.
#include "chart/ChartFile.h"
#include "chart/ComputeChart.h"
#include "chart/DrawnPointFilter.h"
#include "render/AnnotationTexts.h"
#include "render/ChartFileCharts.h"
#include "render/DrawWheel.h"
#include "render/GlyphFaces.h"
#include "render/LayoutMap.h"
#include "render/SignTables.h"
#include "render/WheelCharts.h"

#include "support/RingFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr double Paris[2] = {48.85, 2.35};

BirthData ParisAt(const QDateTime &universal, HouseSystem houses = HouseSystem::Placidus)
{
    BirthData birth;
    birth.Name = QStringLiteral("Paris");
    birth.Date = universal.date();
    birth.Time = universal.time();
    birth.Zone = QStringLiteral("UTC");
    birth.Latitude = Paris[0];
    birth.Longitude = Paris[1];
    birth.Houses = houses;
    return birth;
}

ChartRecord Computed(const BirthData &birth)
{
    const ChartComputation computed = ComputeChart(birth);
    EXPECT_TRUE(computed.ok()) << computed.Error.toStdString();
    return computed->Chart;
}

// One chart for each sign on the ascendant, found by stepping through a day in Paris: at its
// latitude some signs rise in well under an hour.
std::map<int, ChartRecord> ChartsForEveryAscendantSign()
{
    std::map<int, ChartRecord> charts;
    const QDateTime start(QDate(2000, 2, 26), QTime(0, 0), Qt::UTC);
    for (int minutes = 0; minutes < 24 * 60 && charts.size() < 12; minutes += 10) {
        ChartRecord chart = Computed(ParisAt(start.addSecs(60 * minutes)));
        const int sign = static_cast<int>(chart.Ascendant / 30) + 1;
        if (!charts.contains(sign))
            charts.emplace(sign, std::move(chart));
    }
    return charts;
}

class RealCharts : public RingFixture
{
protected:
    RealCharts() { MakeDefaultDesign(design); }

    void draw(const ChartSet &drawn, int size = 800)
    {
        map.clear();
        surface.Resize(size, size);
        surface.CentreOrigin();
        DrawWheel(design, surface, colors, drawn, nullptr, &map);
    }

    void draw(const ChartRecord &chart)
    {
        ChartSet drawn;
        drawn.SetChart(1, chart);
        draw(drawn);
    }

    std::vector<LayoutItem> itemsOf(LayoutRing ring, LayoutKind kind) const
    {
        std::vector<LayoutItem> found;
        for (const LayoutItem &item : map.items())
            if (item.ring == ring && item.kind == kind)
                found.push_back(item);
        return found;
    }

    LayoutMap map;
};

QString SignLabelText(int sign)
{
    return StandInGlyph(static_cast<unsigned char>(SignGlyphCode(sign)));
}

TEST_F(RealCharts, EveryCuspIsLabelledWithItsSignWhateverSignRises)
{
    const std::map<int, ChartRecord> charts = ChartsForEveryAscendantSign();
    ASSERT_EQ(charts.size(), 12u);
    for (const auto &[ascendantSign, chart] : charts) {
        SCOPED_TRACE(testing::Message() << "ascendant in sign " << ascendantSign);
        draw(chart);
        for (const LayoutKind kind : {LayoutKind::Sign, LayoutKind::Degrees, LayoutKind::Minutes}) {
            std::set<int> cusps;
            for (const LayoutItem &item : itemsOf(LayoutRing::Cusps, kind)) {
                cusps.insert(item.number);
                const double cusp = chart.Cusps[static_cast<std::size_t>(item.number - 1)];
                EXPECT_NEAR(AngleBetween(item.longitude, cusp), 0, 1e-3) << item.number;
                if (kind == LayoutKind::Sign) {
                    EXPECT_EQ(item.text, SignLabelText(SignOfLongitude(cusp))) << item.number;
                }
            }
            EXPECT_EQ(cusps.size(), 12u) << static_cast<int>(kind);
        }
    }
}

TEST_F(RealCharts, TheSamplesCuspLabelsAreAsBefore)
{
    draw(SampleCharts(), 421);
    const std::vector<LayoutItem> signs = itemsOf(LayoutRing::Cusps, LayoutKind::Sign);
    ASSERT_EQ(signs.size(), 12u);
    // The sample's cusps: 12.75 and every 30 degrees on, the opposite cusp half a circle on.
    for (const LayoutItem &item : signs) {
        SCOPED_TRACE(item.number);
        const double cusp = 12.75 + 30.0 * (item.number - 1);
        EXPECT_NEAR(AngleBetween(item.longitude, cusp), 0, 1e-3);
        EXPECT_EQ(item.text, SignLabelText(SignOfLongitude(std::fmod(cusp, 360.0))));
    }
}

// The stellium of 2000-02-26 12:00 UT, computed for Paris with the rings' default lists.
ChartRecord StelliumInParis(HouseSystem houses = HouseSystem::Placidus)
{
    return Computed(ParisAt(QDateTime(QDate(2000, 2, 26), QTime(12, 0), Qt::UTC), houses));
}

bool IsAngle(int point)
{
    return point >= 22 && point <= 25;
}

bool Lists(const std::vector<int> &list, int point)
{
    return std::find(list.begin(), list.end(), point) != list.end();
}

// Every aspect line of the map joins drawn points of its charts, never two angles nor the nodes.
void ExpectLinesBetweenDrawnPoints(const LayoutMap &map,
                                   const std::map<int, std::vector<int>> &drawn)
{
    for (const LayoutLine &line : map.lines()) {
        if (line.ring != LayoutRing::Aspects)
            continue;
        SCOPED_TRACE(testing::Message() << line.chart << ":" << line.point << " " << line.aspect
                                        << " " << line.toChart << ":" << line.toPoint);
        EXPECT_TRUE(Lists(drawn.at(line.chart), line.point));
        EXPECT_TRUE(Lists(drawn.at(line.toChart), line.toPoint));
        EXPECT_FALSE(IsAngle(line.point) && IsAngle(line.toPoint));
        EXPECT_FALSE(line.chart == line.toChart && std::min(line.point, line.toPoint) == 20 &&
                     std::max(line.point, line.toPoint) == 21);
    }
}

int AspectLineCount(const LayoutMap &map, double aspect = -1)
{
    return static_cast<int>(
        std::count_if(map.lines().begin(), map.lines().end(), [&](const auto &l) {
            return l.ring == LayoutRing::Aspects && (aspect < 0 || l.aspect == aspect);
        }));
}

TEST_F(RealCharts, AspectLinesJoinOnlyThePointsTheRingsDraw)
{
    const ChartRecord chart = StelliumInParis();
    // The chart's own aspects reach points no ring of the new design shows.
    ASSERT_TRUE(std::any_of(chart.Aspects.begin(), chart.Aspects.end(), [&](const auto &a) {
        return !Lists(chart.PlanetRingPoints, a.FromPoint) ||
               !Lists(chart.PlanetRingPoints, a.ToPoint);
    }));
    draw(chart);
    EXPECT_GT(AspectLineCount(map), 5);
    ExpectLinesBetweenDrawnPoints(map, {{1, chart.PlanetRingPoints}});

    // With the extra ring placed its points join in, the angles among themselves still not.
    design.ExtraRingPoints(1).InnerCircle = 3;
    design.ExtraRingPoints(1).OuterCircle = 2;
    draw(chart);
    std::vector<int> both = chart.PlanetRingPoints;
    both.insert(both.end(), chart.ExtraRingPoints.begin(), chart.ExtraRingPoints.end());
    ExpectLinesBetweenDrawnPoints(map, {{1, both}});
    EXPECT_TRUE(std::any_of(map.lines().begin(), map.lines().end(), [](const LayoutLine &line) {
        return line.ring == LayoutRing::Aspects && (IsAngle(line.point) || IsAngle(line.toPoint));
    }));
}

TEST_F(RealCharts, AnAspectNotShownAndAGroupLeftOutDrawNoLines)
{
    ChartFileContents contents;
    contents->Charts.push_back({StelliumInParis(), {}, {}});
    draw(ChartsOfFile(contents));
    const int squares = AspectLineCount(map, 90);
    ASSERT_GT(squares, 0);
    const auto nodeLines = [this] {
        return std::count_if(map.lines().begin(), map.lines().end(), [](const LayoutLine &l) {
            return AspectPointKindOf(l.point) == AspectPointKind::Node ||
                   AspectPointKindOf(l.toPoint) == AspectPointKind::Node;
        });
    };
    ASSERT_GT(nodeLines(), 0);

    contents->Aspects[2].Show = false; // the square
    draw(ChartsOfFile(contents));
    EXPECT_EQ(AspectLineCount(map, 90), 0);
    EXPECT_GT(AspectLineCount(map), 0);

    OrbChoices choices;
    choices.Groups.Nodes = false;
    choices.Aspects[0].Show = false; // the conjunction
    draw(ChartsOfFile(contents, choices));
    EXPECT_GT(AspectLineCount(map, 90), 0); // the chosen aspects replace the file's
    EXPECT_EQ(AspectLineCount(map, 0), 0);
    EXPECT_EQ(nodeLines(), 0);
}

TEST_F(RealCharts, TheBiWheelsLinesJoinChartOnesPointsToChartTwos)
{
    design.NumCharts = 2;
    design.Planets(2) = design.Planets(1);
    design.Planets(2).InnerCircle = 3;
    design.Planets(2).OuterCircle = 2;
    design.AspectLines.ToChart = 2;
    ChartFileContents contents;
    contents->Charts.push_back({StelliumInParis(), {}, {}});
    contents->Charts.push_back(
        {Computed(ParisAt(QDateTime(QDate(2024, 6, 1), QTime(9, 30), Qt::UTC))), {}, {}});
    draw(ChartsOfFile(contents));
    ASSERT_GT(AspectLineCount(map), 0);
    for (const LayoutLine &line : map.lines()) {
        if (line.ring == LayoutRing::Aspects) {
            EXPECT_EQ(line.chart, 1);
            EXPECT_EQ(line.toChart, 2);
        }
    }
    ExpectLinesBetweenDrawnPoints(map,
                                  {{1, contents->Charts[0].Chart.PlanetRingPoints},
                                   {2, contents->Charts[1].Chart.PlanetRingPoints}});
}

TEST_F(RealCharts, AspectLinesTakeTheHostsColoursWhenItGivesThem)
{
    const ChartRecord chart = StelliumInParis();
    constexpr Colour HostSquare = 0x123456;
    colors.AspectColors(3) = HostSquare; // the third aspect of the table: the square
    const auto squaresInHostColour = [this] {
        return std::count_if(recorder.lines.begin(), recorder.lines.end(), [](const auto &line) {
            return line.colour == HostSquare;
        });
    };
    recorder.clear();
    draw(chart);
    EXPECT_EQ(squaresInHostColour(), 0);
    colors.AspectColorsGiven = true;
    recorder.clear();
    draw(chart);
    EXPECT_EQ(squaresInHostColour(), AspectLineCount(map, 90));
    EXPECT_GT(AspectLineCount(map, 90), 0);
}

// Each aspect's line in its own style: the minor aspects dashed, the Ptolemaic ones solid, and a
// style chosen for one drawn as chosen. Every aspect gets a colour of its own to tell the lines.
TEST_F(RealCharts, AspectLinesTakeTheirAspectsLineStyle)
{
    ChartFileContents contents;
    contents->Charts.push_back({StelliumInParis(), {}, {}});
    std::map<Colour, const AspectKind *> kindOfColour;
    for (std::size_t k = 0; k < contents->Aspects.size(); ++k) {
        contents->Aspects[k].Colour = 0x0A0B00 + static_cast<Colour>(k);
        kindOfColour[contents->Aspects[k].Colour] = &contents->Aspects[k];
    }
    const auto stylesDrawn = [&] {
        std::map<double, std::set<Int16>> styles; // by aspect angle
        for (const RecordedLine &line : recorder.lines)
            if (const auto kind = kindOfColour.find(line.colour); kind != kindOfColour.end())
                styles[kind->second->Angle].insert(line.style);
        return styles;
    };
    recorder.clear();
    draw(ChartsOfFile(contents));
    std::map<double, std::set<Int16>> styles = stylesDrawn();
    int minor = 0;
    for (const auto &[angle, drawn] : styles) {
        const bool ptolemaic =
            angle == 0 || angle == 60 || angle == 90 || angle == 120 || angle == 180;
        EXPECT_EQ(drawn, (std::set<Int16>{ptolemaic ? DrawStyleSolid : DrawStyleDash})) << angle;
        minor += ptolemaic ? 0 : 1;
    }
    ASSERT_GT(minor, 0);
    ASSERT_TRUE(styles.count(90));

    contents->Aspects[2].Line = AspectLine::Dotted; // the square
    for (AspectKind &kind : contents->Aspects)
        if (kind.Line == AspectLine::Dashed)
            kind.Line = AspectLine::DashDotDot;
    recorder.clear();
    draw(ChartsOfFile(contents));
    styles = stylesDrawn();
    EXPECT_EQ(styles[90], (std::set<Int16>{DrawStyleDot}));
    for (const auto &[angle, drawn] : styles)
        if (angle != 90)
            EXPECT_TRUE(drawn == std::set<Int16>{DrawStyleSolid} ||
                        drawn == std::set<Int16>{DrawStyleDashDotDot})
                << angle;
}

// The longitude of a picture point on the wheel drawn at 800 pixels turned to asc.
double LongitudeAt(QPointF point, double asc)
{
    const double x = point.x() - 400;
    const double y = point.y() - 400;
    const double angle = std::atan2(y, -x) * 180 / 3.14159265358979;
    return std::fmod(angle + asc + 720, 360.0);
}

TEST_F(RealCharts, EqualAndWholeSignHousesShowTheTrueAxes)
{
    const struct
    {
        HouseSystem houses;
        int axes;
    } cases[] = {{HouseSystem::Equal, 2}, {HouseSystem::WholeSign, 2}, {HouseSystem::Placidus, 0}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.houses));
        const ChartRecord chart = StelliumInParis(entry.houses);
        draw(chart);
        std::vector<LayoutLine> axes;
        for (const LayoutLine &line : map.lines())
            if (line.ring == LayoutRing::Axes)
                axes.push_back(line);
        ASSERT_EQ(static_cast<int>(axes.size()), entry.axes);
        for (const LayoutLine &axis : axes) {
            // The Ascendant stands at nine o'clock; both ends lie on the angle's line.
            const double angle = axis.point == 22 ? chart.Ascendant : chart.Midheaven;
            EXPECT_NEAR(axis.longitude, angle, 1e-3);
            EXPECT_NEAR(AngleBetween(LongitudeAt(axis.line.p1(), chart.Ascendant), angle), 0, 1);
            EXPECT_NEAR(AngleBetween(LongitudeAt(axis.line.p2(), chart.Ascendant), angle), 0, 0.5);
        }
        if (entry.axes > 0) {
            EXPECT_EQ(axes[0].point, 22);
            EXPECT_EQ(axes[1].point, 23);
        }
    }
    // The sample is drawn as it always was.
    draw(SampleCharts(), 421);
    EXPECT_TRUE(map.lines().size() == 5u); // its five aspects, no axes
}

// A birth of unknown time draws its points and no cusp labels, house numbers or axes; the same
// birth with a time draws all of them.
TEST_F(RealCharts, ABirthOfUnknownTimeDrawsNoHouses)
{
    BirthData birth =
        ParisAt(QDateTime(QDate(2000, 2, 26), QTime(12, 0), Qt::UTC), HouseSystem::Equal);
    for (const bool unknown : {false, true}) {
        SCOPED_TRACE(unknown);
        birth.TimeUnknown = unknown;
        draw(Computed(birth));
        int houseItems = 0;
        int points = 0;
        for (const LayoutItem &item : map.items()) {
            houseItems += item.ring == LayoutRing::Cusps || item.ring == LayoutRing::Houses;
            points += item.ring == LayoutRing::Planets && item.kind == LayoutKind::Glyph;
        }
        const auto axes = std::count_if(map.lines().begin(), map.lines().end(), [](const auto &l) {
            return l.ring == LayoutRing::Axes;
        });
        EXPECT_EQ(houseItems == 0, unknown);
        EXPECT_EQ(axes == 0, unknown);
        EXPECT_GT(points, 0);
    }
}

} // namespace
