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
        {DesignTemplate::Natal, "7a336ac2c993aa9854dba82f14b247382cf0af005dfa189337027d81e93a1180"},
        {DesignTemplate::BiWheel,
         "d41c95a584e8b869cabc10e922673f6011995f81e1b7d8172dd683ad19412a7d"},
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
