// gyrelle-cli render: draws a design as the preview of a given size shows it, into a PNG, SVG or
// PDF file, with a page around it (header, legend, aspect grid) when asked.
#pragma once

#include <QStringList>

class QTextStream;

inline constexpr char RenderCommandName[] = "render";
inline constexpr int RenderDefaultSize = 421; // the preview's interior at the window's own size
inline constexpr int RenderMaximumSize = 4096;

// render IN OUT [--size W[xH]] [--scale R] [--layout OUT.json] [--chart FILE] [--page A4|Letter]
// [--header] [--legend] [--grid], or render --new OUT [...]. OUT ends in .png, .svg or .pdf (any
// case) and names the format. With --layout the drawn texts of the point and zodiac rings are also
// written as a JSON map, in the page's units (points for PDF, pixels otherwise). Needs a running
// QGuiApplication for the text.
int RunRenderCommand(const QStringList &args, QTextStream &out, QTextStream &err);
