#include "apply_input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "run_support.h"

namespace tarnwick::fuzz {
namespace {

constexpr std::size_t kLongestText = 1 << 20;  // far past show's output of 500 records

struct Span {
  std::size_t start;
  std::size_t length;
};

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// Each run of digits, with the minus sign before it.
std::vector<Span> Numbers(const std::string& text) {
  std::vector<Span> numbers;
  for (std::size_t at = 0; at < text.size();) {
    if (!Digit(text[at])) {
      ++at;
      continue;
    }
    std::size_t start = at;
    if (start > 0 && text[start - 1] == '-') --start;
    while (at < text.size() && Digit(text[at])) ++at;
    numbers.push_back({start, at - start});
  }
  return numbers;
}

// What lies between each pair of quotes of JSON, or each CSV cell.
std::vector<Span> Texts(const std::string& text, bool json) {
  std::vector<Span> texts;
  if (json) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] != '"') continue;
      const std::size_t start = ++at;
      while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
      texts.push_back({start, std::min(at, text.size()) - start});
    }
    return texts;
  }
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == ',' || text[at] == '\r' || text[at] == '\n') {
      if (at > start) texts.push_back({start, at - start});
      start = at + 1;
    }
  }
  return texts;
}

void Edit(std::string& text, const std::uint8_t* edit, bool json) {
  const std::size_t place = edit[1] | std::size_t{edit[2]} << 8;
  switch (edit[0] % 4) {
    case 0: {
      const std::vector<Span> numbers = Numbers(text);
      if (numbers.empty()) return;
      const Span number = numbers[edit[1] % numbers.size()];
      const auto value = static_cast<std::int16_t>(edit[2] | edit[3] << 8);
      text.replace(number.start, number.length, std::to_string(value));
      return;
    }
    case 1: {
      const std::vector<Span> texts = Texts(text, json);
      if (texts.empty()) return;
      const Span cell = texts[edit[1] % texts.size()];
      std::string bytes(1, static_cast<char>(edit[2]));
      if (edit[3] != 0) bytes += static_cast<char>(edit[3]);
      text.replace(cell.start, cell.length, bytes);
      return;
    }
    case 2:
      if (!text.empty()) text[place % text.size()] = static_cast<char>(edit[3]);
      return;
    default: {
      const std::size_t at = place % (text.size() + 1);
      if (edit[3] % 2 == 0) {
        text.resize(at);
        return;
      }
      const std::size_t newline = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
      const std::size_t line_start = newline == std::string::npos ? 0 : newline + 1;
      const std::size_t end = text.find('\n', at);
      const std::size_t line_end = end == std::string::npos ? text.size() : end + 1;
      // A line given twice an edit doubles a text of one line: kept to what a game's show gives.
      if (text.size() + (line_end - line_start) > kLongestText) return;
      text.insert(line_end, text.substr(line_start, line_end - line_start));
      return;
    }
  }
}

std::string Shown(const ApplyInput& input) {
  const char* form = input.form == ApplyInput::Form::kJson  ? "--json"
                     : input.form == ApplyInput::Form::kCsv ? "--csv"
                                                            : "--csv-raw";
  const std::string records = std::to_string(input.first) + "-" + std::to_string(input.last);
  return RunCommand({"show", std::string(input.kind), records, form}, "", true).output;
}

}  // namespace

std::string ApplyText(const ApplyInput& input) {
  std::string text = input.form == ApplyInput::Form::kRaw
                         ? std::string(input.raw.begin(), input.raw.end())
                         : Shown(input);
  const bool json = text.starts_with('{');
  for (std::size_t at = 0; at + 4 <= input.edits.size(); at += 4) {
    Edit(text, input.edits.data() + at, json);
  }
  return text;
}

}  // namespace tarnwick::fuzz
