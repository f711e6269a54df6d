// A game file that a mode needs and cannot open.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_modes.h"
#include "game/game.h"

namespace tarnwick {

// The refusal (status 5) for what is missing, "pdata.hst is missing": it names the directory
// the file was looked for in and, where that holds no host file of a game, how to name another,
// as a command run outside the game's directory is the usual cause. For a file kept in the
// root directory (looked_for, one of them), it names the root directory too where one is
// given; where none is, kOffered says how to name one (undo, whose journal names a file of the
// root as the game's own).
enum class RootHint { kNone, kOffered };
CommandRefusal GameFileMissingHere(const std::string& what, std::string_view looked_for = {},
                                   RootHint hint = RootHint::kNone);

// Why a game file that is there could not be opened, from the open's errno: "it is a
// directory", "it is not a regular file", or the system's words ("Permission denied").
std::string WhyNotOpened(int error);

// What the mode wanted of a game file that it could not open.
enum class OpenedFor { kReading, kChange };

// The refusal (status 5) for the game file that an open counted as missing, error (the open's
// errno) telling why: a name that is not there is missing, as GameFileMissingHere tells it
// ("pdata.hst is missing", for a change "is missing or not writable"); a name that is there
// is told with the reason it cannot be opened: "pdata.hst in '/home/host' cannot be read: it
// is a directory" (or "is not a regular file", or the system's words, "Permission denied").
CommandRefusal GameFileNotOpened(std::string_view name, int error, OpenedFor wanted);

// The kind's records as the game holds them, for a mode that needs them: a file that cannot be
// opened is refused as GameFileNotOpened tells it.
const KindRecords& NeededRecords(Game& game, const RecordLayout& layout);

}  // namespace tarnwick
