/*
 * Fills a game directory with the host files, the race lists and, through the function that can
 * also be called alone, the specification files.
 */
#include "small_game.h"

#include "host_records.h"
#include "race_lists.h"

namespace tarnwick::testing {

void WriteSmallSpecs(const GameDir& dir) {
  dir.Write("hullspec.dat", HullSpecFile({"Kite Scout", "Heron Freighter"}));
  for (const char* spec : {"engspec.dat", "beamspec.dat", "torpspec.dat"}) {
    dir.Write(spec, Bytes(400, ' '));
  }
}

void WriteSmallGame(const GameDir& dir, int planets, int ships, int bases) {
  dir.Write("pdata.hst", HostFileBytes(planets, 85));
  dir.Write("ship.hst", HostFileBytes(ships, 107));
  dir.Write("bdata.hst", HostFileBytes(bases, 156));
  // The race is ignored, so slot 3 holds hull 3 whichever race asks.
  dir.Write("truehull.dat", RaceListFile([](int, int slot) { return slot; }));
  WriteSmallSpecs(dir);
}

}  // namespace tarnwick::testing
