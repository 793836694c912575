// The ready-made designs as files: the bytes gyrelle-cli new --template and File → New from
// Template write, pinned, so that a change of how their circles are made cannot change a file
// a host already reads.
#include "structure/DesignTemplates.h"

#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "support/ScriptedDialogs.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>

TEST(DesignTemplateFiles, AreTheBytesTheyHaveAlwaysBeen)
{
    const struct
    {
        DesignTemplate kind;
        const char *sha256;
    } cases[] = {
        {DesignTemplate::Natal, "653f9428f66f6b2eedae73310c5cd3b5e3ee187b65413e0798f2fdfdf3705e55"},
        {DesignTemplate::BiWheel,
         "71b2aad8e3911a8c25a753d21d5fa66d23bbcf24b85667d74f1304694bee3f5f"},
        {DesignTemplate::TriWheel,
         "68c3c878606c86159a032ce798e3ce4b931bd8d48b50edfcc8771884c7e89dda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        WheelDesign design;
        ScriptedDialogs dialogs;
        MakeTemplateDesign(design, c.kind, dialogs);
        const QByteArray bytes = EncodeDesignBytes(design);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
                  c.sha256);
        EXPECT_EQ(design.WheelRadius, 207); // the new design's, as stored
        EXPECT_TRUE(dialogs.messages.empty());
    }
}
