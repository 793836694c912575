// The fuzz targets' entry points: each takes one input's bytes, reads them as the program reads
// that kind of file and checks what must hold whatever the bytes are. The libFuzzer targets run
// them by the million; the tests replay every kept input through the same functions.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <string_view>

// Each returns an empty string, or what went wrong with this input: a refusal of bytes that must
// be read, a round trip that changes the design, a reader's answer outside its limits. Crashes,
// hangs and sanitizer reports end the process as usual.

// Two bytes choosing the preview's width and height, then the bytes of a design file: opened as
// the editor opens it, drawn, dumped as JSON and imported back to the same record.
QString FuzzDesignBytes(QByteArrayView input);

// JSON text imported as a design: refused with a message, or a design whose dump imports back
// to the same record and dumps to the same text.
QString FuzzDesignJson(QByteArrayView input);

// A section line, a key line and the text of the host's settings files: read with that section
// and key, the colour-file settings and the folder table.
QString FuzzHostSettings(QByteArrayView input);

// The bytes of the sign, point and aspect colour files, read at start-up into the colour tables.
QString FuzzColorFiles(QByteArrayView input);

// The bytes of the rulerships file, read at start-up into the rulership tables.
QString FuzzRulershipsFile(QByteArrayView input);

// A design file of the current form, or none (the new design), followed by a sequence of
// structure operations: circles and charts added and deleted, charts sorted, the Edit menu's
// commands, presses, drags and releases on the preview, keys, and the answers to the questions.
QString FuzzStructureOperations(QByteArrayView input);

// A chart file: read (and its birth charts computed) or refused whole; every read chart's
// longitudes on the circle, its rings' points present, its aspects within their orbs.
QString FuzzChartFile(QByteArrayView input);

// The lines of the atlas's data file (and the bytes as a whole data file): the places read, and
// queries over them.
QString FuzzAtlasData(QByteArrayView input);

// Text typed into the Chart Data dialog's date, time and zone fields: each reading accepted or
// refused with a reason, and what is accepted written and read back the same.
QString FuzzBirthText(QByteArrayView input);
// A first byte choosing the reader (odd: CSV, even: AAF), then the bytes of a file the chart
// collection imports: its records and refusals in their lines, and what it read written and read
// back to the same records.
QString FuzzCollectionFiles(QByteArrayView input);

struct FuzzTarget
{
    std::string_view name; // of the corpus and regression folders and of the fuzzer "fuzz_<name>"
    QString (*run)(QByteArrayView input);
};

inline constexpr std::array<FuzzTarget, 10> FuzzTargets = {{
    {"design", FuzzDesignBytes},
    {"json", FuzzDesignJson},
    {"settings", FuzzHostSettings},
    {"colors", FuzzColorFiles},
    {"rulerships", FuzzRulershipsFile},
    {"structure", FuzzStructureOperations},
    {"chart", FuzzChartFile},
    {"atlas", FuzzAtlasData},
    {"births", FuzzBirthText},
    {"collection", FuzzCollectionFiles},
}};

// The target of that name, or null.
const FuzzTarget *FindFuzzTarget(std::string_view name);
