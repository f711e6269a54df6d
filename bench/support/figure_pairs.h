// Figures made of two Google Benchmark results of one run, measured and floor, each the
// median of its repetitions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "figures.h"

namespace tarnwick::bench {

struct FigurePair {
  std::string name;
  std::string measured;  // benchmark names
  std::string floor;     // empty for a figure of its own
  Limit limit;
  double bound;
};

// Registered by each benchmark file, printed by main once every benchmark has run.
std::vector<FigurePair>& FigurePairs();
int AddFigure(FigurePair pair);

// Figures that are not times, measured and printed by a function of their own after the
// benchmarks.
using FigureCount = void (*)();
std::vector<FigureCount>& FigureCounts();
int AddFigureCount(FigureCount count);

// Passes every result on to the console and keeps each median, in microseconds.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  // Without colours, so that the figure lines printed after it stand at the start of a line.
  MedianKeeper() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::map<std::string, double>& Medians() const { return medians_; }

 private:
  std::map<std::string, double> medians_;
};

void PrintFigurePairs(const MedianKeeper& keeper);

// How each timed benchmark is run: fixed repetitions, medians reported.
constexpr int kRepetitions = 7;

}  // namespace tarnwick::bench
