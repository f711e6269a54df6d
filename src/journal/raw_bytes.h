// Bytes of a game file that lie in no record's field (a header, a specification or names file,
// nextturn.hst), journaled as they are: a line of their own, "bytes" in place of "field", with
// record 0, the code "bytes", and the bytes in hex as the values too, so that nothing of the
// game's own bytes reaches a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_change.h"

namespace tarnwick {

// A run is split into lines of at most this many bytes, so that no line grows without limit.
inline constexpr std::size_t kRawLineBytes = 32;
inline constexpr std::string_view kRawBytesCode = "bytes";
inline constexpr std::string_view kRawBytesLabel = "raw bytes";

// Lower-case hex, two digits a byte.
std::string HexText(std::span<const std::uint8_t> bytes);

// The journal lines of a run of the file's bytes from position on, old and new of one width.
std::vector<JournalField> RawBytesLines(const std::string& file, std::uint32_t position,
                                        std::span<const std::uint8_t> old_bytes,
                                        std::span<const std::uint8_t> new_bytes);

}  // namespace tarnwick
