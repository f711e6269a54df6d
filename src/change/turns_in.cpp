#include "change/turns_in.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "journal/turn_files.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_place.h"

namespace tarnwick {

namespace {

// The records of an owner the lines alter, by file and number, before and after them; a
// record cut short by its file's end is taken as far as the file holds it.
std::vector<PlannedRecord> LinesRecords(const ChangeFields& fields) {
  std::map<std::pair<ByteFile*, std::int32_t>, PlannedRecord> records;
  for (std::size_t k = 0; k < fields.lines.size(); ++k) {
    const JournalField& line = fields.lines[k];
    if (line.raw) continue;  // bytes in no record have no owner
    const RecordLayout* layout = FindRecordFile(line.file);
    if (layout == nullptr || OwnerRow(*layout) == nullptr || !OneRun(*layout)) continue;
    ByteFile& file = *fields.files[k];
    const std::uint32_t start = BytePosition(*layout, line.record, 0);
    auto [at, fresh] = records.try_emplace({&file, line.record});
    PlannedRecord& record = at->second;
    if (fresh) {
      const std::uint32_t size = file.Size();
      const std::size_t held =
          start < size ? std::min<std::size_t>(layout->record_size, size - start) : 0;
      record = {layout, line.record, file.ReadAt(start, held), {}, {}};
      record.after = record.before;
    }
    for (std::size_t byte = 0; byte < line.new_bytes.size(); ++byte) {
      const std::size_t in_record = line.position + byte - start;
      if (in_record < record.after.size()) record.after[in_record] = line.new_bytes[byte];
    }
  }
  std::vector<PlannedRecord> altered;
  for (auto& [where, record] : records) {
    if (HoldsField(*OwnerRow(*record.layout), record.before)) altered.push_back(std::move(record));
  }
  return altered;
}

// One message for each turn in of a race that owns one of the records, before or after.
std::vector<std::string> Warnings(const std::map<std::int32_t, std::string>& in,
                                  const std::vector<PlannedRecord>& records) {
  std::set<std::int32_t> owners;
  for (const PlannedRecord& record : records) {
    owners.insert(OwnerRace(*record.layout, record.before));
    owners.insert(OwnerRace(*record.layout, record.after));
  }
  std::vector<std::string> warnings;
  for (const auto& [race, name] : in) {
    if (owners.contains(race)) {
      warnings.push_back(name + " is in: its orders were given on the data before this change");
    }
  }
  return warnings;
}

}  // namespace

std::vector<std::string> TurnsInWarnings(const Plan& plan) {
  if (plan.records.empty()) return {};
  const std::map<std::int32_t, std::string> in = TurnFilesIn();
  return in.empty() ? std::vector<std::string>{} : Warnings(in, plan.records);
}

// The records are read only once a turn is in: an undo of many records reads nothing more
// in a game without one.
std::vector<std::string> TurnsInWarnings(const ChangeFields& fields) {
  if (fields.lines.empty()) return {};
  const std::map<std::int32_t, std::string> in = TurnFilesIn();
  return in.empty() ? std::vector<std::string>{} : Warnings(in, LinesRecords(fields));
}

}  // namespace tarnwick
