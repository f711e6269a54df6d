#include <string>
#include <vector>

#include "cli/check_rules.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "formats/json_writer.h"
#include "formats/printout.h"
#include "game/game.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/ship_place_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {

namespace {

// A finding of a record, or of the file as a whole for record 0.
std::string FindingLine(const RecordLayout& layout, std::int32_t number, const CheckRule& rule,
                        const Found& found, OutputForm form) {
  if (form == OutputForm::kText) {
    const std::string where = number == 0 ? std::string(layout.file_name)
                                          : std::string(layout.kind) + " " + std::to_string(number);
    return where + ": " + found.message + "\n";
  }
  JsonWriter line;
  line.Text("kind", layout.kind);
  line.OptionalNumber("number", number == 0 ? std::nullopt : std::optional<std::int64_t>(number));
  line.OptionalText("key", found.key.empty() ? std::nullopt : std::optional(found.key));
  line.Text("rule", rule.name);
  line.Text("message", found.message);
  return line.Finish();
}

}  // namespace

int RunCheck(const Arguments& arguments) {
  if (arguments.words.size() != 1) throw UsageError("check takes no operand");
  const std::vector<FieldSelection> kinds = SelectionByKind(arguments);
  Game game;
  for (const RecordLayout* layout : {&kPlanetLayout, &kShipLayout, &kStarbaseLayout}) {
    NeededRecords(game, *layout);
  }
  CheckedGame checked(game);
  RunNames names{game.Components(), game.Names()};
  Printout out(FormAsked(arguments));
  bool found_any = false;
  const auto print = [&](const RecordLayout& layout, std::int32_t number, const CheckRule& rule,
                         const Found& found) {
    out.Add(FindingLine(layout, number, rule, found, out.Form()));
    found_any = true;
  };
  for (const FieldSelection& kind : kinds) {
    if (!kind.looked_at) continue;
    const RecordLayout& layout = *kind.layout;
    const KindRecords* records = game.Records(layout);
    if (records == nullptr) continue;
    if (kind.conditions.empty()) {
      for (const CheckRule& rule : CheckRules()) {
        if (rule.layout != &layout || rule.looks != Looks::kFile) continue;
        for (const Found& found : rule.find(0, records->Bytes(), checked)) {
          print(layout, 0, rule, found);
        }
      }
    }
    for (std::int16_t number = 1; number <= records->Held(); ++number) {
      const std::span<const std::uint8_t> record = records->Record(number);
      if (!MeetsAll(kind.conditions, layout, number, record, names)) continue;
      for (const auto& [rule, found] : FindingsOf(layout, number, record, checked)) {
        print(layout, number, *rule, found);
      }
    }
  }
  out.Print();
  return found_any ? exit_status::kFound : exit_status::kDone;
}

}  // namespace tarnwick
