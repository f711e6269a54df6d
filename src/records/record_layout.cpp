#include "records/record_layout.h"

#include <algorithm>
#include <array>

#include "records/byte_value.h"
#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::uint8_t kTemperatureBase = 100;

// Words of the game are signed, as its host reads them.
std::int32_t SignedWord(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int16_t>(CombineBytes(low, high));
}

std::int32_t Signed24(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  return ByteValue(b0) + 256 * ByteValue(b1) + 65'536 * static_cast<std::int8_t>(b2);
}

}  // namespace

int BytesShown(const RecordField& field) {
  switch (field.shown) {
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

std::int32_t FieldNumber(const RecordField& field, std::span<const std::uint8_t> record) {
  const std::span<const std::uint8_t> b = record.subspan(field.spec.offset);
  switch (field.shown) {
    case Shown::kNothing:
    case Shown::kText:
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

std::int32_t StoredNumber(const RecordField& field, std::span<const std::uint8_t> record) {
  if (field.spec.kind != EntryKind::kInRange) return FieldNumber(field, record);
  const std::span<const std::uint8_t> b = record.subspan(field.spec.offset);
  return field.spec.width == 1 ? ByteValue(b[0]) : SignedWord(b[0], b[1]);
}

std::string StoredText(const RecordField& field, std::span<const std::uint8_t> record) {
  if (field.shown == Shown::kText || field.shown == Shown::kNothing) {
    return FieldValueText(field, record);
  }
  return std::to_string(StoredNumber(field, record));
}

std::vector<std::uint8_t> NumberBytes(const RecordField& field, std::int32_t shown) {
  // The planet temperature is stored as 100 minus the temperature shown.
  const std::int32_t stored = field.shown == Shown::kTemperature ? kTemperatureBase - shown : shown;
  const auto bits = static_cast<std::uint32_t>(stored);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < field.spec.width; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return bytes;
}

std::vector<std::uint8_t> TextBytes(const RecordField& field, std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < static_cast<std::size_t>(field.spec.width); ++i) {
    bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
  return bytes;
}

std::string FieldValueText(const RecordField& field, std::span<const std::uint8_t> record) {
  switch (field.shown) {
    case Shown::kText: {
      const std::span<const std::uint8_t> text =
          record.subspan(field.spec.offset, static_cast<std::size_t>(field.spec.width));
      return std::string(text.begin(), text.end());
    }
    case Shown::kNothing:
      return "";
    default:
      return std::to_string(FieldNumber(field, record));
  }
}

std::string FieldBytesText(const RecordField& field, std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kLargestRecord> record{};
  const auto offset = static_cast<std::size_t>(field.spec.offset);
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size() - offset),
            record.begin() + static_cast<std::ptrdiff_t>(offset));
  return StoredText(field, record);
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
  for (const RecordField& field : layout.fields) {
    if (field.slot == 0 && !field.spec.code.empty() && field.spec.code == code) return &field;
  }
  return nullptr;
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
