// One change as the journal records it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Changes are numbered from 1 up to this; one past it is refused rather than numbered 0.
inline constexpr std::uint32_t kLastChangeNumber = std::numeric_limits<std::uint32_t>::max();

// One field of one record that a change wrote, or a run of a game file's bytes that lie in no
// record's field (raw). Texts are UTF-8 with every byte of the game's own text already turned
// into its glyph, so none holds a tab, a line end or a control code.
struct JournalField {
  std::string file;         // the game file's name as found on disk
  std::int32_t record = 0;  // for truehull.dat: the race
  std::string code;         // as typed
  std::string label;        // the text after "EDITING ", trimmed
  std::uint32_t position = 0;
  std::vector<std::uint8_t> old_bytes;  // as many as new_bytes: the field's width
  std::vector<std::uint8_t> new_bytes;
  std::string old_value;  // as the screen shows the field; raw bytes in hex
  std::string new_value;
  // A run of raw bytes (RawBytesLines): record 0, code kRawBytesCode, at most kRawLineBytes.
  bool raw = false;
};

// A game file as a change leaves it.
struct FileDigest {
  std::string name;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;  // zlib's CRC-32 of every byte
};

struct JournalChange {
  std::uint32_t number = 0;  // from 1, one more with every change
  std::string time;          // local time, RFC 3339
  std::string login;
  std::vector<JournalField> fields;
  std::vector<FileDigest> files;         // each game file the change wrote
  std::optional<std::int32_t> turn;      // the game's, from nextturn.hst, 1 to 32767
  std::optional<std::uint32_t> undo_of;  // the change an undo took back
};

}  // namespace tarnwick
