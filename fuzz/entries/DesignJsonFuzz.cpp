/*
 * Imports the input as JSON over a default design and follows one of two paths. A refusal must
 * give a reason and leave the stored form of the design as it was. An accepted design must dump to
 * text that imports to the same stored form and dumps unchanged.
 */
#include "entries/FuzzEntryPoints.h"

#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/WheelDesign.h"

namespace {

// Encoded once, on the first call, as the measure of an untouched design. It has to start from the
// same default as FuzzDesignJson does, or each refusal would look like a change.
const StoredDesign &DefaultDesignBytes()
{
    static const StoredDesign bytes = [] {
        WheelDesign design;
        MakeDefaultDesign(design);
        return EncodeDesign(design);
    }();
    return bytes;
}

QString CheckRefusal(const QString &reason, const WheelDesign &design)
{
    if (reason.trimmed().isEmpty())
        return QStringLiteral("refused without a message");
    if (EncodeDesign(design) != DefaultDesignBytes())
        return QStringLiteral("refused text changed the design: ") + reason;
    return {};
}

// The dump is the one text of the design: it imports to the same record and dumps unchanged.
QString CheckDumpRoundTrip(const WheelDesign &design)
{
    const QByteArray dump = DesignToJson(design);
    WheelDesign again;
    if (QString reason = DesignFromJson(dump, again); !reason.isEmpty())
        return QStringLiteral("the dump of an imported design is refused: ") + reason;
    if (EncodeDesign(again) != EncodeDesign(design))
        return QStringLiteral("the dump of an imported design imports as a different design");
    if (DesignToJson(again) != dump)
        return QStringLiteral("the dump of an imported design dumps to a different text");
    return {};
}

} // namespace

QString FuzzDesignJson(QByteArrayView input)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    if (QString reason = DesignFromJson(input, design); !reason.isEmpty())
        return CheckRefusal(reason, design);
    return CheckDumpRoundTrip(design);
}
