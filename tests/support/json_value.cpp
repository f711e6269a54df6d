/*
 * A recursive descent parser with a single position that moves through the text. Document asks
 * Value for one value; Value looks at the first character that is not blank and hands over to
 * Object, Array, String or Number, and the first two call Value again for what they hold. Fail
 * ends the parse by throwing with the byte reached.
 */
#include "json_value.h"

#include <stdexcept>

namespace tarnwick::testing {

namespace {

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    SkipBlanks();
    // Without this, "1 2" would be accepted as 1.
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(at_));
  }
  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  char Peek() {
    // Skipping here lets blanks stand before every token that is read through Peek or Expect.
    SkipBlanks();
    if (at_ >= text_.size()) Fail("unexpected end");
    return text_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  // Leaves at_ alone on a mismatch, so that the next word can be tried from the same place.
  bool Literal(const std::string& word) {
    if (text_.compare(at_, word.size(), word) != 0) return false;
    at_ += word.size();
    return true;
  }

  JsonValue Value() {
    const char c = Peek();
    // Objects and arrays are held by shared_ptr, as a JsonValue cannot contain itself; copies of a
    // value share them.
    if (c == '{') return {std::make_shared<JsonObject>(Object())};
    if (c == '[') return {std::make_shared<JsonArray>(Array())};
    if (c == '"') return {String()};
    if (Literal("null")) return {nullptr};
    if (Literal("true")) return {true};
    if (Literal("false")) return {false};
    return {Number()};
  }

  JsonObject Object() {
    Expect('{');
    JsonObject object;
    // Only an object without members may close here. In the loop a key must follow each comma, so
    // {"a":1,} fails.
    if (Peek() == '}') {
      ++at_;
      return object;
    }
    for (;;) {
      if (Peek() != '"') Fail("expected a key");
      std::string key = String();
      Expect(':');
      // emplace inserts nothing for a key already present and says so in second.
      if (!object.emplace(key, Value()).second) Fail("duplicate key " + key);
      if (Peek() == '}') {
        ++at_;
        return object;
      }
      Expect(',');
    }
  }

  JsonArray Array() {
    Expect('[');
    JsonArray array;
    if (Peek() == ']') {
      ++at_;
      return array;
    }
    for (;;) {
      array.push_back(Value());
      if (Peek() == ']') {
        ++at_;
        return array;
      }
      Expect(',');
    }
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Four hex digits give at most 0xFFFF, so three bytes are enough. In the branch above, 0xE9
      // becomes C3 A9.
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as
      // control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) Fail("unexpected end");
      const char escape = text_[at_++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          if (at_ + 4 > text_.size()) Fail("short \\u escape");
          AppendUtf8(out, static_cast<unsigned>(std::stoul(text_.substr(at_, 4), nullptr, 16)));
          at_ += 4;
          break;
        default:
          Fail("unknown escape");
      }
    }
    // Also catches a text that ended inside the string: Peek then fails with "unexpected end".
    Expect('"');
    return out;
  }

  std::int64_t Number() {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    // Value comes here for anything it does not know, so this also reports stray characters. Only
    // whole numbers are read: in 1.5 the 1 is taken, and the point then fails in the caller.
    if (at_ == start || (at_ == start + 1 && text_[start] == '-')) Fail("not a value");
    return std::stoll(text_.substr(start, at_ - start));
  }

  // A reference, so the text must outlive the parser; ParseJson uses the parser up within one
  // expression.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

JsonValue ParseJson(const std::string& text) {
  return Parser(text).Document();
}

}  // namespace tarnwick::testing
