// The property editor as the user types: showing the largest page (a zodiac ring's 21 rows,
// filled, drawn into the grid and its value combo filled), and one whole value change on the
// largest design (the value applied, the page written back, the 72-entry object list rebuilt and
// the row drawn again), and undoing one such change (the design put back, the list rebuilt and
// the page shown again; the preview's redraw is measured on its own). Each must stay well within
// a millisecond so that typing and undoing never lag.
#include "design/DefaultDesign.h"
#include "design/DesignDocument.h"
#include "editor/DesignHistory.h"
#include "editor/PropertyEditor.h"
#include "editor/PropertyEditorView.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <benchmark/benchmark.h>

namespace {

// The controls' side does nothing: the editor's own work is measured.
class NoView : public PropertyEditorView
{
public:
    void ShowObjectList(const QList<ObjectListEntry> &, int) override {}
    void SelectObjectListPosition(int) override {}
    void ShowValueCombo(const ValueComboFill &) override {}
    void FocusValueCombo() override {}
    void ShowGridPicture() override {}
    void MarkCircle(int) override {}
    void DrawWheel() override {}
};

struct GuiApplication
{
    GuiApplication() { EnsureGuiApplication(); }
};

struct EditorFixture : GuiApplication
{
    EditorFixture()
    {
        MakeDefaultDesign(document.CurrentDesign);
        document.CurrentDesign.NumCircles = 20;
        document.CurrentDesign.NumCharts = 5;
        for (int n = 1; n <= 20; ++n)
            document.CurrentDesign.CircleRadius(n) = 1.0f - 0.045f * static_cast<float>(n - 1);
        editor.EventsEnabled = true;
        editor.RefreshObjectList(false);
    }
    int position(int code) const
    {
        for (int p = 0; p < editor.Entries().size(); ++p) {
            if (editor.Entries()[p].code == code)
                return p;
        }
        return 0;
    }

    DesignDocument document;
    SilentDialogs dialogs;
    NoView view;
    QFont font{QStringLiteral("Sans Serif"), 8};
    PropertyGrid grid{{188, 333}, font, {Qt::white, Qt::black, Qt::darkBlue, Qt::white}};
    PropertyEditor editor{document, dialogs, view, grid};
};

void BM_ShowZodiacPage(benchmark::State &state)
{
    EditorFixture fixture;
    const int zodiac = fixture.position(10105);
    for (auto _ : state)
        fixture.editor.ObjectChosen(zodiac);
    benchmark::DoNotOptimize(fixture.editor.Rows().PropertyRowCount());
}
BENCHMARK(BM_ShowZodiacPage)->Unit(benchmark::kMicrosecond);

void BM_ApplyOneValue(benchmark::State &state)
{
    EditorFixture fixture;
    fixture.editor.ObjectChosen(fixture.position(10105)); // row 5: "Glyphs Position"
    bool flip = false;
    for (auto _ : state) {
        QString text = (flip = !flip) ? QStringLiteral("0.5") : QStringLiteral("0.75");
        fixture.editor.ApplyPropertyValue(0, text, 5);
    }
    benchmark::DoNotOptimize(fixture.document.CurrentDesign.Zodiac(1, 1).GlyphsPosition);
}
BENCHMARK(BM_ApplyOneValue)->Unit(benchmark::kMicrosecond);

void BM_UndoOneValue(benchmark::State &state)
{
    EditorFixture fixture;
    PropertyEditor &editor = fixture.editor;
    DesignHistory history(fixture.document,
                          [&] { editor.ShowObjectAgain(editor.SelectedObjectCode()); });
    editor.ChangeRecorded = [&](const QString &name, const WheelDesign &before) {
        history.Record(name, before);
    };
    editor.ObjectChosen(fixture.position(10105));
    QString text = QStringLiteral("0.5");
    editor.ApplyPropertyValue(0, text, 5);
    for (auto _ : state) {
        history.Stack().undo();
        state.PauseTiming();
        history.Stack().redo();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(fixture.document.CurrentDesign.Zodiac(1, 1).GlyphsPosition);
}
BENCHMARK(BM_UndoOneValue)->Unit(benchmark::kMicrosecond);

} // namespace
