#include "space_objects.h"

#include "demo_random.h"

namespace tarnwick::demo {

namespace {

constexpr std::size_t kMinefieldSize = 12;
constexpr int kMinefields = 500;
// extmines.hst: a four-byte count, then minefields from 501 on; 503 is swept away.
constexpr std::size_t kMoreCount = 4;
constexpr int kMoreMinefields = 4;
constexpr int kSweptMinefield = 503;
constexpr std::size_t kCrewExperience = 1000;  // 500 words before the storms
constexpr std::size_t kStormSize = 16;
constexpr int kStorms = 50;
constexpr std::size_t kUfoSize = 78;
constexpr int kUfos = 100;
constexpr int kWebRace = 7;

void LayMinefield(DemoRandom& random, RecordWriter mine, bool web) {
  const int owner = web ? kWebRace : random.Between(1, 11);
  const int radius = random.Between(10, 100);
  // Well inside the planets, so that the map's bounds stay theirs.
  mine.Word(0, random.Between(1300, 2700));
  mine.Word(2, random.Between(1300, 2300));
  mine.Word(4, owner);
  mine.Long(6, radius * radius);
  mine.Word(10, owner == kWebRace ? 1 : 0);
}

}  // namespace

Bytes MakeMinefields() {
  DemoRandom random(0x6d696e6573ULL);
  // Every record, the empty ones too: behind a mines.hst cut short no minefield past 500 counts.
  Bytes bytes(kMinefields * kMinefieldSize, 0);
  for (int field = 1; field <= 12; ++field) {
    LayMinefield(random, RecordWriter(bytes, (field - 1) * kMinefieldSize), field == 3);
  }
  return bytes;
}

Bytes MakeMoreMinefields() {
  DemoRandom random(0x6578746d696e6573ULL);
  Bytes bytes(kMoreCount + kMoreMinefields * kMinefieldSize, 0);
  RecordWriter(bytes, 0).Long(0, kMoreMinefields);
  for (int field = kMinefields + 1; field <= kMinefields + kMoreMinefields; ++field) {
    if (field == kSweptMinefield) continue;
    LayMinefield(random,
                 RecordWriter(bytes, kMoreCount + (field - kMinefields - 1) * kMinefieldSize),
                 field == kMinefields + kMoreMinefields);
  }
  return bytes;
}

Bytes MakeStorms() {
  DemoRandom random(0x67726579ULL);
  Bytes bytes(kCrewExperience + kStorms * kStormSize, 0);
  for (std::size_t word = 0; word < kCrewExperience / 2; ++word) {
    RecordWriter(bytes, 0).Word(word * 2, random.Between(0, 1000));
  }
  for (int storm = 1; storm <= 4; ++storm) {
    RecordWriter record(bytes, kCrewExperience + (storm - 1) * kStormSize);
    record.Word(0, random.Between(1400, 2600));
    record.Word(2, random.Between(1400, 2200));
    record.Word(4, random.Between(50, 150));
    record.Word(6, random.Between(10, 250));
    record.Word(8, random.Between(0, 359));
    record.Word(10, storm % 2);
  }
  return bytes;
}

Bytes MakeUfos() {
  Bytes bytes(kUfos * kUfoSize, 0);
  RecordWriter ufo(bytes, 0);
  ufo.Word(0, 14);
  ufo.Text(2, "Drifting Beacon", 20);
  ufo.Text(22, "Signal of old", 20);
  ufo.Text(42, "origin unknown", 20);
  ufo.Word(62, 1900);
  ufo.Word(64, 2100);
  ufo.Word(66, 2);
  ufo.Word(68, 90);
  ufo.Word(70, 200);
  ufo.Word(72, 150);
  ufo.Word(74, 15);
  ufo.Word(76, 300);
  return bytes;
}

}  // namespace tarnwick::demo
