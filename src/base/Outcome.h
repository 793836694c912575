// What a computation or a reader that can fail gives back: its value, or the one-line reason it
// refused its input, with notes on what it left out or replaced. Chart files, chart computations
// and whole-file reads share this shape, so that a caller checks ok() and shows Error and Notes
// the same way for all of them.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>

template<typename T>
struct Outcome
{
    T Value{};         // meaningful only when ok()
    QString Error;     // non-empty: refused, naming what and why
    QStringList Notes; // what was left out or replaced on the way

    bool ok() const { return Error.isEmpty(); }

    const T *operator->() const { return &Value; }
    T *operator->() { return &Value; }

    static Outcome Refused(QString error)
    {
        Outcome outcome;
        outcome.Error = std::move(error);
        return outcome;
    }
};
