#include "render/GlyphFaces.h"

#include "design/Windows1252.h"
#include "render/MarkCharacters.h"
#include "render/PointTables.h"
#include "render/SignTables.h"

#include <QFontDatabase>
#include <QHash>

#include <array>

namespace {

// The twelve sign symbols, Aries first.
constexpr std::array<char32_t, SignCount> SignSymbols = {U'\u2648',
                                                         U'\u2649',
                                                         U'\u264A',
                                                         U'\u264B',
                                                         U'\u264C',
                                                         U'\u264D',
                                                         U'\u264E',
                                                         U'\u264F',
                                                         U'\u2650',
                                                         U'\u2651',
                                                         U'\u2652',
                                                         U'\u2653'};

// The point symbols by point number 0..35; 0 where Unicode has none (the abbreviation is shown).
constexpr std::array<char32_t, MaxPointNumber + 1> PointSymbols = {
    0,                  // None
    U'\u263D',          // The Moon
    U'\u2641',          // The Earth
    U'\u2609',          // The Sun
    0,                  // Vulcan
    U'\u263F',          // Mercury
    U'\u2640',          // Venus
    U'\u2642',          // Mars
    U'\u2643',          // Jupiter
    U'\u2644',          // Saturn
    U'\u2645',          // Uranus
    U'\u2646',          // Neptune
    U'\u2647',          // Pluto
    U'\u26B7',          // Chiron
    U'\u26B6',          // Vesta
    U'\u26B4',          // Pallas
    U'\u26B5',          // Juno
    U'\u26B3',          // Ceres
    0,                  // Hygeia
    0,                  // Astraea
    U'\u260A',          // North Node
    U'\u260B',          // South Node
    0,         0, 0, 0, // Ascendant, Midheaven, Vertex, EastPoint
    0,         0, 0, 0, // Pt Fortune, Cupido, Hades, Zeus
    0,         0, 0, 0, // Kronos, Apollon, Admetos, Vulcanus
    0,         0,       // Poseidon, TransPluto
};

constexpr int FirstPointGlyphCode = 181; // the glyph of point n is code 181 + n

QString FromCodePoint(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

// Searches the signs for the one whose glyph has this code; an empty string means no sign has it
// and lets StandInGlyphOf go on to the points.
QString SignSymbolFor(unsigned char code)
{
    for (int sign = 1; sign <= SignCount; ++sign) {
        if (SignGlyphCode(sign) == code)
            return FromCodePoint(SignSymbols[static_cast<std::size_t>(sign - 1)]);
    }
    return {};
}

QString PointSymbolFor(unsigned char code)
{
    const int point = code - FirstPointGlyphCode;
    if (point < 0 || point > MaxPointNumber)
        return {};
    // Code 184 is point 3 and gives the Sun's symbol; code 185 is point 4, whose entry is 0, so
    // its abbreviation is returned instead.
    const char32_t symbol = PointSymbols[static_cast<std::size_t>(point)];
    if (symbol != 0)
        return FromCodePoint(symbol);
    const std::string_view abbreviation = PointAbbrev(point);
    return QString::fromLatin1(abbreviation.data(), static_cast<qsizetype>(abbreviation.size()));
}

// Asks the font database once per spelling of a face and remembers the answer, including a
// negative one, for the rest of the run. A font installed or registered after the first question
// is therefore not noticed.
bool HostFaceInstalled(const QString &face)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(face);
    if (found != known.constEnd())
        return *found;
    const bool installed = QFontDatabase::families().contains(face, Qt::CaseInsensitive);
    known.insert(face, installed);
    return installed;
}

} // namespace

bool IsGlyphFace(const QString &face)
{
    return face.compare(QLatin1String(PreviewFaceName), Qt::CaseInsensitive) == 0 ||
           face.compare(QLatin1String(SymbolFaceName), Qt::CaseInsensitive) == 0;
}

// The caller supplies the installation result, so the choice itself needs no font database. A face
// that is not a glyph face keeps its name whatever hostFaceInstalled says.
ResolvedFace ResolveFace(const QString &requested, bool hostFaceInstalled)
{
    if (!IsGlyphFace(requested))
        return {requested, GlyphEncoding::Windows1252};
    if (!hostFaceInstalled)
        return {QString::fromLatin1(GlyphStandInFaceName), GlyphEncoding::StandIn};
    const bool symbol = requested.compare(QLatin1String(SymbolFaceName), Qt::CaseInsensitive) == 0;
    return {requested, symbol ? GlyphEncoding::Symbol : GlyphEncoding::Windows1252};
}

ResolvedFace ResolveFace(const QString &requested)
{
    // The short circuit keeps ordinary text faces from causing a font database lookup.
    return ResolveFace(requested, IsGlyphFace(requested) && HostFaceInstalled(requested));
}

QChar Windows1252Char(unsigned char code)
{
    return QChar(Windows1252ToUnicode(code));
}

namespace {

// The first match wins: the three marks, then signs, then points. Any code left over, such as a
// plain letter that none of these claims, is read as Windows-1252, so ordinary text mixed with
// glyphs still shows.
QString StandInGlyphOf(unsigned char code)
{
    if (code == RetrogradeGlyphCode)
        return FromCodePoint(U'\u211E');
    if (code == DegreeMarkCode)
        return FromCodePoint(U'\u00B0');
    if (code == MinuteMarkCode)
        return FromCodePoint(U'\u2032');
    if (QString sign = SignSymbolFor(code); !sign.isEmpty())
        return sign;
    if (QString point = PointSymbolFor(code); !point.isEmpty())
        return point;
    return QString(Windows1252Char(code));
}

} // namespace

QString StandInGlyph(unsigned char code)
{
    // Built on the first call and constant afterwards, so the searches through signs and points
    // run once per code, not once per character drawn. Its 256 entries cover every unsigned char,
    // so the index needs no range check.
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> glyphs;
        for (int code = 0; code < 256; ++code)
            glyphs[static_cast<std::size_t>(code)] =
                StandInGlyphOf(static_cast<unsigned char>(code));
        return glyphs;
    }();
    return table[code];
}

QString DecodeGlyphText(std::string_view text, GlyphEncoding encoding)
{
    QString decoded;
    decoded.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text) {
        // Where char is signed, bytes from 128 up are negative; the cast turns -74 back into 182
        // before it serves as a code or table index.
        const auto code = static_cast<unsigned char>(byte);
        switch (encoding) {
        case GlyphEncoding::Windows1252:
            decoded += Windows1252Char(code);
            break;
        case GlyphEncoding::Symbol:
            // The code is passed on unchanged as the character number, so byte 182 becomes U+00B6
            // with no Windows-1252 mapping.
            decoded += QChar(code);
            break;
        case GlyphEncoding::StandIn:
            decoded += StandInGlyph(code); // shares the table's text
            break;
        }
    }
    return decoded;
}
