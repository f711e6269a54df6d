#include "cli/arguments.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>

#include "text/quoted.h"

namespace tarnwick {

namespace {

struct Option {
  std::string_view name;  // the long form, without its "--"
  char letter;            // the short form, or none
  bool Arguments::*flag;  // what the option sets, or none for one that takes a value
  std::vector<std::string> Arguments::*values = nullptr;  // where its values go, in order
  std::string_view value = "";  // what its value is, for a message: "a directory"
};

constexpr Option kOptions[] = {
    {"help", 'h', &Arguments::help},
    {"version", '\0', &Arguments::version},
    {"json", '\0', &Arguments::json},
    {"csv", '\0', &Arguments::csv},
    {"csv-raw", '\0', &Arguments::csv_raw},
    {"table", '\0', &Arguments::table},
    {"where", '\0', nullptr, &Arguments::where, "a condition, such as --where MI=0"},
    {"fields", '\0', nullptr, &Arguments::fields, "a list of keys, such as --fields MI,FU"},
    {"force", '\0', &Arguments::force},
    {"dry-run", '\0', &Arguments::dry_run},
    {"strict", '\0', &Arguments::strict},
    {"verbose", '\0', &Arguments::verbose},
    {"exit-code", '\0', &Arguments::exit_code},
    {"max-count", 'n', nullptr, &Arguments::max_count, "a count of changes"},
    {"turn", '\0', nullptr, &Arguments::turn, "a turn"},
    {"output", 'o', nullptr, &Arguments::output, "a file name"},
    {"no-names", '\0', &Arguments::no_names},
    {"directory", 'C', nullptr, &Arguments::directories, "a directory"},
    {"root", '\0', nullptr, &Arguments::root, "a directory"},
    {"owner", '\0', nullptr, &Arguments::owner, "a race"},
    {"hull", '\0', nullptr, &Arguments::hull, "a hull"},
    {"engine", '\0', nullptr, &Arguments::engine, "an engine"},
    {"at", '\0', nullptr, &Arguments::at, "a planet"},
    {"x", '\0', nullptr, &Arguments::x, "a place's x"},
    {"y", '\0', nullptr, &Arguments::y, "a place's y"},
    {"units", '\0', nullptr, &Arguments::units, "a count of mine units"},
    {"web", '\0', &Arguments::web},
};

UsageError Unknown(std::string_view option) {
  return UsageError("unknown option " + Quoted(option));
}

// The option a long name stands for, whole or cut short. Cut short, it stands for the one
// option it begins that the command takes; where the command takes none it begins, for the
// one option of all that it begins, which the command's check then refuses by name.
const Option& LongOption(std::string_view name,
                         const std::function<bool(std::string_view)>& taken) {
  std::vector<const Option*> begun;  // every option the name begins
  for (const Option& option : kOptions) {
    if (option.name == name) return option;
    if (option.name.starts_with(name)) begun.push_back(&option);
  }
  std::vector<const Option*> begun_taken;
  std::copy_if(begun.begin(), begun.end(), std::back_inserter(begun_taken),
               [&](const Option* option) { return taken(option->name); });
  const std::vector<const Option*>& meant = begun_taken.empty() ? begun : begun_taken;
  if (meant.empty()) throw Unknown("--" + std::string(name));
  if (meant.size() > 1) {
    std::string names;
    for (const Option* option : meant) {
      names += (names.empty() ? "--" : ", --") + std::string(option->name);
    }
    throw UsageError("option " + Quoted("--" + std::string(name)) + " is ambiguous: it begins " +
                     names);
  }
  return *meant.front();
}

const Option& ShortOption(char letter) {
  for (const Option& option : kOptions) {
    if (option.letter == letter) return option;
  }
  throw Unknown(std::string("-") + letter);
}

// "-" alone is a value, as is a negative number.
bool HoldsShortOptions(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

class Parser {
 public:
  Parser(int argc, char** argv, CommandTakes takes) : argc_(argc), argv_(argv), takes_(takes) {}

  Arguments Parse() {
    for (next_ = 1; next_ < argc_;) {
      const std::string_view word = argv_[next_++];
      if (word == "--") {
        while (next_ < argc_) arguments_.words.emplace_back(argv_[next_++]);
      } else if (word.starts_with("--")) {
        TakeLong(word.substr(2));
      } else if (HoldsShortOptions(word)) {
        TakeShort(word.substr(1));
      } else {
        arguments_.words.emplace_back(word);
      }
    }
    return arguments_;
  }

 private:
  void TakeLong(std::string_view text) {
    const std::size_t equals = text.find('=');
    const Option& option = LongOption(text.substr(0, equals), [this](std::string_view name) {
      return takes_ == nullptr || arguments_.words.empty() ||
             takes_(arguments_.words.front(), name);
    });
    const std::string named = "--" + std::string(option.name);
    arguments_.given.push_back(option.name);
    if (option.flag != nullptr) {
      if (equals != std::string_view::npos) {
        throw UsageError("option " + Quoted(named) + " takes no value");
      }
      arguments_.*option.flag = true;
      return;
    }
    TakeValue(
        option, named,
        equals == std::string_view::npos ? std::nullopt : std::optional(text.substr(equals + 1)));
  }

  // A cluster such as -hC DIR; the directory may follow the C in the same word.
  void TakeShort(std::string_view letters) {
    for (std::size_t at = 0; at < letters.size(); ++at) {
      const Option& option = ShortOption(letters[at]);
      arguments_.given.push_back(option.name);
      if (option.flag == nullptr) {
        const std::string_view rest = letters.substr(at + 1);
        TakeValue(option, std::string("-") + option.letter,
                  rest.empty() ? std::nullopt : std::optional(rest));
        return;
      }
      arguments_.*option.flag = true;
    }
  }

  // Given in the same word, or else the next word whatever it is, as getopt takes it.
  void TakeValue(const Option& option, const std::string& named,
                 std::optional<std::string_view> attached) {
    std::vector<std::string>& values = arguments_.*option.values;
    if (attached) {
      values.emplace_back(*attached);
      return;
    }
    if (next_ >= argc_) {
      throw UsageError("option " + Quoted(named) + " needs " + std::string(option.value));
    }
    values.emplace_back(argv_[next_++]);
  }

  int argc_;
  char** argv_;
  CommandTakes takes_;
  int next_ = 1;
  Arguments arguments_;
};

}  // namespace

Arguments ParseArguments(int argc, char** argv, CommandTakes takes) {
  return Parser(argc, argv, takes).Parse();
}

OutputForm FormAsked(const Arguments& arguments) {
  if (arguments.json && (arguments.csv || arguments.csv_raw)) {
    throw UsageError(std::string("--json and ") + (arguments.csv ? "--csv" : "--csv-raw") +
                     " do not go together");
  }
  return arguments.json      ? OutputForm::kJsonLines
         : arguments.csv_raw ? OutputForm::kCsvRaw
         : arguments.csv     ? OutputForm::kCsv
                             : OutputForm::kText;
}

std::vector<std::string> OptionSpellings() {
  std::vector<std::string_view> names;
  for (const Option& option : kOptions) names.push_back(option.name);
  return OptionSpellings(names);
}

std::vector<std::string> OptionSpellings(std::span<const std::string_view> names) {
  const auto named = [&](const Option& option) {
    return std::find(names.begin(), names.end(), option.name) != names.end();
  };
  std::vector<std::string> spellings;
  for (const Option& option : kOptions) {
    if (!named(option)) continue;
    spellings.push_back("--" + std::string(option.name) + (option.flag == nullptr ? "=" : ""));
  }
  for (const Option& option : kOptions) {
    if (named(option) && option.letter != '\0') {
      spellings.push_back(std::string("-") + option.letter);
    }
  }
  return spellings;
}

std::vector<std::string> ValuedOptionSpellings() {
  std::vector<std::string> spellings;
  for (const Option& option : kOptions) {
    if (option.flag != nullptr) continue;
    spellings.push_back("--" + std::string(option.name));
    if (option.letter != '\0') spellings.push_back(std::string("-") + option.letter);
  }
  return spellings;
}

}  // namespace tarnwick
