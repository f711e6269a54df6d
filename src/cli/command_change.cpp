#include "cli/command_change.h"

#include "change/turns_in.h"
#include "cli/change_printed.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "text/decimal.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The plan's values past the host's limits, one message each; a record the change leaves
// empty holds nothing the host looks at.
std::vector<std::string> PastLimits(const Plan& plan, HostFiles& files) {
  std::vector<std::string> past;
  for (const PlannedRecord& record : plan.records) {
    if (!HoldsRecord(*record.layout, record.after) && HoldsRecord(*record.layout, record.before)) {
      continue;
    }
    for (std::string& message :
         PastTheHostsLimits(*record.layout, record.record, record.after, record.changed, files)) {
      past.push_back(std::move(message));
    }
  }
  return past;
}

// The warning of a torn journal tail cut off, or one that would be.
void WarnOfTheTail(const ChangeResult& result) {
  if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
}

// What a rehearsal found the change would write, field by field, with nothing written and the
// journal left alone: the real run, with its lock and its checks, stopped before its first
// write.
int Rehearsed(const ChangeResult& result) {
  WarnOfTheTail(result);
  std::string text;
  for (const JournalField& line : result.rehearsed) {
    text += std::string(FindRecordFile(line.file)->kind) + "\t" + std::to_string(line.record) +
            "\t" + line.code + "\t" + line.old_value + "\t" + line.new_value + "\n";
  }
  text += result.rehearsed.empty() ? "nothing would change\n"
                                   : Counted(result.rehearsed.size(), "field") + " would change\n";
  // It only prints, as show does: a reader that stops early is no failure.
  PrintOutWhileRead(text);
  return exit_status::kDone;
}

// The change made, told: its number, or the record it made (made_record, where not 0).
int Told(const ChangeResult& result, std::int32_t made_record) {
  WarnOfTheTail(result);
  if (result.fields_written == 0) PrintError("tarnwick: nothing changed\n");
  return made_record != 0 ? PrintMadeRecord(result.number, made_record)
                          : PrintChangeNumber(result.number);
}

// The change, rehearsed or made, by carry with the approval that holds it to the host's
// limits and looks for the turns in of the races it concerns; each told after it as a warning.
int HeldToTheLimits(const Arguments& arguments, HostFiles& files,
                    const std::function<int(const Approval&)>& carry) {
  std::vector<std::string> warnings;
  const Approval approve = [&](const Plan& plan) {
    warnings = PastLimits(plan, files);
    for (std::string& turn_in : TurnsInWarnings(plan)) warnings.push_back(std::move(turn_in));
    if (!arguments.strict || warnings.empty()) return;
    std::string refusal;
    for (const std::string& past : warnings) {
      refusal += (refusal.empty() ? "" : "\n") + past + " (--strict)";
    }
    throw CommandRefusal(exit_status::kValueRefused, refusal);
  };
  const int status = carry(approve);
  for (const std::string& past : warnings) PrintError("tarnwick: warning: " + past + "\n");
  return status;
}

}  // namespace

std::vector<Edit> CommandEdits(ByteFile& file, const RecordLayout& layout,
                               std::span<const TypedValue> values, bool one_record,
                               SpecTables& specs, const std::string& named) {
  try {
    return TypedEdits(file, layout, values, specs);
  } catch (const ValueRefused& refused) {
    const std::string where =
        one_record ? "" : std::string(layout.kind) + " " + std::to_string(refused.record) + " ";
    throw CommandRefusal(exit_status::kValueRefused,
                         where + (named.empty() ? refused.code : named) + " " +
                             TypedText(refused.value) + ": refused; " +
                             (refused.reason.empty() ? "" : refused.reason + "; ") +
                             "the field takes " + refused.accepted);
  }
}

int CarryOut(std::span<const Edit> edits, const Arguments& arguments, HostFiles& files) {
  return HeldToTheLimits(arguments, files, [&](const Approval& approve) {
    return arguments.dry_run ? Rehearsed(MakeChange(edits, approve, Run::kRehearsal))
                             : Told(MakeChange(edits, approve), 0);
  });
}

int CarryOut(const DecideChange& decide, const Arguments& arguments, HostFiles& files) {
  return HeldToTheLimits(arguments, files, [&](const Approval& approve) {
    std::int32_t made_record = 0;
    const ChangeResult result = MakeChange(
        [&] {
          DecidedChange decided = decide();
          made_record = decided.made_record;
          return std::move(decided.edits);
        },
        approve, arguments.dry_run ? Run::kRehearsal : Run::kReal);
    return arguments.dry_run ? Rehearsed(result) : Told(result, made_record);
  });
}

}  // namespace tarnwick
