// The entry point of the benchmarks of the program's own code paths, in-process; each figure
// is printed as a line for bench/run after Google Benchmark's own report.
#include <vector>

#include <benchmark/benchmark.h>

#include "shell/freed_memory.h"
#include "support/figure_pairs.h"

int main(int argc, char** argv) {
  tarnwick::KeepFreedMemory();  // as the program's own main does
  // A figure and its floor are compared within one run: their repetitions are taken in turns,
  // so whatever the machine does meanwhile weighs on both alike.
  std::vector<char*> arguments(argv, argv + argc);
  char interleaved[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  tarnwick::bench::MedianKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  tarnwick::bench::PrintFigurePairs(keeper);
  for (const tarnwick::bench::FigureCount count : tarnwick::bench::FigureCounts()) count();
  return 0;
}
