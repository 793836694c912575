#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora with our own tool: new designs and variants of them
# imported from edited dumps, the two older forms built from the new design's fields and opened
# by "upgrade", the dumps as the JSON seeds, and a few hand-made host files. The dictionary of
# the JSON keys is taken from a dump. Usage: fuzz/make-seeds.sh PATH/TO/gyrelle-cli
set -euo pipefail
cli="$(realpath "$1")"
fuzz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
cd "$work"

"$cli" new default.wh1
"$cli" dump default.wh1 >default.json

python3 - "$cli" <<'PY'
import json, struct, subprocess, sys
cli = sys.argv[1]
base = json.load(open("default.json"))

def variant(name, edit):
    design = json.loads(json.dumps(base))
    edit(design)
    json.dump(design, open(name + ".json", "w"), indent=2)
    subprocess.run([cli, "import", name + ".json", name + ".wh1"], check=True)

def zodiac(field, value):
    return lambda d: d["Zodiac"][0][0].__setitem__(field, value)

variant("dial90", lambda d: d.__setitem__("DialDegrees", 90))
variant("fixed-anchor", lambda d: (d.__setitem__("FixedAnchor", -1),
                                   d.__setitem__("AnchorDegrees", 123.5)))
variant("glyphs-degrees", zodiac("GlyphType", 4))
variant("glyphs-ruler", zodiac("GlyphType", 9))
variant("constellations", zodiac("ZodiacType", 3))
variant("cusp-lotus", lambda d: d["CuspAnnotation"][0][0].__setitem__("CuspStyle", 4))

def two_charts(d):
    d["NumCharts"] = 2
    d["Planets"][1] = dict(d["Planets"][0], InnerCircle=1, OuterCircle=2)
    d["Zodiac"][1][0] = dict(d["Zodiac"][0][0], InnerCircle=2, OuterCircle=3)
variant("two-charts", two_charts)

# The older forms, built from the new design's fields.
cur = open("default.wh1", "rb").read()
circles = b"".join(cur[start:start + 10 * size] for start, size in
                   [(114, 4), (194, 2), (234, 2), (274, 2), (314, 4), (394, 2), (434, 4)])
zodiac60 = bytearray(cur[1394:1454])
zodiac60[24:34] = cur[2854:2858] + cur[2858:2860] + cur[2860:2864]
common = (cur[0:114] + circles + cur[514:546] + cur[834:876] + cur[1254:1268] + bytes(zodiac60)
          + cur[2454:2474])
assert len(common) == 482
planets = [cur[2474 + 76 * c:2474 + 76 * (c + 1)] for c in range(5)]
open("old962.wh1", "wb").write(common + b"".join(planets) + bytes(100))
open("old742.wh1", "wb").write(common + b"".join(p[:52] for p in planets))
anchor2 = bytearray(common + b"".join(planets) + bytes(100))
anchor2[84:90] = struct.pack("<hhh", 2, 207, 2)  # NumCharts 2, WheelRadius, HouseAnchorChart 2
open("old962-anchor2.wh1", "wb").write(bytes(anchor2))
PY
for old in old962 old742 old962-anchor2; do
    "$cli" upgrade "$old.wh1" "$old-upgraded.wh1" 2>/dev/null
    "$cli" dump "$old-upgraded.wh1" >"$old-upgraded.json" 2>/dev/null
done

# Design inputs: two bytes of preview size, then the file.
mkdir -p "$fuzz/corpus/design" "$fuzz/corpus/json"
sizes=('\x20\x20' '\x3f\x3f' '\x00\x00' '\x3f\x08')
k=0
for design in *.wh1; do
    printf "${sizes[k % ${#sizes[@]}]}" | cat - "$design" >"$fuzz/corpus/design/seed-${design%.wh1}"
    k=$((k + 1))
done
for dump in *.json; do
    cp "$dump" "$fuzz/corpus/json/seed-$dump"
done
printf '{}' >"$fuzz/corpus/json/seed-empty-object.json"
printf '[1, 2]' >"$fuzz/corpus/json/seed-array.json"

# The dictionary: every key of the dump, and JSON's own tokens.
{
    echo "# The keys of the design's JSON dump and the tokens of JSON."
    grep -o '"[A-Za-z0-9]*":' default.json | sort -u | sed 's/"\(.*\)":/"\\"\1\\":"/'
    for token in '{' '}' '[' ']' ',' 'true' 'false' 'null' '-1' '1e38' '\"0x7fc00000\"'; do
        echo "\"$token\""
    done
} >"$fuzz/design.dict"

# Host settings: section line, key line, then the file's text.
mkdir -p "$fuzz/corpus/settings"
printf 'Corvane\nColSgnFileName\n[Corvane]\r\nColSgnFileName=elements\r\nColPntFileName=traditional\r\nColAspFileName=standard\r\nUserFolder=/home/me/Corvane User Files\r\n' \
    >"$fuzz/corpus/settings/seed-host"
printf 'corvane\nuserfolder\n; comment\n[Other]\nUserFolder=/wrong\n[ CORVANE ]\n  UserFolder = "/home/me/quoted/"  \n' \
    >"$fuzz/corpus/settings/seed-quoted"
printf 'Corvane\nColPntFileName\n[Corvane]\nColPntFileName=\n[Corvane]\nColPntFileName=second\n' \
    >"$fuzz/corpus/settings/seed-empty-value"
printf 'Corvane\nColAspFileName\n[Corvane]\rColAspFileName=Stra\xdfe\xe9\r' \
    >"$fuzz/corpus/settings/seed-code-page"

# Colour files: old-form palette indexes (24, 70 and 52 bytes) and 32-bit colours.
mkdir -p "$fuzz/corpus/colors"
python3 - "$fuzz/corpus/colors" <<'PY'
import struct, sys
folder = sys.argv[1]
def write(name, data):
    open(f"{folder}/seed-{name}", "wb").write(data)
write("palette-signs", struct.pack("<12h", *[k % 16 for k in range(12)]))
write("palette-points", struct.pack("<35h", *[(3 * k) % 16 for k in range(35)]))
write("palette-cas", struct.pack("<26h", *[(5 * k) % 16 for k in range(26)]))
write("palette-out-of-range", struct.pack("<12h", -1, 16, 15, 0, 32767, -32768, 1, 2, 3, 4, 5, 6))
write("colours-signs", struct.pack("<12I", *[0x10203 * k for k in range(12)]))
write("colours-points", struct.pack("<35I", *[0x30201 * k for k in range(35)]))
PY

# Rulerships: whole records of the modern set, and a partial record.
mkdir -p "$fuzz/corpus/rulerships"
python3 - "$fuzz/corpus/rulerships" <<'PY'
import sys
folder = sys.argv[1]
rulers = [7, 6, 5, 1, 3, 5, 6, 12, 8, 9, 10, 11]
def record(name):
    blocks = b"".join(bytes([rulers[s], 0, 0, 0, 0, 0, rulers[s], rulers[(s + 4) % 12],
                             rulers[(s + 8) % 12]]) for s in range(12))
    return name.ljust(40).encode() + name[:15].ljust(15).encode() + blocks
one = record("Modern")
assert len(one) == 163
open(f"{folder}/seed-one-set", "wb").write(one)
open(f"{folder}/seed-two-sets", "wb").write(one + record("Traditional"))
open(f"{folder}/seed-partial", "wb").write(one + record("Cut")[:162])
PY
# Structure edits: operation codes and their argument bytes, on the new design or on a design
# file given first (see StructureOperationsFuzz.cpp for the codes).
mkdir -p "$fuzz/corpus/structure"
python3 - "$fuzz/corpus/structure" <<'PY'
import sys
folder = sys.argv[1]
add_circle, delete_circle, add_chart, delete_chart, sort = 0, 1, 2, 3, 4
menu_circle, menu_chart, menu_delete_chart, menu_delete_circle = 5, 6, 7, 8
press, drag, release, key, list_key, select, answer = 9, 10, 11, 12, 13, 14, 15
seeds = {
    "add-and-delete": [add_circle, 50, add_chart, 3, 4, delete_chart, 2, delete_circle, 4, sort],
    "menu-add-circle": [menu_circle, press, 30, 0],
    "menu-add-chart": [menu_chart, press, 50, 0],
    "menu-delete-chart": [menu_delete_chart, press, 50, 0],
    "drag-circle": [select, 3, press, 80, 0, drag, 70, 0, drag, 60, 10, release, 60, 10],
    "delete-cancelled": [answer, 1, select, 3, menu_delete_circle, answer, 0, key, 1],
    "list-delete": [list_key, 1, 0, 3, list_key, 0, 2, 0],
}
for name, operations in seeds.items():
    open(f"{folder}/seed-{name}", "wb").write(bytes(operations))
design = open("two-charts.wh1", "rb").read()
open(f"{folder}/seed-two-charts-edited", "wb").write(
    design + bytes([delete_chart, 2, sort, add_circle, 20, menu_chart, press, 25, 0]))
PY
echo "seeds written under $fuzz/corpus"
