#include "starbases.h"

#include "demo_random.h"
#include "landmarks.h"
#include "planets.h"
#include "race_lists.h"

namespace tarnwick::demo {

namespace {

// Offsets in a starbase record. A storage word for item k (from 1) lies at its group's
// offset plus 2 x k.
constexpr std::size_t kNumber = 0;
constexpr std::size_t kOwner = 2;
constexpr std::size_t kDefence = 4;
constexpr std::size_t kDamage = 6;
constexpr std::size_t kEngineTech = 8;
constexpr std::size_t kHullTech = 10;
constexpr std::size_t kBeamTech = 12;
constexpr std::size_t kTorpedoTech = 14;
// Shares its number with kTorpedoTech without overlap, because items count from 1: engine 1 lies
// at 16 and engine 9 at 32, and hull slot 1 follows at 34.
constexpr std::size_t kEngineStore = 14;
constexpr std::size_t kHullStore = 32;
constexpr std::size_t kBeamStore = 72;
constexpr std::size_t kTubeStore = 92;
constexpr std::size_t kTorpedoStore = 112;
constexpr std::size_t kFighters = 134;
constexpr std::size_t kPrimaryOrder = 140;

RecordWriter Starbase(Bytes& bytes, int number) {
  return {bytes, HostRecordStart(number, kStarbaseSize)};
}

// Writes every item's word, zero when the chance fails. The amount is drawn only on success, so
// the number of draws varies with the stock.
void FillStore(RecordWriter base, std::size_t group, int items, int percent, int most,
               DemoRandom& random) {
  for (int item = 1; item <= items; ++item) {
    base.Word(group + 2 * item, random.Chance(percent) ? random.Between(1, most) : 0);
  }
}

// Does not clear the record first: it counts on the zeroes of BlankHostFile, which also stand for
// the hull slots the owner's list leaves empty.
void FillStarbase(RecordWriter base, int number, int owner, int stock_percent,
                  const Bytes& race_lists, DemoRandom& random) {
  base.Word(kNumber, number);
  base.Word(kOwner, owner);
  base.Word(kDefence, random.Between(0, 200));
  base.Word(kDamage, random.Chance(80) ? 0 : random.Between(1, 60));
  base.Word(kEngineTech, random.Between(1, 10));
  base.Word(kHullTech, random.Between(1, 10));
  base.Word(kBeamTech, random.Between(1, 10));
  base.Word(kTorpedoTech, random.Between(1, 10));
  FillStore(base, kEngineStore, 9, stock_percent, 12, random);
  for (int slot : FilledSlots(race_lists, owner)) {
    base.Word(kHullStore + 2 * slot, random.Chance(stock_percent) ? random.Between(1, 5) : 0);
  }
  FillStore(base, kBeamStore, 10, stock_percent, 20, random);
  FillStore(base, kTubeStore, 10, stock_percent, 20, random);
  FillStore(base, kTorpedoStore, 10, stock_percent, 150, random);
  base.Word(kFighters, random.Between(0, 60));
  base.Word(kPrimaryOrder, random.Between(0, 6));
}

}  // namespace

Bytes MakeStarbases(const Bytes& planets, const Bytes& race_lists) {
  DemoRandom random(0x6264617461ULL);
  Bytes bytes = BlankHostFile(kStarbases, kStarbaseSize, true);
  for (int number = 1; number <= kStarbases; ++number) {
    const int owner = PlanetOwner(planets, number);
    const bool landmark = number == kBaseStocked || number == kBaseDamaged;
    const bool in_use = owner != 0 && (landmark || random.Chance(20));
    if (!in_use) continue;
    FillStarbase(Starbase(bytes, number), number, owner, number == kBaseStocked ? 100 : 25,
                 race_lists, random);
  }
  Starbase(bytes, kBaseDamaged).Word(kDamage, 45);
  NumberRecords(bytes, kStarbases, kStarbaseSize);
  return bytes;
}

}  // namespace tarnwick::demo
