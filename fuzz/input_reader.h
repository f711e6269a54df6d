// Reads a fuzzer's input from the front. Past its end every read gives zero, so a short input
// still describes a whole game: zero always stands for the plain case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick::fuzz {

class InputReader {
 public:
  explicit InputReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint8_t Byte() {
    if (data_.empty()) return 0;
    const std::uint8_t value = data_.front();
    data_ = data_.subspan(1);
    return value;
  }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  // count bytes, or as many as are left.
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    const std::span<const std::uint8_t> taken =
        data_.first(count < data_.size() ? count : data_.size());
    data_ = data_.subspan(taken.size());
    return taken;
  }
  std::span<const std::uint8_t> Rest() { return Bytes(data_.size()); }

 private:
  std::span<const std::uint8_t> data_;
};

}  // namespace tarnwick::fuzz
