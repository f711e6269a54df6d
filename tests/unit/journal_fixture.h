// Planet changes, a stand-in for the editors' field tables, and journal text, for the journal
// tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "host_records.h"
#include "journal/undo.h"
#include "records/record_layout.h"
#include "text_parts.h"

namespace tarnwick::testing {

inline constexpr int kPlanetSize = 85;

struct TestField {
  std::string_view code;
  std::int16_t offset;
  std::int16_t width;
  std::string_view label;
};

// A few planet fields, enough to stand for the editor's table.
inline constexpr TestField kPlanetFields[] = {
    {"FC", 1, 3, "Friendly code = "},
    {"MC", 20, 4, "Megacredits = "},
    {"TE", 6, 2, "Temperature = "},
    {"NR", 79, 1, "Native race = "},
};

inline const TestField& PlanetField(std::string_view code) {
  for (const TestField& field : kPlanetFields) {
    if (field.code == code) return field;
  }
  throw std::invalid_argument("no test field " + std::string(code));
}

inline std::uint32_t PlanetPosition(int record, std::string_view code) {
  return static_cast<std::uint32_t>(RecordStart(record, kPlanetSize) + PlanetField(code).offset);
}

// The test fields as rows of a record description: numbers as words and bytes, the
// friendly code as its bytes.
inline constexpr Shown ShownAs(const TestField& field) {
  return field.code == "FC" ? Shown::kText
         : field.width == 1 ? Shown::kLowByte
         : field.width == 2 ? Shown::kWord
                            : Shown::kSigned24;
}

inline constexpr RecordField TestRow(const TestField& field) {
  return {0,
          0,
          {},
          ShownAs(field),
          kOwnColours,
          {field.code, field.offset, field.width, field.width, EntryKind::kDigits, field.label}};
}

inline constexpr std::array<RecordField, 4> kPlanetRows = {
    TestRow(kPlanetFields[0]), TestRow(kPlanetFields[1]), TestRow(kPlanetFields[2]),
    TestRow(kPlanetFields[3])};

inline const RecordLayout kTestPlanetLayout = {
    .kind = "planet",
    .file_name = "pdata.hst",
    .prefix = 2,
    .record_size = kPlanetSize,
    .record_count = 500,
    .bytes_read = kPlanetSize,
    .fields = kPlanetRows,
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = FindField,
};

inline Edit PlanetEdit(ByteFile& file, int record, std::string_view code, Bytes new_bytes) {
  const TestField& field = PlanetField(code);
  return Edit{&file,
              &kTestPlanetLayout,
              record,
              FindField(kTestPlanetLayout, code),
              std::string(code),
              std::string(code) + std::string(field.label),
              {std::move(new_bytes)},
              {}};
}

inline Bytes Word(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

// What the planet editor's table says of a journal line.
inline std::optional<FieldPlace> CheckPlanetField(std::string_view file, std::int32_t record,
                                                  std::string_view code) {
  std::string lower(file);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "pdata.hst" || record < 1 || record > 500) return std::nullopt;
  for (const TestField& field : kPlanetFields) {
    if (field.code == code) {
      const auto width = static_cast<std::size_t>(field.width);
      return FieldPlace{PlanetPosition(record, code), width, width,
                        static_cast<std::uint32_t>(RecordStart(record + 1, kPlanetSize))};
    }
  }
  return std::nullopt;
}

// Starts body in a child process that exits with body's result.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    int status = 125;
    try {
      status = body();
    } catch (...) {
    }
    _exit(status);
  }
  return child;
}

// The child's exit status, or 128 + the signal that ended it.
inline int StatusOf(pid_t child) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int StatusOfChild(const std::function<int()>& body) {
  return StatusOf(StartChild(body));
}

// Sets or clears an environment variable for one test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace tarnwick::testing
