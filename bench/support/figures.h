// The lines bench/run gathers into its table: one per figure, and notes beside them.
#pragma once

#include <string_view>
#include <vector>

namespace tarnwick::bench {

// What a figure must keep to: its ratio to the floor at most the limit, or its own value
// at most or under the limit.
// kNone: a note, or a figure beside its floor that has no target.
enum class Limit { kRatioAtMost, kAtMost, kUnder, kNone };

// floor is 0 for a figure without one.
void PrintFigure(std::string_view name, double measured, double floor, std::string_view unit,
                 Limit limit, double bound);
void PrintNote(std::string_view name, double value, std::string_view unit);
// A figure that has no median, so that the table counts it as missed rather than leave it out.
void PrintMissing(std::string_view name);

double Median(std::vector<double> values);

}  // namespace tarnwick::bench
