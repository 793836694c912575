#include "render/PageLayout.h"

#include "chart/ChartFile.h"
#include "chart/OrbGlyphs.h"
#include "chart/OrbMotion.h"
#include "chart/UniversalTime.h"
#include "design/WheelDesign.h"
#include "render/AnnotationTexts.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/GlyphFaces.h"
#include "render/PointTables.h"
#include "render/WheelCharts.h"
#include "render/ZodiacRing.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageSize>
#include <QTextLayout>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr double PointsPerMillimetre = 72.0 / 25.4;
constexpr double TextPoints = 9;           // the header's and the legend's text
constexpr double LineSpacing = 1.4;        // a line's height over its text size
constexpr double TextShare = 0.7;          // the header's and the legend's text over their line
constexpr double GridTextPoints = 7;       // the aspect grid's cells
constexpr double GridHeadingShare = 9.0 / 7; // its point glyphs and captions over its cells' text
constexpr double CellPadding = 0.5;          // around a cell's text, in its text size
constexpr double GapLines = 1;             // between the parts of the page
constexpr double LegendColumnLines = 12;   // a legend column's width, in lines
constexpr double SmallestWheelShare = 0.6; // the wheel keeps at least this of the room

QString Capitalised(std::string_view name)
{
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString Coordinate(double value, char positive, char negative)
{
    const double magnitude = std::fabs(value);
    const int degrees = static_cast<int>(magnitude);
    const int minutes = static_cast<int>(std::lround((magnitude - degrees) * 60));
    return QStringLiteral("%1°%2'%3")
        .arg(degrees + minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(value < 0 ? negative : positive));
}

bool HasSiderealZodiac(const WheelDesign &design)
{
    for (int c = 1; c <= std::min<int>(design.NumCharts, MaxChartsDrawn); ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            const Int16 type = design.Zodiac(c, s).ZodiacType;
            if (type == ZodiacSidereal || type == ZodiacConstellations)
                return true;
        }
    }
    return false;
}

// Local time's offset from UT: "+02:00", "-03:30", and with its seconds where it has them, as
// local mean time does ("+01:12:35").
QString OffsetText(qint64 seconds)
{
    const QChar sign = QLatin1Char(seconds < 0 ? '-' : '+');
    seconds = std::abs(seconds);
    QString text = QStringLiteral("%1%2:%3")
                       .arg(sign)
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    if (seconds % 60 != 0)
        text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

// The zone as the birth names it with its offset at the chart's moment ("Europe/Paris +02:00",
// "LMT +01:12:35"); a zone given as an offset is said once.
QString ZoneText(const QString &zone, qint64 offsetSeconds)
{
    const QString offset = OffsetText(offsetSeconds);
    return zone.isEmpty() || zone == offset ? offset : zone + QLatin1Char(' ') + offset;
}

QString DateAndTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A moment as the clocks of a place showed it, with the zone: the chart's zone where it names
// one, else the place's local mean time.
QString LocalMoment(const QDateTime &universal, const QString &zoneName, double longitude)
{
    if (const std::optional<QTimeZone> zone = ZoneNamed(zoneName))
        return DateAndTime(universal.toTimeZone(*zone)) + QLatin1Char(' ') +
               ZoneText(zoneName, zone->offsetFromUtc(universal));
    const double offset = longitude * 240; // seconds of mean time east of Greenwich
    return DateAndTime(universal.toUTC().addMSecs(std::llround(offset * 1000))) + QLatin1Char(' ') +
           ZoneText(QString::fromLatin1(LocalMeanTimeName), std::llround(offset));
}

// A birth's date and local time with its zone, as entered.
QString BirthTimeLine(const BirthData &birth, const QDateTime &universal)
{
    const QString date = birth.Date.toString(Qt::ISODate);
    const QString time = birth.TimeUnknown ? QStringLiteral("time unknown")
                                           : birth.Time.toString(QStringLiteral("HH:mm"));
    if (!universal.isValid())
        return QStringLiteral("%1 %2 %3").arg(date, time, birth.Zone);
    const QTime clock = birth.TimeUnknown ? UnknownBirthTimeNoon : birth.Time;
    // Local mean time's offset is in fractions of a second: the nearest whole second.
    const qint64 offset =
        qRound64(double(universal.msecsTo(QDateTime(birth.Date, clock, Qt::UTC))) / 1000);
    return QStringLiteral("%1 %2 %3").arg(date, time, ZoneText(birth.Zone, offset));
}

// The moment a derived chart is for, by its kind, and its word for it.
struct DerivedMomentText
{
    ChartKind kind;
    const char *label;
    QDateTime LoadedChart::*moment;
};

constexpr DerivedMomentText DerivedMomentTexts[] = {
    {ChartKind::Transits, "Transits", &LoadedChart::Universal},
    {ChartKind::Progressed, "Progressed for", &LoadedChart::For},
    {ChartKind::Directed, "Directed for", &LoadedChart::For},
    {ChartKind::SolarReturn, "Solar return", &LoadedChart::Universal},
    {ChartKind::LunarReturn, "Lunar return", &LoadedChart::Universal},
    {ChartKind::Davison, "Davison", &LoadedChart::Universal},
};

// The chart's moment in local time with its zone and the zone's offset, then in UT: a birth as
// entered; a chart of "now" and a derived chart at the moment it is for, at its place. A
// progression also names the moment its positions are of.
QStringList MomentLines(const LoadedChart &loaded, const BirthData &birth)
{
    QString label = birth.Now ? QStringLiteral("Now") : QString();
    QDateTime moment = loaded.Universal;
    for (const DerivedMomentText &text : DerivedMomentTexts) {
        if (text.kind == loaded.Kind) {
            label = QString::fromLatin1(text.label);
            moment = loaded.*text.moment;
        }
    }
    QStringList lines;
    if (label.isEmpty())
        lines << BirthTimeLine(birth, moment);
    else if (moment.isValid())
        lines << label + QLatin1Char(' ') + LocalMoment(moment, birth.Zone, birth.Longitude);
    else
        lines << label;
    if (moment.isValid())
        lines << QStringLiteral("UT %1").arg(DateAndTime(moment.toUTC()));
    if (loaded.Kind == ChartKind::Progressed && loaded.Universal.isValid())
        lines
            << QStringLiteral("Progressed moment UT %1").arg(DateAndTime(loaded.Universal.toUTC()));
    return lines;
}

QStringList BirthLines(const LoadedChart &loaded, bool sidereal)
{
    QStringList lines;
    if (const std::optional<BirthData> &birth = loaded.Birth) {
        lines << MomentLines(loaded, *birth);
        // The place and its coordinates, both: a name alone does not say which of its namesakes.
        if (!birth->Place.isEmpty())
            lines << birth->Place;
        lines << Coordinate(birth->Latitude, 'N', 'S') + QLatin1Char(' ') +
                     Coordinate(birth->Longitude, 'E', 'W');
    }
    if (loaded.Houses)
        lines << QStringLiteral("%1 houses")
                     .arg(Capitalised(NameOfChoice(HouseSystemNames, *loaded.Houses)));
    if (sidereal) {
        if (loaded.Birth)
            lines << QStringLiteral("Sidereal, %1 ayanamsa")
                         .arg(Capitalised(NameOfChoice(AyanamsaNames, loaded.Birth->SiderealMode)));
        else
            lines << QStringLiteral("Sidereal, ayanamsa %1°").arg(loaded.Chart.Ayanamsa, 0, 'f', 4);
    }
    return lines;
}

QString AspectName(double angle)
{
    for (const AspectKind &kind : DefaultAspectKinds) {
        if (kind.Angle == angle)
            return Capitalised(kind.Name);
    }
    return QStringLiteral("Aspect");
}

// Whether each character of the text has a glyph in the face or in one Qt falls back to.
bool FaceDraws(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
            return false;
    }
    return true;
}

QString PointSymbol(int number)
{
    return DecodeGlyphText(PointGlyphText(number), GlyphEncoding::StandIn);
}

QString MotionLetter(AspectMotion motion)
{
    switch (motion) {
    case AspectMotion::Applying:
        return QStringLiteral("A");
    case AspectMotion::Separating:
        return QStringLiteral("S");
    case AspectMotion::Unmoving:
        break;
    }
    return {};
}

QString GridChartName(const ChartRecord &chart, int number)
{
    if (chart.IsSample)
        return QStringLiteral("Sample chart");
    return QStringLiteral("%1 (chart %2)")
        .arg(ChartDisplayName(QString::fromStdString(chart.Name), number))
        .arg(number);
}

// Rows and columns only for the points the wheel draws, in the chart's order.
AspectGrid GridOf(const AspectsDrawn &drawn, const WheelDesign &design)
{
    AspectGrid grid;
    grid.triangle = &drawn.from == &drawn.to;
    const QString from = GridChartName(drawn.from, drawn.fromNumber);
    if (grid.triangle)
        grid.caption << from;
    else
        grid.caption << QStringLiteral("Rows: %1").arg(from)
                     << QStringLiteral("Columns: %1").arg(GridChartName(drawn.to, drawn.toNumber));
    const auto lines = [&](const ChartRecord &chart, int c, QStringList &symbols) {
        const std::vector<int> shown = DrawnPointsOf(design, chart, c);
        std::map<int, int> at;
        for (const ChartPoint &point : chart.Points)
            if (std::find(shown.begin(), shown.end(), point.Number) != shown.end()) {
                at.emplace(point.Number, static_cast<int>(symbols.size()));
                symbols << PointSymbol(point.Number);
            }
        return at;
    };
    const std::map<int, int> rows = lines(drawn.from, drawn.fromNumber, grid.rows);
    const std::map<int, int> columns = lines(drawn.to, drawn.toNumber, grid.columns);
    for (const ChartAspect &aspect : drawn.aspects) {
        const auto row = rows.find(aspect.FromPoint);
        const auto column = columns.find(aspect.ToPoint);
        if (row == rows.end() || column == columns.end())
            continue;
        AspectGrid::Cell cell{row->second,
                              column->second,
                              aspect.Angle,
                              AspectSymbol(aspect.Angle),
                              aspect.Orb,
                              QColor(ToQRgb(aspect.Colour)),
                              MotionLetter(MotionOf(aspect, drawn.from, drawn.to))};
        // A triangle shows each pair once, below its diagonal.
        if (grid.triangle && cell.column > cell.row)
            std::swap(cell.row, cell.column);
        grid.cells.push_back(cell);
    }
    return grid;
}

// The grid's measures with its cells' text at a size.
struct GridMeasures
{
    QSizeF size;
    QSizeF cell;
    double cellText = 0;
    double headingText = 0;
    double captionLine = 0;
};

GridMeasures MeasureGrid(const AspectGrid &grid, double cellText)
{
    GridMeasures measures;
    measures.cellText = cellText;
    measures.headingText = std::round(cellText * GridHeadingShare);
    const QFontMetricsF cells(PageFont(measures.cellText));
    const QFontMetricsF headings(PageFont(measures.headingText));
    double widest = 0;
    for (const AspectGrid::Cell &cell : grid.cells)
        for (const QString &line : cell.text().split(QLatin1Char('\n')))
            widest = std::max(widest, cells.horizontalAdvance(line));
    for (const QStringList &symbols : {grid.rows, grid.columns})
        for (const QString &symbol : symbols)
            widest = std::max(widest, headings.horizontalAdvance(symbol));
    const double padding = cellText * CellPadding;
    measures.cell =
        QSizeF(widest + padding, std::max(2 * cells.height(), headings.height()) + padding / 2);
    measures.captionLine = headings.height() * LineSpacing;
    double caption = 0;
    for (const QString &line : grid.caption)
        caption = std::max(caption, headings.horizontalAdvance(line));
    measures.size = QSizeF(
        std::max((static_cast<double>(grid.columns.size()) + 1) * measures.cell.width(), caption),
        static_cast<double>(grid.caption.size()) * measures.captionLine +
            (static_cast<double>(grid.rows.size()) + 1) * measures.cell.height());
    return measures;
}

// The line broken at its spaces into lines no wider than the room; a word wider than the room
// broken where it must.
QStringList WrappedLine(const QString &line, const QFontMetricsF &metrics, double room)
{
    QStringList lines;
    QString current;
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; };
    for (QString word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        while (word.size() > 1 && !fits(word)) {
            qsizetype length = word.size() - 1;
            while (length > 1 && !fits(word.left(length)))
                --length;
            lines << word.left(length);
            word = word.mid(length);
        }
        current = word;
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}

// The heading at the largest text size, from the header's own down to the smallest, at which
// each of its lines fits the room; at the smallest, its lines too wide wrapped.
FittedHeading
FitHeading(const QStringList &heading, double lineHeight, double smallest, double room)
{
    const auto fitsAt = [&](double size) {
        for (qsizetype i = 0; i < heading.size(); ++i)
            if (QFontMetricsF(PageFont(size, i == 0)).horizontalAdvance(heading.at(i)) > room)
                return false;
        return true;
    };
    FittedHeading fitted;
    const double text = std::max(smallest, std::round(lineHeight * TextShare));
    fitted.text = text;
    while (fitted.text > smallest && !fitsAt(fitted.text))
        fitted.text = std::max(smallest, fitted.text - 1);
    fitted.lineHeight = lineHeight * fitted.text / text;
    for (qsizetype i = 0; i < heading.size(); ++i) {
        const QStringList lines =
            WrappedLine(heading.at(i), QFontMetricsF(PageFont(fitted.text, i == 0)), room);
        fitted.lines << lines;
        if (i == 0)
            fitted.nameLines = lines.size();
    }
    return fitted;
}

// Where the legend and the grid go. Below the wheel: side by side where both fit across the room;
// else the legend beside the wheel where the wheel, made smaller by the grid, leaves it room;
// else one above the other. Beside the wheel: one above the other where both fit down the room,
// else side by side.
struct Band
{
    QSizeF size; // of the band that the legend and the grid take together, or of the grid alone
    bool stacked = false;
    bool legendBesideWheel = false;
};

Band BandOf(QSizeF legend, QSizeF grid, double gap, bool beside, QSizeF room)
{
    if (legend.isEmpty() || grid.isEmpty())
        return {legend.isEmpty() ? grid : legend};
    const Band across{
        QSizeF(legend.width() + gap + grid.width(), std::max(legend.height(), grid.height()))};
    const Band down{
        QSizeF(std::max(legend.width(), grid.width()), legend.height() + gap + grid.height()),
        true};
    if (beside)
        return down.size.height() <= room.height() ? down : across;
    if (across.size.width() <= room.width())
        return {QSizeF(room.width(), across.size.height())};
    const double wheelRow = room.height() - grid.height() - gap;
    if (legend.height() <= wheelRow && legend.width() + gap + wheelRow <= room.width())
        return {grid, false, true};
    return down;
}

} // namespace

QString AspectGrid::Cell::text() const
{
    // The orb in whole minutes, never rounded up to the next degree.
    const int degrees = static_cast<int>(orb);
    const int minutes = static_cast<int>((orb - degrees) * 60);
    const QString first = motion.isEmpty() ? symbol : symbol + QLatin1Char(' ') + motion;
    return first + QStringLiteral("\n%1°%2′").arg(degrees).arg(minutes, 2, 10, QLatin1Char('0'));
}

QFont PageFont(double pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(GlyphStandInFaceName), QStringLiteral("Symbola")});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

QString AspectSymbol(double angle)
{
    const std::string_view glyph = OrbGlyphOf(angle);
    const QString symbol = QString::fromUtf8(glyph.data(), static_cast<qsizetype>(glyph.size()));
    // A face that lacks the symbol would show an empty box: the name says it instead.
    if (!symbol.isEmpty() && FaceDraws(PageFont(12), symbol))
        return symbol;
    const QString name = AspectName(angle);
    return name == QLatin1String("Aspect") ? QStringLiteral("%1°").arg(angle) : name;
}

PageContents PageContentsFor(const WheelDesign &design, const ChartSet &charts)
{
    PageContents contents;
    const bool sidereal = HasSiderealZodiac(design);
    const int chartCount = std::clamp<int>(design.NumCharts, 1, MaxChartsDrawn);
    for (int c = 1; c <= chartCount; ++c) {
        const ChartRecord &chart = ChartOf(charts, c);
        if (chart.IsSample) {
            if (c == 1)
                contents.headings.push_back({QStringLiteral("Sample chart")});
            continue;
        }
        QStringList heading{QString::fromStdString(chart.Name)};
        heading << BirthLines(*charts.Loaded(c), sidereal);
        contents.headings.push_back(heading);
    }
    if (design.AspectLines.FromCircle >= 1 && design.DialDegrees == 360.0f) {
        const AspectsDrawn drawn = AspectsDrawnFor(design, charts);
        // Each kind and colour drawn once, in the order of the angle, as astrologers list them.
        std::set<std::tuple<double, QRgb, AspectLine>> kinds;
        for (const ChartAspect &aspect : drawn.aspects)
            kinds.emplace(aspect.Angle, ToQRgb(aspect.Colour), aspect.Line);
        for (const auto &[angle, colour, line] : kinds)
            contents.legend.push_back({AspectSymbol(angle),
                                       QStringLiteral("%1 %2°").arg(AspectName(angle)).arg(angle),
                                       QColor(colour),
                                       line});
        contents.grid = GridOf(drawn, design);
    }
    return contents;
}

QSizeF PageSizeFor(const PageOptions &options, QSizeF pictureSize)
{
    if (options.paper == PaperSize::Picture)
        return pictureSize;
    QSizeF size = QPageSize::size(
        options.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter, QPageSize::Point);
    if (options.landscape)
        size.transpose();
    return size;
}

PageBoxes LayOutPage(QSizeF pageSize,
                     QSizeF pictureSize,
                     const PageOptions &options,
                     const PageContents &contents,
                     double unitsPerPoint)
{
    PageBoxes boxes;
    boxes.page = QRectF(QPointF(0, 0), pageSize);
    boxes.lineHeight = TextPoints * LineSpacing * unitsPerPoint;
    const bool framed =
        options.header || options.legend || options.grid || options.paper != PaperSize::Picture;
    const double margin =
        framed ? std::max(0.0, options.marginMillimetres) * PointsPerMillimetre * unitsPerPoint : 0;
    QRectF room = boxes.page.adjusted(margin, margin, -margin, -margin);
    if (room.width() < boxes.lineHeight || room.height() < boxes.lineHeight)
        room = boxes.page;
    const double gap = boxes.lineHeight * GapLines;
    const double smallestText = std::ceil(SmallestTextPoints * unitsPerPoint - 1e-9);

    if (options.header && !contents.headings.empty()) {
        const double column = room.width() / static_cast<double>(contents.headings.size());
        const double textRoom = column - boxes.lineHeight / 2; // a gap before the next column
        double height = 0;
        for (const QStringList &heading : contents.headings) {
            boxes.headings.push_back(FitHeading(heading, boxes.lineHeight, smallestText, textRoom));
            const FittedHeading &fitted = boxes.headings.back();
            height = std::max(height, static_cast<double>(fitted.lines.size()) * fitted.lineHeight);
        }
        boxes.header = QRectF(room.topLeft(), QSizeF(room.width(), height));
        room.setTop(boxes.header.bottom() + gap);
    }

    // The legend and the grid share a band below the wheel, or a column beside it on a wide page.
    const bool beside = room.width() > room.height();
    QSizeF legendSize;
    if (options.legend && !contents.legend.empty()) {
        const double columnWidth = boxes.lineHeight * LegendColumnLines;
        const auto entries = static_cast<double>(contents.legend.size());
        const double perColumn =
            beside ? std::max(1.0, std::floor(room.height() / 2 / boxes.lineHeight))
                   : std::ceil(entries / std::max(1.0, std::floor(room.width() / 2 / columnWidth)));
        const double columns = std::ceil(entries / std::max(1.0, perColumn));
        legendSize = QSizeF(columns * columnWidth, std::min(entries, perColumn) * boxes.lineHeight);
    }
    QSizeF gridSize;
    if (options.grid && !contents.grid.empty()) {
        // The largest text, down to the smallest allowed, that leaves the wheel its share.
        const QSizeF share = beside
                                 ? QSizeF(room.width() * (1 - SmallestWheelShare), room.height())
                                 : QSizeF(room.width(), room.height() * (1 - SmallestWheelShare));
        GridMeasures grid;
        for (double text = std::max(smallestText, std::round(GridTextPoints * unitsPerPoint));
             text >= smallestText;
             --text) {
            grid = MeasureGrid(contents.grid, text);
            const QSizeF band = BandOf(legendSize, grid.size, gap, beside, room.size()).size;
            if (band.width() <= share.width() && band.height() <= share.height())
                break;
        }
        gridSize = grid.size;
        boxes.cell = grid.cell;
        boxes.cellText = grid.cellText;
        boxes.headingText = grid.headingText;
        boxes.captionLine = grid.captionLine;
    }
    if (!legendSize.isEmpty() || !gridSize.isEmpty()) {
        const Band band = BandOf(legendSize, gridSize, gap, beside, room.size());
        const double left = beside ? room.right() - band.size.width() : room.left();
        const double top = beside ? room.top() : room.bottom() - band.size.height();
        if (band.legendBesideWheel) {
            boxes.legend = QRectF(room.topLeft(), legendSize);
            boxes.grid = QRectF(QPointF(room.right() - gridSize.width(), top), gridSize);
            room.setLeft(boxes.legend.right() + gap);
        } else {
            boxes.legend = QRectF(QPointF(left, top), legendSize);
            // The grid at the band's far end: under the legend, or at its right.
            const QPointF gridAt(left + band.size.width() - gridSize.width(),
                                 band.stacked ? boxes.legend.bottom() + gap : top);
            boxes.grid = QRectF(gridAt, gridSize);
        }
        if (beside)
            room.setRight(left - gap);
        else
            room.setBottom(top - gap);
    }
    if (!framed) {
        boxes.wheel = boxes.page; // the picture fills its own page
        return boxes;
    }
    const QSizeF wheel =
        pictureSize.isEmpty()
            ? QSizeF(1, 1)
            : pictureSize.scaled(room.size().expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatio);
    boxes.wheel = QRectF(room.center() - QPointF(wheel.width() / 2, wheel.height() / 2), wheel);
    return boxes;
}

QSizeF PictureOwnPageSize(QSizeF pictureSize,
                          const PageOptions &options,
                          const PageContents &contents,
                          double unitsPerPoint)
{
    constexpr double Growth = 1.2;
    constexpr int MostGrowths = 20;
    const double margin =
        std::max(0.0, options.marginMillimetres) * PointsPerMillimetre * unitsPerPoint;
    QSizeF size = pictureSize;
    for (int step = 0; step < MostGrowths; ++step) {
        const PageBoxes boxes = LayOutPage(size, pictureSize, options, contents, unitsPerPoint);
        const QRectF page = boxes.page.adjusted(-0.5, -0.5, 0.5, 0.5);
        bool onPage = true;
        double widest = 0;
        for (const QRectF &part : {boxes.header, boxes.legend, boxes.grid}) {
            if (part.isEmpty())
                continue;
            onPage = onPage && page.contains(part);
            widest = std::max(widest, part.width());
        }
        if (onPage && boxes.wheel.width() >= pictureSize.width() * SmallestWheelShare &&
            boxes.wheel.height() >= pictureSize.height() * SmallestWheelShare)
            return size;
        size = QSizeF(std::max(size.width(), widest + 2 * margin), size.height() * Growth);
    }
    return size;
}
