// What --help and --version print.
#pragma once

#include <string_view>

namespace tarnwick {

inline constexpr std::string_view kVersionText = "tarnwick 0.10\n";

inline constexpr std::string_view kUsageText =
    "Usage: tarnwick                  the full-screen editor, in the game's directory\n"
    "       tarnwick show planet|ship|starbase N [--json|--csv] [--where KEY=VALUE]...\n"
    "       tarnwick show racelist R [--json|--csv] [--where KEY=VALUE]...\n"
    "       tarnwick set planet|ship|starbase N CODE VALUE [CODE VALUE ...]\n"
    "       tarnwick set planet all CODE VALUE\n"
    "       tarnwick set racelist R SLOT HULL\n"
    "       tarnwick undo [N] [--force]\n"
    "       tarnwick report\n"
    "\n"
    "Records are 1 to 500, races 1 to 11 (or A, B), slots 1 to 20. show also takes many\n"
    "records or races at once: all, a range 1-50, a list 3,7,9, or a mix 1-5,9.\n"
    "Every change is kept in tarnwick.log and can be taken back with undo\n"
    "(TARNWICK_JOURNAL=off keeps none).\n"
    "\n"
    "Exit status: 0 done, 1 a failed file operation, 2 a usage error, 3 a value refused,\n"
    "4 undo refused or nothing to undo, 5 a game file missing or not writable.\n"
    "\n"
    "  --json     show: JSON Lines, one object a record, not tab-separated lines\n"
    "  --csv      show: CSV, a header of the fields' keys and one row a record\n"
    "  --where KEY=VALUE\n"
    "             show: only the records where it holds; also !=, <, <=, >, >= (= and !=\n"
    "             alone for a text); KEY a code or a field's key; every --where must hold\n"
    "  --force    undo: even when a game file was changed outside this program\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace tarnwick
