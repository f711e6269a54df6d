#include "records/password.h"

namespace tarnwick {

namespace {

// The second ten bytes a password is written with: any bytes do, and these keep the first ten
// from holding the text itself.
constexpr std::uint8_t kKey[kPasswordLength] = {0x5B, 0xC4, 0x17, 0x9E, 0x62,
                                                0x3A, 0xF1, 0x08, 0xAD, 0x74};

std::string Decoded(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::size_t i = 0; i < kPasswordLength; ++i) {
    const auto c = static_cast<std::uint8_t>(bytes[i] - bytes[2 * kPasswordLength - 1 - i] + 32);
    if (c == 0 || c > 127) break;
    text += static_cast<char>(c);
  }
  return text;
}

}  // namespace

std::string PasswordRefusal(std::string_view text) {
  if (text.empty()) return "it is empty";
  if (text == "set") return "set is how every password shows";
  if (text.size() > kPasswordLength) return "it is longer than 10 characters";
  for (const char c : text) {
    if (c < ' ' || c > '~') return "a character of it is not printable ASCII";
  }
  return "";
}

std::optional<std::vector<std::uint8_t>> EncodedPassword(std::string_view text) {
  if (text == "none") text = kNoPassword;
  if (!PasswordRefusal(text).empty()) return std::nullopt;
  std::vector<std::uint8_t> bytes(2 * kPasswordLength);
  for (std::size_t i = 0; i < kPasswordLength; ++i) {
    const std::uint8_t c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    bytes[i] = static_cast<std::uint8_t>(c - 32 + kKey[kPasswordLength - 1 - i]);
    bytes[kPasswordLength + i] = kKey[i];
  }
  return bytes;
}

bool HoldsPassword(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 * kPasswordLength) return false;
  const std::string text = Decoded(bytes);
  return !text.empty() && text != kNoPassword;
}

bool SamePassword(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other) {
  const bool held = HoldsPassword(one);
  return held == HoldsPassword(other) && (!held || Decoded(one) == Decoded(other));
}

std::string PasswordShown(std::span<const std::uint8_t> bytes) {
  return HoldsPassword(bytes) ? "set" : "none";
}

}  // namespace tarnwick
