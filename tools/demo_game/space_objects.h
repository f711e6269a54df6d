// The game's minefields (mines.hst, and past 500 extmines.hst), ion storms (grey.hst, behind
// the crew experience) and ufos (ufo.hst): a few of each near the planets, a web of the race
// that lays them among them, and every other record empty.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

Bytes MakeMinefields();
Bytes MakeMoreMinefields();
Bytes MakeStorms();
Bytes MakeUfos();

}  // namespace tarnwick::demo
