#include "journal/write_runs.h"

#include <algorithm>
#include <numeric>

namespace tarnwick {
namespace {

// What the change read of file from start to end, or null where it read less.
const ReadBytes* ReadBetween(const ChangeFields& fields, const ByteFile* file, std::uint32_t start,
                             std::uint32_t end) {
  for (const ReadBytes& read : fields.read) {
    if (read.file == file && read.start <= start && end <= read.start + read.bytes.size()) {
      return &read;
    }
  }
  return nullptr;
}

bool Joins(const ChangeFields& fields, const WriteRun& run, std::size_t next) {
  const JournalField& last = fields.lines[run.lines.back()];
  const JournalField& line = fields.lines[next];
  if (fields.files[next] != run.file || line.position < run.end) return false;
  if (line.position == run.end) return true;
  const bool records_in_turn =
      !last.raw && !line.raw &&
      (line.record == last.record || line.record == std::int64_t{last.record} + 1);
  return records_in_turn && ReadBetween(fields, run.file, run.end, line.position) != nullptr;
}

}  // namespace

std::vector<WriteRun> WriteRuns(const ChangeFields& fields) {
  // Each file's lines by position, the files in the order the change names them first. A change
  // is mostly planned in that order already.
  const std::vector<ByteFile*> files = FilesOf(fields);
  const auto file_rank = [&files](const ByteFile* file) {
    return std::ranges::find(files, file) - files.begin();
  };
  std::vector<std::size_t> order(fields.lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto before = [&](std::size_t a, std::size_t b) {
    if (fields.files[a] != fields.files[b]) {
      return file_rank(fields.files[a]) < file_rank(fields.files[b]);
    }
    return fields.lines[a].position < fields.lines[b].position;
  };
  if (!std::ranges::is_sorted(order, before)) std::ranges::stable_sort(order, before);

  std::vector<WriteRun> runs;
  for (const std::size_t index : order) {
    const JournalField& line = fields.lines[index];
    const auto end = static_cast<std::uint32_t>(line.position + line.new_bytes.size());
    if (!runs.empty() && Joins(fields, runs.back(), index)) {
      runs.back().end = end;
      runs.back().lines.push_back(index);
      continue;
    }
    runs.push_back({fields.files[index], line.position, end, {index}});
  }
  return runs;
}

std::vector<std::uint8_t> RunBytes(const ChangeFields& fields, const WriteRun& run, Side side) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(run.end - run.start);
  for (const std::size_t index : run.lines) {
    const JournalField& line = fields.lines[index];
    const std::uint32_t at = run.start + static_cast<std::uint32_t>(bytes.size());
    if (line.position > at) {
      const ReadBytes* read = ReadBetween(fields, run.file, at, line.position);
      const auto from = read->bytes.begin() + (at - read->start);
      bytes.insert(bytes.end(), from, from + (line.position - at));
    }
    const std::vector<std::uint8_t>& own = side == Side::kNew ? line.new_bytes : line.old_bytes;
    bytes.insert(bytes.end(), own.begin(), own.end());
  }
  return bytes;
}

}  // namespace tarnwick
