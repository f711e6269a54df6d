#include "listing_output.h"

#include <stdexcept>
#include <string_view>

namespace tarnwick::testing {

namespace {

// A text that begins as a spreadsheet formula does has a leading ' in the CSV.
std::string Cell(const JsonValue& value) {
  if (value.IsNull()) return "";
  if (std::holds_alternative<std::int64_t>(value.value)) return std::to_string(value.Number());
  const std::string& text = value.Text();
  return (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos
              ? "'"
              : "") +
         text;
}

// The field object of a key: a top-level member, a storage slot, a race list's slot.
const JsonValue* FieldOf(const JsonValue& record, const std::string& key) {
  const JsonObject& members = record.Object();
  if (const auto found = members.find(key); found != members.end()) return &found->second;
  // A record with "slots" is searched there alone: key "7" finds the element whose "slot" is 7,
  // and a miss does not go on to the storage lookup.
  if (const auto slots = members.find("slots"); slots != members.end()) {
    for (const JsonValue& slot : slots->second.Array()) {
      if (std::to_string(slot["slot"].Number()) == key) return &slot;
    }
    return nullptr;
  }
  // The key's first letter names the array: "H5" is looked for in member "H", among the "code"
  // texts.
  if (const auto storage = members.find(key.substr(0, 1)); storage != members.end()) {
    for (const JsonValue& slot : storage->second.Array()) {
      if (slot["code"].Text() == key) return &slot;
    }
  }
  return nullptr;
}

// What a CSV column of that key holds for the record show printed as this JSON object.
std::string CsvCellFromJson(const JsonValue& record, const std::string& key) {
  if (key == "kind" || key == "number" || key == "race" || key == "change") {
    return Cell(record[key]);
  }
  if (const JsonValue* field = FieldOf(record, key)) {
    if (std::holds_alternative<std::shared_ptr<JsonObject>>(field->value)) {
      return Cell((*field)["value"]);
    }
    if (field->IsNull()) return "";  // a field the record or the names files lack
  }
  // KEY_name and KEY_short_name: members of KEY's object, empty where KEY is null.
  for (const std::string member : {"short_name", "name"}) {
    const std::string suffix = "_" + member;
    if (!key.ends_with(suffix)) continue;
    if (const JsonValue* field = FieldOf(record, key.substr(0, key.size() - suffix.size()))) {
      return field->IsNull() ? "" : Cell((*field)[member]);
    }
  }
  throw std::runtime_error("no field for the CSV column " + key);
}

}  // namespace

std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // start lies just behind the last LF, so it equals the size only when nothing follows. An empty
  // text passes and has no lines.
  if (start != text.size()) throw std::runtime_error("output not ended by a line end");
  return lines;
}

std::vector<JsonValue> ParseJsonLines(const std::string& text) {
  std::vector<JsonValue> values;
  for (const std::string& line : OutputLines(text)) values.push_back(ParseJson(line));
  return values;
}

::testing::AssertionResult CsvMatchesJson(const std::vector<CsvRecord>& csv,
                                          const std::vector<JsonValue>& json) {
  // The header is required even for no objects, which also makes sure that front() below has a
  // record.
  if (csv.size() != json.size() + 1) {
    return ::testing::AssertionFailure()
           << csv.size() << " CSV records for a header and " << json.size() << " JSON objects";
  }
  const CsvRecord& header = csv.front();
  for (std::size_t record = 1; record < csv.size(); ++record) {
    const CsvRecord& row = csv[record];
    // Must come before the column loop, which indexes the row by the header's size.
    if (row.size() != header.size()) {
      return ::testing::AssertionFailure() << "record " << record << " has " << row.size()
                                           << " fields, the header " << header.size();
    }
    for (std::size_t column = 0; column < header.size(); ++column) {
      // The JSON has no header, so CSV record 1 belongs to object 0.
      const std::string expected = CsvCellFromJson(json[record - 1], header[column]);
      if (row[column] != expected) {
        return ::testing::AssertionFailure()
               << "record " << record << " " << header[column] << ": '" << row[column] << "', not '"
               << expected << "' as in the JSON";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnwick::testing
