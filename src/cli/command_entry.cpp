#include "cli/command_entry.h"

#include "entry/entry_accepted.h"
#include "entry/entry_keys.h"
#include "entry/field_edits.h"
#include "records/code_range_class.h"

namespace tarnwick {

namespace {

bool PrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

std::optional<std::string> TextEntry(const FieldSpec& field, std::string_view value) {
  if (value.empty() || value.size() > static_cast<std::size_t>(field.digits) || value == "-1" ||
      !PrintableAscii(value)) {
    return std::nullopt;
  }
  return NormalisedEntry(value, field.kind);
}

std::optional<std::string> NumberEntry(const FieldSpec& field, std::string_view value) {
  // The race prompt's one key A or B stands for 10 or 11.
  const std::string typed =
      value.size() == 1 ? NormalisedEntry(value, field.kind) : std::string(value);
  if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t first = typed.find_first_not_of('0');
  const std::string entry = first == std::string::npos ? "0" : typed.substr(first);
  // The prompt reads no more keys than the field's digits; the race's 10 and 11 aside.
  const std::size_t keys =
      field.kind == EntryKind::kRace ? 2 : static_cast<std::size_t>(field.digits);
  if (entry.size() > keys) return std::nullopt;
  if (!EntryAccepted(entry, CodeRangeClass(field.code), field.kind, field.digits) ||
      !EntryFitsField(field, entry)) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace

std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value) {
  return IsTextKind(field.kind) ? TextEntry(field, value) : NumberEntry(field, value);
}

}  // namespace tarnwick
