// The journal of a long game, made as the program would have made it, for the tests and
// benchmarks of what a change costs at any length of journal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick::long_game {

struct JournaledGame {
  std::vector<std::uint8_t> planets;  // pdata.hst as the journal leaves it
  std::string journal;                // tarnwick.log, its first line included
  std::size_t lines = 0;              // of the journal
};

// Plays turns of changes over planets (a pdata.hst of 500 planets): in each turn `singles`
// changes of one planet's mines, then `bulk` changes of every planet's temperature, each
// journaled in the journal's own lines with the file's size and CRC-32 after it. Planet 46 is
// never changed, so that what a test or benchmark does to it finds the same bytes whatever the
// length of the journal. 100 turns of 30 and 3 make a journal of about 156,000 lines.
JournaledGame PlayTurns(std::vector<std::uint8_t> planets, int turns, int singles, int bulk);

}  // namespace tarnwick::long_game
