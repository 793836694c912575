// The page around a printed or exported wheel: what it says besides the wheel (a data header for
// each real chart, a legend of the aspect colours drawn, a grid of the aspects between the From and
// To charts) and where each part goes. The boxes are computed in the page's own units (points for
// PDF and print, pixels for SVG and PNG); the same boxes serve every format and the layout map.
#pragma once

#include "chart/OrbTable.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class ChartSet;
struct WheelDesign;

enum class PaperSize { Picture, A4, Letter };

// The page's options, remembered by the editor's settings and given on the command line; never
// part of a design.
struct PageOptions
{
    bool header = false;
    bool legend = false;
    bool grid = false;
    PaperSize paper = PaperSize::Picture;
    bool landscape = false;
    double marginMillimetres = 12;
};

// One aspect kind the wheel draws, with its line colour.
struct LegendEntry
{
    QString symbol; // "□", or the name where there is none to draw
    QString name;   // "Square 90°"
    QColor colour;
    AspectLine line = AspectLine::Solid;
};

// The aspects between the From and To charts: the glyph or abbreviation of each point along the
// rows (From) and columns (To), and in each cell the aspect's symbol, its orb and "A" when it is
// applying, "S" when separating (nothing for points without speeds), if any. Between a
// chart and itself the grid is a triangle: only the cells below the diagonal are shown.
struct AspectGrid
{
    // The charts it is between: "Rows: Ada (chart 1)", "Columns: Transits (chart 2)"; one line
    // naming the chart for a grid of a chart with itself.
    QStringList caption;
    QStringList rows;
    QStringList columns;
    bool triangle = false;
    struct Cell
    {
        int row = 0;
        int column = 0;
        double angle = 0;
        QString symbol; // the aspect's, as the legend gives it
        double orb = 0;
        QColor colour;
        QString motion; // "A", "S" or empty

        // What the cell says: its symbol and motion over its orb ("□ A", "2°13′").
        QString text() const;
    };
    std::vector<Cell> cells;

    bool empty() const { return rows.isEmpty() || columns.isEmpty(); }
};

// The page's face at a text size in the page's units: DejaVu Sans, with Symbola for the aspect
// symbols DejaVu lacks.
QFont PageFont(double pixelSize, bool bold = false);

// The symbol of an aspect of this angle where the page's face draws it, else the aspect's name
// ("Sextile"), else its angle ("20°").
QString AspectSymbol(double angle);

// What the page says besides the wheel.
struct PageContents
{
    std::vector<QStringList> headings; // per chart: its name, then its data lines
    std::vector<LegendEntry> legend;
    AspectGrid grid;
};

// The furniture of the charts drawn, as the set holds them (nothing is computed again): a heading
// for each chart (only its name for the sample); each birth chart's date, time, zone, UT, place,
// house system and, for a design with a sidereal zodiac, its ayanamsa.
PageContents PageContentsFor(const WheelDesign &design, const ChartSet &charts);

// A chart's heading as the header's column sets it: its lines, a line too wide for the column
// wrapped onto the next, the name's lines bold, in a text size that fits.
struct FittedHeading
{
    QStringList lines;
    qsizetype nameLines = 1;
    double text = 0;       // the text's size
    double lineHeight = 0; // from one line's top to the next's
};

// The boxes of one page, in its units.
struct PageBoxes
{
    QRectF page;
    QRectF header; // empty when there is none
    QRectF legend;
    QRectF grid;
    QRectF wheel; // the picture, as large as the room left, never empty
    double lineHeight = 0;
    std::vector<FittedHeading> headings; // one per column of the header
    // The aspect grid's measures: its cells, the size of the text in them and of its captions and
    // point glyphs, and the height of a caption's line.
    QSizeF cell;
    double cellText = 0;
    double headingText = 0;
    double captionLine = 0;
};

// No text of the page is smaller than this.
inline constexpr double SmallestTextPoints = 6;

// The page's size in its units: A4 and Letter in points (turned for landscape), the picture's own
// size otherwise.
QSizeF PageSizeFor(const PageOptions &options, QSizeF pictureSize);

// The page of a picture of its own size (a PNG's or an SVG's) with its furniture: the picture's
// size, made higher (and wider, for a grid wider than the picture) until every part of the
// furniture is on it and the wheel keeps most of the picture's size.
QSizeF PictureOwnPageSize(QSizeF pictureSize,
                          const PageOptions &options,
                          const PageContents &contents,
                          double unitsPerPoint);

// Lays out the page: the header across the top (a column per chart; a heading too wide for its
// column set smaller, down to SmallestTextPoints, and then its long lines wrapped), the legend and
// the grid in a band below the wheel (side by side where both fit across, else the legend beside
// the wheel or above the grid) or beside it on a page wider than high, the wheel (a picture of pictureSize's proportions) as
// large as the room left. The grid's text is made smaller to leave the wheel most of the page,
// never below SmallestTextPoints: a grid that needs more room takes it from the wheel. A page of
// the picture's own size without furniture is the picture alone; otherwise the page has margins.
// 'unitsPerPoint' is 1 for a page in points and 96/72 for one in pixels.
PageBoxes LayOutPage(QSizeF pageSize,
                     QSizeF pictureSize,
                     const PageOptions &options,
                     const PageContents &contents,
                     double unitsPerPoint);
