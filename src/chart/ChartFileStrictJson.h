// The checks a chart file's JSON must pass beyond what QJsonDocument checks: QJsonDocument keeps
// the last of a key given twice, takes raw control characters inside strings and turns a lone
// surrogate escape ("\ud800") into "?", so each would be read as something other than what the
// file says. This scan of the text refuses them instead, naming the field.
#pragma once

#include <QByteArrayView>
#include <QString>

// The first problem of a text QJsonDocument has accepted, or an empty string. Fields are named
// as the chart file's messages name them: "chart 1: latitude", "aspects[0].orb".
QString StrictJsonProblem(QByteArrayView json);
