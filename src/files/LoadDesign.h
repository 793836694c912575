// Opening a design as the editor holds it: the file read and upgraded, the circle and chart
// counts brought inside the record's tables, every field in use normalised and the charts
// sorted. The editor, the command-line tool and the renderer's tool all open files this way.
#pragma once

#include <QByteArrayView>
#include <QString>

class UserDialogs;
struct WheelDesign;

// Keeps NumCircles within 1..20 and NumCharts within 1..5, so that the steps after reading never
// walk past the record's arrays whatever the file held.
void ClampDesignCounts(WheelDesign &design);

// The steps after reading: counts clamped, NormaliseDesign, SortCharts (which may tell the user
// through the dialogs). Returns an empty string, or the run-time error that stopped a step.
QString PrepareDesignForEditing(WheelDesign &design, UserDialogs &dialogs);

// Reads a design from the bytes of a file of any form and prepares it for editing. Returns an
// empty string, or the reason; on failure the design is left as it was.
QString OpenDesignBytes(QByteArrayView bytes, WheelDesign &design, UserDialogs &dialogs);

// Opens a design file for editing. Returns an empty string, or one line naming the file and the
// reason; on failure the design is left as it was.
QString LoadDesignForEditing(const QString &path, WheelDesign &design, UserDialogs &dialogs);
