#include "png_image.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarnwick::testing {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const Bytes& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) throw PngError("cut short at byte " + std::to_string(at));
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

std::vector<std::uint8_t> Inflated(const Bytes& stream, std::size_t expected) {
  std::vector<std::uint8_t> out(expected);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw PngError("zlib would not start");
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const std::size_t made = out.size() - z.avail_out;
  inflateEnd(&z);
  if (status != Z_STREAM_END || made != expected) throw PngError("the image data is not whole");
  return out;
}

int Paeth(int left, int up, int up_left) {
  const int estimate = left + up - up_left;
  const int to_left = std::abs(estimate - left);
  const int to_up = std::abs(estimate - up);
  const int to_up_left = std::abs(estimate - up_left);
  if (to_left <= to_up && to_left <= to_up_left) return left;
  return to_up <= to_up_left ? up : up_left;
}

}  // namespace

Rgb RgbOf(const std::string& hex) {
  const unsigned long value = std::stoul(hex.substr(1), nullptr, 16);
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

std::string HexOf(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

PngImage::PngImage(const Bytes& file) {
  if (file.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    throw PngError("no PNG signature");
  }
  Bytes stream;
  for (std::size_t at = sizeof kSignature;;) {
    const std::uint32_t length = BigEndian(file, at);
    if (at + 12 + length > file.size()) throw PngError("a chunk runs past the end");
    const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      width_ = static_cast<int>(BigEndian(file, data));
      height_ = static_cast<int>(BigEndian(file, data + 4));
      const int depth = file[data + 8];
      const int colour_type = file[data + 9];
      if (depth != 8 || (colour_type != 2 && colour_type != 6) || file[data + 12] != 0) {
        throw PngError("not 8-bit RGB or RGBA without interlacing");
      }
      channels_ = colour_type == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      stream.insert(stream.end(), file.begin() + static_cast<long>(data),
                    file.begin() + static_cast<long>(data + length));
    } else if (type == "IEND") {
      break;
    }
    at = data + length + 4;  // past the CRC
  }
  if (channels_ == 0) throw PngError("no IHDR");
  const std::size_t row_bytes = static_cast<std::size_t>(width_) * channels_;
  const std::vector<std::uint8_t> filtered =
      Inflated(stream, (row_bytes + 1) * static_cast<std::size_t>(height_));
  pixels_.resize(row_bytes * static_cast<std::size_t>(height_));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
    const std::uint8_t filter = filtered[y * (row_bytes + 1)];
    const std::uint8_t* in = &filtered[y * (row_bytes + 1) + 1];
    std::uint8_t* row = &pixels_[y * row_bytes];
    const std::uint8_t* above = y == 0 ? nullptr : row - row_bytes;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      const int left = i >= static_cast<std::size_t>(channels_) ? row[i - channels_] : 0;
      const int up = above != nullptr ? above[i] : 0;
      const int up_left =
          above != nullptr && i >= static_cast<std::size_t>(channels_) ? above[i - channels_] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predicted = left;
          break;
        case 2:
          predicted = up;
          break;
        case 3:
          predicted = (left + up) / 2;
          break;
        case 4:
          predicted = Paeth(left, up, up_left);
          break;
        default:
          throw PngError("filter type " + std::to_string(filter) + " on row " + std::to_string(y));
      }
      row[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
  }
}

Rgb PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw PngError("pixel " + std::to_string(x) + ", " + std::to_string(y) + " lies outside");
  }
  const std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace tarnwick::testing
