#include "render/ChartFileCharts.h"

ChartSet ChartsOfFile(const ChartFileContents &contents)
{
    return ChartsOfFile(contents, OrbChoices{contents->Aspects, contents->AspectGroups});
}

ChartSet ChartsOfFile(const ChartFileContents &contents, const OrbChoices &choices)
{
    return ChartSet(contents.Value, contents.Notes, choices, ChartsDrawn());
}
