// Random sequences of structure edits keep a design whole: every reference names a circle or
// chart that exists, the circles stay ordered, the counts stay within their limits, and the
// record survives its stored form unchanged.
#include "StructureFixtures.h"
#include "design/DesignFile.h"
#include "structure/ChartOperations.h"
#include "structure/CircleOperations.h"
#include "structure/StructureEditor.h"
#include "support/RecordDifference.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Checks one design and reports the first rule it breaks. It refers to the design instead of
// copying it, and a recorded failure is never cleared, so a new object is made for each check.
class Invariants
{
public:
    explicit Invariants(const WheelDesign &design)
        : m_design(design)
    {}

    // The first broken rule, or "" when the design is whole.
    std::string Broken() const
    {
        // The counts are checked first because the radius loop and the reference checks use them
        // as bounds.
        const WheelDesign &d = m_design;
        if (d.NumCircles < 2 || d.NumCircles > MaxCircles)
            return "circle count " + std::to_string(d.NumCircles);
        if (d.NumCharts < 1 || d.NumCharts > MaxCharts)
            return "chart count " + std::to_string(d.NumCharts);
        if (d.CircleRadius(1) != 1.0f)
            return "circle 1 moved";
        for (int n = 2; n <= d.NumCircles; ++n) {
            // Equal radii pass, since a circle may be added or pushed onto its neighbour's radius.
            // Only a circle larger than the one before it breaks the order.
            if (d.CircleRadius(n) > d.CircleRadius(n - 1))
                return "circle " + std::to_string(n) + " outside circle " + std::to_string(n - 1);
        }
        // Every chart slot, in use or not: a chart added later takes up its slot's rings.
        for (int c = 1; c <= MaxCharts; ++c) {
            for (int s = 1; s <= SlotsPerChart; ++s) {
                CheckRing("HouseLines", d.HouseLines(c, s));
                CheckRing("CuspAnnotation", d.CuspAnnotation(c, s));
                CheckRing("HouseNumbers", d.HouseNumbers(c, s));
                CheckRing("Zodiac", d.Zodiac(c, s));
            }
            CheckRing("Planets", d.Planets(c));
            CheckRing("ExtraRingPoints", d.ExtraRingPoints(c));
        }
        CheckCircle("AspectLines.FromCircle", d.AspectLines.FromCircle);
        CheckCircle("AspectLines.ToCircle", d.AspectLines.ToCircle);
        CheckChart("AspectLines.FromChart", d.AspectLines.FromChart);
        CheckChart("AspectLines.ToChart", d.AspectLines.ToChart);
        return m_broken;
    }

private:
    // A template because the ring records are of different types that share these two members.
    // Each end is checked by itself, not against the other.
    template<class Ring>
    void CheckRing(const char *name, const Ring &ring) const
    {
        CheckCircle(name, ring.InnerCircle);
        CheckCircle(name, ring.OuterCircle);
    }

    void CheckCircle(const char *name, int circle) const
    {
        // 0 is accepted as well as the numbers in use. With four circles left, a reference to
        // circle 5 is broken. Once a rule has failed, later checks leave the first message in
        // place.
        if (m_broken.empty() && (circle < 0 || circle > m_design.NumCircles))
            m_broken = std::string(name) + " names circle " + std::to_string(circle);
    }

    void CheckChart(const char *name, int chart) const
    {
        if (m_broken.empty() && (chart < 0 || chart > m_design.NumCharts))
            m_broken = std::string(name) + " names chart " + std::to_string(chart);
    }

    const WheelDesign &m_design;
    // Mutable because the const checks record their finding here.
    mutable std::string m_broken;
};

// A default design whose every chart slot places its rings on circles, so that renumbering has
// references everywhere to keep right.
WheelDesign DesignWithRingsEverywhere(std::mt19937 &random)
{
    // The generator comes by reference, so these draws advance the same sequence that later
    // chooses the edits.
    WheelDesign design = DefaultWheel();
    std::uniform_int_distribution<int> circle(0, design.NumCircles);
    for (int c = 1; c <= MaxCharts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            // One end of each ring is drawn at random, including 0, while the other keeps its
            // default. Renumbering thus meets inner and outer references alike.
            design.HouseLines(c, s).InnerCircle = static_cast<Int16>(circle(random));
            design.CuspAnnotation(c, s).OuterCircle = static_cast<Int16>(circle(random));
            design.HouseNumbers(c, s).InnerCircle = static_cast<Int16>(circle(random));
            design.Zodiac(c, s).OuterCircle = static_cast<Int16>(circle(random));
        }
        design.ExtraRingPoints(c).InnerCircle = static_cast<Int16>(circle(random));
    }
    design.AspectLines.FromCircle = static_cast<Int16>(circle(random));
    design.AspectLines.ToChart = 1;
    return design;
}

// The names follow the case numbers of the switch in the test, so the two must be changed
// together. The index is not checked.
std::string StepName(int step)
{
    static const char *const names[] = {"add circle",
                                        "delete circle",
                                        "add chart",
                                        "delete chart",
                                        "drag a circle",
                                        "delete the selected circle"};
    return names[step];
}

} // namespace

TEST(StructureProperty, RandomEditsKeepTheDesignWhole)
{
    // Fixed seeds let a failure be repeated from the seed and step in its message.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        WheelDesign design = DesignWithRingsEverywhere(random);
        ScriptedDialogs dialogs;
        RecordingStructureView view;
        StructureEditor editor(design, dialogs, view);
        std::uniform_int_distribution<int> step(0, 5);
        // Reaches 1.3 * 207 = 269.1 pixels, so some positions lie outside the wheel.
        std::uniform_real_distribution<float> distance(0.0f, 1.3f * 207.0f);
        // Includes -1, 0 and one more than the largest circle number, so the operations also get
        // numbers that name nothing.
        std::uniform_int_distribution<int> number(-1, MaxCircles + 1);

        for (int i = 0; i < 150; ++i) {
            const int kind = step(random);
            switch (kind) {
            case 0:
                // The first four kinds change the design directly, without telling the editor.
                // Both editor kinds choose a circle anew before they act on it.
                AddCircleAt(design, distance(random), PreviewRadius);
                break;
            case 1:
                DeleteCircle(design, number(random), dialogs);
                break;
            case 2:
                AddChart(design, number(random), number(random), dialogs);
                break;
            case 3:
                // The remainder ranges from -1 to 6, so most draws name a possible chart slot and
                // some fall just outside.
                DeleteChart(design, number(random) % 7);
                break;
            case 4: {
                // Drawn in separate statements, which fixes which value comes first in the
                // sequence.
                const float from = distance(random);
                const float to = distance(random);
                editor.PreviewLeftPress(from, 0, PreviewRadius);
                editor.PreviewLeftDrag(0, to, PreviewRadius);
                editor.PreviewLeftRelease(0, to, PreviewRadius);
                break;
            }
            default:
                editor.SetSelectedCircle(number(random));
                editor.PreviewKeyDown(KeyDelete);
                break;
            }
            const std::string broken = Invariants(design).Broken();
            // Stops the test at the first broken step, as further edits would run on a design that
            // is already damaged.
            ASSERT_EQ(broken, "") << "after step " << i << ": " << StepName(kind);
            view.calls.clear();
            view.markerRadii.clear();
            dialogs.messages.clear();
        }

        const StoredDesign stored = EncodeDesign(design);
        WheelDesign decoded;
        ASSERT_EQ(DecodeDesign(QByteArrayView(stored.data(), qsizetype(stored.size())), decoded),
                  QString());
        // Comparing the bytes alone would miss a field that both encoding and decoding leave out.
        // The field comparison after it covers that.
        EXPECT_EQ(EncodeDesign(decoded), stored);
        EXPECT_EQ(FirstDifference(decoded, design), "");
    }
}
