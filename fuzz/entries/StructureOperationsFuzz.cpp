#include "entries/FuzzDialogs.h"
#include "entries/FuzzEntryPoints.h"

#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "structure/ChartOperations.h"
#include "structure/CircleOperations.h"
#include "structure/SortCharts.h"
#include "structure/StructureEditor.h"
#include "structure/StructureView.h"

#include <functional>

namespace {

// The window as the structure editor sees it; nothing is drawn.
class QuietStructureView : public StructureView
{
public:
    void UpdateCaption() override {}
    void RefreshObjectList(bool) override {}
    void DrawWheel() override {}
    void DrawCircle(int) override {}
    void DrawCircleMarker(float &) override {}
    void EraseCircleMarker() override {}
    void SetCrossPointer(bool) override {}
    void SelectCircleInObjectList(int) override {}
    void CirclePageChanged(int) override {}
};

// The operations' arguments, taken byte by byte from the input (zero once it is used up).
class OperationBytes
{
public:
    explicit OperationBytes(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    bool atEnd() const { return m_next >= m_bytes.size(); }

    int byte() { return atEnd() ? 0 : static_cast<unsigned char>(m_bytes[m_next++]); }

    // A small number around the valid ones, so that the edges are tried as often as the middle.
    int number() { return static_cast<signed char>(byte()) % 24; }

    // A preview coordinate: a signed byte scaled to the wheel, with some points beyond it.
    float coordinate(Int16 wheelRadius)
    {
        return static_cast<float>(static_cast<signed char>(byte())) *
               static_cast<float>(wheelRadius) / 100.0f;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_next = 0;
};

struct Operations
{
    WheelDesign &design;
    FuzzDialogs &dialogs;
    StructureEditor &editor;
    OperationBytes &in;
    Int16 wheelRadius; // the preview's
};

using Operation = void (*)(Operations &);

constexpr int MessageAnswers[] = {MessageResult::Ok, MessageResult::Cancel};

// One entry an operation code; the code is the byte modulo the table's size.
constexpr Operation OperationTable[] = {
    [](Operations &o) { AddCircleAt(o.design, o.in.coordinate(o.wheelRadius), o.wheelRadius); },
    [](Operations &o) { DeleteCircle(o.design, o.in.number(), o.dialogs); },
    [](Operations &o) {
        const int a = o.in.number();
        AddChart(o.design, a, o.in.number(), o.dialogs);
    },
    [](Operations &o) { DeleteChart(o.design, o.in.number()); },
    [](Operations &o) { SortCharts(o.design, o.dialogs); },
    [](Operations &o) { o.editor.mnuNewCircle(); },
    [](Operations &o) { o.editor.mnuAddChart(); },
    [](Operations &o) { o.editor.mnuDelChart(); },
    [](Operations &o) { o.editor.mnuDelCircle(); },
    [](Operations &o) {
        const float x = o.in.coordinate(o.wheelRadius);
        o.editor.PreviewLeftPress(x, o.in.coordinate(o.wheelRadius), o.wheelRadius);
    },
    [](Operations &o) {
        const float x = o.in.coordinate(o.wheelRadius);
        o.editor.PreviewLeftDrag(x, o.in.coordinate(o.wheelRadius), o.wheelRadius);
    },
    [](Operations &o) {
        const float x = o.in.coordinate(o.wheelRadius);
        o.editor.PreviewLeftRelease(x, o.in.coordinate(o.wheelRadius), o.wheelRadius);
    },
    [](Operations &o) { o.editor.PreviewKeyDown(o.in.byte() % 2 ? KeyDelete : KeyEscape); },
    [](Operations &o) {
        const int kind = o.in.byte() % 2 ? ObjectKindCircle : ObjectKindPlanets;
        const int chart = o.in.number();
        o.editor.ObjectListKeyDown(KeyDelete, kind, chart, o.in.number());
    },
    [](Operations &o) { o.editor.SetSelectedCircle(o.in.number()); },
    [](Operations &o) { o.dialogs.answer = MessageAnswers[o.in.byte() % 2]; },
};

constexpr int OperationCount = int(std::size(OperationTable));

// What every operation keeps: the counts inside the record's tables, and a design that is
// written and read back unchanged.
QString CheckDesign(const WheelDesign &design, int operation)
{
    if (design.NumCircles < 1 || design.NumCircles > MaxCircles || design.NumCharts < 1 ||
        design.NumCharts > MaxCharts)
        return QStringLiteral("operation %1 left %2 circles and %3 charts")
            .arg(operation)
            .arg(design.NumCircles)
            .arg(design.NumCharts);
    return {};
}

QString CheckStoredForm(const WheelDesign &design)
{
    const QByteArray stored = EncodeDesignBytes(design);
    WheelDesign read;
    if (QString reason = DecodeDesign(stored, read); !reason.isEmpty())
        return QStringLiteral("the edited design cannot be read back: ") + reason;
    if (EncodeDesignBytes(read) != stored)
        return QStringLiteral("the edited design reads back differently");
    return {};
}

} // namespace

QString FuzzStructureOperations(QByteArrayView input)
{
    FuzzDialogs dialogs;
    WheelDesign design;
    MakeDefaultDesign(design);
    Int16 wheelRadius = 200; // as drawn on a preview of about 400 pixels
    QByteArrayView operations = input;
    if (input.size() >= DesignFileSize) {
        if (!OpenDesignBytes(input.first(DesignFileSize), design, dialogs).isEmpty())
            return {};
        operations = input.sliced(DesignFileSize);
        wheelRadius = design.WheelRadius; // any radius at all, from the input's bytes
    }
    QuietStructureView view;
    StructureEditor editor(design, dialogs, view);
    OperationBytes in(operations);
    Operations context{design, dialogs, editor, in, wheelRadius};
    while (!in.atEnd()) {
        const int operation = in.byte() % OperationCount;
        OperationTable[operation](context);
        if (QString fault = CheckDesign(design, operation); !fault.isEmpty())
            return fault;
    }
    return CheckStoredForm(design);
}
