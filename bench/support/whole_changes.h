// The changes of a whole file that the benchmarks time, in-process and as processes, each on
// the demo game beside an empty journal, against the plain calls that do its work.
#pragma once

#include <string>
#include <vector>

#include "bench_game.h"

namespace tarnwick::bench {

struct WholeChange {
  std::string name;                     // its benchmarks' name
  std::string figure;                   // the command, as the table names it
  std::vector<std::string> words;       // the command line, from "tarnwick"
  std::string file;                     // the game file it changes
  std::string input;                    // a file it reads besides the game's, or empty
  std::vector<std::string> made_first;  // the change it starts from, or empty
  double bound;                         // its target: at most so many times its floor
};

const std::vector<WholeChange>& WholeChanges();

// The inputs the changes read: every ship's crew other than the demo game's, a line a ship
// (crew.json), and show's JSON of every ship with that crew (ships.json).
void WriteInputs(const BenchGame& game);

}  // namespace tarnwick::bench
