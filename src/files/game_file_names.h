// The files of a game's directory that the program reads as the game's, or keeps as its
// journal. No file the program writes whole (the report, the map) takes the place of one, in
// any spelling, or is written through a link to one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace tarnwick {

inline constexpr std::array<std::string_view, 20> kGameFileNames = {
    "pdata.hst",   "ship.hst",     "bdata.hst",    "truehull.dat", "hullspec.dat",
    "engspec.dat", "beamspec.dat", "torpspec.dat", "planet.nm",    "xyplan.dat",
    "xyplan.hst",  "race.nm",      "nextturn.hst", "tarnwick.log", "shipxy.hst",
    "mines.hst",   "extmines.hst", "grey.hst",     "ufo.hst",      "gen.hst"};

// The players' turn files, player N's at N - 1: read to tell whose turn is in, never written,
// and kept in no snapshot, yet no report or map takes their place either.
inline constexpr std::array<std::string_view, 11> kTurnFileNames = {
    "player1.trn", "player2.trn", "player3.trn", "player4.trn",  "player5.trn", "player6.trn",
    "player7.trn", "player8.trn", "player9.trn", "player10.trn", "player11.trn"};

// Why path may not be written, the current directory being the game's: "the game's ship.hst"
// for a path in the game's directory named as one of its files or turn files, in any case,
// whether that is there or not; "the game's ship.hst under another name" for one that is the
// same file (a hard link, or what a link of the game's leads to); the same for one of the files
// kept in the root directory, in the root directory ("the game's hullspec.dat in the root
// directory"), and for the file the game's name leads to there. Empty for neither. status is
// the path's lstat, or null where nothing is there.
std::string GameFileAt(const std::string& path, const struct stat* status);

}  // namespace tarnwick
