// Reading back the command line's JSON in tests: a small strict parser of RFC 8259 text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tarnwick::testing {

struct JsonValue;
using JsonObject = std::map<std::string, JsonValue>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, std::int64_t, std::string, std::shared_ptr<JsonArray>,
               std::shared_ptr<JsonObject>>
      value;

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  std::int64_t Number() const { return std::get<std::int64_t>(value); }
  const std::string& Text() const { return std::get<std::string>(value); }
  const JsonArray& Array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
  const JsonObject& Object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
  // A member of an object; throws when it is absent.
  const JsonValue& operator[](const std::string& key) const { return Object().at(key); }
};

// The one value of the text, which may end in blanks and line ends; throws
// std::runtime_error on anything else, duplicate keys included.
JsonValue ParseJson(const std::string& text);

}  // namespace tarnwick::testing
