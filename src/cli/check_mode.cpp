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
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {

namespace {

std::string FindingLine(const RecordLayout& layout, std::int32_t number, const CheckRule& rule,
                        const Found& found, OutputForm form) {
  if (form == OutputForm::kText) {
    return std::string(layout.kind) + " " + std::to_string(number) + ": " + found.message + "\n";
  }
  JsonWriter line;
  line.Text("kind", layout.kind);
  line.Number("number", number);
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
  CheckedGame checked{NeededRecords(game, kPlanetLayout), NeededRecords(game, kShipLayout),
                      NeededRecords(game, kStarbaseLayout), game.Host()};
  RunNames names{game.Components(), game.Names()};
  Printout out(FormAsked(arguments));
  bool found_any = false;
  for (const FieldSelection& kind : kinds) {
    if (!kind.looked_at) continue;
    const RecordLayout& layout = *kind.layout;
    const KindRecords* records = game.Records(layout);
    if (records == nullptr) continue;
    for (std::int16_t number = 1; number <= records->Held(); ++number) {
      const std::span<const std::uint8_t> record = records->Record(number);
      if (!HoldsRecord(layout, record)) continue;
      if (!MeetsAll(kind.conditions, layout, number, record, names)) continue;
      for (const CheckRule& rule : CheckRules()) {
        if (rule.layout != &layout) continue;
        for (const Found& found : rule.find(number, record, checked)) {
          out.Add(FindingLine(layout, number, rule, found, out.Form()));
          found_any = true;
        }
      }
    }
  }
  out.Print();
  return found_any ? exit_status::kFound : exit_status::kDone;
}

}  // namespace tarnwick
