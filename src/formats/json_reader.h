// A strict reader of one JSON text (RFC 8259), as apply takes show's JSON Lines back: objects,
// arrays, strings, integers, true, false and null. A number with a fraction or an exponent,
// which show never writes, and a name given twice in one object are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

struct JsonMember;

struct JsonValue {
  enum class Type { kNull, kBool, kInteger, kString, kArray, kObject };
  Type type = Type::kNull;
  bool truth = false;
  std::int64_t integer = 0;
  std::string text;  // UTF-8
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in their order

  // The member of that name, or null for none.
  const JsonValue* Find(std::string_view name) const;
};

// A member of an object: its name and value.
struct JsonMember {
  std::string name;
  JsonValue value;
};

// A text that is not JSON: what is wrong, and the byte (from 0) where it was seen.
class JsonSyntaxError : public std::runtime_error {
 public:
  JsonSyntaxError(const std::string& message, std::size_t at)
      : std::runtime_error(message), at(at) {}
  std::size_t at;
};

// The one value the text holds, blanks allowed around it; throws JsonSyntaxError.
JsonValue ReadJson(std::string_view text);

// A value of a sequence and the byte (from 0) where it begins.
struct PlacedJson {
  std::size_t at;
  JsonValue value;
};

// The values the text holds one after another, with any blanks between them and around them:
// JSON Lines, or objects spread over many lines as a pretty-printer writes them. Throws
// JsonSyntaxError.
std::vector<PlacedJson> ReadJsonSequence(std::string_view text);

// The same values handed to take one at a time, each as soon as it is read and dropped after,
// so that a long sequence is never held whole. Throws JsonSyntaxError.
void ForEachJson(std::string_view text, const std::function<void(PlacedJson&& value)>& take);

}  // namespace tarnwick
