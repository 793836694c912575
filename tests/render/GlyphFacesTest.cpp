#include "render/GlyphFaces.h"
#include "render/DrawingSurface.h"
#include "render/MarkCharacters.h"
#include "render/PointTables.h"
#include "render/SignTables.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

#include <string>

namespace {

QString Symbol(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

TEST(GlyphFaces, HostFacesFallBackToTheStandInFace)
{
    for (const char *face : {PreviewFaceName, SymbolFaceName, "vh sans serif 3"}) {
        const ResolvedFace missing = ResolveFace(QString::fromLatin1(face), false);
        EXPECT_EQ(missing.family, QLatin1String(GlyphStandInFaceName)) << face;
        EXPECT_EQ(missing.encoding, GlyphEncoding::StandIn) << face;
    }
    EXPECT_EQ(ResolveFace(QString::fromLatin1(PreviewFaceName), true).encoding,
              GlyphEncoding::Windows1252);
    EXPECT_EQ(ResolveFace(QString::fromLatin1(SymbolFaceName), true).encoding,
              GlyphEncoding::Symbol);
    const ResolvedFace other = ResolveFace(QStringLiteral("DejaVu Serif"), false);
    EXPECT_EQ(other.family, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(other.encoding, GlyphEncoding::Windows1252);
}

TEST(GlyphFaces, SignAndPointCodesBecomeAstrologicalSymbols)
{
    struct Case
    {
        int code;
        char32_t symbol;
    };
    constexpr Case cases[] = {{220, U'\u2648'},
                              {221, U'\u2649'},
                              {130, U'\u264A'},
                              {135, U'\u264F'},
                              {139, U'\u2653'},
                              {182, U'\u263D'},
                              {184, U'\u2609'},
                              {186, U'\u263F'},
                              {193, U'\u2647'},
                              {194, U'\u26B7'},
                              {195, U'\u26B6'},
                              {196, U'\u26B4'},
                              {197, U'\u26B5'},
                              {198, U'\u26B3'},
                              {201, U'\u260A'},
                              {202, U'\u260B'},
                              {140, U'\u211E'},
                              {176, U'\u00B0'},
                              {180, U'\u2032'}};
    for (const Case &c : cases)
        EXPECT_EQ(StandInGlyph(static_cast<unsigned char>(c.code)), Symbol(c.symbol)) << c.code;
    for (int sign = 1; sign <= SignCount; ++sign)
        EXPECT_EQ(StandInGlyph(static_cast<unsigned char>(SignGlyphCode(sign))),
                  Symbol(U'\u2648' + static_cast<char32_t>(sign - 1)));
}

TEST(GlyphFaces, PointsWithoutASymbolShowTheirAbbreviation)
{
    for (const int point : {0, 4, 18, 19, 22, 23, 26, 35})
        EXPECT_EQ(StandInGlyph(static_cast<unsigned char>(181 + point)),
                  QString::fromLatin1(PointAbbrev(point).data(), 3))
            << point;
}

TEST(GlyphFaces, OtherCodesAreWindows1252)
{
    EXPECT_EQ(DecodeGlyphText("12\xB0", GlyphEncoding::StandIn), QStringLiteral("12°"));
    EXPECT_EQ(DecodeGlyphText("Ar", GlyphEncoding::StandIn), QStringLiteral("Ar"));
    EXPECT_EQ(StandInGlyph(0x80), QString(QChar(0x20AC))); // the euro sign
    EXPECT_EQ(DecodeGlyphText("\x80\xDC", GlyphEncoding::Windows1252),
              QString(QChar(0x20AC)) + QChar(0xDC));
    EXPECT_EQ(DecodeGlyphText("\xDC", GlyphEncoding::Symbol), QString(QChar(0xDC)));
}

// The stand-in face must really have every symbol the table maps to.
TEST(GlyphFaces, TheStandInFaceHasEveryMappedSymbol)
{
    QFont font(QString::fromLatin1(GlyphStandInFaceName));
    font.setPixelSize(20);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), QLatin1String(GlyphStandInFaceName))
        << "the set-up installs fonts-dejavu-core";
    for (int code = 128; code < 256; ++code) {
        const QString shown = StandInGlyph(static_cast<unsigned char>(code));
        for (const QChar ch : shown) {
            if (ch.unicode() >= 0x2000) {
                EXPECT_TRUE(raw.supportsCharacter(ch))
                    << code << " U+" << std::hex << static_cast<int>(ch.unicode());
            }
        }
    }
}

TEST(GlyphFaces, TextIsMeasuredAsItIsDrawn)
{
    DrawingSurface surface(100, 100);
    surface.FontName = QString::fromLatin1(PreviewFaceName);
    surface.FontSize = 15;
    const float aries = surface.TextWidth(SignGlyphChar(1));
    const float moon = surface.TextWidth(std::string(1, static_cast<char>(182)));
    const float vulcan = surface.TextWidth(std::string(1, static_cast<char>(185)));
    QFont font(QString::fromLatin1(GlyphStandInFaceName));
    font.setPixelSize(20);  // 15 points at 96 pixels an inch
    font.setKerning(false); // text is drawn without kerning
    const QFontMetricsF metrics(font);
    EXPECT_FLOAT_EQ(aries, metrics.horizontalAdvance(Symbol(U'\u2648')));
    EXPECT_FLOAT_EQ(moon, metrics.horizontalAdvance(Symbol(U'\u263D')));
    EXPECT_FLOAT_EQ(vulcan, metrics.horizontalAdvance(QStringLiteral("Vul")));
}

} // namespace
