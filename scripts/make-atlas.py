#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Turns GeoNames' table of places with 1,000 inhabitants or more into the atlas's data file.

Usage: make-atlas.py CITIES1000_TXT ADMIN1_JSON CITIES_JSON OUT

CITIES1000_TXT is GeoNames' cities1000.txt (tab-separated, zones and populations included);
ADMIN1_JSON names the first-level divisions by "CC.code" and CITIES_JSON is a later GeoNames
table of the same places with today's division codes. A division code of the older table is
read through the later table's record of the same place (the same country, the nearest position
within a few kilometres, the same name preferred), since some countries have renumbered their
divisions since; a place found there by none keeps its own code when the names know it.

OUT holds the atlas as qCompress() writes it: a four-byte big-endian length, then zlib data of
UTF-8 text. The first line is the format's name, then one place a line, largest population
first, with tab-separated fields: name, ASCII name (empty when equal to the name), country
(ISO 3166 two-letter code), region, latitude, longitude, zone, population.
"""
import json
import math
import struct
import sys
import zlib

FORMAT_LINE = "gyrelle-atlas 1"
GRID = 0.1          # degrees: the cell of the position index
NEAR = 0.05         # degrees: how far the later record of the same place may lie


def clean(text):
    """The field without characters that would break the table or a terminal."""
    return "".join(c for c in text if c >= " " and c != "\x7f" and not "\x80" <= c <= "\x9f").strip()


def cell(lat, lng):
    return (math.floor(lat / GRID), math.floor(lng / GRID))


def index_later_places(path):
    index = {}
    for place in json.load(open(path, encoding="utf-8")):
        lat, lng = float(place["lat"]), float(place["lng"])
        key = (place["country"],) + cell(lat, lng)
        index.setdefault(key, []).append((lat, lng, place["name"], place["admin1"]))
    return index


def later_division(index, country, name, lat, lng):
    """The division code the later table gives the same place, or None."""
    row, col = cell(lat, lng)
    best = None
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            for plat, plng, pname, admin1 in index.get((country, row + dr, col + dc), ()):
                distance = math.hypot(plat - lat, (plng - lng) * math.cos(math.radians(lat)))
                if distance > NEAR:
                    continue
                rank = (pname != name, distance)
                if best is None or rank < best[0]:
                    best = (rank, admin1)
    return None if best is None else best[1]


def main(cities1000, admin1_json, cities_json, out):
    divisions = {d["code"]: d["name"] for d in json.load(open(admin1_json, encoding="utf-8"))}
    later = index_later_places(cities_json)
    places = []
    unnamed = 0
    for line in open(cities1000, encoding="utf-8"):
        f = line.rstrip("\n").split("\t")
        if len(f) < 18:
            continue
        name, ascii_name, country = clean(f[1]), clean(f[2]), clean(f[8])
        lat, lng = float(f[4]), float(f[5])
        code = later_division(later, country, f[1], lat, lng)
        region = divisions.get(f"{country}.{code}") if code is not None else None
        if region is None:
            region = divisions.get(f"{country}.{f[10]}", "")
        unnamed += not region
        population = int(f[14] or 0)
        places.append((-population, name, country, region,
                       ascii_name if ascii_name != name else "",
                       f"{lat:.5f}".rstrip("0").rstrip("."),
                       f"{lng:.5f}".rstrip("0").rstrip("."), clean(f[17]), population))
    places.sort(key=lambda p: (p[0], p[1], p[2], p[3]))
    lines = [FORMAT_LINE]
    for _, name, country, region, ascii_name, lat, lng, zone, population in places:
        lines.append("\t".join((name, ascii_name, country, clean(region), lat, lng, zone,
                                str(population))))
    data = ("\n".join(lines) + "\n").encode("utf-8")
    with open(out, "wb") as f:
        f.write(struct.pack(">I", len(data)) + zlib.compress(data, 9))
    print(f"{len(places)} places, {unnamed} without a region, {len(data)} bytes in "
          f"{4 + len(zlib.compress(data, 9))}", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
