// A reader of the PNG files a browser writes, for tests: 8-bit RGB or RGBA, not interlaced.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick::testing {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// "#882E72" as its colour.
Rgb RgbOf(const std::string& hex);
std::string HexOf(Rgb colour);

class PngImage {
 public:
  // Throws PngError for a file it cannot read: the signature, a chunk's length, a colour
  // type or depth other than 8-bit RGB or RGBA, interlacing, or a stream zlib refuses.
  explicit PngImage(const Bytes& file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel's colour, its alpha left out; x and y from the top left.
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int channels_ = 0;
  std::vector<std::uint8_t> pixels_;  // rows unfiltered, channels_ bytes a pixel
};

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tarnwick::testing
