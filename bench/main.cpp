// The benchmarks of the program's own code paths, in-process; each figure is printed as a
// line for bench/run beside Google Benchmark's own report.
#include <benchmark/benchmark.h>

#include "support/figure_pairs.h"
#include "terminal_bytes.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tarnwick::bench::MedianKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  tarnwick::bench::PrintFigurePairs(keeper);
  tarnwick::bench::PrintTerminalBytes();
  return 0;
}
