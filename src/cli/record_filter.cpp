#include "cli/record_filter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "cli/place_fields.h"
#include "cli/shown_record.h"
#include "files/standard_output.h"
#include "rules/entry_keys.h"
#include "text/decimal.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// Two-character operators first, so that "<=" is not taken for "<".
constexpr std::array<std::pair<std::string_view, Comparison>, 7> kOperators = {{
    {"!=", Comparison::kNotEqual},
    {"<=", Comparison::kLessOrEqual},
    {">=", Comparison::kGreaterOrEqual},
    {"=", Comparison::kEqual},
    {"<", Comparison::kLess},
    {">", Comparison::kGreater},
    {"~", Comparison::kContains},
}};

const RecordField* FindKey(const RecordLayout& layout, std::string_view key) {
  // A code in either case, as a code prompt takes it.
  const std::string code = NormalisedEntry(key, EntryKind::kCodeText);
  for (const RecordField* row : CommandRows(layout)) {
    if (!ShowsField(*row)) continue;
    const std::string row_key = FieldKey(layout, *row);
    if (row_key == key || (!row->spec.code.empty() && row_key == code)) return row;
  }
  return nullptr;
}

// The field KEY_name names the name of ("ST_name": the hull's), or null.
const RecordField* NameKeyField(const RecordLayout& layout, std::string_view key) {
  constexpr std::string_view kSuffix = "_name";
  if (!key.ends_with(kSuffix)) return nullptr;
  const RecordField* row = FindKey(layout, key.substr(0, key.size() - kSuffix.size()));
  return row != nullptr && !ShowsText(*row) && NamesItsValue(*row) ? row : nullptr;
}

// The values of a list, split at its commas.
std::vector<std::string_view> CommaSeparated(std::string_view list) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    items.push_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

const PlaceKey* FindPlaceKey(const RecordLayout& layout, std::string_view key) {
  for (const PlaceKey& place : PlaceKeys(layout)) {
    if (place.key == key) return &place;
  }
  return nullptr;
}

// Whether the text is a decimal number, however large: digits after an optional minus sign.
bool IsDecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal number with an optional minus sign; none where it passes what 63 bits hold.
std::optional<std::int64_t> SignedNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::optional<std::uint64_t> magnitude =
      ParseDecimal(text, std::numeric_limits<std::int64_t>::max());
  if (!magnitude) return std::nullopt;
  const auto number = static_cast<std::int64_t>(*magnitude);
  return negative ? -number : number;
}

struct HeldNumbers {
  std::int64_t lowest;
  std::int64_t highest;
};

// The numbers a row's whole field can hold as show prints them: the least and the most of its
// width's bit patterns, among them the patterns of the extremes signed and unsigned (the
// temperature turns them round). The names files' numbers are words.
HeldNumbers HeldBy(const RecordField* row) {
  if (row == nullptr) {
    return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
  }
  const auto width = static_cast<std::size_t>(WholeWidth(*row));
  if (width == 0) return {0, 0};
  std::vector<std::uint8_t> most(width, 0xFF);
  std::vector<std::uint8_t> least(width, 0x00);
  most.back() = 0x7F;
  least.back() = 0x80;
  HeldNumbers held{std::numeric_limits<std::int64_t>::max(),
                   std::numeric_limits<std::int64_t>::min()};
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>(width, 0x00), std::vector<std::uint8_t>(width, 0xFF), most,
        least}) {
    const std::int64_t number = WholeNumber(*row, bytes);
    held = {std::min(held.lowest, number), std::max(held.highest, number)};
  }
  return held;
}

bool Compare(Comparison comparison, std::int64_t left, std::int64_t right) {
  switch (comparison) {
    case Comparison::kEqual:
      return left == right;
    case Comparison::kNotEqual:
      return left != right;
    case Comparison::kLess:
      return left < right;
    case Comparison::kLessOrEqual:
      return left <= right;
    case Comparison::kGreater:
      return left > right;
    case Comparison::kGreaterOrEqual:
      return left >= right;
    case Comparison::kContains:
      break;  // a text's alone
  }
  return false;
}

// ASCII letters in one case; a glyph beyond ASCII is matched as it is.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool TextMeets(const FieldCondition& condition, std::string_view text) {
  const std::string glyphs = GlyphText(WithoutTrailingBlanks(text));
  if (condition.comparison == Comparison::kContains) {
    return LowerCase(glyphs).find(LowerCase(condition.text)) != std::string::npos;
  }
  const bool equal = glyphs == condition.text;
  return condition.comparison == Comparison::kEqual ? equal : !equal;
}

bool OneOf(const std::vector<std::int64_t>& numbers, std::int64_t number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A number against the condition's: = holds for any of a list, != for none of it.
bool NumberMeets(const FieldCondition& condition, std::int64_t number) {
  switch (condition.comparison) {
    case Comparison::kEqual:
      return OneOf(condition.numbers, number);
    case Comparison::kNotEqual:
      return !OneOf(condition.numbers, number);
    default:
      return Compare(condition.comparison, number, condition.numbers.front());
  }
}

// Whether one of the names the value goes by is one of the condition's (or, for ~, holds its
// text), letters in either case.
bool NamedAs(const FieldCondition& condition, const std::vector<std::string>& value_names) {
  for (const std::string& name : value_names) {
    for (const std::string& wanted : condition.names) {
      if (condition.comparison == Comparison::kContains
              ? LowerCase(name).find(LowerCase(wanted)) != std::string::npos
              : LowerCase(name) == LowerCase(wanted)) {
        return true;
      }
    }
  }
  return false;
}

bool PlaceMeets(const FieldCondition& condition, const std::vector<ShownField>& places) {
  for (const ShownField& place : places) {
    if (place.key != condition.place_key) continue;
    if (!place.present) return false;
    if (!place.numeric) return TextMeets(condition, place.value);
    return NumberMeets(condition, place.number);
  }
  return false;
}

bool RowMeets(const FieldCondition& condition, const RecordLayout& layout,
              std::span<const std::uint8_t> record, RunNames& names) {
  const RecordField& row = *condition.row;
  if (!HoldsField(row, record)) return false;
  if (ShowsText(row)) return TextMeets(condition, ValueText(row, WholeBytes(row, record)));
  if (condition.by_name) {
    const bool named = NamedAs(condition, ValueNames(layout, row, record, names));
    return condition.comparison == Comparison::kNotEqual ? !named : named;
  }
  const std::int64_t number = WholeNumberIn(row, record);
  if (condition.names.empty()) return NumberMeets(condition, number);
  // = holds where the number or a name is one of those given; != where neither is.
  const bool equal = OneOf(condition.numbers, number) ||
                     NamedAs(condition, ValueNames(layout, row, record, names));
  return condition.comparison == Comparison::kEqual ? equal : !equal;
}

// No record meets a condition on what a missing names file gives: said once, not left to look
// like a search that found nothing.
void TellIfMissing(const FieldCondition& condition, const RecordLayout& layout, GameNames& names) {
  const PlaceKey* place = FindPlaceKey(layout, condition.place_key);
  if (names.FoundMissingFirst(place->file)) {
    PrintError("tarnwick: warning: " + std::string(place->file) + " is missing, so no " +
               std::string(layout.kind) + " meets --where " + condition.place_key + "\n");
  }
}

}  // namespace

FieldCondition ParseCondition(const RecordLayout& layout, std::string_view condition) {
  const std::string quoted = "--where " + Quoted(condition);
  const std::size_t at = condition.find_first_of("=!<>~");
  if (at == 0 || at == std::string_view::npos) {
    throw UsageError(quoted + " is not KEY=VALUE, KEY!=VALUE, KEY<VALUE, KEY<=VALUE, KEY>VALUE, " +
                     "KEY>=VALUE or KEY~TEXT");
  }
  const std::string_view key = condition.substr(0, at);
  const std::string_view rest = condition.substr(at);
  const auto op = std::find_if(kOperators.begin(), kOperators.end(),
                               [&](const auto& entry) { return rest.starts_with(entry.first); });
  if (op == kOperators.end()) throw UsageError(quoted + ": '!' stands only in '!='");
  const RecordField* row = FindKey(layout, key);
  const RecordField* named = row == nullptr ? NameKeyField(layout, key) : nullptr;
  if (named != nullptr) row = named;
  const PlaceKey* place = row == nullptr ? FindPlaceKey(layout, key) : nullptr;
  if (row == nullptr && place == nullptr) {
    throw KeyNotOfTheKind(quoted + ": no field of a " + std::string(layout.kind) + " has the key " +
                          Quoted(key));
  }
  const std::string_view value = rest.substr(op->first.size());
  FieldCondition parsed{.row = row,
                        .place_key = place != nullptr ? std::string(place->key) : "",
                        .comparison = op->second,
                        .numbers = {},
                        .text = {},
                        .names = {},
                        .by_name = named != nullptr};
  const bool either = op->second == Comparison::kEqual || op->second == Comparison::kNotEqual;
  if (row != nullptr && row->shown == Shown::kPassword) {
    // Never echoed: what is typed here may be the password itself.
    if ((op->second != Comparison::kEqual && op->second != Comparison::kNotEqual) ||
        (value != "set" && value != "none")) {
      throw UsageError("--where " + std::string(key) + ": a password is compared as =set, =none, " +
                       "!=set or !=none alone");
    }
  }
  if (named != nullptr || (place != nullptr ? place->text : ShowsText(*row))) {
    if (!either && op->second != Comparison::kContains) {
      throw UsageError(quoted + ": a text is compared with =, != and ~ alone");
    }
    if (named == nullptr) {
      parsed.text = std::string(WithoutTrailingBlanks(value));
    } else if (either) {
      for (const std::string_view name : CommaSeparated(value)) parsed.names.emplace_back(name);
    } else {
      parsed.names.emplace_back(value);
    }
    return parsed;
  }
  const bool has_names = row != nullptr && NamesItsValue(*row);
  if (op->second == Comparison::kContains) {
    throw UsageError(quoted + ": ~ finds a text, and " + GlyphText(key) + " is a number" +
                     (has_names ? "; " + GlyphText(key) + "_name~TEXT finds its name" : ""));
  }
  // = and != take a list, and a named value by a name.
  for (const std::string_view item :
       either ? CommaSeparated(value) : std::vector<std::string_view>{value}) {
    if (!IsDecimal(item)) {
      if (!either || !has_names || item.empty()) {
        throw UsageError(quoted + ": " + GlyphText(key) + " is compared with a decimal number" +
                         (has_names ? " or, with = and !=, its name" : ""));
      }
      parsed.names.emplace_back(item);
      continue;
    }
    const std::optional<std::int64_t> number = SignedNumber(item);
    const HeldNumbers held = HeldBy(row);
    if (!number || *number < held.lowest || *number > held.highest) {
      throw UsageError(quoted + ": " + std::string(item) + " is out of range for " +
                       GlyphText(key) + ", which holds " + std::to_string(held.lowest) + " to " +
                       std::to_string(held.highest));
    }
    parsed.numbers.push_back(*number);
  }
  return parsed;
}

std::string ShownKey(const RecordLayout& layout, std::string_view name) {
  if (const RecordField* row = FindKey(layout, name)) return FieldKey(layout, *row);
  if (const PlaceKey* place = FindPlaceKey(layout, name)) return std::string(place->key);
  return "";
}

bool MeetsAll(const std::vector<FieldCondition>& conditions, const RecordLayout& layout,
              std::int16_t number, std::span<const std::uint8_t> record, RunNames& names) {
  std::optional<std::vector<ShownField>> places;
  for (const FieldCondition& condition : conditions) {
    if (condition.row != nullptr) {
      if (!RowMeets(condition, layout, record, names)) return false;
      continue;
    }
    if (!places) places = PlaceFields(layout, number, record, names.game);
    TellIfMissing(condition, layout, names.game);
    if (!PlaceMeets(condition, *places)) return false;
  }
  return true;
}

void TellMissingPlaces(const std::vector<FieldCondition>& conditions, const RecordLayout& layout,
                       GameNames& names) {
  for (const FieldCondition& condition : conditions) {
    if (condition.row == nullptr) TellIfMissing(condition, layout, names);
  }
}

}  // namespace tarnwick
