/*
 * Plays the two journals once, on first use, and puts either into a game's folder. Restore relies
 * on an earlier Load of the same game.
 */
#include "played_journals.h"

#include <filesystem>

#include "demo_game/planets.h"

namespace tarnwick::bench {

const PlayedJournals& Journals() {
  static const PlayedJournals journals = [] {
    const demo::Bytes planets = demo::MakePlanets();
    return PlayedJournals{long_game::PlayTurns(planets, 1, 0, 1),
                          long_game::PlayTurns(planets, 100, 30, 3)};
  }();
  return journals;
}

void Load(const BenchGame& game, const long_game::JournaledGame& played) {
  game.Write("pdata.hst", played.planets);
  game.Write("tarnwick.log", played.journal);
}

void Restore(const BenchGame& game, const long_game::JournaledGame& played) {
  game.Write("pdata.hst", played.planets);
  // Cuts off only what was appended; the bytes before it are neither rewritten nor checked.
  std::filesystem::resize_file(game.Path() / "tarnwick.log", played.journal.size());
}

}  // namespace tarnwick::bench
