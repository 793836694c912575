#include "cli/CliCommands.h"

#include "app/VersionInfo.h"
#include "cli/ChartCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CliSupport.h"
#include "cli/CollectionCommand.h"
#include "cli/DumpCommand.h"
#include "cli/EnvCommand.h"
#include "cli/ImportCommand.h"
#include "cli/NewCommand.h"
#include "cli/PlaceCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ThumbnailCommand.h"
#include "cli/UpgradeCommand.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr CliCommand Commands[] = {
    {"new",
     "new [--template natal|bi-wheel|tri-wheel] OUT",
     "writes a new design (2964 bytes) to OUT\n"
     "With --template, a ready-made natal wheel, bi-wheel or tri-wheel instead of the plain one.",
     RunNewCommand},
    {"dump",
     "dump [--raw] IN",
     "prints a design as JSON\n"
     "The design as the editor holds it after opening: read, upgraded from an older form,\n"
     "counts kept inside the tables, fields normalised and charts sorted (a message about the\n"
     "sort goes to the error stream). With --raw: as read and upgraded only.",
     RunDumpCommand},
    {"import",
     "import IN.json OUT",
     "writes a design given as JSON (the form dump prints) as a 2964-byte file\n"
     "Every field must be present, with the right type and inside its type's range.",
     RunImportCommand},
    {"upgrade",
     "upgrade IN OUT",
     "opens IN as the editor would and writes it in the current form to OUT",
     RunUpgradeCommand},
    {"check",
     "check FILE...",
     "tells each file's form and every field that opening changes\n"
     "For every field that opening changes it prints the field, its stored value (as read and\n"
     "upgraded) and its opened value. Exit status: 0 when every file is readable and already\n"
     "normal, 1 when some file is in an older form or some field changes, 2 when some file\n"
     "cannot be read.",
     RunCheckCommand},
    {RenderCommandName,
     "render [--size W[xH]] [--scale R] [--chart CHART.json] [--at MOMENT]\n"
     "       [--aspects default] [--layout OUT.json] [--page A4|Letter] [--header] [--legend]\n"
     "       [--grid] (IN | --new) OUT.png|OUT.svg|OUT.pdf",
     "draws a design as the preview shows it, into a PNG, SVG or PDF file\n"
     "IN is opened as the editor opens it (--new draws the new design) and drawn as the preview\n"
     "of the given interior size (421 x 421 pixels unless --size says otherwise) draws it,\n"
     "centred, with the sample chart or the charts of CHART.json (chart k of the file as chart\n"
     "k of the design; nothing is written when it cannot be read; --at MOMENT, ISO 8601 with an\n"
     "offset or \"now\", is the moment of its charts given as \"now\"; the aspects are the file's\n"
     "own, else those chosen last in the editor's Chart -> Aspects..., or with --aspects\n"
     "default the defaults). --scale R (1 to 8, default "
     "1) "
     "draws it as a screen of R device pixels to the\n"
     "pixel shows it: the picture has R times the pixels each way, the same wheel sharper\n"
     "(--size 800 --scale 4 prints an 800-pixel wheel at 300 dpi). Nothing is written when IN\n"
     "cannot be opened. --layout also writes a map of every text drawn on the point rings and\n"
     "the zodiac rings (ring, chart, point or sign, kind, text, true longitude, drawn angle and\n"
     "box in picture pixels) as JSON.\n"
     "OUT's extension (.png, .svg, .pdf, any case) chooses the format; SVG and PDF draw the\n"
     "same wheel as vector lines and text, sharp at any size, with the design's Thin Printer\n"
     "Lines as 0.1 mm lines. A PDF is an A4 page unless --page Letter. --header adds each\n"
     "chart's data, --legend the colours of the aspects drawn, --grid the aspects between the\n"
     "From and To charts; the wheel takes the room left. The map's boxes are then in the\n"
     "page's units: points for PDF, pixels otherwise. A PNG records its density: 96 dpi times R.",
     RunRenderCommand},
    {"chart",
     "chart [--json] [--at MOMENT] [--aspects default] CHART.json",
     "prints the charts of a chart file: points, cusps and aspects\n"
     "Each chart's points (sign, degree, minute, speed, R when retrograde), its twelve cusps\n"
     "and its aspects, as a table or, with --json, as JSON. Charts given as birth data are\n"
     "computed with the Swiss Ephemeris; what a computation left out goes to the error stream.\n"
     "Each chart's kind, the moment its points are computed for (ut) and the moment a transit,\n"
     "progressed or directed chart is for. --at MOMENT (ISO 8601 with an offset, such as\n"
     "2026-12-18T09:30+01:00, or \"now\") is the moment of every chart given as \"now\".\n"
     "The aspects are the file's own, else those chosen last in the editor's Chart ->\n"
     "Aspects..., or with --aspects default the defaults; the JSON names the orbs in use.\n"
     "Nothing is printed when the file is refused.",
     RunChartCommand},
    {PlaceCommandName,
     "place [--json] [--limit N] QUERY | place --near LAT LON [--json] [--limit N]",
     "looks a place up by name in the offline atlas: coordinates, zone and population\n"
     "The places of the world with 1,000 inhabitants or more (GeoNames, CC BY 4.0) whose name\n"
     "holds QUERY, case and accents ignored, best first: the name itself, then names starting\n"
     "with it, then names with a word starting with it, then names holding it, the larger\n"
     "population first among equal matches. Text after a comma narrows by the start of the\n"
     "region's or the country's name, or by the country's two-letter code (\"Paris, Texas\",\n"
     "\"Paris, FR\"); the words of QUERY may be given as separate arguments. At most N places\n"
     "(10 unless --limit says otherwise, up to 1000), as a table or, with --json, as\n"
     "{\"places\": [{\"name\", \"region\", \"country\", \"latitude\", \"longitude\", \"zone\",\n"
     "\"population\"}]}, the country as its ISO 3166 two-letter code. With --near, the places\n"
     "nearest to the latitude and longitude (in any form the Chart Data dialog reads: 40.71,\n"
     "40N42, -74.0, 74W00), nearest first, with \"distance_km\" after \"population\".",
     RunPlaceCommand},
    {CollectionCommandName,
     "collection import FILE... | list [QUERY] [--json] [--limit N] |\n"
     "       export [QUERY] OUT.aaf|OUT.csv|OUT.json | remove ID...  [--db PATH]",
     "keeps births in the chart collection: imports, lists, exports and removes them\n"
     "The collection is charts.sqlite in the user's data folder, which the editor's Chart\n"
     "Collection uses too; --db PATH names another file. import reads AAF (.aaf), CSV (.csv)\n"
     "and chart files (.json), each file in one transaction, and tells how many records were\n"
     "read, added, skipped as duplicates (the same name, moment and place) and refused (each\n"
     "with its line and why, on the error stream; the exit status is then 1). list prints the\n"
     "charts whose name, place or tags hold words starting with each word of QUERY (case and\n"
     "accents ignored; all without QUERY), sorted by name, at most N of them, as a table or,\n"
     "with --json, as {\"charts\": [{\"id\", \"name\", \"place\", \"date\", \"time\",\n"
     "\"calendar\", \"zone\", \"latitude\", \"longitude\", \"houses\", \"type\", \"rating\", \"tags\",\n"
     "\"source\", \"note\"}]} (time \"unknown\" when it is). export writes the matching charts\n"
     "as AAF or CSV, or as a chart file when one to five match. remove takes the charts of the\n"
     "ids given out of the collection, or none when an id is not in it.",
     RunCollectionCommand},
    {ThumbnailCommandName,
     "thumbnail [--size N] IN OUT.png",
     "draws a design file's thumbnail, a square PNG, for file managers\n"
     "The wheel fills the N x N picture (256 x 256 unless --size says otherwise). IN must be a\n"
     "regular file holding a design; otherwise the command fails and writes nothing. The\n"
     "desktop's thumbnailer entry runs it.",
     RunThumbnailCommand},
    {"env",
     "env",
     "tells what the start-up finds of the host installation\n"
     "The folder of the host's settings files (the environment variable GYRELLE_WINDOWS_DIR\n"
     "names it), whether the host's user folder exists, the folder table, the three colour\n"
     "files with the settings that name them and whether each was read, the rulership sets\n"
     "loaded and the language library found. The editor and the render command start the\n"
     "same way; start-up messages go to the error stream.",
     RunEnvCommand},
};

QString firstLine(const char *text)
{
    return QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0);
}

const CliCommand *findCommand(const QString &name)
{
    const auto found = std::find_if(std::begin(Commands), std::end(Commands), [&](const auto &c) {
        return name == QLatin1String(c.name);
    });
    return found == std::end(Commands) ? nullptr : found;
}

void printToolHelp(QTextStream &out)
{
    out << "Usage: " << CliProgramName << " COMMAND [ARGUMENTS]\n\n"
        << "Creates, inspects and converts wheel design files.\n\nCommands:\n";
    const auto longest = std::max_element(
        std::begin(Commands), std::end(Commands), [](const auto &a, const auto &b) {
            return std::strlen(a.name) < std::strlen(b.name);
        });
    const int width = static_cast<int>(std::strlen(longest->name));
    for (const CliCommand &command : Commands)
        out << "  " << QString::fromUtf8(command.name).leftJustified(width) << "  "
            << firstLine(command.summary) << '\n';
    out << "\nRun \"" << CliProgramName << " COMMAND --help\" for a command's arguments,\n\""
        << CliProgramName << " --version\" for the version and the licence.\n";
}

void printCommandHelp(const CliCommand &command, QTextStream &out)
{
    const QString summary = QString::fromUtf8(command.summary);
    QString sentence = firstLine(command.summary);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    out << "Usage: " << CliProgramName << ' ' << command.usage << "\n\n" << sentence << ".\n";
    if (const qsizetype rest = summary.indexOf(QLatin1Char('\n')); rest >= 0)
        out << '\n' << summary.mid(rest + 1) << '\n';
}

// Runs the tool; the exit code, before the output is known to have been written.
int runCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty()) {
        err << CliProgramName << ": no command given (see " << CliProgramName << " --help)\n";
        return CliExit::Usage;
    }
    const QString &name = args.front();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        const CliCommand *command = args.size() > 1 ? findCommand(args.at(1)) : nullptr;
        if (command)
            printCommandHelp(*command, out);
        else
            printToolHelp(out);
        return CliExit::Success;
    }
    if (name == QLatin1String("--version")) {
        out << CliProgramName << " (Gyrelle) " << VersionNumber << '\n' << LegalNotice << '\n';
        return CliExit::Success;
    }
    const CliCommand *command = findCommand(name);
    if (!command) {
        err << CliProgramName << ": unknown command " << name << " (see " << CliProgramName
            << " --help)\n";
        return CliExit::Usage;
    }
    const QStringList rest = args.mid(1);
    if (AsksForHelp(rest)) {
        printCommandHelp(*command, out);
        return CliExit::Success;
    }
    return command->run(rest, out, err);
}

} // namespace

std::span<const CliCommand> CliCommandTable()
{
    return Commands;
}

int RunCli(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const int exitCode = runCommand(args, out, err);
    // A dump or a report that did not reach its reader is a failure, not a success.
    out.flush();
    if (out.status() != QTextStream::Ok) {
        ReportFailure(err, QStringLiteral("standard output: cannot be written"));
        return std::max(exitCode, CliExit::Failure);
    }
    return exitCode;
}
