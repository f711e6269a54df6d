#include "cli/record_arguments.h"

#include <optional>
#include <string>

#include "cli/arguments.h"
#include "records/record_limits.h"
#include "rules/entry_keys.h"
#include "rules/parse_number.h"
#include "text/decimal.h"
#include "text/quoted.h"

namespace tarnwick {

std::int16_t ParseCount(std::string_view word, std::int16_t lowest, std::int16_t highest,
                        std::string_view what) {
  // Neither bound may be negative, as both are cast to unsigned for the comparison.
  const std::optional<std::uint64_t> value =
      ParseDecimal(word, static_cast<std::uint64_t>(highest));
  if (!value || *value < static_cast<std::uint64_t>(lowest)) {
    throw UsageError(std::string(what) + " must be " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not " + Quoted(word));
  }
  return static_cast<std::int16_t>(*value);
}

std::int16_t ParseRace(std::string_view word) {
  // The race prompt's one key A or B stands for 10 or 11.
  if (word.size() == 1) {
    const std::string entry = NormalisedEntry(word, EntryKind::kRace);
    // Two characters mean that a letter became 10 or 11; a digit such as 7 stays single and goes
    // on to ParseCount.
    if (entry.size() == 2) return static_cast<std::int16_t>(ParseNumber(entry));
  }
  return ParseCount(word, 1, kRaceCount, "a race");
}

}  // namespace tarnwick
