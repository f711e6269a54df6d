#include "game_scene.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "file_templates.h"
#include "input_reader.h"

namespace tarnwick::fuzz {
namespace {

constexpr std::size_t kMostCut = 199;  // shape bytes above it grow the file instead

// 1 gives all capitals, 2 a leading capital, 3 no file at all; the other five choices keep the
// lower-case name. Both capital forms rely on the layout names being in lower case.
std::optional<std::string> NameOnDisk(std::string_view name, std::uint8_t choice) {
  std::string spelled(name);
  switch (choice % 8) {
    case 1:
      for (char& c : spelled) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
      return spelled;
    case 2:
      spelled[0] = char(spelled[0] - 'a' + 'A');
      return spelled;
    case 3:
      return std::nullopt;
    default:
      return spelled;
  }
}

std::size_t RecordCount(const FileLayout& layout, std::uint8_t choice) {
  const bool specification = IsSpecification(layout.file);
  const std::size_t many = specification ? 106 : kLastRecord;
  const std::size_t too_many = specification ? 255 : kLastRecord + 1;
  // Choice 0 must stay the usual count, as it is what an exhausted input picks.
  const std::size_t counts[] = {layout.usual_records,    1, 2, 0, 4, many, too_many,
                                layout.usual_records + 1};
  return counts[choice % 8];
}

Bytes ShapedFile(const FileLayout& layout, std::uint8_t records, std::uint8_t cut) {
  Bytes bytes = WholeFile(layout, RecordCount(layout, records));
  if (cut > kMostCut) {
    // 200 adds one byte and 255 adds 56, with the pattern carried on from the file's end.
    for (std::size_t i = kMostCut; i < cut; ++i) bytes.push_back(PatternByte(bytes.size()));
  } else {
    // A cut as long as the file or longer leaves it empty instead of wrapping below zero.
    bytes.resize(cut < bytes.size() ? bytes.size() - cut : 0);
  }
  return bytes;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  char digits[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

// A journal holding one change of the mines of planet 1 from 10 to what the file holds now, and of
// the file's leading word, as raw bytes, from 0.
std::string ValidJournal(const SceneEntry* planets) {
  constexpr std::size_t kMines = 2 + 7;
  Bytes now{0, 0};
  Bytes header{0, 0};
  std::string name = "pdata.hst";
  std::size_t size = 0;
  std::uint32_t crc = 0;
  if (planets != nullptr) {
    name = planets->name;
    size = planets->bytes.size();
    crc = static_cast<std::uint32_t>(crc32(0, planets->bytes.data(), static_cast<uInt>(size)));
    if (size >= kMines + 2) now = {planets->bytes[kMines], planets->bytes[kMines + 1]};
    if (size >= 2) header = {planets->bytes[0], planets->bytes[1]};
  }
  char digest[9];
  std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(crc));
  return "# tarnwick journal 1\n"
         "field\t1\t" +
         name + "\t1\tMI\tMInes\t" + std::to_string(kMines) + "\t2\t0a00\t" + Hex(now) + "\t10\t" +
         std::to_string(now[0] | now[1] << 8) + "\n" + "bytes\t1\t" + name +
         "\t0\tbytes\traw bytes\t0\t2\t0000\t" + Hex(header) + "\t0000\t" + Hex(header) + "\n" +
         "commit\t1\t2026-12-23T21:15:03+00:00\thost\t2\t" + name + "\t" + std::to_string(size) +
         "\t" + digest + "\n";
}

std::string JournalText(JournalState state, const SceneEntry* planets,
                        std::span<const std::uint8_t> blob) {
  std::string text;
  switch (state) {
    case JournalState::kHeaderOnly:
      return "# tarnwick journal 1\n";
    case JournalState::kTorn:
      text = ValidJournal(planets);
      text.append(blob.begin(), blob.end());
      return text;
    case JournalState::kHandEdited:
      text = ValidJournal(planets);
      // The blob is taken in pairs, a position and the byte to put there; an odd last byte is
      // ignored.
      for (std::size_t i = 0; i + 1 < blob.size(); i += 2) {
        text[blob[i] % text.size()] = static_cast<char>(blob[i + 1]);
      }
      return text;
    case JournalState::kValid:
      return ValidJournal(planets);
    // The empty journal needs no text; for the absent, off and directory states the caller does
    // not use it.
    default:
      return text;
  }
}

using EntryOf = std::vector<std::optional<std::size_t>>;  // a game file's entry, if any

void Patch(InputReader& reader, std::vector<SceneEntry>& entries, const EntryOf& entry_of) {
  for (std::size_t patches = reader.Byte(); patches > 0; --patches) {
    const std::size_t file = reader.Byte() % kGameFiles.size();
    const std::uint16_t position = reader.Word();
    const std::uint8_t value = reader.Byte();
    if (!entry_of[file]) continue;
    Bytes& bytes = entries[*entry_of[file]].bytes;
    if (!bytes.empty()) bytes[position % bytes.size()] = value;
  }
}

// The names files a byte asks for: bits 0 to 2 xyplan.dat, planet.nm and race.nm present, bit 5
// gen.hst, bit 6 nextturn.hst; bits 3 and 4 all whole, cut short or grown by the next byte's
// count. Bit 7 adds turn files, whole: race 3's made on nextturn.hst's results (its turn is in),
// race 2's on the turn before.
std::vector<SceneEntry> NamesFiles(InputReader& reader) {
  const std::uint8_t present = reader.Byte();
  const std::uint8_t by = reader.Byte();
  std::vector<SceneEntry> files;
  for (std::size_t i = 0; i <= kNamesFiles.size(); ++i) {
    const std::size_t bit = i < 3 ? i : i + 2;
    if (!(present & (1 << bit))) continue;
    Bytes bytes = i < kNamesFiles.size() ? WholeNamesFile(kNamesFiles[i]) : NextTurnFile();
    switch ((present >> 3) % 4) {
      case 1:
        bytes.resize(bytes.size() - std::min<std::size_t>(by, bytes.size()));
        break;
      case 2:
        for (std::size_t k = 0; k < by; ++k) bytes.push_back(PatternByte(bytes.size()));
        break;
      default:
        break;
    }
    const NamesLayout& layout = i < kNamesFiles.size() ? kNamesFiles[i] : kNextTurn;
    files.push_back({std::string(layout.name), std::move(bytes)});
  }
  if (present & 128) {
    files.push_back({"player3.trn", TurnFile(3, true)});
    files.push_back({"player2.trn", TurnFile(2, false)});
  }
  return files;
}

// A byte with bit 0 set asks for the second game: the game files as the first has them, but
// those a mask leaves out, with patches of its own.
std::vector<SceneEntry> SecondGame(InputReader& reader, const std::vector<SceneEntry>& first,
                                   const EntryOf& first_entry_of) {
  if (!(reader.Byte() & 1)) return {};
  const std::uint8_t left_out = reader.Byte();
  std::vector<SceneEntry> entries{{std::string(kSecondGame), {}, true}};
  EntryOf entry_of(kGameFiles.size());
  for (std::size_t i = 0; i < kGameFiles.size(); ++i) {
    if (!first_entry_of[i] || (left_out & (1 << i))) continue;
    entry_of[i] = entries.size();
    const SceneEntry& file = first[*first_entry_of[i]];
    entries.push_back({std::string(kSecondGame) + "/" + file.name, file.bytes});
  }
  Patch(reader, entries, entry_of);
  return entries;
}

// A byte with bit 0 set asks for apply's input: its form (bits 1 and 2), the kind (bits 3 and
// 4) and the count of records (bits 5 to 7, less one); then the first record, for the raw
// form a length-prefixed text, and a count of edits.
std::optional<ApplyInput> DecodeApplyInput(InputReader& reader) {
  constexpr std::string_view kKinds[] = {"planet", "ship", "starbase", "racelist"};
  const std::uint8_t choice = reader.Byte();
  if (!(choice & 1)) return std::nullopt;
  ApplyInput input;
  input.form = static_cast<ApplyInput::Form>((choice >> 1) % 4);
  input.kind = kKinds[(choice >> 3) % 4];
  const std::size_t records = input.kind == "racelist" ? 11 : kLastRecord;
  input.first = reader.Byte() % records + 1;
  input.last = std::min(records, input.first + (choice >> 5));
  if (input.form == ApplyInput::Form::kRaw) input.raw = reader.Bytes(reader.Byte());
  input.edits = reader.Bytes(4 * std::size_t{reader.Byte()});
  return input;
}

}  // namespace

Scene DecodeScene(std::span<const std::uint8_t> input) {
  InputReader reader(input);
  Scene scene;
  std::vector<std::optional<std::size_t>> entry_of(kGameFiles.size());
  for (std::size_t i = 0; i < kGameFiles.size(); ++i) {
    const FileLayout& layout = kGameFiles[i];
    const std::optional<std::string> name = NameOnDisk(layout.name, reader.Byte());
    const std::uint8_t records = reader.Byte();
    const std::uint8_t cut = reader.Byte();
    if (!name) continue;
    entry_of[i] = scene.entries.size();
    scene.entries.push_back({*name, ShapedFile(layout, records, cut)});
    if (layout.file == GameFile::kShips) {
      scene.entries.push_back(
          {std::string(kShipPlaces.name), WholeFile(kShipPlaces, RecordCount(layout, records))});
    }
  }

  const std::uint8_t journal = reader.Byte();
  if (journal & 64) {
    const std::uint8_t kind = reader.Byte();
    scene.fault = DecodeFault(kind, reader.Byte());
  }
  const std::span<const std::uint8_t> blob = reader.Bytes(reader.Byte());

  Patch(reader, scene.entries, entry_of);
  std::vector<SceneEntry> extras;
  if (journal & 128) {
    extras = NamesFiles(reader);
    for (SceneEntry& entry : SecondGame(reader, scene.entries, entry_of)) {
      extras.push_back(std::move(entry));
    }
    scene.apply = DecodeApplyInput(reader);
  }

  scene.journal = static_cast<JournalState>(journal % 8);
  const std::string journal_name = (journal & 8) ? "TARNWICK.LOG" : std::string(kJournal);
  const SceneEntry* planets = entry_of[0] ? &scene.entries[*entry_of[0]] : nullptr;
  const std::string text = JournalText(scene.journal, planets, blob);
  switch (scene.journal) {
    case JournalState::kAbsent:
    case JournalState::kOff:
      break;
    case JournalState::kDirectory:
      scene.entries.push_back({journal_name, {}, true});
      break;
    default:
      scene.entries.push_back({journal_name, Bytes(text.begin(), text.end())});
  }
  if (journal & 16) {
    const std::string old_report = "an old ship type list\r\n";
    scene.entries.push_back({(journal & 32) ? "TARNWICK.DAT" : std::string(kReport),
                             Bytes(old_report.begin(), old_report.end())});
  }

  for (SceneEntry& entry : extras) scene.entries.push_back(std::move(entry));
  scene.script = reader.Rest();
  return scene;
}

}  // namespace tarnwick::fuzz
