#include "cli/command_entry.h"

#include "entry/code_range_class.h"
#include "entry/entry_accepted.h"
#include "entry/field_edits.h"
#include "entry/legend.h"

namespace tarnwick {

namespace {

std::optional<std::string> TextEntry(const FieldSpec& field, std::string_view value) {
  if (value.empty() || value.size() > static_cast<std::size_t>(field.digits) || value == "-1") {
    return std::nullopt;
  }
  std::string entry;
  for (char c : value) {
    if (c < 32 || c > 126) return std::nullopt;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    entry += c;
  }
  return entry;
}

std::optional<std::string> NumberEntry(const FieldSpec& field, std::string_view value) {
  // The race prompt's letters for 10 and 11.
  if (field.kind == 5 && (value == "A" || value == "a")) return "10";
  if (field.kind == 5 && (value == "B" || value == "b")) return "11";
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t first = value.find_first_not_of('0');
  const std::string entry =
      first == std::string_view::npos ? "0" : std::string(value.substr(first));
  // The prompt reads no more keys than the field's digits; the race's 10 and 11 aside.
  const std::size_t keys = field.kind == 5 ? 2 : static_cast<std::size_t>(field.digits);
  if (entry.size() > keys) return std::nullopt;
  if (!EntryAccepted(entry, CodeRangeClass(field.code), field.kind, field.digits) ||
      !EntryFitsField(field, entry)) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace

std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value) {
  return field.kind >= 7 ? TextEntry(field, value) : NumberEntry(field, value);
}

std::string FieldLegend(const FieldSpec& field) {
  return LegendText(CodeRangeClass(field.code), field.digits, field.kind);
}

}  // namespace tarnwick
