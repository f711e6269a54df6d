#include "cli/change_words.h"

#include <cerrno>
#include <utility>

#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/record_filter.h"
#include "cli/record_selection.h"
#include "files/file_names.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
#include "records/record_place.h"
#include "rules/entry_keys.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The code prompt takes printable keys alone, and no more of them than it reads: a code with
// any other byte, or a longer one, is none it could match, and its journal line, which shows
// such a byte as a glyph, would name no field to undo.
bool TypedAtThePrompt(std::string_view code, const EntryPrompt& prompt) {
  return code.size() <= static_cast<std::size_t>(prompt.digits) && IsPrintableAscii(code);
}

// "no field has the code 'WARP'; the key warp does": a key is matched exactly, so one typed in
// another case is named.
UsageError NoSuchCode(const RecordLayout& layout, const std::string& word) {
  std::string said = "no field has the code " + Quoted(word);
  for (const RecordField* row : CommandRows(layout)) {
    if (!ChangedByKey(*row)) continue;
    const std::string key = FieldKey(layout, *row);
    if (SameIgnoringCase(key, word)) said += "; the key " + key + " does";
  }
  return UsageError(said);
}

}  // namespace

std::vector<CheckedPair> CheckPairs(const RecordLayout& layout,
                                    const std::vector<std::string>& words, std::size_t first) {
  std::vector<CheckedPair> pairs;
  for (std::size_t i = first; i + 1 < words.size(); i += 2) {
    // A key as written; a code as the screen's prompt would take it.
    const bool key = FindKeyField(layout, words[i]) != nullptr;
    const std::string code = key ? words[i] : NormalisedEntry(words[i], layout.code_prompt.kind);
    const RecordField* row = key || TypedAtThePrompt(words[i], layout.code_prompt)
                                 ? ChooseCommandField(layout, code)
                                 : nullptr;
    if (row == nullptr) throw NoSuchCode(layout, words[i]);
    for (const CheckedPair& earlier : pairs) {
      if (&earlier.field.row == row) throw UsageError("the field " + code + " is set twice");
    }
    pairs.push_back({DescribedField(layout, *row), words[i + 1]});
  }
  return pairs;
}

ByteFile& OpenForChange(Game& game, const RecordLayout& layout) {
  ByteFile* file = game.FileForChange(layout);
  if (file == nullptr) throw GameFileNotOpened(layout.file_name, errno, OpenedFor::kChange);
  return *file;
}

std::vector<std::int32_t> ChosenRecords(Game& game, ByteFile& file, const RecordLayout& layout,
                                        const std::string& word) {
  const KindRecords* continued = layout.continued_in ? game.Records(layout) : nullptr;
  const std::int32_t count = continued ? continued->Count() : FileCount(file, layout);
  if (NamesOneRecord(word)) return {ParseRecordNumber(layout, word, count)};
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word, count);
  const std::int32_t whole = continued ? continued->Whole() : LastWholeRecord(file, layout);
  std::vector<std::int32_t> records;
  for (const std::int16_t record : asked) {
    if (record <= whole) records.push_back(record);
  }
  if (records.size() < asked.size() && !NamesHeldRecords(word)) {
    PrintError(PastTheEndWarning(layout, static_cast<std::size_t>(whole), "whole record",
                                 asked.size() - records.size()));
  }
  return records;
}

OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, RunNames names,
                       std::shared_ptr<LeftOut> left_out) {
  std::vector<FieldCondition> conditions = ConditionsOf(layout, arguments.where);
  if (conditions.empty()) return {};
  return [&layout, names, conditions = std::move(conditions), left_out](
             std::int32_t record, std::span<const std::uint8_t> bytes) mutable {
    const bool meets =
        MeetsAll(conditions, layout, static_cast<std::int16_t>(record), bytes, names);
    if (!meets && left_out) left_out->insert(record);
    return meets;
  };
}

OnlyWhere HeldIfAll(const RecordLayout& layout, const std::string& word) {
  if (!NamesHeldRecords(word) || !layout.empty_without_owner) return {};
  return [&layout](std::int32_t, std::span<const std::uint8_t> bytes) {
    return HoldsRecord(layout, bytes);
  };
}

OnlyWhere BothOf(OnlyWhere first, OnlyWhere second) {
  if (!first) return second;
  if (!second) return first;
  return [first = std::move(first), second = std::move(second)](
             std::int32_t record, std::span<const std::uint8_t> bytes) {
    return first(record, bytes) && second(record, bytes);
  };
}

std::string LeftOutText(const RecordLayout& layout, const LeftOut& left_out, std::size_t asked) {
  if (left_out.empty()) return "";
  const std::string kind(layout.kind);
  if (asked == 1)
    return " (--where left out " + kind + " " + std::to_string(*left_out.begin()) + ")";
  return " (--where left out " + std::to_string(left_out.size()) + " of " + std::to_string(asked) +
         " " + kind + "s)";
}

}  // namespace tarnwick
