#include "entries/FuzzEntryPoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The target's name in test reports rather than its bytes.
static void PrintTo(const FuzzTarget &target, std::ostream *out)
{
    *out << target.name;
}

namespace {

// The kept inputs of a target: its seed and merged corpus, and the inputs of faults found and
// mended, which must stay mended.
const char *const InputFolders[] = {"corpus", "regressions"};

QFileInfoList KeptInputs(const FuzzTarget &target)
{
    QFileInfoList inputs;
    const QString name = QString::fromUtf8(target.name.data(), qsizetype(target.name.size()));
    for (const char *folder : InputFolders) {
        const QDir dir(QStringLiteral(GYRELLE_FUZZ_INPUTS "/%1/%2").arg(folder, name));
        inputs += dir.entryInfoList(QDir::Files, QDir::Name);
    }
    return inputs;
}

QByteArray ContentsOf(const QFileInfo &input)
{
    QFile file(input.filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget>
{
};

TEST_P(FuzzReplay, EveryKeptInputIsReadCleanly)
{
    const QFileInfoList inputs = KeptInputs(GetParam());
    ASSERT_FALSE(inputs.isEmpty()) << "no kept inputs for " << GetParam().name;
    for (const QFileInfo &input : inputs) {
        SCOPED_TRACE(input.filePath().toStdString());
        ASSERT_TRUE(input.isReadable());
        const QString fault = GetParam().run(ContentsOf(input));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets,
                         FuzzReplay,
                         ::testing::ValuesIn(FuzzTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
