// The host's rulerships file "rulers2.fil" in the "Settings" folder: records of 163 bytes, one
// rulership set each, read at start-up into the rulership tables. When it cannot be read the
// built-in modern set is installed, so the zodiac ring always has a set to read.
#pragma once

#include "render/Rulerships.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

class UserDialogs;
struct FolderTable;

inline constexpr char RulershipsFileName[] = "rulers2.fil";
inline constexpr int RulershipRecordLength = 163;

// The sets of a whole file: one per complete record, a partial record at the end ignored. More
// sets than a 16-bit count holds raise Overflow.
std::vector<RulershipSet> ReadRulershipRecords(QByteArrayView bytes);

enum class RulershipsSource {
    NotLooked,    // start-up did not look for it (no host installation): the built-in set
    File,         // the sets of the file
    BuiltInError, // the file could not be read: the user was told, the built-in set
    BuiltInEmpty, // the file holds no complete record, or could not be opened: the built-in set
};

struct RulershipsLoad
{
    QString path;
    RulershipsSource source = RulershipsSource::NotLooked;
    int setCount = 0; // the sets installed
};

// Reads the file (for reading only; its name matched without regard to case) and installs its
// sets with InstallRulershipSets, set 1 current. A missing file or a read error shows the
// "Non-Fatal File Error" message and installs the built-in modern set; a file that the file
// helper could not open (it told the user) or one without a complete record installs the
// built-in set without a further message.
RulershipsLoad LoadRulerships(UserDialogs &dialogs, const FolderTable &folders);
