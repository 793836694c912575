// Start-up's reading of the host installation: the settings, the folder table, the three colour
// files and a rulerships file of twelve sets, all from a host folder made for the benchmark. It
// runs before the main window appears, so it adds directly to the time the user waits.
#include "host/HostEnvironment.h"
#include "render/Rulerships.h"

#include "SilentDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A host installation with every file start-up reads.
HostLocations MakeHost(const QTemporaryDir &root)
{
    HostLocations locations;
    for (QString *folder : {&locations.programFolder,
                            &locations.documents,
                            &locations.roamingData,
                            &locations.localData,
                            &locations.commonProgramFiles,
                            &locations.temporary,
                            &locations.settingsFolder})
        *folder = root.path();
    locations.executableName = QStringLiteral("gyrelle");
    const QString user = root.filePath(QStringLiteral("Host User"));
    Write(root.filePath(QStringLiteral("Corvane8.ini")),
          "[Corvane]\r\nUserFolder=" + user.toUtf8() + "\r\n");
    Write(root.filePath(QStringLiteral("CORVANE6.INI")),
          "[Corvane]\r\nColSgnFileName=elements\r\nColPntFileName=traditional\r\n");
    Write(user + QStringLiteral("/Points & Colors/elements.csg"), QByteArray(48, '\x11'));
    Write(user + QStringLiteral("/Points & Colors/traditional.cpt"), QByteArray(140, '\x22'));
    Write(user + QStringLiteral("/Points & Colors/standard.cas"), QByteArray(52, '\x03'));
    Write(user + QStringLiteral("/Settings/rulers2.fil"), QByteArray(12 * 163, '\x05'));
    return locations;
}

void BM_InitialiseGlobals(benchmark::State &state)
{
    QTemporaryDir root;
    const HostLocations locations = MakeHost(root);
    SilentDialogs dialogs;
    for (auto _ : state) {
        HostEnvironment environment;
        InitialiseGlobals(environment, locations, dialogs);
        benchmark::DoNotOptimize(environment.colors);
    }
    InstallRulershipSets({});
}
BENCHMARK(BM_InitialiseGlobals)->Unit(benchmark::kMicrosecond);

} // namespace
