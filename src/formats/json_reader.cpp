#include "formats/json_reader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace tarnwick {

namespace {

// Deep enough for anything show writes; a deeper text cannot exhaust the stack.
constexpr int kDeepest = 64;
// More members than any of show's objects of a field holds.
constexpr std::size_t kFewMembers = 8;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Whole() {
    JsonValue value = Value(0);
    SkipBlanks();
    if (at_ != text_.size()) Fail("more after the value");
    return value;
  }

  void Sequence(const std::function<void(PlacedJson&& value)>& take) {
    for (SkipBlanks(); at_ != text_.size(); SkipBlanks()) {
      const std::size_t start = at_;
      take({start, Value(0)});
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw JsonSyntaxError(message, at_); }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  char Peek() {
    SkipBlanks();
    if (at_ == text_.size()) Fail("the text ends too soon");
    return text_[at_];
  }

  void Expect(char wanted) {
    if (Peek() != wanted) Fail(std::string("'") + wanted + "' expected");
    ++at_;
  }

  void Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) Fail("a value expected");
    at_ += word.size();
  }

  JsonValue Value(int depth) {
    if (depth > kDeepest) Fail("nested too deep");
    JsonValue value;
    switch (Peek()) {
      case '{':
        value.type = JsonValue::Type::kObject;
        Object(value, depth);
        break;
      case '[':
        value.type = JsonValue::Type::kArray;
        Array(value, depth);
        break;
      case '"':
        value.type = JsonValue::Type::kString;
        value.text = String();
        break;
      case 't':
        Word("true");
        value.type = JsonValue::Type::kBool;
        value.truth = true;
        break;
      case 'f':
        Word("false");
        value.type = JsonValue::Type::kBool;
        break;
      case 'n':
        Word("null");
        break;
      default:
        value.type = JsonValue::Type::kInteger;
        value.integer = Integer();
    }
    return value;
  }

  void Object(JsonValue& object, int depth) {
    Expect('{');
    if (Peek() == '}') {
      ++at_;
      return;
    }
    // show's objects of a field hold three or four members: room for them at once.
    object.members.reserve(4);
    MemberTable names;  // once the object holds many
    for (;;) {
      if (Peek() != '"') Fail("a name expected");
      const std::size_t name_at = at_;
      std::string name = String();
      if (GivenBefore(object, names, name)) {
        at_ = name_at;
        Fail("the name \"" + name + "\" is given twice");
      }
      Expect(':');
      JsonValue member = Value(depth + 1);
      object.members.push_back({std::move(name), std::move(member)});
      if (Peek() == '}') break;
      Expect(',');
    }
    ++at_;
  }

  // The places of an object's members by their names, open addressed: no allocation a name,
  // as an object of many (a hostile input's, or show's record of every field) has. Each place
  // keeps its name's hash beside it, so that a look reads the members only for a name whose
  // hash is the same.
  class MemberTable {
   public:
    // Whether a member of the object has the name; if none has, the name is taken as that of
    // the member the object holds next.
    bool Holds(const JsonValue& object, const std::string& name) {
      if (2 * (object.members.size() + 1) > places_.size()) Grow(object);
      const std::size_t hash = std::hash<std::string_view>{}(name);
      std::size_t slot = hash & (places_.size() - 1);
      for (; places_[slot].member != 0; slot = (slot + 1) & (places_.size() - 1)) {
        if (places_[slot].hash == hash && object.members[places_[slot].member - 1].name == name) {
          return true;
        }
      }
      places_[slot] = {hash, object.members.size() + 1};
      return false;
    }

   private:
    struct Place {
      std::size_t hash = 0;
      std::size_t member = 0;  // its index plus one; 0 for none
    };

    // Twice the room, the members so far placed again.
    void Grow(const JsonValue& object) {
      places_.assign(std::max<std::size_t>(4 * kFewMembers, 2 * places_.size()), Place{});
      for (std::size_t member = 0; member < object.members.size(); ++member) {
        const std::size_t hash = std::hash<std::string_view>{}(object.members[member].name);
        std::size_t slot = hash & (places_.size() - 1);
        while (places_[slot].member != 0) slot = (slot + 1) & (places_.size() - 1);
        places_[slot] = {hash, member + 1};
      }
    }

    std::vector<Place> places_;
  };

  // Whether the object holds the name already. Few members: a look at those costs less than a
  // table of them. Past those, the table, so that an object of many names (a hostile input's)
  // is read in time linear in its length.
  static bool GivenBefore(const JsonValue& object, MemberTable& names, const std::string& name) {
    if (object.members.size() < kFewMembers) return object.Find(name) != nullptr;
    return names.Holds(object, name);
  }

  void Array(JsonValue& array, int depth) {
    Expect('[');
    if (Peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      array.items.push_back(Value(depth + 1));
      if (Peek() == ']') break;
      Expect(',');
    }
    ++at_;
  }

  std::int64_t Integer() {
    const bool negative = text_[at_] == '-';
    if (negative) ++at_;
    const std::size_t first = at_;
    std::uint64_t magnitude = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
      if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
        Fail("a number too large");
      }
      ++at_;
    }
    if (at_ == first) Fail("a value expected");
    if (text_[first] == '0' && at_ - first > 1) Fail("a number with a leading zero");
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
      Fail("a number that is not whole");
    }
    return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  }

  unsigned Hex4() {
    if (text_.size() - at_ < 4) Fail("a \\u escape cut short");
    unsigned unit = 0;
    for (int digit = 0; digit < 4; ++digit, ++at_) {
      const char c = text_[at_];
      unit <<= 4;
      if (c >= '0' && c <= '9') {
        unit |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        unit |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        unit |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail("a \\u escape with a digit that is not hexadecimal");
      }
    }
    return unit;
  }

  static void AddUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | (point >> 6));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      text += static_cast<char>(0xE0 | (point >> 12));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (point >> 18));
      text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
  }

  char32_t Escaped() {
    unsigned unit = Hex4();
    if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("a lone low surrogate");
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (text_.substr(at_, 2) != "\\u") Fail("a high surrogate without its low one");
    at_ += 2;
    const unsigned low = Hex4();
    if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low one");
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }

  std::string String() {
    ++at_;  // the opening quote
    std::string text;
    for (;;) {
      if (at_ == text_.size()) Fail("a string without its closing quote");
      const char c = text_[at_];
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      if (c != '\\') {
        // The run of plain characters at once.
        std::size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != '"' && text_[end] != '\\' &&
               static_cast<unsigned char>(text_[end]) >= 0x20) {
          ++end;
        }
        text.append(text_.substr(at_, end - at_));
        at_ = end;
        continue;
      }
      ++at_;
      if (at_ == text_.size()) Fail("a string without its closing quote");
      const char escape = text_[at_++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          text += escape;
          break;
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 'u':
          AddUtf8(text, Escaped());
          break;
        default:
          --at_;
          Fail("an unknown escape");
      }
    }
    ++at_;
    return text;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
  for (const auto& [member, value] : members) {
    if (member == name) return &value;
  }
  return nullptr;
}

JsonValue ReadJson(std::string_view text) {
  return Reader(text).Whole();
}

std::vector<PlacedJson> ReadJsonSequence(std::string_view text) {
  std::vector<PlacedJson> values;
  Reader(text).Sequence([&values](PlacedJson&& value) { values.push_back(std::move(value)); });
  return values;
}

void ForEachJson(std::string_view text, const std::function<void(PlacedJson&& value)>& take) {
  Reader(text).Sequence(take);
}

}  // namespace tarnwick
