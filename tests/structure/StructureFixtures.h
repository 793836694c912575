// Designs and a recording window for the structure tests.
#pragma once

#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "structure/StructureView.h"

#include <initializer_list>
#include <string>
#include <vector>

// The wheel's radius in pixels on a preview of the window's design size.
inline constexpr Int16 PreviewRadius = 207;

// The new design: circles 1.0, 0.9, 0.8, 0.3, 0.2 (at 207, 186.3, 165.6, 62.1 and 41.4 pixels
// on the preview); chart 1's planets between circles 4 and 3.
inline WheelDesign DefaultWheel()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

// A wheel with the given circle radii and one chart per listed ring (inner, outer).
inline WheelDesign WheelOf(std::initializer_list<float> radii,
                           std::initializer_list<std::pair<int, int>> charts)
{
    WheelDesign design = DefaultWheel();
    design.NumCircles = static_cast<Int16>(radii.size());
    int n = 1;
    for (float radius : radii)
        design.CircleRadius(n++) = radius;
    design.NumCharts = static_cast<Int16>(charts.size());
    int c = 1;
    for (auto [inner, outer] : charts) {
        design.Planets(c).InnerCircle = static_cast<Int16>(inner);
        design.Planets(c).OuterCircle = static_cast<Int16>(outer);
        ++c;
    }
    return design;
}

// The window's side, recording each call in order.
class RecordingStructureView : public StructureView
{
public:
    void UpdateCaption() override { calls.push_back("UpdateCaption"); }
    void RefreshObjectList(bool keepSelection) override
    {
        calls.push_back(keepSelection ? "RefreshObjectList(true)" : "RefreshObjectList(false)");
    }
    void DrawWheel() override { calls.push_back("DrawWheel"); }
    void DrawCircle(int n) override { calls.push_back("DrawCircle(" + std::to_string(n) + ")"); }
    void DrawCircleMarker(float &r) override
    {
        calls.push_back("DrawCircleMarker");
        markerRadii.push_back(r);
    }
    void EraseCircleMarker() override { calls.push_back("EraseCircleMarker"); }
    void SetCrossPointer(bool cross) override
    {
        calls.push_back(cross ? "SetCrossPointer(true)" : "SetCrossPointer(false)");
    }
    void SelectCircleInObjectList(int n) override
    {
        calls.push_back("SelectCircleInObjectList(" + std::to_string(n) + ")");
    }
    void CirclePageChanged(int n) override
    {
        calls.push_back("CirclePageChanged(" + std::to_string(n) + ")");
    }

    std::vector<std::string> calls;
    std::vector<float> markerRadii;
};

using Calls = std::vector<std::string>;
