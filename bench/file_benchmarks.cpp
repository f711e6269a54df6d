// The planet screen pass, the all-planets temperature change and the ship type list report,
// each on the demo game's real files beside the few system calls that are its floor.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "editors/record_editor.h"
#include "records/planet_record.h"
#include "shell/main_menu.h"
#include "special/ship_type_list.h"
#include "special/special_menu.h"
#include "support/bench_game.h"
#include "support/figure_pairs.h"
#include "support/played_journals.h"

namespace tarnwick::bench {
namespace {

constexpr std::int16_t kPlanet = 46;
constexpr std::int16_t kPlanetSize = 85;
constexpr std::uint32_t kTemperatureOffset = 81;
constexpr int kPlanets = 500;
constexpr int kRaces = 11;
constexpr int kSlots = 20;
constexpr off_t kHullRecordSize = 60;
constexpr std::size_t kHullNameLength = 30;

int OpenOrFail(benchmark::State& state, const char* name, int flags) {
  const int fd = open(name, flags | O_CLOEXEC, 0644);
  if (fd < 0) state.SkipWithError(("cannot open " + std::string(name)).c_str());
  return fd;
}

// One pass of the planet editor as the user leaves it with Esc: the file opened, the record
// read and drawn with the frame and the code prompt, the file closed.
void PlanetPass(benchmark::State& state) {
  BenchGame game;
  ScriptedKeys keys;
  console.keys = &keys;
  for (auto _ : state) {
    keys.Esc();
    EditPlanet(kPlanet);
  }
  console.keys = nullptr;
}

void PlanetPassFloor(benchmark::State& state) {
  BenchGame game;
  std::array<std::uint8_t, kPlanetSize> record{};
  const off_t position = RecordPosition(kPlanetLayout, kPlanet);
  for (auto _ : state) {
    const int fd = OpenOrFail(state, "pdata.hst", O_RDWR);
    if (pread(fd, record.data(), record.size(), position) != kPlanetSize) {
      state.SkipWithError("short read");
    }
    close(fd);
    benchmark::DoNotOptimize(record);
  }
}

// A change of planet 46's mines on its screen, then Esc, on the journal of a game played.
void ScreenChangeOn(benchmark::State& state, const long_game::JournaledGame& played) {
  BenchGame game;
  ScriptedKeys keys;
  console.keys = &keys;
  Load(game, played);
  for (auto _ : state) {
    state.PauseTiming();
    Restore(game, played);
    keys.Type("MI100 ").Esc();
    state.ResumeTiming();
    EditPlanet(kPlanet);
  }
  console.keys = nullptr;
}

void ScreenChangeOnALongJournal(benchmark::State& state) {
  ScreenChangeOn(state, Journals().longer);
}

void ScreenChangeOnAShortJournal(benchmark::State& state) {
  ScreenChangeOn(state, Journals().shorter);
}

// Special menu option 1 with the temperature 50, journaled, each time on the demo game's own
// planets (whose temperatures vary) and on a journal that holds what earlier_change left.
void AllPlanetsTemperatureAfter(benchmark::State& state, std::string_view earlier_change) {
  BenchGame game;
  const std::vector<unsigned char> planets = game.Read("pdata.hst");
  ScriptedKeys keys;
  console.keys = &keys;
  keys.Type(earlier_change).Esc();
  RunMainMenu();
  const std::vector<unsigned char> journal = game.Read("tarnwick.log");
  for (auto _ : state) {
    state.PauseTiming();
    game.Write("pdata.hst", planets);
    game.Write("tarnwick.log", journal);
    keys.Type("1050 ").Esc();
    state.ResumeTiming();
    RunSpecialMenu();
  }
  console.keys = nullptr;
}

// After one change of planet 46's mines: the journal is read, but holds little.
void AllPlanetsTemperature(benchmark::State& state) {
  AllPlanetsTemperatureAfter(state, "146\rMI100 \x1b");
}

// After the same change to every planet: 500 lines of journal are read and checked first.
void AllPlanetsTemperatureAfterAnother(benchmark::State& state) {
  AllPlanetsTemperatureAfter(state, "51050 \x1b");
}

void AllPlanetsTemperatureFloor(benchmark::State& state) {
  BenchGame game;
  const int fd = OpenOrFail(state, "pdata.hst", O_RDWR);
  const std::uint8_t stored = 50;
  for (auto _ : state) {
    for (int planet = 1; planet <= kPlanets; ++planet) {
      const off_t position = RecordPosition(kPlanetLayout, planet) + kTemperatureOffset;
      if (pwrite(fd, &stored, 1, position) != 1) state.SkipWithError("short write");
    }
  }
  close(fd);
}

// Special menu option 4 and the key that ends it.
void ShipTypeList(benchmark::State& state) {
  BenchGame game;
  ScriptedKeys keys;
  console.keys = &keys;
  for (auto _ : state) {
    keys.Type(" ");
    WriteShipTypeList();
  }
  console.keys = nullptr;
}

void ShipTypeListFloor(benchmark::State& state) {
  BenchGame game;
  const std::vector<unsigned char> race_lists = game.Read("truehull.dat");
  ScriptedKeys keys(" ");
  console.keys = &keys;
  WriteShipTypeList();
  console.keys = nullptr;
  const std::vector<unsigned char> report = game.Read("tarnwick.dat");
  std::array<char, kHullNameLength> name{};
  for (auto _ : state) {
    for (int slot = 0; slot < kRaces * kSlots; ++slot) {
      const int hull = race_lists[2 * static_cast<std::size_t>(slot)];
      const int fd = OpenOrFail(state, "hullspec.dat", O_RDONLY);
      if (hull != 0 && pread(fd, name.data(), name.size(), (hull - 1) * kHullRecordSize) !=
                           static_cast<ssize_t>(name.size())) {
        state.SkipWithError("short read");
      }
      close(fd);
      benchmark::DoNotOptimize(name);
    }
    const int out = OpenOrFail(state, "floor.dat", O_WRONLY | O_CREAT | O_TRUNC);
    if (write(out, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
      state.SkipWithError("short write");
    }
    close(out);
  }
}

// A flush of one byte written to a game file on the device that holds the build: what the
// figures above leave out.
void FlushToDevice(benchmark::State& state) {
  const std::string name = (FlushFolder() / "flush-bench.hst").string();
  const int fd = OpenOrFail(state, name.c_str(), O_RDWR | O_CREAT | O_TRUNC);
  const std::vector<std::uint8_t> planets(RecordPosition(kPlanetLayout, kPlanets + 1), 0);
  if (write(fd, planets.data(), planets.size()) != static_cast<ssize_t>(planets.size())) {
    state.SkipWithError("short write");
  }
  fdatasync(fd);
  std::uint8_t stored = 0;
  for (auto _ : state) {
    ++stored;
    if (pwrite(fd, &stored, 1, kTemperatureOffset + 2) != 1) state.SkipWithError("short write");
    const auto start = std::chrono::steady_clock::now();
    fdatasync(fd);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  close(fd);
  unlink(name.c_str());
}

#define TIMED(function)               \
  BENCHMARK(function)                 \
      ->Unit(benchmark::kMicrosecond) \
      ->Repetitions(kRepetitions)     \
      ->ReportAggregatesOnly()

TIMED(PlanetPass);
TIMED(PlanetPassFloor);
TIMED(AllPlanetsTemperature);
TIMED(AllPlanetsTemperatureFloor);
TIMED(AllPlanetsTemperatureAfterAnother);
TIMED(ScreenChangeOnALongJournal);
TIMED(ScreenChangeOnAShortJournal);
TIMED(ShipTypeList);
TIMED(ShipTypeListFloor);
TIMED(FlushToDevice)->UseManualTime()->Iterations(20);

const int kFigures[] = {
    AddFigure({"planet screen pass", "PlanetPass", "PlanetPassFloor", Limit::kRatioAtMost, 3}),
    AddFigure({"all-planets temperature, journaled", "AllPlanetsTemperature",
               "AllPlanetsTemperatureFloor", Limit::kRatioAtMost, 2}),
    AddFigure({"the same on a journal that holds such a change (no target)",
               "AllPlanetsTemperatureAfterAnother", "", Limit::kNone, 0}),
    AddFigure({"a change on the screen, 100-turn journal (floor: 500 lines)",
               "ScreenChangeOnALongJournal", "ScreenChangeOnAShortJournal", Limit::kRatioAtMost,
               1.2}),
    AddFigure(
        {"ship type list report", "ShipTypeList", "ShipTypeListFloor", Limit::kRatioAtMost, 1.5}),
    AddFigure({"flush to the device (left out above)", "FlushToDevice", "", Limit::kNone, 0}),
};

}  // namespace
}  // namespace tarnwick::bench
