// The host's astrological faces and their stand-in. The renderers print 8-bit character codes
// whose glyphs in "VH Sans Serif 3" and "VH Symbol 3" are astrological signs and points. When
// those faces are installed the codes are drawn in them; when they are not, the glyph codes are
// shown as the matching Unicode symbols in the stand-in face (DejaVu Sans, which has them all),
// a point without a Unicode symbol as its three-letter abbreviation, and every other code as its
// Windows-1252 character. This is the one place that maps codes to what is drawn.
#pragma once

#include <QString>
#include <string_view>

inline constexpr char PreviewFaceName[] = "VH Sans Serif 3";
inline constexpr char SymbolFaceName[] = "VH Symbol 3";
inline constexpr char GlyphStandInFaceName[] = "DejaVu Sans";

// How 8-bit text is turned into the characters of the face it is drawn in.
enum class GlyphEncoding {
    Windows1252, // an ordinary face, or the installed host text face
    Symbol,      // the installed host symbol face: each code selects the glyph of that code
    StandIn,     // a host face that is missing: glyph codes become Unicode symbols
};

struct ResolvedFace
{
    QString family;
    GlyphEncoding encoding = GlyphEncoding::Windows1252;
};

// True for the two host faces, whose codes are astrological glyphs.
bool IsGlyphFace(const QString &face);

// The face a requested face is drawn in, given whether the host faces are installed.
ResolvedFace ResolveFace(const QString &requested, bool hostFaceInstalled);

// The same, asking the font database whether the requested host face is installed (once per
// face; needs a running QGuiApplication).
ResolvedFace ResolveFace(const QString &requested);

// The characters to draw for 8-bit text in a resolved face.
QString DecodeGlyphText(std::string_view text, GlyphEncoding encoding);

// What the stand-in face shows for one code: the sign or point symbol, the retrograde, degree
// and minute marks, a point's abbreviation where Unicode has no symbol for it, otherwise the
// Windows-1252 character.
QString StandInGlyph(unsigned char code);

// The Windows-1252 character of a code.
QChar Windows1252Char(unsigned char code);
