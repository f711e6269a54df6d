#include "figure_pairs.h"

#include <optional>

namespace tarnwick::bench {

// Built at the first call, as registration runs during static initialisation, whose order between
// files is unspecified.
std::vector<FigurePair>& FigurePairs() {
  static std::vector<FigurePair> pairs;
  return pairs;
}

int AddFigure(FigurePair pair) {
  FigurePairs().push_back(std::move(pair));
  return static_cast<int>(FigurePairs().size());
}

std::vector<FigureCount>& FigureCounts() {
  static std::vector<FigureCount> counts;
  return counts;
}

int AddFigureCount(FigureCount count) {
  FigureCounts().push_back(count);
  return static_cast<int>(FigureCounts().size());
}

void MedianKeeper::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    // A 2 ms median gives 2 / 1e3 = 0.002 seconds, stored as 2000 microseconds.
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    medians_[run.run_name.function_name] = seconds * 1e6;
  }
}

void PrintFigurePairs(const MedianKeeper& keeper) {
  const auto median_of = [&](const std::string& name) -> std::optional<double> {
    const auto found = keeper.Medians().find(name);
    if (found == keeper.Medians().end()) return std::nullopt;
    return found->second;
  };
  for (const FigurePair& pair : FigurePairs()) {
    const std::optional<double> measured = median_of(pair.measured);
    const std::optional<double> floor = pair.floor.empty() ? 0.0 : median_of(pair.floor);
    if (!measured || !floor) {
      PrintMissing(pair.name);  // filtered out, or failed
      continue;
    }
    if (pair.limit == Limit::kNone && pair.floor.empty()) {
      PrintNote(pair.name, *measured, "us");
    } else {
      PrintFigure(pair.name, *measured, *floor, "us", pair.limit, pair.bound);
    }
  }
}

}  // namespace tarnwick::bench
