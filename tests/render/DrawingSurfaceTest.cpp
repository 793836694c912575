#include "render/DrawingSurface.h"
#include "design/RunTimeError.h"
#include "render/GlyphFaces.h"
#include "render/SurfaceRoutines.h"

#include "support/PixelCount.h"

#include <gtest/gtest.h>

#include <QRect>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0;
constexpr Colour Red = 0x0000FF;
constexpr Colour Blue = 0xFF0000;

// A surface the size of the reference preview, origin at the centre, white.
class SurfaceTest : public ::testing::Test
{
protected:
    SurfaceTest()
        : surface(421, 421)
    {
        surface.CentreOrigin();
        surface.Cls();
    }

    int countPixels(Colour colour) { return CountPixelsOfColour(surface.Image(), colour); }

    // The box around every pixel that is not the background colour.
    QRect inkBox(const QImage &image) const
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (ToColour(image.pixel(x, y)) != White)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    QRect inkBox() { return inkBox(surface.Image()); }

    DrawingSurface surface;
};

TEST_F(SurfaceTest, TheOriginIsTheCentrePixel)
{
    EXPECT_EQ(surface.ScaleLeft, -210.5f);
    EXPECT_EQ(surface.ScaleTop, -210.5f);
    EXPECT_EQ(surface.ToDevice(0, 0), (PointXYLong{210, 210})); // 210.5 rounds to even
    EXPECT_EQ(surface.ToDevice(-210.5f, 210.4f), (PointXYLong{0, 421}));
    EXPECT_EQ(surface.CurrentX, surface.ScaleLeft); // Cls puts the text position top-left
}

TEST_F(SurfaceTest, CircleOfRadius103TouchesTheFourAxisPixels)
{
    surface.ForeColor = Red;
    surface.Circle(0, 0, 103);
    const QImage &image = surface.Image();
    for (const auto &[x, y] :
         std::array<std::pair<int, int>, 4>{{{107, 210}, {313, 210}, {210, 107}, {210, 313}}})
        EXPECT_EQ(ToColour(image.pixel(x, y)), Red) << x << "," << y;
    EXPECT_EQ(ToColour(image.pixel(108, 210)), White);
    EXPECT_EQ(ToColour(image.pixel(106, 210)), White);
    EXPECT_EQ(inkBox(), QRect(QPoint(107, 107), QPoint(313, 313)));
    EXPECT_EQ(surface.CurrentX, 0); // the text position moves to the centre
}

// A flood fill from outside any one-pixel circle must not reach its centre, whatever the radius
// and however the centre falls on the pixel grid.
TEST(DrawingSurfaceRaster, OnePixelCirclesAreClosedForTheFill)
{
    DrawingSurface surface(64, 64);
    for (const float centre : {0.0f, 0.5f, 0.25f}) {
        for (float r = 1; r < 30; r += 0.37f) {
            surface.Cls();
            surface.ForeColor = Black;
            surface.Circle(32 + centre, 32 + centre, r);
            surface.FillColor = Red;
            surface.FillStyle = FillStyleSolid;
            ASSERT_TRUE(surface.ExtFloodFill(0, 0, White, FloodFillSurface));
            surface.FillStyle = FillStyleTransparent;
            const PointXYLong middle = surface.ToDevice(32 + centre, 32 + centre);
            EXPECT_NE(surface.GetPixel(middle.x, middle.y), Red) << "r " << r << " at " << centre;
        }
    }
}

TEST_F(SurfaceTest, FilledCircleFillsInsideTheOutline)
{
    surface.ForeColor = Black;
    surface.FillColor = Blue;
    surface.FillStyle = FillStyleSolid;
    surface.Circle(0, 0, 50);
    const QImage &image = surface.Image();
    EXPECT_EQ(ToColour(image.pixel(210, 210)), Blue);
    EXPECT_EQ(ToColour(image.pixel(160, 210)), Black);
    EXPECT_EQ(ToColour(image.pixel(161, 210)), Blue);
    EXPECT_EQ(ToColour(image.pixel(159, 210)), White);
}

TEST_F(SurfaceTest, PenStylesAndWidths)
{
    surface.ForeColor = Black;
    surface.DrawStyle = DrawStyleSolid;
    surface.Circle(0, 0, 100);
    const int solid = countPixels(Black);

    surface.Cls();
    surface.DrawStyle = DrawStyleDot;
    surface.Circle(0, 0, 100);
    const int dotted = countPixels(Black);
    EXPECT_GT(dotted, solid / 3);
    EXPECT_LT(dotted, solid * 2 / 3);

    // A wide pen draws the dashed styles solid: a ring three pixels wide.
    surface.Cls();
    surface.DrawWidth = 3;
    surface.Circle(0, 0, 100);
    const QImage &image = surface.Image();
    for (int x = 108; x <= 112; ++x)
        EXPECT_EQ(ToColour(image.pixel(x, 210)), x >= 109 && x <= 111 ? Black : White) << x;

    surface.Cls();
    surface.DrawStyle = DrawStyleInvisible;
    surface.Circle(0, 0, 100);
    surface.Line(-100, 0, 100, 0);
    EXPECT_EQ(countPixels(Black), 0);
}

TEST_F(SurfaceTest, LineDrawsBothEndsAndLineToLeavesOutTheLast)
{
    surface.ForeColor = Red;
    surface.Line(-10, -10, 10, 5); // device 200.5 and 215.5 round to even: 200 and 216
    EXPECT_EQ(inkBox(), QRect(QPoint(200, 200), QPoint(220, 216)));
    EXPECT_EQ(countPixels(Red), 21); // one pixel a column
    EXPECT_EQ(surface.CurrentX, 10);

    surface.Cls();
    surface.MoveToEx(10, 10);
    surface.LineTo(10, 20);
    surface.LineTo(20, 20);
    EXPECT_EQ(inkBox(), QRect(QPoint(10, 10), QPoint(19, 20)));
    EXPECT_EQ(surface.GetPixel(20, 20), White);
}

TEST_F(SurfaceTest, LineBoxesAndExplicitColours)
{
    surface.ForeColor = Red;
    surface.Line(-2, -2, 2, 2, Black, LineForm::Box);
    EXPECT_EQ(countPixels(Black), 16); // the 4 x 4 outline of a marker box
    EXPECT_EQ(countPixels(Red), 0);
    EXPECT_EQ(surface.GetPixel(210, 210), White);

    surface.Line(-2, -2, 2, 2, Blue, LineForm::FilledBox);
    EXPECT_EQ(countPixels(Blue), 25);
}

TEST_F(SurfaceTest, PolygonIsFilledAndOutlined)
{
    const std::array<PointXYLong, 4> square{{{100, 100}, {140, 100}, {140, 140}, {100, 140}}};
    surface.ForeColor = Black;
    surface.FillColor = Red;
    surface.FillStyle = FillStyleSolid;
    surface.Polygon(square);
    EXPECT_EQ(surface.GetPixel(120, 120), Red);
    EXPECT_EQ(surface.GetPixel(100, 120), Black);
    EXPECT_EQ(surface.GetPixel(140, 140), Black);
    EXPECT_EQ(surface.GetPixel(141, 120), White);
    EXPECT_EQ(inkBox(), QRect(QPoint(100, 100), QPoint(140, 140)));

    surface.Cls();
    surface.FillStyle = FillStyleTransparent;
    surface.Polygon(square);
    EXPECT_EQ(surface.GetPixel(120, 120), White);
}

TEST_F(SurfaceTest, FloodFillTakesExactlyOneColour)
{
    surface.ForeColor = Black;
    surface.Circle(0, 0, 50);
    surface.FillColor = Blue;
    surface.FillStyle = FillStyleSolid;
    EXPECT_FALSE(surface.ExtFloodFill(210, 210, Red, FloodFillSurface)); // not that colour
    EXPECT_TRUE(surface.ExtFloodFill(210, 210, White, FloodFillSurface));
    EXPECT_EQ(surface.GetPixel(210, 210), Blue);
    EXPECT_EQ(surface.GetPixel(0, 0), White);
    EXPECT_EQ(surface.GetPixel(160, 210), Black);

    // Border mode fills everything up to the border colour, the blue disc included.
    surface.FillColor = Red;
    EXPECT_TRUE(surface.ExtFloodFill(210, 210, Black, FloodFillBorder));
    EXPECT_EQ(surface.GetPixel(210, 210), Red);
    EXPECT_EQ(surface.GetPixel(0, 0), White);

    // A transparent fill style fills nothing; a start outside the picture neither.
    surface.FillStyle = FillStyleTransparent;
    EXPECT_FALSE(surface.ExtFloodFill(0, 0, White, FloodFillSurface));
    surface.FillStyle = FillStyleSolid;
    EXPECT_FALSE(surface.ExtFloodFill(-1, 5, White, FloodFillSurface));
    EXPECT_EQ(surface.GetPixel(-1, 5), 0xFFFFFFFFu);
}

TEST_F(SurfaceTest, ArcRunsCounterClockwiseFromStartToEnd)
{
    surface.ForeColor = Black;
    // From nine o'clock to six o'clock, counter-clockwise: the lower left quarter.
    DrawArc(surface, 210, 210, 100, 0, static_cast<float>(Pi / 2));
    const QRect box = inkBox();
    EXPECT_EQ(box.left(), 110);
    EXPECT_EQ(box.bottom(), 310);
    EXPECT_GE(box.top(), 209);
    EXPECT_LE(box.right(), 211);

    // Start and end on the same ray: the whole circle.
    surface.Cls();
    surface.Arc(110, 110, 310, 310, 0, 210, 0, 210);
    EXPECT_EQ(inkBox(), QRect(QPoint(110, 110), QPoint(310, 310)));
}

TEST_F(SurfaceTest, OverlayIsErasedWithoutTouchingThePicture)
{
    surface.ForeColor = Black;
    surface.Circle(0, 0, 100);
    const QImage before = surface.Image().copy();

    float r = 300; // beyond the wheel: pulled in to WheelRadius - 1, for the caller too
    DrawCircleMarker(surface, r, 206);
    EXPECT_EQ(r, 205);
    EXPECT_TRUE(surface.AutoRedraw);
    EXPECT_EQ(surface.Image(), before);
    const QImage marked = surface.Composed();
    EXPECT_EQ(ToColour(marked.pixel(4, 200)), 0xC0C0C0u); // the outer edge of the grey ring
    EXPECT_EQ(ToColour(marked.pixel(210 + 205 + 2, 210 + 2)), Black); // a marker box corner

    surface.AutoRedraw = false;
    surface.Cls();
    surface.AutoRedraw = true;
    EXPECT_EQ(surface.Composed(), before);
}

TEST_F(SurfaceTest, InvalidStateAndCoordinatesRaise)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(surface.Line(nan, 0, 1, 1), RunTimeError);
    EXPECT_THROW(surface.Circle(0, 0, nan), RunTimeError);
    EXPECT_THROW(surface.Circle(0, 0, -1), RunTimeError);
    EXPECT_THROW(surface.Circle(0, 0, 1e30f), RunTimeError);
    EXPECT_THROW(surface.Line(0, 0, 2e9f, 0), RunTimeError);
    surface.DrawWidth = 0;
    EXPECT_THROW(surface.Line(0, 0, 1, 1), RunTimeError);
    surface.DrawWidth = 1;
    surface.DrawStyle = 6;
    EXPECT_THROW(surface.Circle(0, 0, 5), RunTimeError);
    surface.DrawStyle = DrawStyleSolid;
    surface.FillStyle = 2;
    EXPECT_THROW(surface.Circle(0, 0, 5), RunTimeError);
    surface.FillStyle = FillStyleTransparent;
    for (const float size : {0.0f, -3.0f, nan, 5000.0f}) {
        surface.FontSize = size;
        EXPECT_THROW(surface.TextWidth("1"), RunTimeError) << size;
    }
    EXPECT_EQ(countPixels(Black), 0);
}

// Shapes reaching far beyond the picture are clipped to it first: drawing them ends, with only
// the part inside the picture drawn.
TEST_F(SurfaceTest, FarAwayShapesAreClippedToThePicture)
{
    surface.ForeColor = Black;
    surface.Circle(0, 0, 1e8f);
    surface.Line(-1e8f, -1e8f, 1e8f, 1e8f);
    surface.DrawWidth = 5;
    surface.Line(-1e8f, 3e7f, 1e8f, -3e7f);
    surface.Circle(0, 0, 1e8f);
    surface.FillColor = Red;
    surface.FillStyle = FillStyleSolid;
    const std::array<PointXYLong, 3> far{{{-100000000, 0}, {100000000, 5}, {0, 100000000}}};
    surface.Polygon(far);
    EXPECT_GT(countPixels(Black), 400);
    EXPECT_GT(countPixels(Red), 1000);
}

TEST_F(SurfaceTest, PrintPutsTheTopLeftCornerAtTheTextPosition)
{
    surface.FontName = QString::fromLatin1(PreviewFaceName);
    surface.FontSize = 12;
    surface.ForeColor = Black;
    const float w = surface.TextWidth("12");
    const float h = surface.TextHeight("12");
    EXPECT_GT(w, 8);
    EXPECT_GT(h, 12);
    surface.CurrentX = -50;
    surface.CurrentY = -20;
    surface.Print("12");
    const QRect box = inkBox();
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.left(), 160);
    EXPECT_GE(box.top(), 190);
    EXPECT_LE(box.right(), 161 + std::ceil(w));
    EXPECT_LE(box.bottom(), 191 + std::ceil(h));
    EXPECT_EQ(surface.CurrentX, surface.ScaleLeft); // on to the next line
    EXPECT_FLOAT_EQ(surface.CurrentY, -20 + h);
}

TEST_F(SurfaceTest, TurnedFontPrintsAlongItsEscapement)
{
    LogicalFont description;
    description.Height = -16;
    description.Escapement = 900; // a quarter turn counter-clockwise: the text runs upward
    description.FaceName = QString::fromLatin1(SymbolFaceName);
    description.CharSet = SymbolCharSet;
    FontHandle font = surface.CreateFontIndirect(description);
    const FontHandle previous = surface.SelectObject(font);
    EXPECT_EQ(previous, nullptr);
    const float w = surface.TextWidth("Ar Ta");
    const float h = surface.TextHeight("Ar Ta");
    surface.CurrentX = 0;
    surface.CurrentY = 0;
    surface.ForeColor = Black;
    surface.Print("Ar Ta");
    EXPECT_EQ(surface.SelectObject(previous), font);
    surface.DeleteObject(font);
    EXPECT_EQ(font, nullptr);

    const QRect box = inkBox();
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.left(), 209); // the tops of the letters face left
    EXPECT_LE(box.right(), 211 + std::ceil(h));
    EXPECT_LE(box.bottom(), 211); // and the line runs up from the corner
    EXPECT_GE(box.top(), 209 - std::ceil(w));
    EXPECT_GT(box.height(), box.width());

    // The surface's own font is back: a size of its own.
    surface.FontSize = 30;
    EXPECT_GT(surface.TextHeight("A"), 30);
}

TEST_F(SurfaceTest, CreatedFontsTakeTheirWidthFromTheDescription)
{
    LogicalFont description;
    description.Height = -20;
    description.FaceName = QString::fromLatin1(SymbolFaceName);
    FontHandle narrow = surface.CreateFontIndirect(description);
    description.Width = 30;
    FontHandle wide = surface.CreateFontIndirect(description);
    surface.SelectObject(narrow);
    const float narrowWidth = surface.TextWidth("Ar");
    surface.SelectObject(wide);
    const float wideWidth = surface.TextWidth("Ar");
    surface.SelectObject(nullptr);
    EXPECT_GT(wideWidth, narrowWidth * 1.5f);

    description.Height = -100000;
    FontHandle huge = surface.CreateFontIndirect(description);
    surface.SelectObject(huge);
    EXPECT_THROW(surface.TextWidth("A"), RunTimeError);
    surface.SelectObject(nullptr);
}

TEST(ColourConversion, ColorRefIsBlueGreenRed)
{
    EXPECT_EQ(ToQRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(ToQRgb(0x12345678), qRgb(0x78, 0x56, 0x34));
    EXPECT_EQ(ToColour(qRgb(0x10, 0x20, 0x30)), 0x302010u);
}

} // namespace
