#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "change/typed_edits.h"
#include "cli/change_words.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/friendly_code.h"
#include "cli/missing_file.h"
#include "cli/record_arguments.h"
#include "cli/record_selection.h"
#include "cli/whole_records.h"
#include "game/kind_records.h"
#include "gamedata/game_names.h"
#include "records/field_keys.h"
#include "records/minefield_record.h"
#include "records/planet_record.h"
#include "records/record_place.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The last of an option given more than once; nullopt for none.
std::optional<std::string> LastOf(const std::vector<std::string>& given) {
  if (given.empty()) return std::nullopt;
  return given.back();
}

const RecordField& Row(const RecordLayout& layout, std::string_view code) {
  return *ChooseCommandField(layout, code);
}

// The record's new values by row, as typed: the mode's own first, then the KEY VALUE pairs,
// which take their place. Their record is the one the change decides on.
using TypedRows = std::map<const RecordField*, TypedValue>;

// A value typed for one record of the kind, journaled as its description names the field.
void Type(TypedRows& rows, const RecordLayout& layout, const RecordField& row,
          const std::string& value) {
  const ChosenField field = DescribedField(layout, row);
  rows.insert_or_assign(&row,
                        TypedValue{0, &row, field.code, EditingLabel(layout, field, true), value});
}

void TypePairs(TypedRows& rows, const RecordLayout& layout, const std::vector<CheckedPair>& pairs) {
  for (const CheckedPair& pair : pairs) Type(rows, layout, pair.field.row, pair.value);
}

// Bytes taken as they are from the game's own files, by row: no rule for typed text is theirs.
using RawRows = std::map<const RecordField*, std::vector<std::uint8_t>>;

// A typed row the record cannot hold as 0 is refused, saying why.
void RefuseZero(const std::vector<Edit>& edits, const RecordLayout& layout, const TypedRows& rows,
                std::string_view code, const std::string& why) {
  const RecordField& row = Row(layout, code);
  for (const Edit& edit : edits) {
    if (edit.row == &row && WholeNumber(row, edit.value.bytes) == 0) {
      throw CommandRefusal(
          exit_status::kValueRefused,
          std::string(code) + " " + TypedText(rows.at(&row).value) + ": refused; " + why);
    }
  }
}

// Every written row of the record in the record's order: the typed ones by their fields'
// rules, then the raw ones as their bytes, the rest 0. A record left with no owner would be
// empty and not, so an owner of 0 among the pairs is refused.
std::vector<Edit> WholeRecordEdits(ByteFile& file, const RecordLayout& layout, std::int32_t record,
                                   const TypedRows& rows, const RawRows& raw, SpecTables& specs,
                                   std::string_view owner = "RA") {
  std::vector<TypedValue> values;
  for (const RecordField* row : WrittenRows(layout)) {
    if (const auto typed = rows.find(row); typed != rows.end()) {
      values.push_back(typed->second);
      values.back().record = record;
    }
  }
  std::vector<Edit> typed = CommandEdits(file, layout, values, true, specs);
  std::vector<Edit> edits;
  auto next_typed = typed.begin();
  for (Edit& zero : EmptyingEdits(file, layout, record, true)) {
    if (rows.contains(zero.row)) {
      edits.push_back(std::move(*next_typed++));
      continue;
    }
    if (const auto bytes = raw.find(zero.row); bytes != raw.end()) zero.value.bytes = bytes->second;
    edits.push_back(std::move(zero));
  }
  RefuseZero(edits, layout, rows, owner, "a new " + std::string(layout.kind) + " needs an owner");
  // Every record of a host's file holds its own number, an empty one too.
  if (const RecordField* number = OwnNumberRow(layout)) {
    edits.push_back(RowEdit(file, layout, record, *number,
                            NumberBytes(*number, record, WholeWidth(*number)), true));
  }
  return edits;
}

// The first empty record of the kind's file, and then of the file that continues it.
std::int32_t FirstEmptyRecord(Game& game, ByteFile& file, const RecordLayout& layout) {
  const KindRecords records =
      KindRecords::Read(file, layout, game.ContinuingFile(layout));  // with one call
  const std::int32_t whole =
      layout.continued_in != nullptr ? records.Whole() : LastWholeRecord(file, layout);
  for (std::int32_t record = 1; record <= whole; ++record) {
    const bool held = record <= records.Whole()
                          ? HoldsRecord(layout, records.Record(record))
                          : HoldsRecord(layout, ReadRecord(file, layout, record));
    if (!held) return record;
  }
  // A kind held by more than its owner (a minefield's units) is full with none left empty.
  const std::string held =
      layout.held_by.empty() ? " has an owner" : " holds a " + std::string(layout.kind);
  if (layout.continued_in != nullptr && whole > layout.record_count) {
    throw std::runtime_error(std::string(layout.file_name) + " and " +
                             std::string(layout.continued_in->file_name) +
                             " have no free record: each of their " + std::to_string(whole) + held);
  }
  throw std::runtime_error(std::string(layout.file_name) + " has no free record: each of its " +
                           std::to_string(whole) + held);
}

// The hull's name as a ship takes it: as many of its bytes as the name field holds, as
// hullspec.dat holds them.
std::vector<std::uint8_t> HullShipName(SpecTables& specs, std::int32_t hull,
                                       const RecordField& name_row) {
  const std::span<const std::uint8_t> name = specs.NameBytes(kHullSpec, hull);
  std::vector<std::uint8_t> bytes(name.begin(), name.end());
  bytes.resize(static_cast<std::size_t>(WholeWidth(name_row)), ' ');
  return bytes;
}

// The place of --at, or of --x and --y.
void TypePlace(TypedRows& rows, const Arguments& arguments, GameNames& names) {
  const RecordField& x = Row(kShipLayout, "x");
  const RecordField& y = Row(kShipLayout, "y");
  if (const std::optional<std::string> at = LastOf(arguments.at)) {
    if (!arguments.x.empty() || !arguments.y.empty()) {
      throw UsageError("new ship takes --at or --x and --y, not both");
    }
    const std::int16_t planet = ParseCount(*at, 1, kPlanetLayout.record_count, "a planet");
    const std::optional<PlanetPlace> place = names.PlanetPlaceOf(planet);
    if (!place) {
      throw GameFileMissingHere(
          "xyplan.dat (or xyplan.hst), which gives planet " + *at + "'s place, is missing or short",
          "xyplan.dat");
    }
    Type(rows, kShipLayout, x, std::to_string(place->x));
    Type(rows, kShipLayout, y, std::to_string(place->y));
    return;
  }
  if (arguments.x.empty() != arguments.y.empty()) {
    throw UsageError("new ship takes --x and --y together");
  }
  Type(rows, kShipLayout, x, arguments.x.back());
  Type(rows, kShipLayout, y, arguments.y.back());
}

int NewShip(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() % 2 != 0) throw UsageError("new ship takes KEY VALUE pairs");
  const std::optional<std::string> owner = LastOf(arguments.owner);
  const std::optional<std::string> hull = LastOf(arguments.hull);
  if (!owner || !hull) throw UsageError("new ship needs --owner and --hull");
  // The host puts no ship at (0, 0): a ship is made where a base or the command says.
  if (arguments.at.empty() && arguments.x.empty() && arguments.y.empty()) {
    throw UsageError("new ship needs a place: --at PLANET, or --x and --y");
  }
  const std::int16_t race = ParseRace(*owner);
  // "a hull must be 1 to 105", as many as hullspec.dat holds; without the file, the most a
  // hull number may be, and the file's absence told below.
  Game game;
  SpecTables& specs = game.Specs();
  constexpr std::int32_t kMostHulls = 999;
  const std::int16_t hull_number =
      ParseCount(*hull, 1,
                 static_cast<std::int16_t>(
                     std::min(specs.RecordCount(kHullSpec).value_or(kMostHulls), kMostHulls)),
                 "a hull");
  const std::vector<CheckedPair> pairs = CheckPairs(kShipLayout, words, 2);

  ByteFile& file = OpenForChange(game, kShipLayout);
  TypedRows rows;
  Type(rows, kShipLayout, Row(kShipLayout, "RA"), std::to_string(race));
  Type(rows, kShipLayout, Row(kShipLayout, "ST"), *hull);
  Type(rows, kShipLayout, Row(kShipLayout, "ET"), LastOf(arguments.engine).value_or("1"));
  Type(rows, kShipLayout, Row(kShipLayout, "FL"), RandomFriendlyCode());
  TypePlace(rows, arguments, game.Names());
  // The hull's rule refuses a number past hullspec.dat first; a missing file is status 5.
  CommandEdits(file, kShipLayout, std::vector<TypedValue>{rows.at(&Row(kShipLayout, "ST"))}, true,
               specs);
  const std::optional<HullNumbers> numbers = specs.Hull(hull_number);
  if (!numbers) throw GameFileMissingHere("hullspec.dat is missing or short", "hullspec.dat");
  Type(rows, kShipLayout, Row(kShipLayout, "CR"), std::to_string(numbers->crew));
  Type(rows, kShipLayout, Row(kShipLayout, "FB"), std::to_string(numbers->bays));
  const RecordField& name = Row(kShipLayout, "name");
  const RawRows raw = {{&name, HullShipName(specs, hull_number, name)}};
  TypePairs(rows, kShipLayout, pairs);

  // The free record is found under the journal's lock: two ships made at once take two.
  return CarryOut(
      [&] {
        const std::int32_t record = FirstEmptyRecord(game, file, kShipLayout);
        std::vector<Edit> edits = WholeRecordEdits(file, kShipLayout, record, rows, raw, specs);
        RefuseZero(edits, kShipLayout, rows, "ET", "a ship's engine is 1 to 9");
        return DecidedChange{std::move(edits), record};
      },
      arguments, game);
}

// The tech the planet's natives give a base built there, if they give one.
void TypeNativesTech(TypedRows& rows, std::span<const std::uint8_t> planet) {
  if (WholeNumberIn(Row(kPlanetLayout, "NC"), planet) <= 0) return;
  const std::int32_t natives = WholeNumberIn(Row(kPlanetLayout, "NR"), planet);
  for (const NativesTech& gift : kNativesTechs) {
    if (gift.native_race == natives) {
      Type(rows, kStarbaseLayout, Row(kStarbaseLayout, gift.tech),
           std::to_string(kNativesTechLevel));
    }
  }
}

int NewStarbase(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 3 || words.size() % 2 == 0) {
    throw UsageError("new starbase takes a planet and KEY VALUE pairs");
  }
  const std::int16_t planet = ParseRecordNumber(kStarbaseLayout, words[2]);
  const std::vector<CheckedPair> pairs = CheckPairs(kStarbaseLayout, words, 3);

  Game game;
  ByteFile& planets = OpenForChange(game, kPlanetLayout);
  ByteFile& file = OpenForChange(game, kStarbaseLayout);
  TypedRows rows;
  for (const std::string tech : {"HT", "ET", "BT", "TT"}) {
    Type(rows, kStarbaseLayout, Row(kStarbaseLayout, tech), "1");
  }
  // The planet's owner and the base it may have are read under the journal's lock: of two
  // bases made at once on one planet, the second finds the first.
  return CarryOut(
      [&] {
        if (planet > LastWholeRecord(file, kStarbaseLayout) ||
            planet > LastWholeRecord(planets, kPlanetLayout)) {
          throw CommandRefusal(exit_status::kValueRefused,
                               "planet " + words[2] + " lies past the end of its file");
        }
        const std::vector<std::uint8_t> world = ReadRecord(planets, kPlanetLayout, planet);
        const std::int32_t owner = OwnerRace(kPlanetLayout, world);
        if (owner == 0) {
          throw CommandRefusal(exit_status::kValueRefused,
                               "planet " + words[2] + " is unowned: a starbase needs an owner");
        }
        if (HoldsRecord(kStarbaseLayout, ReadRecord(file, kStarbaseLayout, planet))) {
          throw CommandRefusal(exit_status::kValueRefused,
                               "planet " + words[2] + " already has a starbase");
        }
        TypedRows owned = rows;
        Type(owned, kStarbaseLayout, Row(kStarbaseLayout, "RA"), std::to_string(owner));
        TypeNativesTech(owned, world);
        TypePairs(owned, kStarbaseLayout, pairs);
        DecidedChange change{
            WholeRecordEdits(file, kStarbaseLayout, planet, owned, {}, game.Specs()), planet};
        // The base is built: the planet's order to build one is carried out.
        const RecordField& order = Row(kPlanetLayout, "build_base");
        if (WholeNumberIn(order, world) != 0) {
          change.edits.push_back(RowEdit(planets, kPlanetLayout, planet, order,
                                         NumberBytes(order, 0, WholeWidth(order)), true));
        }
        return change;
      },
      arguments, game);
}

// A minefield's place: within the galaxy, as check's rule has it.
void TypeMinefieldPlace(TypedRows& rows, std::string_view key, const std::string& value) {
  constexpr std::int16_t kGalaxyEdge = 4'000;
  ParseCount(value, 0, kGalaxyEdge, "a minefield's " + std::string(key));
  Type(rows, kMinefieldLayout, Row(kMinefieldLayout, key), value);
}

int NewMinefield(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() % 2 != 0) throw UsageError("new minefield takes KEY VALUE pairs");
  const std::optional<std::string> owner = LastOf(arguments.owner);
  const std::optional<std::string> units = LastOf(arguments.units);
  if (!owner || arguments.x.empty() || arguments.y.empty() || !units) {
    throw UsageError("new minefield needs --owner, --x, --y and --units");
  }
  if (!arguments.hull.empty() || !arguments.engine.empty() || !arguments.at.empty()) {
    throw UsageError("new minefield takes no --hull, --engine or --at");
  }
  const std::int16_t race = ParseRace(*owner);
  const std::vector<CheckedPair> pairs = CheckPairs(kMinefieldLayout, words, 2);

  Game game;
  ByteFile& file = OpenForChange(game, kMinefieldLayout);
  TypedRows rows;
  Type(rows, kMinefieldLayout, Row(kMinefieldLayout, "owner"), std::to_string(race));
  TypeMinefieldPlace(rows, "x", arguments.x.back());
  TypeMinefieldPlace(rows, "y", arguments.y.back());
  Type(rows, kMinefieldLayout, Row(kMinefieldLayout, "units"), *units);
  Type(rows, kMinefieldLayout, Row(kMinefieldLayout, "type"),
       std::to_string(arguments.web ? kWebMinefield : 0));
  TypePairs(rows, kMinefieldLayout, pairs);

  // The free record is found under the journal's lock: two fields laid at once take two.
  return CarryOut(
      [&] {
        const std::int32_t record = FirstEmptyRecord(game, file, kMinefieldLayout);
        std::vector<Edit> edits =
            WholeRecordEdits(file, kMinefieldLayout, record, rows, {}, game.Specs(), "owner");
        RefuseZero(edits, kMinefieldLayout, rows, "units", "a new minefield needs units");
        return DecidedChange{std::move(edits), record};
      },
      arguments, game);
}

}  // namespace

int RunNew(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 2) throw UsageError("new needs a kind: ship, starbase or minefield");
  if (words[1] != "minefield" && (!arguments.units.empty() || arguments.web)) {
    throw UsageError("--units and --web are new minefield's alone");
  }
  if (words[1] == "ship") return NewShip(arguments);
  if (words[1] == "starbase") return NewStarbase(arguments);
  if (words[1] == "minefield") return NewMinefield(arguments);
  throw UsageError("new makes a ship, a starbase or a minefield, not " + Quoted(words[1]));
}

}  // namespace tarnwick
