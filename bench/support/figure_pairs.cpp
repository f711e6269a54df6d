#include "figure_pairs.h"

namespace tarnwick::bench {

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
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    medians_[run.run_name.function_name] = seconds * 1e6;
  }
}

void PrintFigurePairs(const MedianKeeper& keeper) {
  const auto& medians = keeper.Medians();
  for (const FigurePair& pair : FigurePairs()) {
    const auto measured = medians.find(pair.measured);
    const auto found = pair.floor.empty() ? medians.end() : medians.find(pair.floor);
    if (measured == medians.end() || (!pair.floor.empty() && found == medians.end())) {
      PrintMissing(pair.name);  // filtered out, or failed
      continue;
    }
    const double floor = pair.floor.empty() ? 0 : found->second;
    if (pair.limit == Limit::kNone) {
      PrintNote(pair.name, measured->second, "us");
    } else {
      PrintFigure(pair.name, measured->second, floor, "us", pair.limit, pair.bound);
    }
  }
}

}  // namespace tarnwick::bench
