// What a step of the chart pipeline gives back: its value, or the one-line reason it refused
// its input, with notes on what it left out. Reading a chart file and computing its charts share
// this shape, so that a caller checks ok() and shows Error and Notes the same way for both.
#pragma once

#include <QString>
#include <QStringList>

// Value is a plain struct whose fields the outcome carries under their own names (a parsed
// file's Data, a computation's Charts).
template<typename Value>
struct ChartOutcome : Value
{
    QString Error;     // non-empty: refused, naming the chart, the field and the reason
    QStringList Notes; // "Chart 2 (Transits): ..." for what was left out or replaced

    bool ok() const { return Error.isEmpty(); }
};
