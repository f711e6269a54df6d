// A small writer of one JSON object (RFC 8259): keys in the order written, texts escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

class JsonWriter {
 public:
  // Members of the object (or array) now open; a key is ignored inside an array.
  void Number(std::string_view key, std::int64_t value);
  void Boolean(std::string_view key, bool value);
  void Text(std::string_view key, std::string_view utf8);
  void OptionalText(std::string_view key, const std::optional<std::string>& utf8);  // null
  void OptionalNumber(std::string_view key, std::optional<std::int64_t> value);     // null
  void BeginObject(std::string_view key);
  void BeginArray(std::string_view key);
  void End();
  // The finished text and a line end; every opened object and array must be ended.
  std::string Finish();

 private:
  void Key(std::string_view key);

  std::string text_ = "{";
  std::string closers_;  // what closes each open level, innermost last
  bool first_in_level_ = true;
};

}  // namespace tarnwick
