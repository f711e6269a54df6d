#include "journal/journal_text.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

#include "files/run_time_error.h"
#include "journal/game_turn.h"
#include "journal/raw_bytes.h"
#include "text/decimal.h"

namespace tarnwick {
namespace {

constexpr std::size_t kFieldColumns = 12;
constexpr std::size_t kCommitColumns = 5;  // before the files' columns
constexpr std::string_view kUndoOf = "undo-of";
// A pair after the files' triples: a reader that knows no turn refuses the line (its columns
// are no whole triples), never takes the pair for a file.
constexpr std::string_view kTurn = "turn";

// Columns are appended one by one: a change may have 500 lines.
void AddColumn(std::string& text, std::string_view column) {
  text += '\t';
  text += column;
}

void AddColumn(std::string& text, std::uint64_t number) {
  // The largest 64-bit number has 20 digits, so to_chars cannot run out of room and its error code
  // is not looked at.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  AddColumn(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void AddSignedColumn(std::string& text, std::int32_t number) {
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  AddColumn(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Bytes as lower-case hex, written in place: no text of their own for each field.
void AddHexColumn(std::string& text, std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  text += '\t';
  const std::size_t at = text.size();
  text.resize(at + 2 * bytes.size());
  char* out = text.data() + at;
  for (const std::uint8_t byte : bytes) {
    *out++ = kDigits[byte >> 4];
    *out++ = kDigits[byte & 0xF];
  }
}

// Room for the lines of the fields, so that a change of thousands grows its text once.
std::size_t FieldLinesSize(std::span<const JournalField> fields) {
  constexpr std::size_t kNumbers = 48;  // the tags, tabs, change, record, position and width
  std::size_t size = 0;
  for (const JournalField& field : fields) {
    size += kNumbers + field.file.size() + field.code.size() + field.label.size() +
            2 * (field.old_bytes.size() + field.new_bytes.size()) + field.old_value.size() +
            field.new_value.size();
  }
  return size;
}

std::string Crc(std::uint32_t crc) {
  // Eight digits and the closing null. The zeros in front are needed, as CommitOf takes exactly
  // eight: 0x1a2b is written 00001a2b.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
  return text;
}

// Into columns, whose room is kept from line to line; one pass over the line, as its columns
// are short and a search for each tab costs more than the look at each byte.
void SplitColumns(std::string_view line, std::vector<std::string_view>& columns) {
  columns.clear();
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '\t') continue;
    columns.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  columns.push_back(line.substr(start));
}

[[noreturn]] void Refuse(const std::string& reason) {
  throw MalformedLine{reason};
}

// At most ten digits, as the program writes no longer number.
std::uint64_t Number(std::string_view column, std::uint64_t largest, const char* what) {
  // The length is checked before the value. The highest limit used here, 4294967295, just fits in
  // ten digits; 00000000001 has eleven and is refused, small as it is.
  const std::optional<std::uint64_t> value =
      column.size() > 10 ? std::nullopt : ParseDecimal(column, largest);
  if (!value) Refuse(std::string("no ") + what);
  return *value;
}

// From 1 to the last number a change can have: none is numbered 0, as a change past the
// last would be if the numbers wrapped.
std::uint32_t ChangeNumber(std::string_view column) {
  const std::uint64_t number = Number(column, kLastChangeNumber, "change number");
  if (number == 0) Refuse("changes are numbered from 1");
  return static_cast<std::uint32_t>(number);
}

int HexDigit(char c, const char* what) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  Refuse(std::string(what) + " not in lower-case hex");
}

std::vector<std::uint8_t> Bytes(std::string_view hex, std::uint64_t width, const char* what) {
  if (width == 0 || hex.size() != 2 * width) Refuse(std::string(what) + " of another width");
  std::vector<std::uint8_t> bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] =
        static_cast<std::uint8_t>(HexDigit(hex[2 * i], what) << 4 | HexDigit(hex[2 * i + 1], what));
  }
  return bytes;
}

JournalCommit CommitOf(const std::vector<std::string_view>& columns) {
  if (columns.size() < kCommitColumns) Refuse("a commit line has at least 5 columns");
  JournalCommit commit;
  JournalChange& change = commit.change;
  change.number = ChangeNumber(columns[1]);
  change.time = columns[2];
  change.login = columns[3];
  commit.field_count = Number(columns[4], UINT32_MAX, "field count");
  std::size_t end = columns.size();
  if (end - kCommitColumns >= 2 && columns[end - 2] == kUndoOf) {
    const auto undone = Number(columns[end - 1], UINT32_MAX, "undo-of");
    if (undone == 0 || undone >= change.number) Refuse("undo-of names no earlier change");
    change.undo_of = static_cast<std::uint32_t>(undone);
    end -= 2;
  }
  if (end - kCommitColumns >= 2 && columns[end - 2] == kTurn) {
    const auto turn = Number(columns[end - 1], kLastTurn, "turn");
    if (turn == 0) Refuse("turns are numbered from 1");
    change.turn = static_cast<std::int32_t>(turn);
    end -= 2;
  }
  if ((end - kCommitColumns) % 3 != 0) Refuse("files take three columns each");
  for (std::size_t i = kCommitColumns; i < end; i += 3) {
    FileDigest file;
    file.name = columns[i];
    file.size = static_cast<std::uint32_t>(Number(columns[i + 1], UINT32_MAX, "size"));
    if (columns[i + 2].size() != 8) Refuse("a CRC-32 has 8 hex digits");
    const std::vector<std::uint8_t> crc = Bytes(columns[i + 2], 4, "CRC-32");
    file.crc = static_cast<std::uint32_t>(crc[0] << 24 | crc[1] << 16 | crc[2] << 8 | crc[3]);
    change.files.push_back(std::move(file));
  }
  return commit;
}

}  // namespace

RunTimeError MalformedJournal(const std::string& journal_name, std::size_t line_number,
                              const std::string& reason) {
  return RunTimeError(EINVAL, "read " + journal_name + " line " + std::to_string(line_number) +
                                  " (" + reason + ")");
}

// The tab belongs to the match: a bare "commit" is no commit line and does not extend the
// committed part.
bool IsCommitLine(std::string_view line) {
  return line.starts_with("commit\t");
}

bool IsHeaderLine(std::string_view line) {
  return line.starts_with(kJournalHeader.substr(0, kJournalHeader.size() - 1));
}

std::optional<std::string> CarriageReturnFault(std::string_view line, bool ended) {
  const std::size_t carriage_return = line.find('\r');
  if (carriage_return == std::string_view::npos) return std::nullopt;
  // One at the line's end stood before its line feed, where it has one; one within it ended a
  // line of its own.
  const bool with_line_feed = ended && carriage_return + 1 == line.size();
  return std::string("the journal's lines end in ") + (with_line_feed ? "CR LF" : "CR") +
         ", where it takes LF alone";
}

JournalCommit ReadCommitLine(std::string_view line) {
  if (const std::optional<std::string> fault = CarriageReturnFault(line)) Refuse(*fault);
  std::vector<std::string_view> columns;
  SplitColumns(line, columns);
  if (columns[0] != "commit") Refuse("neither a field, a commit nor a comment");
  return CommitOf(columns);
}

std::uint32_t CommitNumberOf(std::string_view line) {
  std::vector<std::string_view> columns;
  SplitColumns(line, columns);
  if (columns.size() < kCommitColumns) Refuse("a commit line has at least 5 columns");
  return ChangeNumber(columns[1]);
}

void ChangeLines::Line(std::string_view line) {
  if (line.starts_with('#')) return;
  if (const std::optional<std::string> fault = CarriageReturnFault(line)) Refuse(*fault);
  SplitColumns(line, columns_);
  if (columns_[0] == "field") {
    Field();
  } else if (columns_[0] == kRawBytesCode) {
    RawBytes();
  } else if (columns_[0] == "commit") {
    Commit();
  } else {
    Refuse("neither a field, a commit nor a comment");
  }
}

void ChangeLines::Field() {
  if (columns_.size() != kFieldColumns) Refuse("a field line has 12 columns");
  fields_.push_back(FieldColumns());
}

// A line the program writes of raw bytes and of no other shape: a hand edit that would have
// undo write more, or show other values than it writes, is refused.
void ChangeLines::RawBytes() {
  if (columns_.size() != kFieldColumns) Refuse("a bytes line has 12 columns");
  JournalField bytes = FieldColumns();
  if (bytes.record != 0 || bytes.code != kRawBytesCode) {
    Refuse("a bytes line names record 0 and the code bytes");
  }
  if (bytes.new_bytes.size() > kRawLineBytes) {
    Refuse("a bytes line holds at most " + std::to_string(kRawLineBytes) + " bytes");
  }
  if (bytes.old_value != HexText(bytes.old_bytes) || bytes.new_value != HexText(bytes.new_bytes)) {
    Refuse("a bytes line's values are its bytes");
  }
  bytes.raw = true;
  fields_.push_back(std::move(bytes));
}

JournalField ChangeLines::FieldColumns() const {
  RequireChangeNumber(columns_[1]);
  JournalField field;
  field.file = columns_[2];
  if (field.file.empty()) Refuse("no file name");
  field.record = static_cast<std::int32_t>(Number(columns_[3], INT32_MAX, "record"));
  field.code = columns_[4];
  field.label = columns_[5];
  field.position = static_cast<std::uint32_t>(Number(columns_[6], UINT32_MAX, "position"));
  const auto width = Number(columns_[7], UINT32_MAX, "width");
  field.old_bytes = Bytes(columns_[8], width, "old bytes");
  field.new_bytes = Bytes(columns_[9], width, "new bytes");
  field.old_value = columns_[10];
  field.new_value = columns_[11];
  return field;
}

void ChangeLines::Commit() {
  // CommitOf asks this again, but columns_[1] is read before it is called.
  if (columns_.size() < kCommitColumns) Refuse("a commit line has at least 5 columns");
  RequireChangeNumber(columns_[1]);
  JournalCommit commit = CommitOf(columns_);
  // Catches a field line lost or added by hand: a commit that counts 3 after two field lines is
  // refused.
  if (commit.field_count != fields_.size()) {
    Refuse("the field count is not that of the field lines before it");
  }
  commit.change.fields = std::move(fields_);
  // A moved-from vector need not be empty, and the next change must start with no fields.
  fields_.clear();
  changes_.push_back(std::move(commit.change));
  // The number moves on only here, so the lines of one change share it and the changes run without
  // a gap: after commit 7, only lines of change 8 are taken.
  ++next_number_;
}

void ChangeLines::RequireChangeNumber(std::string_view column) const {
  if (next_number_ > kLastChangeNumber) {
    Refuse("change " + std::to_string(kLastChangeNumber) + " is the last number a change can have");
  }
  if (ChangeNumber(column) != next_number_) {
    Refuse("change " + std::to_string(next_number_) + " was expected here");
  }
}

std::string FormatChange(const JournalChange& change) {
  return FormatChange(change, change.fields);
}

std::string FormatChange(const JournalChange& change, std::span<const JournalField> fields) {
  std::string text;
  text.reserve(FieldLinesSize(fields) + 128 + 32 * change.files.size());
  for (const JournalField& field : fields) {
    text += field.raw ? kRawBytesCode : "field";
    AddColumn(text, change.number);
    AddColumn(text, field.file);
    AddSignedColumn(text, field.record);
    AddColumn(text, field.code);
    AddColumn(text, field.label);
    AddColumn(text, field.position);
    AddColumn(text, field.new_bytes.size());
    AddHexColumn(text, field.old_bytes);
    AddHexColumn(text, field.new_bytes);
    AddColumn(text, field.old_value);
    AddColumn(text, field.new_value);
    text += '\n';
  }
  text += "commit";
  AddColumn(text, change.number);
  AddColumn(text, change.time);
  AddColumn(text, change.login);
  AddColumn(text, fields.size());
  for (const FileDigest& file : change.files) {
    AddColumn(text, file.name);
    AddColumn(text, file.size);
    AddColumn(text, Crc(file.crc));
  }
  if (change.turn) {
    AddColumn(text, kTurn);
    AddColumn(text, static_cast<std::uint64_t>(*change.turn));
  }
  if (change.undo_of) {
    AddColumn(text, kUndoOf);
    AddColumn(text, *change.undo_of);
  }
  text += '\n';
  return text;
}

std::string TornTailWarning(const std::string& journal_name, std::size_t line_number) {
  return journal_name + ": an unfinished change from line " + std::to_string(line_number) +
         " on, cut short by a crash, is ignored.";
}

}  // namespace tarnwick
