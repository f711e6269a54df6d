// A player's password in gen.hst: 20 bytes, of which byte i (from 0) of the password is byte i
// of the first ten less byte 9 - i of the second ten, plus 32; the password is ended by a 0,
// and a byte past 127 counts as 0. "NOPASSWORD" is no password: a client asks for none.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr std::size_t kPasswordLength = 10;
inline constexpr std::string_view kNoPassword = "NOPASSWORD";

// The password's 20 bytes, "none" giving kNoPassword's; nullopt for a text that is no password
// (longer than 10 characters, one of them not printable ASCII, or empty). "set" is refused: it
// is how every password shows.
std::optional<std::vector<std::uint8_t>> EncodedPassword(std::string_view text);

// Why EncodedPassword refuses the text, never quoting it; empty where it takes it.
std::string PasswordRefusal(std::string_view text);

// Whether the 20 bytes hold a password a client asks for.
bool HoldsPassword(std::span<const std::uint8_t> bytes);

// Whether the two 20 bytes hold the same password, whatever key wrote each and whatever lies
// past its end; no password on both sides is the same too.
bool SamePassword(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other);

// How a password shows, everywhere: "set" or "none", never the text (diff shows one set to
// another text as "set (changed)").
std::string PasswordShown(std::span<const std::uint8_t> bytes);

}  // namespace tarnwick
