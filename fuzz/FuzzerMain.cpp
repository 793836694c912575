// The libFuzzer program of one target (GYRELLE_FUZZ_TARGET names it): each input goes through
// the target's entry point; what the entry point finds wrong ends the run like a crash, so that
// libFuzzer keeps the input.
#include "entries/FuzzEntryPoints.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget &Target()
{
    static const FuzzTarget *const target = FindFuzzTarget(GYRELLE_FUZZ_TARGET);
    return *target;
}

// Qt's warnings about odd fonts and sizes would flood the fuzzer's output; fatal messages still
// end the run.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (!FindFuzzTarget(GYRELLE_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target %s\n", GYRELLE_FUZZ_TARGET);
        std::abort();
    }
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The drawing needs a running application for its fonts; it lives for the whole run.
    static int applicationArgc = 1;
    static char *applicationArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication *const application =
        new QGuiApplication(applicationArgc, applicationArgv);
    (void)argc;
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString fault =
        Target().run(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "fuzz_%s: %s\n", GYRELLE_FUZZ_TARGET, qPrintable(fault));
        std::abort();
    }
    return 0;
}
