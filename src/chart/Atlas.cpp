#include "chart/Atlas.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr double EarthMeanRadiusKm = 6371.0088; // the IUGG's mean radius
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

std::array<double, 3> UnitVector(double latitude, double longitude)
{
    const double phi = latitude * DegreesToRadians;
    const double lambda = longitude * DegreesToRadians;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double SquaredChord(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    const double x = a[0] - b[0];
    const double y = a[1] - b[1];
    const double z = a[2] - b[2];
    return x * x + y * y + z * z;
}

// Orders the places of [first, last) as the k-d tree keeps them: the middle one splits the range
// by the depth's axis, the nearer below it, and each half is arranged the same way.
void ArrangeTree(std::vector<std::uint32_t> &places,
                 const std::vector<std::array<double, 3>> &points,
                 std::size_t first,
                 std::size_t last,
                 int depth)
{
    if (last - first < 2)
        return;
    const std::size_t middle = first + (last - first) / 2;
    const int axis = depth % 3;
    std::nth_element(
        places.begin() + std::ptrdiff_t(first),
        places.begin() + std::ptrdiff_t(middle),
        places.begin() + std::ptrdiff_t(last),
        [&](std::uint32_t a, std::uint32_t b) { return points[a][axis] < points[b][axis]; });
    ArrangeTree(places, points, first, middle, depth + 1);
    ArrangeTree(places, points, middle + 1, last, depth + 1);
}

const QString ShippedDataPath = QStringLiteral(":/gyrelle/atlas.qz");
constexpr QByteArrayView FormatLine = "gyrelle-atlas 1";
constexpr int FieldCount = 8;
// Far beyond the atlas's text (about 9 MB): a data file that claims more is not one.
constexpr quint32 MaximumTextSize = 64 << 20;

// Letters that Unicode does not decompose into a base letter and accents, as they are spelt in
// plain ASCII, and the apostrophes and dashes that names write in more than one way.
struct Spelling
{
    char16_t letter;
    const char *ascii;
};
constexpr Spelling Spellings[] = {
    {u'ß', "ss"}, {u'æ', "ae"}, {u'œ', "oe"}, {u'ø', "o"}, {u'ł', "l"}, {u'đ', "d"},
    {u'ð', "d"},  {u'þ', "th"}, {u'ħ', "h"},  {u'ı', "i"}, {u'ŀ', "l"}, {u'ŧ', "t"},
    {u'’', "'"},  {u'‘', "'"},  {u'ʼ', "'"},  {u'`', "'"}, {u'-', " "}, {u'‐', " "},
    {u'‑', " "},  {u'–', " "},  {u'—', " "},  {u'_', " "},
};

const char *AsciiSpelling(char16_t letter)
{
    const auto found = std::find_if(std::begin(Spellings),
                                    std::end(Spellings),
                                    [letter](const Spelling &s) { return s.letter == letter; });
    return found == std::end(Spellings) ? nullptr : found->ascii;
}

bool IsMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool SeparatesWords(char32_t c)
{
    if (c < 0x80)
        return c <= ' ' || c == 0x7f;
    const QChar::Category category = QChar::category(c);
    return QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format;
}

void AppendUtf8(std::string &key, char32_t c)
{
    if (c < 0x80) {
        key += char(c);
    } else if (c < 0x800) {
        key += char(0xc0 | (c >> 6));
        key += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        key += char(0xe0 | (c >> 12));
        key += char(0x80 | ((c >> 6) & 0x3f));
        key += char(0x80 | (c & 0x3f));
    } else {
        key += char(0xf0 | (c >> 18));
        key += char(0x80 | ((c >> 12) & 0x3f));
        key += char(0x80 | ((c >> 6) & 0x3f));
        key += char(0x80 | (c & 0x3f));
    }
}

// Appends one case-folded character of a search key: a run of spaces (or of characters that are
// not text) becomes one space, and none leads.
void AppendKeyCharacter(std::string &key, char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        key += char(c);
    } else if (SeparatesWords(c)) {
        if (!key.empty() && key.back() != ' ')
            key += ' ';
    } else if (const char *ascii = c < 0x10000 ? AsciiSpelling(char16_t(c)) : nullptr) {
        for (; *ascii; ++ascii)
            AppendKeyCharacter(key, char32_t(*ascii));
    } else {
        AppendUtf8(key, c);
    }
}

// How a name holds the query, best first.
enum Match { Exact, Prefix, WordStart, Inside, MatchCount };

bool StartsWord(char before)
{
    return before == ' ' || before == '\'' || before == '(' || before == '.' || before == '/';
}

QString CountryName(const QString &code)
{
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    return territory == QLocale::AnyTerritory ? code : QLocale::territoryToString(territory);
}

template<typename Number>
bool ReadNumber(QByteArrayView text, Number &value)
{
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// One text shared by every place that names it (regions, zones and countries repeat).
class SharedTexts
{
public:
    QString text(QByteArrayView bytes)
    {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        if (const auto found = Texts.constFind(key); found != Texts.cend())
            return *found;
        const QString text = QString::fromUtf8(bytes);
        Texts.insert(bytes.toByteArray(), text);
        return text;
    }

private:
    QHash<QByteArray, QString> Texts;
};

// The place on one line of the data file; none when the line does not hold one.
std::optional<AtlasPlace> ReadPlace(QByteArrayView line, SharedTexts &shared)
{
    std::array<QByteArrayView, FieldCount> fields;
    qsizetype start = 0;
    for (int i = 0; i < FieldCount; ++i) {
        const qsizetype tab = i + 1 < FieldCount ? line.indexOf('\t', start) : line.size();
        if (tab < 0)
            return std::nullopt;
        fields[i] = line.sliced(start, tab - start);
        start = tab + 1;
    }
    AtlasPlace place;
    if (!ReadNumber(fields[4], place.Latitude) || !ReadNumber(fields[5], place.Longitude) ||
        !ReadNumber(fields[7], place.Population))
        return std::nullopt;
    if (!(std::abs(place.Latitude) <= 90 && std::abs(place.Longitude) <= 180) ||
        place.Population < 0 || fields[0].isEmpty() || fields[2].size() != 2)
        return std::nullopt;
    place.Name = QString::fromUtf8(fields[0]);
    place.AsciiName = QString::fromUtf8(fields[1]);
    place.Country = shared.text(fields[2]);
    place.Region = shared.text(fields[3]);
    place.Zone = shared.text(fields[6]);
    return place;
}

} // namespace

QString AtlasPlace::label() const
{
    QStringList parts{Name};
    if (!Region.isEmpty() && Atlas::SearchKey(Region) != Atlas::SearchKey(Name))
        parts.append(Region);
    parts.append(CountryName(Country));
    return parts.join(QLatin1String(", "));
}

Atlas::Atlas(std::vector<AtlasPlace> places)
    : Places(std::move(places))
{
    const auto larger = [](const AtlasPlace &a, const AtlasPlace &b) {
        return a.Population > b.Population;
    };
    if (!std::is_sorted(Places.begin(), Places.end(), larger))
        std::stable_sort(Places.begin(), Places.end(), larger);
    buildKeys();
    std::vector<std::array<double, 3>> points;
    for (const AtlasPlace &place : Places) {
        TreePlaces.push_back(std::uint32_t(TreePlaces.size()));
        points.push_back(UnitVector(place.Latitude, place.Longitude));
    }
    ArrangeTree(TreePlaces, points, 0, TreePlaces.size(), 0);
    for (const std::uint32_t place : TreePlaces)
        TreePoints.push_back(points[place]);
}

// The places found so far, nearest first, at most `limit` of them.
struct Atlas::NearSearch
{
    std::array<double, 3> target;
    std::size_t limit;
    std::vector<std::pair<double, std::uint32_t>> found; // squared chord, place

    double worst() const
    {
        return found.size() < limit ? std::numeric_limits<double>::infinity() : found.back().first;
    }
    void offer(double chord, std::uint32_t place)
    {
        const std::pair entry{chord, place};
        if (found.size() == limit && !(entry < found.back()))
            return;
        found.insert(std::upper_bound(found.begin(), found.end(), entry), entry);
        if (found.size() > limit)
            found.pop_back();
    }
};

void Atlas::searchNearest(std::size_t first, std::size_t last, int depth, NearSearch &search) const
{
    if (first >= last)
        return;
    const std::size_t middle = first + (last - first) / 2;
    const std::array<double, 3> &point = TreePoints[middle];
    search.offer(SquaredChord(point, search.target), TreePlaces[middle]);
    const int axis = depth % 3;
    const double across = search.target[axis] - point[axis];
    const bool below = across < 0;
    searchNearest(below ? first : middle + 1, below ? middle : last, depth + 1, search);
    // The other side can hold a nearer place only if the splitting plane is nearer than the
    // farthest kept.
    if (across * across <= search.worst())
        searchNearest(below ? middle + 1 : first, below ? last : middle, depth + 1, search);
}

std::vector<NearPlace> Atlas::nearest(double latitude, double longitude, int limit) const
{
    if (limit <= 0 || Places.empty() || !(std::abs(latitude) <= 90) ||
        !(std::abs(longitude) <= 180))
        return {};
    NearSearch search{UnitVector(latitude, longitude), std::size_t(limit), {}};
    searchNearest(0, TreePoints.size(), 0, search);
    std::vector<NearPlace> near;
    for (const auto &[chord, place] : search.found) {
        const AtlasPlace &found = Places[place];
        near.push_back({found, DistanceKm(latitude, longitude, found.Latitude, found.Longitude)});
    }
    return near;
}

double Atlas::DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2)
{
    // Half the chord between the unit vectors is the sine of half the angle between them.
    const double chord = std::sqrt(
        SquaredChord(UnitVector(latitude1, longitude1), UnitVector(latitude2, longitude2)));
    return 2 * EarthMeanRadiusKm * std::asin(std::min(1.0, chord / 2));
}

const Atlas &Atlas::Shipped()
{
    static const Atlas shipped = LoadShipped();
    return shipped;
}

Atlas Atlas::LoadShipped()
{
    QFile file(ShippedDataPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromData(file.readAll());
}

Atlas Atlas::FromData(const QByteArray &compressed)
{
    // qCompress's four-byte big-endian length comes first; qUncompress allocates what it says.
    if (compressed.size() < 4 || qFromBigEndian<quint32>(compressed.constData()) > MaximumTextSize)
        return {};
    const QByteArray text = qUncompress(compressed);
    const QByteArrayView all(text);
    qsizetype lineEnd = all.indexOf('\n');
    if (lineEnd < 0 || all.first(lineEnd) != FormatLine)
        return {};
    std::vector<AtlasPlace> places;
    SharedTexts shared;
    for (qsizetype start = lineEnd + 1; start < all.size(); start = lineEnd + 1) {
        lineEnd = all.indexOf('\n', start);
        if (lineEnd < 0)
            lineEnd = all.size();
        if (std::optional<AtlasPlace> place = ReadPlace(all.sliced(start, lineEnd - start), shared))
            places.push_back(std::move(*place));
    }
    return Atlas(std::move(places));
}

qsizetype Atlas::size() const
{
    return qsizetype(Places.size());
}

std::string Atlas::SearchKey(QStringView text)
{
    std::string key;
    key.reserve(std::size_t(text.size()));
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (const QChar c : text)
            AppendKeyCharacter(key, QChar::toCaseFolded(char32_t(c.unicode())));
    } else {
        const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
        for (const char32_t c : decomposed.toUcs4()) {
            if (!IsMark(c))
                AppendKeyCharacter(key, QChar::toCaseFolded(c));
        }
    }
    if (!key.empty() && key.back() == ' ')
        key.pop_back();
    return key;
}

void Atlas::buildKeys()
{
    if (Places.size() >= std::numeric_limits<std::uint32_t>::max())
        Places.clear();
    QHash<QString, std::uint32_t> regions;
    QHash<QString, std::uint32_t> countries;
    const auto addKey = [this](const std::string &key, std::size_t place) {
        KeyStarts.push_back(std::uint32_t(Keys.size()));
        KeyPlaces.push_back(std::uint32_t(place));
        Keys += key;
        Keys += '\n';
    };
    for (std::size_t i = 0; i < Places.size(); ++i) {
        const AtlasPlace &place = Places[i];
        const std::string name = SearchKey(place.Name);
        addKey(name, i);
        if (!place.AsciiName.isEmpty()) {
            if (const std::string ascii = SearchKey(place.AsciiName); ascii != name)
                addKey(ascii, i);
        }
        auto region = regions.constFind(place.Region);
        if (region == regions.cend()) {
            region = regions.insert(place.Region, std::uint32_t(RegionKeys.size()));
            RegionKeys.push_back(SearchKey(place.Region));
        }
        PlaceRegions.push_back(*region);
        auto country = countries.constFind(place.Country);
        if (country == countries.cend()) {
            country = countries.insert(place.Country, std::uint32_t(CountryCodeKeys.size()));
            CountryCodeKeys.push_back(SearchKey(place.Country));
            CountryNameKeys.push_back(SearchKey(CountryName(place.Country)));
        }
        PlaceCountries.push_back(*country);
    }
    KeyStarts.push_back(std::uint32_t(Keys.size()));
}

bool Atlas::qualifies(std::size_t place, const std::vector<std::string> &qualifiers) const
{
    const std::string &region = RegionKeys[PlaceRegions[place]];
    const std::string &code = CountryCodeKeys[PlaceCountries[place]];
    const std::string &country = CountryNameKeys[PlaceCountries[place]];
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string &qualifier) {
        return region.starts_with(qualifier) || code == qualifier || country.starts_with(qualifier);
    });
}

std::vector<AtlasPlace> Atlas::find(QStringView query, int limit) const
{
    const QList<QStringView> parts = query.split(u',');
    const std::string name = SearchKey(parts.front());
    if (limit <= 0 || name.empty() || Places.empty())
        return {};
    std::vector<std::string> qualifiers;
    for (const QStringView part : parts.sliced(1)) {
        if (std::string qualifier = SearchKey(part); !qualifier.empty())
            qualifiers.push_back(std::move(qualifier));
    }

    // One pass over all the keys: places come largest first, so each kind of match keeps its
    // first `limit` places. The pass looks for the query anywhere until the word-start and
    // inside matches have their places, then only at the start of each key, which is much
    // quicker for a short query found in many names.
    const std::size_t wanted = std::size_t(limit);
    std::array<std::vector<std::uint32_t>, MatchCount> found;
    const auto full = [&](int kind) { return found[kind].size() >= wanted; };
    const std::string_view keys(Keys);
    std::uint32_t place = std::numeric_limits<std::uint32_t>::max();
    int best = MatchCount;
    const auto settle = [&] {
        if (best < MatchCount && !full(best) && qualifies(place, qualifiers))
            found[best].push_back(place);
        best = MatchCount;
    };
    // Takes a key's match; false when no more matches are wanted.
    const auto take = [&](std::size_t key, int match) {
        if (KeyPlaces[key] != place) {
            settle();
            place = KeyPlaces[key];
        }
        best = std::min(best, match);
        return !full(Exact);
    };
    const std::size_t keyCount = KeyPlaces.size();
    std::size_t key = 0;
    bool startsOnly = false;
    for (std::size_t at = keys.find(name); at != keys.npos; at = keys.find(name, at + 1)) {
        while (KeyStarts[key + 1] <= at)
            ++key;
        const std::size_t keyStart = KeyStarts[key];
        const std::size_t keyEnd = KeyStarts[key + 1] - 1;
        const Match match = at == keyStart ? (at + name.size() == keyEnd ? Exact : Prefix)
                            : StartsWord(keys[at - 1]) ? WordStart
                                                       : Inside;
        if (!take(key, match))
            break;
        startsOnly = full(WordStart) && full(Inside);
        if (startsOnly)
            break;
        // A later hit in the same key cannot start it, so it is no better than a word start.
        if (match <= WordStart)
            at = keyEnd;
    }
    for (key = startsOnly ? key + 1 : keyCount; key < keyCount; ++key) {
        const std::size_t start = KeyStarts[key];
        const std::string_view text = keys.substr(start, KeyStarts[key + 1] - 1 - start);
        if (text.starts_with(name) && !take(key, text.size() == name.size() ? Exact : Prefix))
            break;
    }
    settle();

    std::vector<AtlasPlace> matches;
    for (const std::vector<std::uint32_t> &places : found) {
        for (const std::uint32_t i : places) {
            if (matches.size() == wanted)
                return matches;
            matches.push_back(Places[i]);
        }
    }
    return matches;
}
