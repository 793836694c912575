#include "structure/StructureLimits.h"

#include "design/ShowMessage.h"
#include "design/WheelDesign.h"

#include <QString>

#include <array>

namespace {

// The program's own title, for the boxes that carry no title of their own.
constexpr char ApplicationTitle[] = "Gyrelle";

struct LimitMessage
{
    StructureLimit limit;
    const char *text; // "%1" stands for the limit's count
    int count;
    const char *title;
    int flags;
};

constexpr int ErrorBox = MessageFlags::Ok | MessageFlags::IconError;

constexpr std::array<LimitMessage, 8> LimitMessages{{
    {StructureLimit::CirclesFull,
     "Unable to add any more circles. The limit of %1 circles has been reached.",
     MaxCircles,
     "Limit Reached",
     ErrorBox},
    {StructureLimit::ChartsFull,
     "Unable to add any more charts. The limit of %1 charts has been reached.",
     MaxCharts,
     "Limit Reached",
     ErrorBox},
    {StructureLimit::LastChart,
     "Unable to delete any more charts. There must be at least 1 Chart.",
     0,
     "Limit Reached",
     ErrorBox},
    {StructureLimit::NoCircleSelected,
     "You must select a circle with the mouse before you can delete it.",
     0,
     "Delete Which Circle?",
     ErrorBox},
    {StructureLimit::OutermostCircle,
     "You are not allowed to delete the outermost circle. If you do not wish to see it, then set "
     "its VISIBLE property to False.",
     0,
     "Cannot Delete",
     ErrorBox},
    {StructureLimit::LastTwoCircles,
     "Unable to delete any more circles. There must be at least 2 circles.",
     0,
     "Limit Reached",
     ErrorBox},
    {StructureLimit::ListLastTwoCircles,
     "Cannot delete this circle, as there are only two.",
     0,
     ApplicationTitle,
     MessageFlags::Ok},
    {StructureLimit::ListLastChart,
     "Cannot delete this chart, as it is the only one.",
     0,
     ApplicationTitle,
     MessageFlags::Ok},
}};

const LimitMessage &MessageOf(StructureLimit limit)
{
    return LimitMessages[static_cast<std::size_t>(limit)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < LimitMessages.size(); ++i) {
            if (static_cast<std::size_t>(LimitMessages[i].limit) != i)
                return false;
        }
        return true;
    }(),
    "the limit messages are listed in the order of StructureLimit");

} // namespace

QString LimitMessageText(StructureLimit limit)
{
    const LimitMessage &message = MessageOf(limit);
    const QString text = QString::fromLatin1(message.text);
    return message.count != 0 ? text.arg(message.count) : text;
}

QString LimitMessageTitle(StructureLimit limit)
{
    return QString::fromLatin1(MessageOf(limit).title);
}

int LimitMessageFlags(StructureLimit limit)
{
    return MessageOf(limit).flags;
}

void ShowLimitMessage(UserDialogs &dialogs, StructureLimit limit)
{
    ShowMessage(
        dialogs, LimitMessageText(limit), LimitMessageFlags(limit), LimitMessageTitle(limit));
}
