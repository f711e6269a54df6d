#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/command_modes.h"
#include "cli/diff_printer.h"
#include "cli/exit_status.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/place_fields.h"
#include "cli/record_filter.h"
#include "cli/shown_record.h"
#include "cli/snapshot_folder.h"
#include "files/root_directory.h"
#include "files/standard_output.h"
#include "game/game.h"
#include "records/field_keys.h"
#include "records/password.h"
#include "records/record_kinds.h"
#include "records/spec_kinds.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// One kind of record in one directory; missing when its file cannot be opened.
struct KindSeen {
  bool missing = false;
  std::string unreadable;  // why a file that is there cannot be opened
  const KindRecords* read = nullptr;
};

// The specification files that name diff's values, as messages call them.
struct SpecFile {
  const SpecKind* kind;
  std::string_view name;
};
constexpr SpecFile kSpecFiles[] = {{&kHullSpec, "hullspec.dat"},
                                   {&kEngineSpec, "engspec.dat"},
                                   {&kBeamSpec, "beamspec.dat"},
                                   {&kTorpedoSpec, "torpspec.dat"}};

void Enter(const std::filesystem::path& directory, const std::string& named) {
  if (chdir(directory.c_str()) != 0) {
    throw UsageError("cannot change to " + Quoted(named) + ": " + std::strerror(errno));
  }
}

// One directory's game, read in it: every kind's records, the specification files and the
// names files, held as bytes, so that the comparison, made outside it, opens nothing more and
// builds the shown form only of what differs. A missing specification file names nothing.
struct GameSeen {
  explicit GameSeen(std::string directory) : named(std::move(directory)) {}

  void Read(const std::filesystem::path& start, const std::vector<FieldSelection>& selected) {
    Enter(start / named, named);
    for (const FieldSelection& kind : selected) {
      KindSeen& kind_seen = kinds.emplace_back();
      kind_seen.read = game.Records(*kind.layout);
      if (kind_seen.read == nullptr) {
        const int why_not = game.WhyNotRead(*kind.layout);
        kind_seen.missing = true;
        if (why_not != ENOENT && why_not != ENOTDIR) {
          kind_seen.unreadable = WhyNotOpened(why_not);
        }
      }
    }
    for (const SpecFile& spec : kSpecFiles) specs.push_back(game.Components().Present(*spec.kind));
    game.Names().ReadNow();
    Enter(start, start.string());
  }

  std::string named;
  Game game;
  RunNames names{game.Components(), game.Names(), MissingSpec::kNamesNothing};
  std::vector<KindSeen> kinds;
  std::vector<bool> specs;  // present, by kSpecFiles
};

// What the comparison looks at of one kind: the rows it shows, and those that say what a
// record is.
struct KindRows {
  explicit KindRows(const RecordLayout& layout) {
    for (const RecordField* row : CommandRows(layout)) {
      if (!ShowsField(*row)) continue;
      shown.push_back(row);
      if (SaysWhatItIs(FieldKey(layout, *row))) what_it_is.push_back(row);
    }
  }
  std::vector<const RecordField*> shown;
  std::vector<const RecordField*> what_it_is;
};

// Every password set shows as "set": one set to another text shows so on the new side, which
// holds neither text.
constexpr std::string_view kPasswordChanged = "set (changed)";

// A record as one game holds it: nullopt past the end of its file.
using RecordBytes = std::optional<std::span<const std::uint8_t>>;

class KindComparison {
 public:
  KindComparison(const FieldSelection& kind, GameSeen& old_game, GameSeen& new_game,
                 bool planet_names_alike, DiffPrinter& printer)
      : kind_(kind),
        layout_(*kind.layout),
        rows_(layout_),
        old_(old_game.names),
        new_(new_game.names),
        places_alike_(layout_.places == Places::kNone || planet_names_alike),
        printer_(printer) {}

  // Record number as the two games hold it; false once the reader has gone.
  bool Compare(std::int16_t number, RecordBytes old_record, RecordBytes new_record) {
    const bool same_bytes =
        old_record && new_record && std::ranges::equal(*old_record, *new_record);
    // The same bytes differ in nothing, but for a place the names files give, and that only
    // where the record holds something: one empty on both sides is compared by its bytes.
    if (same_bytes && (places_alike_ || !HoldsRecord(layout_, *old_record))) return true;
    const bool old_meets =
        old_record && MeetsAll(kind_.conditions, layout_, number, *old_record, old_);
    const bool new_meets =
        new_record && MeetsAll(kind_.conditions, layout_, number, *new_record, new_);
    if (!old_meets && !new_meets) return true;
    // A record that holds something on one side alone is new or gone, named by what it is;
    // one empty on both sides is compared field by field as any other, as what a failed edit
    // or another tool left there.
    const bool old_held = old_record && HoldsRecord(layout_, *old_record);
    const bool new_held = new_record && HoldsRecord(layout_, *new_record);
    if (!old_held && new_held) {
      return printer_.Whole(layout_, number, "new", WhatItIs(number, *new_record, new_));
    }
    if (old_held && !new_held) {
      return printer_.Whole(layout_, number, "gone", WhatItIs(number, *old_record, old_));
    }
    if (!old_record || !new_record) return true;
    return CompareFields(number, *old_record, *new_record, same_bytes);
  }

 private:
  // The fields that differ, each built from its bytes only where they differ.
  bool CompareFields(std::int16_t number, std::span<const std::uint8_t> old_record,
                     std::span<const std::uint8_t> new_record, bool same_bytes) {
    std::optional<std::vector<ShownField>> what_it_is;
    const auto told = [&](const ShownField& old_field, const ShownField& new_field) {
      if (!kind_.Chooses(new_field) || SameValue(old_field, new_field)) return true;
      if (!what_it_is) {
        what_it_is.emplace();
        if (printer_.ChangesSayWhatItIs()) *what_it_is = WhatItIs(number, new_record, new_);
      }
      return printer_.Field(layout_, number, old_field, new_field, *what_it_is);
    };
    if (!same_bytes) {
      for (const RecordField* row : rows_.shown) {
        if (SameBytes(*row, old_record, new_record)) continue;
        const ShownField old_field = RowField(layout_, *row, old_record, old_);
        ShownField new_field = RowField(layout_, *row, new_record, new_);
        if (row->shown == Shown::kPassword && old_field.present && new_field.present &&
            !SamePassword(WholeBytes(*row, old_record), WholeBytes(*row, new_record)) &&
            old_field.value == new_field.value) {
          new_field.value = kPasswordChanged;
        }
        if (!told(old_field, new_field)) return false;
      }
    }
    if (layout_.places == Places::kNone) return true;
    const std::vector<ShownField> old_places = PlaceFields(layout_, number, old_record, old_.game);
    const std::vector<ShownField> new_places = PlaceFields(layout_, number, new_record, new_.game);
    for (std::size_t at = 0; at < old_places.size() && at < new_places.size(); ++at) {
      if (!told(old_places[at], new_places[at])) return false;
    }
    return true;
  }

  static bool SameBytes(const RecordField& row, std::span<const std::uint8_t> old_record,
                        std::span<const std::uint8_t> new_record) {
    return HoldsField(row, old_record) && HoldsField(row, new_record) &&
           std::ranges::equal(WholeBytes(row, old_record), WholeBytes(row, new_record));
  }

  static bool SameValue(const ShownField& a, const ShownField& b) {
    return a.present == b.present && a.value == b.value;
  }

  // The fields that say what the record is: its owner, hull and place.
  std::vector<ShownField> WhatItIs(std::int16_t number, std::span<const std::uint8_t> record,
                                   RunNames& names) const {
    std::vector<ShownField> fields;
    for (const RecordField* row : rows_.what_it_is) {
      fields.push_back(RowField(layout_, *row, record, names));
    }
    for (ShownField& place : PlaceFields(layout_, number, record, names.game)) {
      if (SaysWhatItIs(place.key)) fields.push_back(std::move(place));
    }
    return fields;
  }

  const FieldSelection& kind_;
  const RecordLayout& layout_;
  KindRows rows_;
  RunNames& old_;
  RunNames& new_;
  bool places_alike_;  // the names files give the kind's places alike in both games
  DiffPrinter& printer_;
};

// Every record of the kind in either game, in order; false once the reader has gone.
bool CompareKind(const FieldSelection& kind, GameSeen& old_game, GameSeen& new_game,
                 const KindRecords& old_records, const KindRecords& new_records,
                 bool planet_names_alike, DiffPrinter& printer) {
  if (!kind.looked_at) return true;
  KindComparison comparison(kind, old_game, new_game, planet_names_alike, printer);
  const auto bytes = [](const KindRecords& records, std::int16_t number) -> RecordBytes {
    if (number > records.Held()) return std::nullopt;
    return records.Record(number);
  };
  const std::int16_t held = std::max(old_records.Held(), new_records.Held());
  for (std::int16_t number = 1; number <= held; ++number) {
    if (!comparison.Compare(number, bytes(old_records, number), bytes(new_records, number))) {
      return false;
    }
  }
  return true;
}

// Says each game file that is there and cannot be read, and each one game has and the other
// lacks, once; true where the kind's records are in both.
bool TellMissing(const RecordLayout& layout, const KindSeen& old_seen, const KindSeen& new_seen,
                 const std::string& old_directory, const std::string& new_directory) {
  if (!old_seen.missing && !new_seen.missing) return true;
  const auto there = [](const KindSeen& seen) { return !seen.missing || !seen.unreadable.empty(); };
  for (const auto& [seen, other, directory] : {std::tuple(&old_seen, &new_seen, &old_directory),
                                               std::tuple(&new_seen, &old_seen, &new_directory)}) {
    const std::string file(layout.file_name);
    if (!seen->unreadable.empty()) {
      PrintError("tarnwick: " + file + " in " + Quoted(*directory) +
                 " cannot be read: " + seen->unreadable + "; its records are not compared\n");
    } else if (!there(*seen) && there(*other)) {
      PrintError("tarnwick: " + file + " is missing in " + Quoted(*directory) +
                 "; its records are not compared\n");
    }
  }
  return false;
}

// Says each specification file one game has and the other lacks, once: the records are
// compared all the same, without the names it gives.
void TellMissingSpecs(const GameSeen& old_game, const GameSeen& new_game) {
  for (std::size_t at = 0; at < std::size(kSpecFiles); ++at) {
    for (const auto& [seen, other] :
         {std::pair(&old_game, &new_game), std::pair(&new_game, &old_game)}) {
      if (seen->specs[at] || !other->specs[at]) continue;
      const std::string root = RootLookedIn(kSpecFiles[at].name);
      PrintError("tarnwick: " + std::string(kSpecFiles[at].name) + " is missing in " +
                 Quoted(seen->named) +
                 (root.empty() ? "" : " and in the root directory " + Quoted(root)) +
                 "; the names it gives are left out\n");
    }
  }
}

}  // namespace

int RunDiff(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  std::string old_directory;
  std::string new_directory = ".";
  if (!arguments.turn.empty()) {
    if (words.size() != 1) throw UsageError("diff --turn compares the game with a snapshot alone");
    const std::string& name = arguments.turn.back();
    RequirePlainName(name);
    if (!ReadSnapshot(name)) {
      throw CommandRefusal(exit_status::kFileMissing, "there is no snapshot " + Quoted(name) +
                                                          " in " + std::string(kSnapshotsFolder));
    }
    old_directory = SnapshotPath(name);
  } else {
    if (words.size() < 2 || words.size() > 3) {
      throw UsageError("diff takes one or two directories");
    }
    old_directory = words[1];
    if (words.size() == 3) new_directory = words[2];
  }
  const OutputForm form = FormAsked(arguments);
  const std::vector<FieldSelection> kinds = SelectionByKind(arguments);
  const std::filesystem::path start = std::filesystem::current_path();
  GameSeen old_game(old_directory);
  old_game.Read(start, kinds);
  GameSeen new_game(new_directory);
  new_game.Read(start, kinds);
  const auto in_both = [&](std::size_t kind) {
    return !old_game.kinds[kind].missing && !new_game.kinds[kind].missing;
  };
  for (GameSeen* game : {&old_game, &new_game}) {
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
      if (in_both(kind) && kinds[kind].looked_at) {
        TellMissingPlaces(kinds[kind].conditions, *kinds[kind].layout, game->game.Names());
      }
    }
  }
  bool compared_any = false;
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    compared_any |= TellMissing(*kinds[kind].layout, old_game.kinds[kind], new_game.kinds[kind],
                                old_directory, new_directory);
  }
  if (!compared_any) {
    throw CommandRefusal(
        exit_status::kFileMissing,
        "no game file is in both " + Quoted(old_directory) + " and " + Quoted(new_directory));
  }
  TellMissingSpecs(old_game, new_game);
  const bool planet_names_alike = old_game.game.Names().SamePlanetNames(new_game.game.Names());
  DiffPrinter printer(form);
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    if (!in_both(kind)) continue;
    if (!CompareKind(kinds[kind], old_game, new_game, *old_game.kinds[kind].read,
                     *new_game.kinds[kind].read, planet_names_alike, printer)) {
      break;
    }
  }
  printer.Finish();
  return arguments.exit_code && printer.Differ() ? exit_status::kFound : exit_status::kDone;
}

}  // namespace tarnwick
