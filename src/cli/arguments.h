// The command line's words and options, taken apart the GNU way.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/printout.h"

namespace tarnwick {

struct Arguments {
  bool help = false;
  bool version = false;
  bool json = false;
  bool force = false;
  bool dry_run = false;
  bool csv = false;
  bool strict = false;                   // a value past the host's limits is refused
  bool verbose = false;                  // every warning a line, not summed up
  bool csv_raw = false;                  // CSV with text cells exactly as they are
  bool table = false;                    // show: one line a record under a header
  bool no_names = false;                 // map draws no planets' names
  bool exit_code = false;                // diff: a status of its own when the games differ
  bool web = false;                      // new minefield: a web one
  std::vector<std::string> where;        // --where's conditions, in order
  std::vector<std::string> fields;       // --fields KEY,KEY...; they add up
  std::vector<std::string> max_count;    // log's -n COUNT; the last counts
  std::vector<std::string> turn;         // log's --turn N; the last counts
  std::vector<std::string> output;       // map's -o FILE; one at most
  std::vector<std::string> directories;  // each -C DIR, to be entered in turn
  std::vector<std::string> root;         // --root DIR; the last counts
  // A new ship's or minefield's; the last of each counts.
  std::vector<std::string> owner;
  std::vector<std::string> hull;
  std::vector<std::string> engine;
  std::vector<std::string> at;  // a planet
  std::vector<std::string> x;
  std::vector<std::string> y;
  std::vector<std::string> units;  // a new minefield's
  std::vector<std::string> words;  // the mode and its operands, in order
  // Each option given, by its long name without "--", in the order given; for the check
  // that the mode takes it.
  std::vector<std::string_view> given;
};

// A command that cannot be carried out as written; exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the command that a first word names takes an option, by its long name.
using CommandTakes = bool (*)(std::string_view command, std::string_view option);

// Options may stand anywhere; "--" ends them. A long option may be cut to any beginning that
// no other option of the command shares, the command being the first word before it (takes
// says which options it takes; before the first word, or without takes, every option is
// the command's). A word of a minus sign and a digit is a value, as no option is a digit.
// Throws UsageError, naming the option, for one unknown or without its directory.
Arguments ParseArguments(int argc, char** argv, CommandTakes takes = nullptr);

// The form --json, --csv and --csv-raw ask for, text without them; --csv beside --csv-raw asks
// nothing more. Throws UsageError for JSON beside either CSV.
OutputForm FormAsked(const Arguments& arguments);

// Every option as it may be typed, long forms first ("--json", "--directory=", "-C"), for
// completion.
std::vector<std::string> OptionSpellings();
// The same of the options named by their long names alone, in the order of the table.
std::vector<std::string> OptionSpellings(std::span<const std::string_view> names);
// The options that take a value in the word after them ("--where", "-C"), for completion.
std::vector<std::string> ValuedOptionSpellings();

}  // namespace tarnwick
