#include "file_templates.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tarnwick::fuzz {
namespace {

// Low byte first: 500 in two bytes becomes F4 01. The caller keeps offset and width inside the
// record, and width to at most 4, the size of value.
void Put(Bytes& record, std::size_t offset, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i)
    record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Short text is padded with spaces and long text is cut at width; no NUL is written.
void PutText(Bytes& record, std::size_t offset, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) record[offset + i] = i < text.size() ? text[i] : ' ';
}

std::uint32_t Race(std::size_t n) {
  return static_cast<std::uint32_t>(n % 11 + 1);
}

// Planet n's place in xyplan.dat, where the ship of the same number stands too.
std::uint32_t PlaceX(std::size_t n) {
  return static_cast<std::uint32_t>(1000 + n * 37 % 2000);
}
std::uint32_t PlaceY(std::size_t n) {
  return static_cast<std::uint32_t>(1000 + n * 91 % 2000);
}

// Every third ship and starbase record is empty, as the host leaves one, so that new finds
// room and delete finds records of both sorts.
bool Empty(GameFile file, std::size_t n) {
  return (file == GameFile::kShips || file == GameFile::kStarbases) && n % 3 == 0;
}

void FillPlanet(Bytes& r, std::size_t n) {
  Put(r, 0, Race(n), 2);
  Put(r, 2, static_cast<std::uint32_t>(n), 2);
  PutText(r, 4, "AB" + std::to_string(n % 10), 3);
  // Planet 1 gets 10 here, the old value that a scene's valid journal gives for this field.
  Put(r, 7, 10 * n % 1000, 2);
  Put(r, 9, 20 + n % 900, 2);
  Put(r, 11, 5 * n % 1000, 2);
  for (std::size_t k = 0; k < 11; ++k)
    Put(r, 13 + 4 * k, static_cast<std::uint32_t>(1000 * k + n), 4);
  for (std::size_t k = 0; k < 4; ++k)
    Put(r, 57 + 2 * k, static_cast<std::uint32_t>(10 + 20 * k), 2);
  Put(r, 65, 5, 2);
  Put(r, 67, 7, 2);
  Put(r, 69, 70, 2);
  Put(r, 71, 80, 2);
  Put(r, 73, 5, 2);
  Put(r, 75, 1000, 4);
  Put(r, 79, n % 2 == 1 ? 5 : 3, 2);  // every other planet has amorphous natives
  // Runs from 1 to 50 and is never 0: planet 49 gets 1, planet 50 gets 50.
  Put(r, 81, static_cast<std::uint32_t>(50 - n % 50), 1);
}

void FillShip(Bytes& r, std::size_t n) {
  Put(r, 0, static_cast<std::uint32_t>(n), 2);
  Put(r, 2, Race(n), 2);
  PutText(r, 4, "SH" + std::to_string(n % 10), 3);
  Put(r, 13, PlaceX(n), 2);
  Put(r, 15, PlaceY(n), 2);
  Put(r, 17, static_cast<std::uint32_t>(n % 9 + 1), 1);
  Put(r, 19, static_cast<std::uint32_t>(n % 12 + 1), 2);
  Put(r, 21, static_cast<std::uint32_t>(n % 10 + 1), 2);
  Put(r, 23, 4, 2);
  Put(r, 25, 0, 2);
  Put(r, 27, static_cast<std::uint32_t>(n % 10 + 1), 2);
  Put(r, 29, 20, 2);
  Put(r, 31, 2, 2);
  Put(r, 33, 1, 2);
  Put(r, 35, 2, 2);
  // A ship tows the one before it and intercepts the one after, so that a deleted ship is
  // named elsewhere.
  if (n % 3 == 2) Put(r, 37, static_cast<std::uint32_t>(n - 1), 2);
  if (n % 3 == 1) Put(r, 103, static_cast<std::uint32_t>(n + 1), 2);
  Put(r, 41, 100, 2);
  Put(r, 43, 0, 2);
  PutText(r, 45, "SHIP " + std::to_string(n), 20);
  for (std::size_t k = 0; k < 5; ++k)
    Put(r, 65 + 2 * k, static_cast<std::uint32_t>(200 - 10 * k), 2);
  Put(r, 105, 300, 2);
}

void FillStarbase(Bytes& r, std::size_t n) {
  Put(r, 0, static_cast<std::uint32_t>(n), 2);
  Put(r, 2, Race(n), 2);
  Put(r, 4, 100, 2);
  Put(r, 6, 0, 2);
  for (std::size_t k = 0; k < 4; ++k) Put(r, 8 + 2 * k, static_cast<std::uint32_t>(k + 1), 2);
  // Fills bytes 16 to 133 word by word; 136 to 139 and those from 142 on keep the pattern.
  for (std::size_t offset = 16; offset < 134; offset += 2) {
    Put(r, offset, static_cast<std::uint32_t>(offset % 7), 2);
  }
  Put(r, 134, 10, 2);
  Put(r, 140, 1, 2);
}

void FillRaceList(Bytes& r, std::size_t race) {
  for (std::size_t slot = 0; slot < 20; ++slot) {
    Put(r, 2 * slot, static_cast<std::uint32_t>((race * 3 + slot) % 13), 2);
  }
}

// The ship of the same number's place and owner, and a mass; an empty ship's entry is zero.
void FillShipPlace(Bytes& r, std::size_t n) {
  if (Empty(GameFile::kShips, n)) {
    std::fill(r.begin(), r.end(), 0);
    return;
  }
  Put(r, 0, PlaceX(n), 2);
  Put(r, 2, PlaceY(n), 2);
  Put(r, 4, Race(n), 2);
  Put(r, 6, static_cast<std::uint32_t>(100 + n), 2);
}

void FillName(Bytes& r, const char* kind, std::size_t n, std::size_t width) {
  PutText(r, 0, kind + std::to_string(n), width);
}

// A hull's name, then the numbers new and the checks read: fuel, crew, engines, cargo, bays,
// tubes and beams.
void FillHull(Bytes& r, std::size_t n) {
  FillName(r, "HULL ", n, 30);
  Put(r, 40, static_cast<std::uint32_t>(100 + 10 * n), 2);
  Put(r, 42, static_cast<std::uint32_t>(10 + n), 2);
  Put(r, 44, static_cast<std::uint32_t>(1 + n % 3), 2);
  Put(r, 50, static_cast<std::uint32_t>(50 * n), 2);
  Put(r, 52, static_cast<std::uint32_t>(n % 3), 2);
  Put(r, 54, static_cast<std::uint32_t>(n % 5), 2);
  Put(r, 56, static_cast<std::uint32_t>(n % 7), 2);
}

// A field of race 1 to 11, a storm and a ufo of the record's number, each in the galaxy.
void FillSpaceObject(Bytes& r, GameFile file, std::size_t n) {
  Put(r, file == GameFile::kUfos ? 62 : 0, PlaceX(n), 2);
  Put(r, file == GameFile::kUfos ? 64 : 2, PlaceY(n), 2);
  switch (file) {
    case GameFile::kMinefields:
      Put(r, 4, Race(n), 2);
      Put(r, 6, static_cast<std::uint32_t>(100 * n), 4);
      return;
    case GameFile::kStorms:
      Put(r, 4, static_cast<std::uint32_t>(50 + n), 2);
      Put(r, 6, static_cast<std::uint32_t>(10 * n), 2);
      return;
    default:
      Put(r, 0, static_cast<std::uint32_t>(1 + n % 15), 2);
      PutText(r, 2, "UFO " + std::to_string(n), 20);
  }
}

// Planet n's name, as WholeNamesFile gives it.
void FillPlanetName(Bytes& r, std::size_t n) {
  PutText(r, 0, "Planet " + std::to_string(n), 20);
}

void FillRaceNames(Bytes& r) {
  for (std::size_t race = 1; race <= kRaces; ++race) {
    const std::string number = std::to_string(race);
    PutText(r, 30 * (race - 1), "The Race Number " + number, 30);
    PutText(r, 330 + 20 * (race - 1), "Race " + number, 20);
    PutText(r, 550 + 12 * (race - 1), "Racial " + number, 12);
  }
}

// Every race plays but the last; every third has a password, the rest "NOPASSWORD" (none).
// Byte i of a password is byte i of the first half less byte 9 - i of the second, plus 32.
void FillPlayers(Bytes& r) {
  for (std::size_t race = 1; race <= kRaces; ++race) {
    Put(r, kPlayingAt + 2 * (race - 1), race < kRaces ? 1 : 0, 2);
    const std::string text = race % 3 == 0 ? "pass" + std::to_string(race) : "NOPASSWORD";
    const std::size_t first = kPasswordsAt + kPasswordHalf * (race - 1);
    const std::size_t second = first + kPasswordHalf * kRaces;
    for (std::size_t i = 0; i < kPasswordHalf; ++i)
      r[second + i] = static_cast<std::uint8_t>(29 * race + 13 * i);
    for (std::size_t i = 0; i < kPasswordHalf; ++i) {
      const std::uint8_t c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
      r[first + i] = static_cast<std::uint8_t>(c - 32 + r[second + kPasswordHalf - 1 - i]);
    }
  }
}

void FillRecord(GameFile file, Bytes& record, std::size_t n) {
  switch (file) {
    case GameFile::kPlanets:
      return FillPlanet(record, n);
    case GameFile::kShips:
      return FillShip(record, n);
    case GameFile::kStarbases:
      return FillStarbase(record, n);
    case GameFile::kRaceLists:
      return FillRaceList(record, n);
    case GameFile::kHulls:
      return FillHull(record, n);
    case GameFile::kEngines:
      return FillName(record, "ENGINE ", n, 20);
    case GameFile::kBeams:
      return FillName(record, "BEAM ", n, 20);
    case GameFile::kTorpedoes:
      return FillName(record, "TORP ", n, 20);
    case GameFile::kMinefields:
    case GameFile::kStorms:
    case GameFile::kUfos:
      return FillSpaceObject(record, file, n);
    case GameFile::kMoreMinefields:
      return FillSpaceObject(record, GameFile::kMinefields, kMinefieldCount + n);
    case GameFile::kShipPlaces:
      return FillShipPlace(record, n);
    case GameFile::kPlanetNames:
      return FillPlanetName(record, n);
    case GameFile::kRaceNames:
      return FillRaceNames(record);
    case GameFile::kPlayers:
      return FillPlayers(record);
  }
}

constexpr std::string_view kStamp = "01-04-202721:00:00";
constexpr std::string_view kStampBefore = "12-28-202621:00:00";

}  // namespace

Bytes NextTurnFile() {
  Bytes file(kStamp.begin(), kStamp.end());
  file.resize(kNextTurn.size);
  Put(file, kStamp.size(), 131, 2);
  return file;
}

Bytes TurnFile(std::size_t player, bool current) {
  const std::string_view stamp = current ? kStamp : kStampBefore;
  Bytes file(kTurnStampAt + stamp.size() + 4);
  Put(file, 0, static_cast<std::uint32_t>(player), 2);
  std::copy(stamp.begin(), stamp.end(), file.begin() + kTurnStampAt);
  return file;
}

// The high bit is always set, so no pattern byte is an ASCII character; 37 is odd, so 128
// positions in a row get different values.
std::uint8_t PatternByte(std::size_t position) {
  return static_cast<std::uint8_t>(0x80 | (position * 37 + 11));
}

Bytes WholeFile(const FileLayout& layout, std::size_t records) {
  Bytes file(layout.prefix);
  if (layout.prefix == 2) {
    file = {0xF4, 0x01};  // the 500 records a host file claims
  } else if (layout.file == GameFile::kMoreMinefields) {
    Put(file, 0, static_cast<std::uint32_t>(records), 4);  // the count of its records
  } else {
    // What lies before the records and no code writes (grey.hst's crew experience).
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = PatternByte(i);
  }
  for (std::size_t n = 1; n <= records; ++n) {
    Bytes record(layout.record_size);
    if (Empty(layout.file, n)) {
      Put(record, 0, static_cast<std::uint32_t>(n), 2);
    } else {
      for (std::size_t i = 0; i < record.size(); ++i) record[i] = PatternByte(file.size() + i);
      FillRecord(layout.file, record, n);
    }
    file.insert(file.end(), record.begin(), record.end());
  }
  for (std::size_t i = 0; i < layout.closing; ++i) file.push_back(PatternByte(file.size()));
  return file;
}

Bytes WholeNamesFile(const NamesLayout& layout) {
  if (const FileLayout* written = LayoutNamed(layout.name)) {
    return WholeFile(*written, written->usual_records);
  }
  Bytes file(layout.size);
  for (std::size_t n = 1; n <= 500; ++n) {
    Put(file, 6 * (n - 1), PlaceX(n), 2);
    Put(file, 6 * (n - 1) + 2, PlaceY(n), 2);
    Put(file, 6 * (n - 1) + 4, static_cast<std::uint32_t>(n % 3), 2);
  }
  return file;
}

}  // namespace tarnwick::fuzz
