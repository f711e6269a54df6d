#include "cli/command_change.h"

#include <algorithm>
#include <cerrno>

#include "change/turns_in.h"
#include "cli/change_printed.h"
#include "cli/change_words.h"
#include "cli/check_rules.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// A finding the change would bring: one check would report after it and not before.
struct Brought {
  const RecordLayout* layout;
  std::int32_t record;
  const CheckRule* rule;
  Found found;
};

std::vector<Brought> BroughtBy(const Plan& plan, Game& game) {
  CheckedGame before(game);
  CheckedGame after(game);
  for (const PlannedRecord& record : plan.records) {
    after.Changed(RecordKind(*record.layout), record.record, record.after);
  }
  std::vector<Brought> brought;
  for (const PlannedRecord& record : plan.records) {
    const RecordLayout& kind = RecordKind(*record.layout);
    const auto was = FindingsOf(kind, record.record, record.before, before);
    for (auto& [rule, found] : FindingsOf(kind, record.record, record.after, after)) {
      if (std::ranges::find(was, std::pair(rule, found)) != was.end()) continue;
      brought.push_back({&kind, record.record, rule, std::move(found)});
    }
  }
  return brought;
}

std::string Line(const Brought& one) {
  return std::string(one.layout->kind) + " " + std::to_string(one.record) + ": " +
         one.found.message;
}

// The findings summed up, one line a kind, rule and field in the order first found: a
// finding alone as check prints it, several as their count and the first few; every one with
// verbose.
std::vector<std::string> SummedUp(const std::vector<Brought>& brought, bool verbose) {
  constexpr std::size_t kShown = 3;
  std::vector<std::string> lines;
  if (verbose) {
    for (const Brought& one : brought) lines.push_back(Line(one));
    return lines;
  }
  std::vector<std::vector<const Brought*>> groups;
  for (const Brought& one : brought) {
    const auto same = std::ranges::find_if(groups, [&](const std::vector<const Brought*>& group) {
      return group[0]->layout == one.layout && group[0]->rule == one.rule &&
             group[0]->found.key == one.found.key;
    });
    if (same == groups.end()) {
      groups.push_back({&one});
    } else {
      same->push_back(&one);
    }
  }
  for (const std::vector<const Brought*>& group : groups) {
    const Brought& first = *group[0];
    if (group.size() == 1) {
      lines.push_back(Line(first));
      continue;
    }
    std::string line = std::to_string(group.size()) + " " + std::string(first.layout->kind) + "s" +
                       (first.found.key.empty() ? "" : "' " + first.found.key) + " break " +
                       std::string(first.rule->name) + " (";
    for (std::size_t k = 0; k < std::min(kShown, group.size()); ++k) {
      line += (k == 0 ? "" : "; ") + Line(*group[k]);
    }
    if (group.size() > kShown) {
      line += "; and " + std::to_string(group.size() - kShown) + " more: --verbose lists them";
    }
    lines.push_back(line + ")");
  }
  return lines;
}

// The warning of a torn journal tail cut off, or one that would be.
void WarnOfTheTail(const ChangeResult& result) {
  if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
}

// What a rehearsal found the change would write, with nothing written and the journal left
// alone: the real run, with its lock and its checks, stopped before its first write.
int Rehearsed(const ChangeResult& result, const std::string& why_nothing) {
  WarnOfTheTail(result);
  return PrintRehearsal(result.rehearsed, why_nothing);
}

// The change made, told: its number, or the record it made (made_record, where not 0).
int Told(const ChangeResult& result, std::int32_t made_record, const std::string& why_nothing) {
  WarnOfTheTail(result);
  if (result.fields_written == 0) PrintError("tarnwick: nothing changed" + why_nothing + "\n");
  return made_record != 0 ? PrintMadeRecord(result.number, made_record)
                          : PrintChangeNumber(result.number);
}

// The change, rehearsed or made, by carry with the approval that holds it to check's rules
// and looks for what warn finds and the turns in of the races it concerns; what they would
// bring told after it as warnings, in one write. Bytes written into a record that holds
// nothing are among them: check finds data left in an empty record.
int HeldToTheRules(const Arguments& arguments, Game& game,
                   const std::function<int(const Approval&)>& carry,
                   const PlanWarnings& warn = {}) {
  std::vector<std::string> warnings;
  const Approval approve = [&](const Plan& plan) {
    warnings = warn ? warn(plan) : std::vector<std::string>{};
    for (std::string& line : SummedUp(BroughtBy(plan, game), arguments.verbose)) {
      warnings.push_back(std::move(line));
    }
    for (std::string& turn_in : TurnsInWarnings(plan)) warnings.push_back(std::move(turn_in));
    if (!arguments.strict || warnings.empty()) return;
    std::string refusal;
    for (const std::string& line : warnings) {
      refusal += (refusal.empty() ? "" : "\n") + line + " (--strict)";
    }
    throw CommandRefusal(exit_status::kValueRefused, refusal);
  };
  const int status = carry(approve);
  PrintWarnings(warnings);
  return status;
}

// The game's copies of mirrored fields, opened for the change where the game has them; one
// that is there but cannot be written stops the change, which would leave it behind.
MirrorFile GameMirrors(Game& game) {
  return [&game](const RecordLayout& layout) {
    ByteFile* file = game.FileForChange(layout);
    if (file == nullptr && errno != ENOENT) {
      throw GameFileNotOpened(layout.file_name, errno, OpenedFor::kChange);
    }
    return file;
  };
}

// The edits of records past their kind's own file, moved into the file that continues the
// kind, opened for the change (minefield 501 is extmines.hst's first): the same fields, so
// the same rows.
std::vector<Edit> InTheirFiles(std::vector<Edit> edits, Game& game) {
  for (Edit& edit : edits) {
    const RecordLayout* more = edit.layout->continued_in;
    if (more == nullptr || edit.record <= edit.layout->record_count) continue;
    edit.file = &OpenForChange(game, *more);
    edit.layout = more;
  }
  return edits;
}

}  // namespace

void PrintWarnings(const std::vector<std::string>& lines) {
  std::string told;
  for (const std::string& line : lines) told += "tarnwick: warning: " + line + "\n";
  if (!told.empty()) PrintError(told);
}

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

int CarryOut(std::span<const Edit> edits, const Arguments& arguments, Game& game,
             const std::function<std::string()>& why_nothing) {
  const MirrorFile mirror = GameMirrors(game);
  const auto why = [&] { return why_nothing ? why_nothing() : std::string(); };
  return HeldToTheRules(arguments, game, [&](const Approval& approve) {
    const std::vector<Edit> placed = InTheirFiles({edits.begin(), edits.end()}, game);
    const ChangeResult result =
        MakeChange(placed, approve, arguments.dry_run ? Run::kRehearsal : Run::kReal, mirror);
    return arguments.dry_run ? Rehearsed(result, why()) : Told(result, 0, why());
  });
}

int CarryOut(const DecideChange& decide, const Arguments& arguments, Game& game,
             const PlanWarnings& warn) {
  const MirrorFile mirror = GameMirrors(game);
  return HeldToTheRules(
      arguments, game,
      [&](const Approval& approve) {
        std::int32_t made_record = 0;
        const ChangeResult result = MakeChange(
            [&] {
              DecidedChange decided = decide();
              made_record = decided.made_record;
              DecidedEdits edits(InTheirFiles(std::move(decided.edits), game),
                                 std::move(decided.raw));
              edits.copies_as_given = decided.copies_as_given;
              return edits;
            },
            approve, arguments.dry_run ? Run::kRehearsal : Run::kReal, mirror);
        return arguments.dry_run ? Rehearsed(result, "") : Told(result, made_record, "");
      },
      warn);
}

}  // namespace tarnwick
