#include "cli/removed_references.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>

#include "change/field_edits.h"
#include "cli/change_words.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/whole_records.h"
#include "files/standard_output.h"
#include "game/kind_records.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_place.h"

namespace tarnwick {

namespace {

// The most a hold's signed word takes.
constexpr std::int32_t kLargestHold = 32'767;

const RecordField& KeyRow(const RecordLayout& layout, std::string_view key) {
  return *ChooseCommandField(layout, key);
}

bool NamesKind(const RecordLayout& layout, const RecordLayout& removed_kind) {
  return std::ranges::any_of(layout.references, [&](const RecordReference& reference) {
    return reference.kind == removed_kind.kind;
  });
}

// The edits of one record that a removed record's reference leaves behind, told as they go.
class RecordCleared {
 public:
  RecordCleared(const ReferringFile& referring, std::int32_t record,
                std::vector<std::uint8_t> bytes, std::vector<Edit>& edits)
      : referring_(referring), record_(record), bytes_(std::move(bytes)), edits_(edits) {}

  std::int32_t Value(std::string_view key) const {
    return WholeNumberIn(KeyRow(*referring_.layout, key), bytes_);
  }

  void Set(std::string_view key, std::int32_t value) {
    const RecordField& row = KeyRow(*referring_.layout, key);
    edits_.push_back(RowEdit(*referring_.file, *referring_.layout, record_, row,
                             NumberBytes(row, value, WholeWidth(row)), true));
  }

  void Tell(const std::string& text) const {
    PrintError("tarnwick: " + std::string(referring_.layout->kind) + " " + std::to_string(record_) +
               "'s " + text + "\n");
  }

  void Clear(const RecordReference& reference, const std::string& named) {
    Set(reference.key, 0);
    Tell(std::string(reference.key) + " names " + named + ": it becomes 0");
    if (!reference.order.empty()) {
      const std::int32_t order = Value(reference.order);
      const bool served = reference.order_value == 0 ? order != 0 : order == reference.order_value;
      if (served) {
        Set(reference.order, 0);
        Tell(std::string(reference.order) + " " + std::to_string(order) + " aimed at " + named +
             ": it becomes 0");
      }
    }
    for (const CargoInTransit& cargo : reference.cargo) PutBack(cargo, named);
  }

 private:
  void PutBack(const CargoInTransit& cargo, const std::string& named) {
    const std::int32_t amount = Value(cargo.amount);
    if (amount == 0) return;
    const std::int32_t held = Value(cargo.hold);
    const std::int32_t back = held + amount;
    const std::string told = std::string(cargo.amount) + " of " + std::to_string(amount) + " for " +
                             named + " goes back to its " + std::string(cargo.hold);
    if (back < 0 || back > kLargestHold) {
      throw CommandRefusal(exit_status::kValueRefused,
                           std::string(referring_.layout->kind) + " " + std::to_string(record_) +
                               "'s " + told + ": refused; " + std::to_string(held) + " and " +
                               std::to_string(amount) + " pass what its word holds");
    }
    Set(cargo.amount, 0);
    Set(cargo.hold, back);
    Tell(told + ": " + std::to_string(held) + " becomes " + std::to_string(back));
  }

  const ReferringFile& referring_;
  std::int32_t record_;
  std::vector<std::uint8_t> bytes_;
  std::vector<Edit>& edits_;
};

}  // namespace

std::vector<ReferringFile> ReferringFiles(Game& game, const RecordLayout& removed_kind) {
  std::vector<ReferringFile> files;
  for (const RecordLayout* layout : kRecordKinds) {
    if (!NamesKind(*layout, removed_kind)) continue;
    ByteFile* file = game.FileForChange(*layout);
    if (file == nullptr && errno == ENOENT) continue;
    if (file == nullptr) throw GameFileNotOpened(layout->file_name, errno, OpenedFor::kChange);
    files.push_back({layout, file});
  }
  return files;
}

std::vector<Edit> ClearedReferences(std::span<const ReferringFile> files,
                                    const RecordLayout& removed_kind,
                                    const std::vector<std::int32_t>& removed,
                                    const AlsoRemoved& also_removed) {
  std::vector<Edit> edits;
  const auto is_removed = [&](std::int32_t number) {
    return number != 0 && std::ranges::binary_search(removed, number);
  };
  for (const ReferringFile& referring : files) {
    const RecordLayout& layout = *referring.layout;
    const bool same_kind = &layout == &removed_kind;
    const std::int32_t whole = LastWholeRecord(*referring.file, layout);
    const KindRecords records = KindRecords::Read(*referring.file, layout);  // with one call
    for (std::int32_t other = 1; other <= whole; ++other) {
      if (same_kind && is_removed(other)) continue;
      if (also_removed && also_removed(layout, other)) continue;
      const std::span<const std::uint8_t> read = records.Record(other);
      std::vector<std::uint8_t> bytes = other <= records.Whole()
                                            ? std::vector<std::uint8_t>(read.begin(), read.end())
                                            : ReadRecord(*referring.file, layout, other);
      if (!HoldsRecord(layout, bytes)) continue;
      RecordCleared record(referring, other, std::move(bytes), edits);
      for (const RecordReference& reference : layout.references) {
        if (reference.kind != removed_kind.kind) continue;
        const std::int32_t named = record.Value(reference.key);
        if (!is_removed(named)) continue;
        record.Clear(reference, std::string(removed_kind.kind) + " " + std::to_string(named));
      }
    }
  }
  return edits;
}

}  // namespace tarnwick
