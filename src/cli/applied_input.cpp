#include "cli/applied_input.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/record_forms.h"
#include "formats/csv_reader.h"
#include "formats/csv_writer.h"
#include "formats/json_reader.h"
#include "journal/journal_change.h"
#include "records/record_kinds.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Refuse(const std::string& place, const std::string& why) {
  // What the input names is shown as typed: a NUL or an escape as \x00 or \x1b, never raw.
  throw CommandRefusal(exit_status::kUsage, place + " " + TypedText(why));
}

const RecordLayout& KindNamed(std::string_view kind, const std::string& place) {
  const RecordLayout* layout = FindRecordKind(kind);
  if (layout == nullptr) Refuse(place, "unknown kind of record " + Quoted(kind));
  return *layout;
}

// show's numbers are whole and fit a field; larger ones are no record number either.
std::string NumberText(const JsonValue& value) {
  return std::to_string(value.integer);
}

// A field's value: the object show writes, or its value alone; none for null.
std::optional<std::string> TakeValue(const JsonValue& given, const std::string& name,
                                     const std::string& place) {
  const JsonValue* held = &given;
  if (given.type == JsonValue::Type::kObject) {
    held = given.Find("value");
    if (held == nullptr) Refuse(place, "the key " + name + " has no \"value\"");
  }
  switch (held->type) {
    case JsonValue::Type::kNull:
      return std::nullopt;
    case JsonValue::Type::kInteger:
      return NumberText(*held);
    case JsonValue::Type::kString:
      return held->text;
    default:
      Refuse(place, "the key " + name + " holds neither a number nor a text");
  }
}

// Whether show writes the kind's slots as an array under the name: a race list's "slots", or a
// starbase's storage under the letter of its codes.
bool IsSlotArray(const RecordLayout& layout, std::string_view name) {
  if (layout.named_by_slot) return name == "slots";
  return name.size() == 1 &&
         std::any_of(layout.fields.begin(), layout.fields.end(), [&](const RecordField& row) {
           return row.slot != 0 && RowCode(layout, row).front() == name.front();
         });
}

// A storage array's slots by their codes, each of the array's letter, or a race list's by
// their numbers.
void TakeSlots(const JsonValue& array, const std::string& name, NamedBy by,
               const std::string& place, std::vector<AppliedValue>& values) {
  for (const JsonValue& slot : array.items) {
    const JsonValue* named = slot.Find(by == NamedBy::kCode ? "code" : "slot");
    if (slot.type != JsonValue::Type::kObject || named == nullptr ||
        named->type !=
            (by == NamedBy::kCode ? JsonValue::Type::kString : JsonValue::Type::kInteger)) {
      Refuse(place, "a slot of " + name + " without its " +
                        (by == NamedBy::kCode ? "code" : "slot number"));
    }
    if (by == NamedBy::kCode && !named->text.starts_with(name)) {
      Refuse(place, "the array " + name + " holds " + named->text + ", a slot of another");
    }
    std::string code = by == NamedBy::kCode ? named->text : NumberText(*named);
    std::optional<std::string> value = TakeValue(slot, code, place);
    values.push_back({by, std::move(code), std::move(value), 0});
  }
}

// The members that say which record an object is, found in one look at its members: a
// hostile object may hold thousands.
struct RecordNamed {
  const JsonValue* format = nullptr;
  const JsonValue* kind = nullptr;
  const JsonValue* number = nullptr;
  const JsonValue* change = nullptr;
};

RecordNamed RecordNamedBy(const JsonValue& object) {
  RecordNamed named;
  for (const auto& [name, value] : object.members) {
    const JsonValue** which = name == "format"     ? &named.format
                              : name == "kind"     ? &named.kind
                              : name == "number"   ? &named.number
                              : name == kChangeKey ? &named.change
                                                   : nullptr;
    if (which != nullptr && *which == nullptr) *which = &value;
  }
  return named;
}

// The export's change: a number, or null where show could not read the journal.
std::optional<std::uint32_t> JsonChange(const JsonValue* change, const std::string& place) {
  if (change == nullptr || change->type == JsonValue::Type::kNull) return std::nullopt;
  if (change->type != JsonValue::Type::kInteger || change->integer < 0 ||
      change->integer > kLastChangeNumber) {
    Refuse(place, "\"change\" is the number of a change in the journal");
  }
  return static_cast<std::uint32_t>(change->integer);
}

AppliedRecord JsonRecord(const JsonValue& object, std::size_t line, const std::string& source) {
  const std::string place = InputPlace(source, line);
  if (object.type != JsonValue::Type::kObject) Refuse(place, "a record is a JSON object");
  const RecordNamed named = RecordNamedBy(object);
  if (const JsonValue* format = named.format) {
    if (format->type != JsonValue::Type::kInteger || format->integer != kJsonFormat) {
      Refuse(place, "format " +
                        (format->type == JsonValue::Type::kInteger ? NumberText(*format) : "?") +
                        " is not one this program reads (" + std::to_string(kJsonFormat) + ")");
    }
  }
  const JsonValue* kind = named.kind;
  if (kind == nullptr || kind->type != JsonValue::Type::kString) {
    Refuse(place, "a record without its \"kind\"");
  }
  const JsonValue* number = named.number;
  if (number == nullptr || number->type != JsonValue::Type::kInteger) {
    Refuse(place, "a record without its \"number\"");
  }
  const RecordLayout& layout = KindNamed(kind->text, place);
  // A number no record of the kind has is told as it was given.
  if (number->integer < 1 || number->integer > MostRecords(layout)) {
    Refuse(place, std::string(layout.file_name) + " holds no " + std::string(layout.kind) + " " +
                      NumberText(*number));
  }
  AppliedRecord record{line,
                       &layout,
                       static_cast<std::int32_t>(number->integer),
                       {},
                       JsonChange(named.change, place)};
  record.values.reserve(object.members.size());
  for (const auto& [name, given] : object.members) {
    if (name == "format" || name == "kind" || name == "number" || name == kChangeKey) continue;
    if (given.type == JsonValue::Type::kArray && IsSlotArray(*record.layout, name)) {
      TakeSlots(given, name, record.layout->named_by_slot ? NamedBy::kSlot : NamedBy::kCode, place,
                record.values);
      continue;
    }
    record.values.push_back({NamedBy::kKey, name, TakeValue(given, name, place), 0});
  }
  return record;
}

// The line and column (from 1) of a byte of the text.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t at) {
  const std::string_view before = text.substr(0, at);
  const std::size_t line_start = before.rfind('\n') + 1;  // 0 on the first line
  return {static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
          at - line_start + 1};
}

std::vector<AppliedRecord> JsonRecords(std::string_view text, const std::string& source) {
  std::vector<AppliedRecord> records;
  // Each object is taken as soon as it is read, so that the input is never held whole as JSON.
  // A text that is no JSON is told before any record it holds is refused, as the first
  // record refused is kept until the text's end is read.
  std::exception_ptr refused;
  // Lines counted on from the last object's start, so that a long input is read once.
  std::size_t line = 1;
  std::size_t counted_to = 0;
  try {
    ForEachJson(text, [&](PlacedJson&& object) {
      // Line ends looked for, not every byte: a record of show's JSON is one long line.
      for (std::size_t end = text.find('\n', counted_to); end < object.at;
           end = text.find('\n', end + 1)) {
        ++line;
      }
      counted_to = object.at;
      if (refused) return;
      try {
        records.push_back(JsonRecord(object.value, line, source));
      } catch (const CommandRefusal&) {
        refused = std::current_exception();
      }
    });
  } catch (const JsonSyntaxError& error) {
    const auto [at_line, column] = LineAndColumn(text, error.at);
    Refuse(InputPlace(source, at_line, column), error.what());
  }
  if (refused) std::rethrow_exception(refused);
  return records;
}

// The kind whose keys hold every column, where no "kind" column names it.
const RecordLayout& CsvKind(const CsvLine& header, const std::string& source) {
  const RecordLayout* fits = nullptr;
  for (const RecordLayout* layout : kRecordKinds) {
    const std::vector<std::string> all_keys = RecordKeys(*layout);
    const std::set<std::string> keys(all_keys.begin(), all_keys.end());
    const bool all = std::all_of(header.cells.begin(), header.cells.end(), [&](const auto& cell) {
      return cell == kChangeKey || keys.contains(cell);
    });
    if (!all) continue;
    if (fits != nullptr) {
      Refuse(InputPlace(source, header.line),
             "the header fits more than one kind of record; a \"kind\" column says which");
    }
    fits = layout;
  }
  if (fits == nullptr) {
    Refuse(InputPlace(source, header.line), "the header fits no kind of record");
  }
  return *fits;
}

// The guard's leading ' comes off again where show put it: before a formula's first character
// or another '.
std::string Unguarded(std::string cell) {
  if (cell.size() > 1 && cell[0] == kCsvGuard &&
      (cell[1] == kCsvGuard || kFormulaStarts.find(cell[1]) != std::string_view::npos)) {
    cell.erase(0, 1);
  }
  return cell;
}

// Each column once; and where a "kind" column says each row's kind, each a key of some kind.
void CheckHeader(const CsvLine& header, bool kind_column, const std::string& source) {
  std::set<std::string> keys{"kind", std::string(kChangeKey)};
  if (kind_column) {
    for (const RecordLayout* layout : kRecordKinds) {
      for (std::string& key : RecordKeys(*layout)) keys.insert(std::move(key));
    }
  }
  std::set<std::string_view> named;
  for (std::size_t column = 0; column < header.cells.size(); ++column) {
    const std::string& cell = header.cells[column];
    const std::string place = InputPlace(source, header.line, column + 1);
    if (!named.insert(cell).second) Refuse(place, "the header names " + cell + " twice");
    if (kind_column && !keys.contains(cell)) {
      Refuse(place, "no kind of record has the key " + cell);
    }
  }
}

// What separates the cells: what separates the header's keys, which hold none of a comma, a
// semicolon or a tab. A spreadsheet where the comma is the decimal mark saves semicolons.
char CsvSeparator(std::string_view text) {
  const std::string_view header = text.substr(0, text.find('\n'));
  char separator = ',';
  std::ptrdiff_t most = std::count(header.begin(), header.end(), ',');
  for (const char other : {';', '\t'}) {
    const std::ptrdiff_t count = std::count(header.begin(), header.end(), other);
    if (count > most) {
      separator = other;
      most = count;
    }
  }
  return separator;
}

// The row's change, where the header has a column for it: empty where show could not read the
// journal.
std::optional<std::uint32_t> CsvChange(const CsvLine& row, std::size_t column,
                                       const std::string& source) {
  if (column >= row.cells.size() || row.cells[column].empty()) return std::nullopt;
  const std::string& cell = row.cells[column];
  if (cell.size() > 10 || cell.find_first_not_of("0123456789") != std::string::npos ||
      std::stoull(cell) > kLastChangeNumber) {
    Refuse(InputPlace(source, row.line, column + 1),
           "a change \"" + cell + "\" that is no number of a change in the journal");
  }
  return static_cast<std::uint32_t>(std::stoul(cell));
}

std::vector<AppliedRecord> CsvRecords(std::string_view text, const std::string& source) {
  std::vector<CsvLine> rows;
  try {
    rows = ReadCsv(text, CsvSeparator(text));
  } catch (const CsvSyntaxError& error) {
    Refuse(InputPlace(source, error.line, error.column), error.what());
  }
  if (rows.empty()) return {};
  const CsvLine& header = rows.front();
  const auto column_of = [&header](std::string_view key) {
    return std::find(header.cells.begin(), header.cells.end(), key) - header.cells.begin();
  };
  const std::size_t number_column = static_cast<std::size_t>(column_of("number"));
  const std::size_t kind_column = static_cast<std::size_t>(column_of("kind"));
  const std::size_t change_column = static_cast<std::size_t>(column_of(kChangeKey));
  if (number_column == header.cells.size()) {
    Refuse(InputPlace(source, header.line), "the header has no \"number\" column");
  }
  CheckHeader(header, kind_column != header.cells.size(), source);
  const RecordLayout* header_kind =
      kind_column == header.cells.size() ? &CsvKind(header, source) : nullptr;
  std::vector<AppliedRecord> records;
  records.reserve(rows.size());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CsvLine& row = rows[i];
    const std::string place = InputPlace(source, row.line);
    if (row.cells.size() != header.cells.size()) {
      Refuse(place, std::to_string(row.cells.size()) + " cells where the header has " +
                        std::to_string(header.cells.size()));
    }
    const std::string& number = row.cells[number_column];
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      Refuse(InputPlace(source, row.line, number_column + 1),
             "a record number \"" + number + "\" that is none");
    }
    AppliedRecord record{
        row.line,
        header_kind != nullptr ? header_kind : &KindNamed(row.cells[kind_column], place),
        std::stoi(number),
        {},
        CsvChange(row, change_column, source)};
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
      if (column == number_column || column == kind_column || column == change_column ||
          row.cells[column].empty()) {
        continue;
      }
      record.values.push_back(
          {NamedBy::kKey, header.cells[column], Unguarded(row.cells[column]), column + 1});
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

std::string InputPlace(const std::string& source, std::size_t line, std::size_t column) {
  return TypedText(source) + ":" + std::to_string(line) + ":" +
         (column == 0 ? "" : std::to_string(column) + ":");
}

std::vector<AppliedRecord> ReadAppliedRecords(std::string_view text, const std::string& source) {
  // Editors on some systems begin a UTF-8 file with its byte-order mark.
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '{') return JsonRecords(text, source);
  return CsvRecords(text, source);
}

}  // namespace tarnwick
