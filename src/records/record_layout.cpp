#include "records/record_layout.h"

#include <algorithm>
#include <cmath>

#include "records/byte_value.h"
#include "records/field_keys.h"
#include "records/password.h"

namespace tarnwick {

namespace {

constexpr std::uint8_t kTemperatureBase = 100;

std::int32_t Signed24(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  // Only the top byte carries the sign: 255, 255, 255 gives 255 + 65280 - 65536 = -1.
  return ByteValue(b0) + 256 * ByteValue(b1) + 65'536 * static_cast<std::int8_t>(b2);
}

// The largest whole number whose square is at most number; 0 for a negative one.
std::int32_t WholeSquareRoot(std::int32_t number) {
  if (number <= 0) return 0;
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(number)));
  while (root * root > number) --root;
  while ((root + 1) * (root + 1) <= number) ++root;
  return static_cast<std::int32_t>(root);
}

}  // namespace

bool ShowsText(const RecordField& field) {
  return field.shown == Shown::kText || field.shown == Shown::kPassword;
}

int BytesShown(const RecordField& field) {
  switch (field.shown) {
    case Shown::kPassword:
    case Shown::kNothing:
      return 0;
    case Shown::kWord:
    case Shown::kSignedWord:
    case Shown::kHappiness:
      return 2;
    case Shown::kSigned24:
      return 3;
    case Shown::kText:
      return field.spec.width;
    default:
      return 1;
  }
}

std::int32_t ScreenNumber(const RecordField& field, std::span<const std::uint8_t> record) {
  const std::span<const std::uint8_t> b = record.subspan(field.spec.offset);
  switch (field.shown) {
    case Shown::kNothing:
    case Shown::kText:
    case Shown::kPassword:
      return 0;
    case Shown::kWord:
      return CombineBytes(b[0], b[1]);
    case Shown::kSignedWord:
    case Shown::kHappiness:
      return SignedWord(b[0], b[1]);
    case Shown::kSigned24:
      return Signed24(b[0], b[1], b[2]);
    case Shown::kTemperature:
      return kTemperatureBase - ByteValue(b[0]);
    default:
      return ByteValue(b[0]);
  }
}

std::string ScreenText(const RecordField& field, std::span<const std::uint8_t> record) {
  switch (field.shown) {
    case Shown::kText: {
      const std::span<const std::uint8_t> text =
          record.subspan(field.spec.offset, static_cast<std::size_t>(field.spec.width));
      return std::string(text.begin(), text.end());
    }
    case Shown::kPassword:
      return PasswordShown(
          record.subspan(field.spec.offset, static_cast<std::size_t>(field.spec.width)));
    case Shown::kNothing:
      return "";
    default:
      return std::to_string(ScreenNumber(field, record));
  }
}

int WholeWidth(const RecordField& field) {
  return field.whole_width != 0 ? field.whole_width : field.spec.width;
}

bool HoldsField(const RecordField& field, std::span<const std::uint8_t> record) {
  return static_cast<std::size_t>(field.spec.offset + WholeWidth(field)) <= record.size();
}

std::span<const std::uint8_t> WholeBytes(const RecordField& field,
                                         std::span<const std::uint8_t> record) {
  return record.subspan(static_cast<std::size_t>(field.spec.offset),
                        static_cast<std::size_t>(WholeWidth(field)));
}

std::int32_t WholeNumber(const RecordField& field, std::span<const std::uint8_t> bytes) {
  if (ShowsText(field) || field.shown == Shown::kNothing) return 0;
  std::int32_t number = 0;
  switch (bytes.size()) {
    case 1:
      number = ByteValue(bytes[0]);
      break;
    case 2:
      number = SignedWord(bytes[0], bytes[1]);
      break;
    default: {
      std::uint32_t bits = 0;
      for (std::size_t i = bytes.size(); i-- > 0;) bits = bits << 8 | bytes[i];
      number = static_cast<std::int32_t>(bits);
    }
  }
  if (field.shown == Shown::kSquareRoot) return WholeSquareRoot(number);
  // The planet temperature is stored as 100 minus the temperature shown.
  return field.shown == Shown::kTemperature ? kTemperatureBase - number : number;
}

std::int32_t WholeNumberIn(const RecordField& field, std::span<const std::uint8_t> record) {
  return WholeNumber(field, WholeBytes(field, record));
}

std::string ValueText(const RecordField& field, std::span<const std::uint8_t> bytes) {
  if (field.shown == Shown::kText) return std::string(bytes.begin(), bytes.end());
  if (field.shown == Shown::kPassword) return PasswordShown(bytes);
  if (field.shown == Shown::kNothing) return "";
  return std::to_string(WholeNumber(field, bytes));
}

std::vector<std::uint8_t> NumberBytes(const RecordField& field, std::int32_t number, int width) {
  const std::int32_t stored =
      field.shown == Shown::kTemperature ? kTemperatureBase - number : number;
  const auto bits = static_cast<std::uint32_t>(stored);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(std::max(width, 0)));
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return bytes;
}

std::vector<std::uint8_t> TextBytes(const RecordField& field, std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(std::max<int>(field.spec.width, 0)));
  for (std::size_t i = 0; i < static_cast<std::size_t>(field.spec.width); ++i) {
    bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
  return bytes;
}

std::string FieldLabel(const RecordField& field) {
  std::string label(field.spec.label);
  if (field.slot != 0) label += std::to_string(field.slot);
  return label;
}

std::string RowCode(const RecordLayout& layout, const RecordField& field) {
  if (layout.named_by_slot) return std::to_string(field.slot);
  std::string code(field.spec.code);
  if (field.slot != 0) code += std::to_string(field.slot);
  return code;
}

const RecordField* FindField(const RecordLayout& layout, std::string_view code) {
  return FindCodedField(layout, code);
}

const RecordField* FindSlotField(const RecordLayout& layout, char letter, int slot) {
  for (const RecordField& field : layout.fields) {
    if (field.slot != 0 && field.slot == slot && field.spec.code == std::string_view(&letter, 1)) {
      return &field;
    }
  }
  return nullptr;
}

}  // namespace tarnwick
