#include "cli/change_printed.h"

#include <string>

#include "cli/exit_status.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "records/record_kinds.h"
#include "text/decimal.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

int PrintNumber(std::uint32_t number, const std::string& printed) {
  try {
    PrintOut(printed + "\n");
    return exit_status::kDone;
  } catch (const RunTimeError& error) {
    const std::string done =
        number != 0 ? "change " + std::to_string(number) + " made" : "done, nothing journaled";
    PrintError("tarnwick: " + done + "; its number could not be written: " + error.Report() + "\n");
    return exit_status::kOutputLost;
  }
}

}  // namespace

int PrintChangeNumber(std::uint32_t number) {
  return PrintNumber(number, std::to_string(number));
}

int PrintMadeRecord(std::uint32_t number, std::int32_t record) {
  return PrintNumber(number, std::to_string(record));
}

int PrintRehearsal(const std::vector<JournalField>& lines, const std::string& why_nothing) {
  std::string text;
  std::size_t fields = 0;
  std::size_t raw_bytes = 0;  // that differ, of the raw bytes lines
  const JournalField* last = nullptr;
  for (const JournalField& line : lines) {
    if (line.raw) {
      for (std::size_t i = 0; i < line.new_bytes.size(); ++i) {
        raw_bytes += line.old_bytes[i] != line.new_bytes[i] ? 1 : 0;
      }
      text += CheckedGlyphText(line.file) + "\tbyte " + std::to_string(line.position) + "\t" +
              line.code + "\t" + line.old_value + "\t" + line.new_value + "\n";
      continue;
    }
    // A field across blocks is one line a run; it is told once.
    const bool same_field = last != nullptr && last->file == line.file &&
                            last->record == line.record && last->code == line.code;
    last = &line;
    if (same_field) continue;
    ++fields;
    text += std::string(FindRecordFile(line.file)->kind) + "\t" + std::to_string(line.record) +
            "\t" + line.code + "\t" + line.old_value + "\t" + line.new_value + "\n";
  }
  const std::string counted = raw_bytes == 0 ? Counted(fields, "field")
                              : fields == 0
                                  ? Counted(raw_bytes, "byte")
                                  : Counted(fields, "field") + " and " + Counted(raw_bytes, "byte");
  text += lines.empty() ? "nothing would change" + why_nothing + "\n" : counted + " would change\n";
  // It only prints, as show does: a reader that stops early is no failure.
  PrintOutWhileRead(text);
  return exit_status::kDone;
}

}  // namespace tarnwick
