// What --help and --version print.
#pragma once

#include <string_view>

namespace tarnwick {

// The text brings its own newline, so whoever prints it adds none.
inline constexpr std::string_view kVersionText = "tarnwick 0.10\n";

inline constexpr std::string_view kUsageText =
    "Usage: tarnwick [-C DIR]         the full-screen editor, in the game's directory\n"
    "       tarnwick show planet|ship|starbase N [--json|--csv|--csv-raw]\n"
    "                     [--where KEY=VALUE]... [--fields KEY,...]\n"
    "       tarnwick show racelist R [--json|--csv|--csv-raw] [--where KEY=VALUE]...\n"
    "                     [--fields KEY,...]\n"
    "       tarnwick set planet|ship|starbase N|RECORDS KEY VALUE [KEY VALUE ...] [--dry-run]\n"
    "                [--where KEY=VALUE]... [--strict]\n"
    "       tarnwick set racelist R|RACES SLOT HULL [--where KEY=VALUE]... [--dry-run]\n"
    "       tarnwick apply [FILE|-] [--dry-run] [--strict]\n"
    "       tarnwick undo [N] [--force]\n"
    "       tarnwick log [N] [-n COUNT] [--json]\n"
    "       tarnwick report\n"
    "\n"
    "Records are 1 to 500, races 1 to 11 (or A, B), slots 1 to 20. show and set also take\n"
    "many records or races at once: all, a range 1-50, a list 3,7,9, or a mix 1-5,9; set\n"
    "changes them all as one change. A KEY is a field's code (MI, H5) or key (below).\n"
    "A KEY names, in lower case, a field no screen changes (x, name, mission, build_hull...)\n"
    "or one read from planet.nm and xyplan.dat (a planet's name, x, y; a ship's at_planet);\n"
    "the manual page's FIELD CODES lists every code and key with what it takes.\n"
    "apply reads what show --json or --csv wrote, edited, and makes the values that differ\n"
    "from the game's one change, checked as set checks them.\n"
    "Every change is kept in tarnwick.log and can be taken back with undo\n"
    "(TARNWICK_JOURNAL=off keeps none).\n"
    "\n"
    "The command line reads and writes every field whole; a value past the host's limits\n"
    "is set with a warning (see the manual page's WHOLE VALUES).\n"
    "\n"
    "Exit status: 0 done, 1 a failed file operation, 2 a usage error, 3 a value refused,\n"
    "4 undo refused or nothing to undo, 5 a game file missing or not writable,\n"
    "6 set, apply or undo made its change but could not print its number.\n"
    "\n"
    "Options stand before or after the mode, and \"--\" ends them; a word of a minus sign\n"
    "and a digit, such as -1, is a value. An option that the mode does not take is a usage\n"
    "error.\n"
    "\n"
    "  -C, --directory=DIR  every mode: work on the game in DIR, as if started there\n"
    "  --json               show, log: JSON Lines, one object a record or change\n"
    "  --csv                show: CSV, a header of the fields' keys and one row a record; a\n"
    "                       text that begins with =, +, -, @, a tab or a CR gets a leading '\n"
    "                       so that no spreadsheet takes it for a formula\n"
    "  --csv-raw            show: the same CSV with every text exactly as it is, for scripts\n"
    "  --where KEY=VALUE    show, set: only the records where it holds; also !=, <, <=, >, >=\n"
    "                       (=, != and ~ alone for a text: KEY~TEXT holds where the text\n"
    "                       holds TEXT, in either case); KEY a code or a field's key;\n"
    "                       every --where must hold\n"
    "  --fields KEY,...     show: only these fields (codes or keys, as --where takes them),\n"
    "                       after the record's number\n"
    "  --force              undo: even when a game file was changed outside this program\n"
    "  -n, --max-count=COUNT  log: at most COUNT changes, newest first\n"
    "  --dry-run            set, apply: check and show what would change; write nothing\n"
    "  --strict             set, apply: refuse a value past the host's limits, not only\n"
    "                       warn\n"
    "  -h, --help           this text\n"
    "  --version            the version\n";

}  // namespace tarnwick
