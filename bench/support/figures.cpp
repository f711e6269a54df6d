#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tarnwick::bench {
namespace {

const char* LimitText(Limit limit) {
  switch (limit) {
    case Limit::kRatioAtMost:
      return "ratio<=";
    case Limit::kAtMost:
      return "<=";
    case Limit::kUnder:
      return "<";
    case Limit::kNone:
      return "none";
  }
  return "";
}

}  // namespace

void PrintFigure(std::string_view name, double measured, double floor, std::string_view unit,
                 Limit limit, double bound) {
  // A string_view need not end in a null, so its length goes along as an int precision.
  std::printf("FIGURE\t%.*s\t%.6g\t%.6g\t%.*s\t%s\t%g\n", static_cast<int>(name.size()),
              name.data(), measured, floor, static_cast<int>(unit.size()), unit.data(),
              LimitText(limit), bound);
  std::fflush(stdout);
}

void PrintNote(std::string_view name, double value, std::string_view unit) {
  std::printf("NOTE\t%.*s\t%.6g\t%.*s\n", static_cast<int>(name.size()), name.data(), value,
              static_cast<int>(unit.size()), unit.data());
  std::fflush(stdout);
}

void PrintMissing(std::string_view name) {
  std::printf("MISSING\t%.*s\n", static_cast<int>(name.size()), name.data());
  std::fflush(stdout);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 1, 2, 3, 4 middle is 2, giving (2 + 3) / 2 = 2.5; for 1, 2, 3 it is 1, giving 2.
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace tarnwick::bench
