#include "run_counts.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string_view>

#include "cli/command_line.h"
#include "game_layout.h"

namespace tarnwick::fuzz {
namespace {

struct Counts {
  std::size_t runs = 0;
  bool modes_counted = false;  // by the command line's target alone
  std::map<std::string, std::size_t> reached;
  std::map<std::string, std::size_t> done;
  std::map<std::string, std::size_t> faults;
  std::map<std::string, std::size_t> written;
  std::size_t turn_in_warned = 0;
  std::size_t turn_in_refused = 0;
};

void WriteCounts();

// Made at the first count, and written once at the process's exit.
Counts& TheCounts() {
  static Counts* counts = [] {
    std::atexit(WriteCounts);
    return new Counts;
  }();
  return *counts;
}

void WriteCounts() {
  const char* folder = std::getenv("TARNWICK_FUZZ_COUNTS");
  if (folder == nullptr) return;
  // A process's id may come again among the many jobs of a long run; its time with it not.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::string name = std::string(folder) + "/" + std::to_string(getpid()) + "-" +
                           std::to_string(now.tv_sec) + "-" + std::to_string(now.tv_nsec);
  std::FILE* file = std::fopen(name.c_str(), "w");
  if (file == nullptr) return;
  const Counts& counts = TheCounts();
  // Every mode and kind of fault, those never met too, so that a sum shows them.
  const auto count_of = [](const std::map<std::string, std::size_t>& counted,
                           std::string_view key) {
    const auto found = counted.find(std::string(key));
    return found == counted.end() ? std::size_t{0} : found->second;
  };
  std::fprintf(file, "runs\t%zu\n", counts.runs);
  if (counts.modes_counted) {
    for (const std::string_view mode : ModeNames()) {
      std::fprintf(file, "mode\t%s\t%zu\t%zu\n", std::string(mode).c_str(),
                   count_of(counts.reached, mode), count_of(counts.done, mode));
    }
  }
  if (counts.modes_counted) {
    std::fprintf(file, "said\tturn in warned\t%zu\n", counts.turn_in_warned);
    std::fprintf(file, "said\tturn in refused\t%zu\n", counts.turn_in_refused);
  }
  // Every file a change may write, those never written too.
  const auto write_file = [&](const FileLayout& layout) {
    std::fprintf(file, "wrote\t%s\t%zu\n", std::string(layout.name).c_str(),
                 count_of(counts.written, layout.name));
  };
  for (const FileLayout& layout : kGameFiles) {
    if (!IsSpecification(layout.file)) write_file(layout);
  }
  write_file(kShipPlaces);
  for (const FileLayout& layout : kNamedRecordFiles) write_file(layout);
  for (const std::string& fault : FaultNames()) {
    std::fprintf(file, "fault\t%s\t%zu\n", fault.c_str(), count_of(counts.faults, fault));
  }
  std::fclose(file);
}

}  // namespace

void CountModes(const std::set<std::string>& reached, const std::set<std::string>& done) {
  Counts& counts = TheCounts();
  counts.modes_counted = true;
  for (const std::string& mode : reached) ++counts.reached[mode];
  for (const std::string& mode : done) ++counts.done[mode];
}

void CountTurnIn(TurnInSaid said) {
  Counts& counts = TheCounts();
  ++(said == TurnInSaid::kWarned ? counts.turn_in_warned : counts.turn_in_refused);
}

void CountFilesWritten(const std::vector<JournalChange>& changes) {
  std::set<std::string> files;
  for (const JournalChange& change : changes) {
    for (const JournalField& field : change.fields) {
      if (const FileLayout* layout = LayoutNamed(field.file))
        files.insert(std::string(layout->name));
    }
  }
  Counts& counts = TheCounts();
  for (const std::string& name : files) ++counts.written[name];
}

void CountFault(const FaultPlan& plan, bool fired) {
  Counts& counts = TheCounts();
  ++counts.runs;
  const char* name = FaultName(plan);
  if (name != nullptr && fired) ++counts.faults[name];
}

}  // namespace tarnwick::fuzz
