#include "app/DescriptionText.h"

#include "design/WheelDesign.h"
#include "design/Windows1252.h"
#include "render/GlyphFaces.h"

#include <string>
#include <string_view>

QString DescriptionText(const WheelDesign &design)
{
    std::string_view bytes = design.Description.view();
    bytes = bytes.substr(0, bytes.find('\0'));
    bytes = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
    return DecodeGlyphText(bytes, GlyphEncoding::Windows1252);
}

void SetDescription(WheelDesign &design, const QString &text)
{
    std::string bytes;
    for (const QChar character : text.trimmed().left(DescriptionLength))
        bytes += static_cast<char>(UnicodeToWindows1252(character.unicode()).value_or('?'));
    design.Description.assign(bytes, ' ');
}
