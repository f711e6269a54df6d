#include "formats/json_writer.h"

#include <cstdio>

namespace tarnwick {

namespace {

bool NeedsEscape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// Runs of characters that need no escape are appended whole: a listing writes many texts.
void AppendEscaped(std::string& out, std::string_view utf8) {
  out += '"';
  while (!utf8.empty()) {
    std::size_t run = 0;
    while (run < utf8.size() && !NeedsEscape(utf8[run])) ++run;
    out.append(utf8.substr(0, run));
    if (run == utf8.size()) break;
    const char c = utf8[run];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      out += escape;
    }
    utf8.remove_prefix(run + 1);
  }
  out += '"';
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
  if (!first_in_level_) text_ += ',';
  first_in_level_ = false;
  if (!closers_.empty() && closers_.back() == ']') return;
  AppendEscaped(text_, key);
  text_ += ':';
}

void JsonWriter::Number(std::string_view key, std::int64_t value) {
  Key(key);
  text_ += std::to_string(value);
}

void JsonWriter::Boolean(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
}

void JsonWriter::Text(std::string_view key, std::string_view utf8) {
  Key(key);
  AppendEscaped(text_, utf8);
}

void JsonWriter::OptionalText(std::string_view key, const std::optional<std::string>& utf8) {
  if (utf8) {
    Text(key, *utf8);
  } else {
    Key(key);
    text_ += "null";
  }
}

void JsonWriter::OptionalNumber(std::string_view key, std::optional<std::int64_t> value) {
  if (value) {
    Number(key, *value);
  } else {
    Key(key);
    text_ += "null";
  }
}

void JsonWriter::BeginObject(std::string_view key) {
  Key(key);
  text_ += '{';
  closers_ += '}';
  first_in_level_ = true;
}

void JsonWriter::BeginArray(std::string_view key) {
  Key(key);
  text_ += '[';
  closers_ += ']';
  first_in_level_ = true;
}

void JsonWriter::End() {
  text_ += closers_.back();
  closers_.pop_back();
  first_in_level_ = false;
}

std::string JsonWriter::Finish() {
  return text_ + "}\n";
}

}  // namespace tarnwick
