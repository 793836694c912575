// A fixture for ring renderer tests: a five-circle design, a 421-pixel preview with its origin
// at the centre and the wheel radius of that size (206 pixels), distinct sign and point colours,
// the sample chart and a recorder of every drawing call.
#pragma once

#include "AngleBetween.h"
#include "DrawingRecorder.h"

#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/SampleChart.h"
#include "render/WheelCharts.h"
#include "render/WheelRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>

class RingFixture : public ::testing::Test
{
protected:
    static constexpr int PreviewSize = 421;
    static constexpr Int16 PreviewWheelRadius = 206;

    RingFixture()
    {
        MakeDefaultDesign(design);
        design.WheelRadius = PreviewWheelRadius;
        surface.CentreOrigin();
        for (int sign = 1; sign <= SignColorCount; ++sign)
            colors.SignColors(sign) = SignColor(sign);
        for (int point = 1; point <= PointColorCount; ++point)
            colors.PointColors(point) = PointColor(point);
        sample = BuildSampleChart(design);
    }

    static constexpr Colour SignColor(int sign) { return 0x100000u * sign + 0x10; }
    static constexpr Colour PointColor(int point) { return 0x000400u * point + 0x20; }

    WheelRenderContext context()
    {
        sample = BuildSampleChart(design);
        return {design, surface, charts, colors, fontScale, design.WheelRadius};
    }

    float radiusOf(int circle) const
    {
        return static_cast<float>(design.WheelRadius) * design.CircleRadius(circle);
    }

    // The longitude a surface point lies at on a wheel turned to asc, 0..360.
    static double LongitudeOf(PointXY point, double asc)
    {
        const double lon = std::fmod(WheelAngleOf(point) + asc, 360.0);
        return lon < 0 ? lon + 360 : lon;
    }

    static double AngleBetween(double a, double b) { return ::AngleBetween(a, b); }

    WheelDesign design;
    DrawingSurface surface{PreviewSize, PreviewSize};
    HostColorTables colors;
    SampleChart sample;
    ChartSet charts; // every chart the sample unless a test gives its own
    float fontScale = 1;
    DrawingRecorder recorder{surface};
};
