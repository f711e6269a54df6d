#include "cli/change_words.h"

#include <cerrno>
#include <utility>

#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/record_filter.h"
#include "cli/record_selection.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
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
    if (row == nullptr) throw UsageError("no field has the code " + Quoted(words[i]));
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

std::vector<std::int32_t> ChosenRecords(ByteFile& file, const RecordLayout& layout,
                                        const std::string& word) {
  if (NamesOneRecord(word)) return {ParseRecordNumber(layout, word)};
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word);
  const std::int32_t whole = LastWholeRecord(file, layout);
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

OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, GameNames& names) {
  std::vector<FieldCondition> conditions = ConditionsOf(layout, arguments.where);
  if (conditions.empty()) return {};
  return [&layout, &names, conditions = std::move(conditions)](
             std::int32_t record, std::span<const std::uint8_t> bytes) {
    return MeetsAll(conditions, layout, static_cast<std::int16_t>(record), bytes, names);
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

}  // namespace tarnwick
