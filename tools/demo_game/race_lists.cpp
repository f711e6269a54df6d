#include "race_lists.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "component_specs.h"
#include "demo_random.h"
#include "landmarks.h"

namespace tarnwick::demo {

namespace {

constexpr std::size_t kListSize = kSlots * 2;

RecordWriter RaceList(Bytes& bytes, int race) {
  return {bytes, (race - 1) * kListSize};
}

int SlotWord(const Bytes& race_lists, int race, int slot) {
  return ReadWord(race_lists, (race - 1) * kListSize + (slot - 1) * 2);
}

// Distinct hulls in ascending order, as a host keeps a list tidy.
std::vector<int> PickHulls(int count, DemoRandom& random) {
  std::vector<int> pool(kHullCount);
  std::iota(pool.begin(), pool.end(), 1);
  // A shuffle stopped after count steps: position i takes one of the hulls not yet picked, so no
  // hull comes twice. The count must not exceed kHullCount.
  for (int i = 0; i < count; ++i) std::swap(pool[i], pool[i + random.Below(kHullCount - i)]);
  pool.resize(count);
  std::sort(pool.begin(), pool.end());
  return pool;
}

}  // namespace

Bytes MakeRaceLists() {
  DemoRandom random(0x7472756568756c6cULL);
  Bytes bytes(kRaces * kListSize, 0);
  for (int race = 1; race <= kRaces; ++race) {
    const int count = race == kRaceWithFullList ? kSlots : random.Between(12, 19);
    std::vector<int> hulls = PickHulls(count, random);
    // The first and the last hull record are both in use somewhere. Replacing the
    // smallest or the largest keeps the list free of repeats.
    if (race == 1) hulls.front() = 1;
    if (race == kRaceWithFullList) hulls.back() = kHullCount;
    RecordWriter list = RaceList(bytes, race);
    for (int slot = 1; slot <= count; ++slot) list.Word((slot - 1) * 2, hulls[slot - 1]);
  }
  RaceList(bytes, kRaceWithGap).Word(5 * 2, 0);
  return bytes;
}

std::vector<int> RaceHulls(const Bytes& race_lists, int race) {
  std::vector<int> hulls;
  for (int slot : FilledSlots(race_lists, race)) {
    hulls.push_back(SlotWord(race_lists, race, slot) & 0xFF);
  }
  return hulls;
}

std::vector<int> FilledSlots(const Bytes& race_lists, int race) {
  std::vector<int> slots;
  for (int slot = 1; slot <= kSlots; ++slot) {
    // A slot whose low byte is 0 counts as empty, whatever its high byte holds.
    if ((SlotWord(race_lists, race, slot) & 0xFF) != 0) slots.push_back(slot);
  }
  return slots;
}

}  // namespace tarnwick::demo
