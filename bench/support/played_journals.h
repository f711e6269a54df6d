// The journals a change is measured on at two lengths, both over the demo game's planets:
// one change of every planet (500 lines), and a 100-turn game of 30 single changes and 3
// changes of every planet a turn, which ends as the short one does (156,000 lines). Neither
// touches planet 46.
#pragma once

#include "bench_game.h"
#include "long_game/journaled_game.h"

namespace tarnwick::bench {

struct PlayedJournals {
  long_game::JournaledGame shorter;
  long_game::JournaledGame longer;
};

// Played at the first call, once for every benchmark of the process.
const PlayedJournals& Journals();

// The played game's planets and journal in the game's folder.
void Load(const BenchGame& game, const long_game::JournaledGame& played);
// Its planets again, and the journal cut back to the played one: what the runs since Load
// added goes, the rest stays, as writing a long journal whole again would leave the caches
// colder for it than for a short one.
void Restore(const BenchGame& game, const long_game::JournaledGame& played);

}  // namespace tarnwick::bench
