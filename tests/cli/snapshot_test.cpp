// Snapshots of a turn: every game file kept whole with a manifest written last, listed, put
// back as one journaled change that undo takes back byte for byte, and compared with the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_test.h"
#include "json_value.h"
#include "listing_output.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

namespace fs = std::filesystem;

constexpr const char* kFolder = "tarnwick-turns/14";  // the demo game is in turn 14

class SnapshotTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path());
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // The game's own files by name, without the journal and the snapshots.
  std::map<std::string, Bytes> GameFiles() const {
    std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    files.erase("tarnwick.log");
    files.erase("tarnwick-turns");
    return files;
  }
  void Made(const std::vector<std::string>& arguments) const {
    const CommandRun run = Run(arguments);
    ASSERT_EQ(run.status, 0) << testing::Typed(arguments) << run.err;
  }
  bool Listed(const std::string& name) const {
    for (const testing::JsonValue& line : testing::ParseJsonLines(Out({"snapshots", "--json"}))) {
      if (line["name"].Text() == name) return true;
    }
    return false;
  }
};

// Bytes written from outside, as a host run or a hand writes them.
struct OutsideWrite {
  const char* file;
  std::size_t position;
  Bytes bytes;
};

struct ChangeCase {
  const char* name;
  std::vector<std::vector<std::string>> commands;
  std::vector<OutsideWrite> outside = {};
};

class RestoreEveryChange : public SnapshotTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RestoreEveryChange, PutsBackEveryByteAndUndoGivesTheChangesBack) {
  Made({"snapshot"});
  const std::map<std::string, Bytes> kept = GameFiles();
  for (const auto& [name, bytes] : kept) {
    EXPECT_EQ(testing::GameDir::ReadFile(dir_.Path() / kFolder / name), bytes) << name;
  }
  for (const std::vector<std::string>& command : GetParam().commands) Made(command);
  for (const OutsideWrite& write : GetParam().outside) {
    Bytes bytes = dir_.Read(write.file);
    std::ranges::copy(write.bytes, bytes.begin() + static_cast<std::ptrdiff_t>(write.position));
    dir_.Write(write.file, bytes);
  }
  const std::map<std::string, Bytes> changed = GameFiles();
  ASSERT_NE(changed, kept);

  const std::string number = Out({"restore", "14"});
  EXPECT_EQ(GameFiles(), kept) << "restored byte for byte";
  EXPECT_EQ(Out({"diff", "--turn", "14"}), "");
  EXPECT_NE(Out({"log", "-n", "1"}).find(number.substr(0, number.size() - 1) + "\t"),
            std::string::npos)
      << "one change of the journal";

  Made({"undo"});
  EXPECT_EQ(GameFiles(), changed) << "undone byte for byte";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestoreEveryChange,
    ::testing::Values(
        ChangeCase{"AShipRemoved", {{"delete", "ship", "2"}}},
        ChangeCase{"ABulkSet", {{"set", "ship", "all", "warp", "9"}}},
        ChangeCase{"AShipMadeAndAPlanetAndARaceList",
                   {{"new", "ship", "--owner", "2", "--hull", "1", "--x", "1000", "--y", "1000"},
                    {"set", "planet", "1-20", "MI", "77"},
                    {"set", "racelist", "1", "1", "5"}}},
        // A password lies in both halves of gen.hst's passwords, the race names in race.nm's
        // blocks.
        ChangeCase{"APasswordTheNamesAndAMinefield",
                   {{"set", "player", "3", "password", "kestrel"},
                    {"set", "player", "4", "password", "none"},
                    {"set", "race", "2", "long_name", "The Heron Assembly"},
                    {"set", "planet", "5", "name", "Tern Rock"},
                    {"set", "minefield", "1", "units", "2601"}}},
        // As a host run leaves it: a new time stamp and the next turn.
        ChangeCase{"NextTurnAfterAHostRun",
                   {{"set", "ship", "1", "warp", "3"}},
                   {{"nextturn.hst", 0, Bytes(18, '7')}, {"nextturn.hst", 18, {15, 0}}}},
        // A byte far from any other, and a run longer than a journal line holds.
        ChangeCase{"ASpecificationFilesBytes",
                   {},
                   {{"hullspec.dat", 31, {0xfe}}, {"engspec.dat", 2, Bytes(70, 0xa5)}}},
        ChangeCase{"AHostFilesHeaderAndARecordsOwnNumber",
                   {{"delete", "ship", "2"}},
                   {{"pdata.hst", 0, {0x01, 0x02}}, {"bdata.hst", 2, {0x63, 0}}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(SnapshotTest, ARestoreRehearsedWritesNothing) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  const std::map<std::string, Bytes> changed = testing::FilesIn(dir_.Path());
  const CommandRun run = Run({"restore", "14", "--dry-run"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("ship\t1\twarp\t3\t0"), std::string::npos) << run.out;
  EXPECT_EQ(testing::FilesIn(dir_.Path()), changed);
}

TEST_F(SnapshotTest, OneCutShortByTheFileSizeLimitIsNoSnapshot) {
  // pdata.hst (42502 bytes) is copied first; the limit stops it, or ship.hst after it.
  for (const rlim_t limit : {rlim_t{40000}, rlim_t{50000}}) {
    SCOPED_TRACE(limit);
    testing::RunOptions options;
    options.file_size_limit = limit;
    const CommandRun cut = testing::RunCommand(TARNWICK_BINARY, {"snapshot"}, dir_.Path(), options);
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("Runtime error 101 at write tarnwick-turns/14/"), std::string::npos)
        << cut.err;
    EXPECT_FALSE(Listed("14"));
    EXPECT_EQ(Run({"restore", "14"}).status, 4);
    EXPECT_FALSE(fs::exists(dir_.Path() / kFolder)) << "its folder went with it";
  }
  Made({"snapshot"});
  EXPECT_TRUE(Listed("14"));
}

TEST_F(SnapshotTest, AFolderWithoutItsManifestIsNotListedNorRestored) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  const std::map<std::string, Bytes> changed = testing::FilesIn(dir_.Path() / "tarnwick-turns");
  fs::remove(dir_.Path() / kFolder / "manifest");
  EXPECT_FALSE(Listed("14"));
  const std::map<std::string, Bytes> game = GameFiles();
  EXPECT_EQ(Run({"restore", "14"}).status, 4);
  EXPECT_EQ(GameFiles(), game);
}

TEST_F(SnapshotTest, ANameThatIsNotOnePlainNameIsRefused) {
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"snapshot", "a/b"},
                                             {"snapshot", ".."},
                                             {"snapshot", "."},
                                             {"snapshot", ""},
                                             {"snapshot", "/tmp/x"},
                                             {"restore", "../14"},
                                             {"diff", "--turn", "../.."}}) {
    const CommandRun run = Run(command);
    EXPECT_EQ(run.status, 2) << testing::Typed(command);
    EXPECT_NE(run.err.find("a snapshot's name is one plain name"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(dir_.Path() / "tarnwick-turns"));
  EXPECT_FALSE(fs::exists(dir_.Path() / "a"));
}

TEST_F(SnapshotTest, ASnapshotThatIsThereIsNeverOverwritten) {
  Made({"snapshot"});
  const std::map<std::string, Bytes> kept = testing::FilesIn(dir_.Path() / kFolder);
  Made({"set", "ship", "1", "warp", "3"});
  const CommandRun again = Run({"snapshot", "14"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err,
            "tarnwick: the snapshot 'tarnwick-turns/14' is there already; it is never "
            "overwritten\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path() / kFolder), kept);
}

TEST_F(SnapshotTest, AFileOfAnotherSizeIsNamedAndRefusedUnlessForced) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  Bytes planets = dir_.Read("pdata.hst");
  planets.push_back(0);
  dir_.Write("pdata.hst", planets);
  Bytes next = dir_.Read("nextturn.hst");
  next[18] = 15;
  dir_.Write("nextturn.hst", next);
  const std::string names_size = std::to_string(fs::file_size(dir_.Path() / "race.nm"));
  fs::remove(dir_.Path() / "race.nm");
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());

  const CommandRun refused = Run({"restore", "14"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err,
            "tarnwick: pdata.hst is 42503 bytes, the snapshot's 42502\n"
            "tarnwick: race.nm is missing from the game; the snapshot has one of " +
                names_size +
                " bytes\n"
                "tarnwick: nothing of the snapshot '14' is restored; --force restores the other "
                "files and leaves these\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before) << "nothing written, nothing journaled";

  const CommandRun forced = Run({"restore", "14", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.err,
            "tarnwick: pdata.hst is 42503 bytes, the snapshot's 42502: left as it is\n"
            "tarnwick: race.nm is missing from the game; the snapshot has one of " +
                names_size + " bytes: left as it is\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_FALSE(fs::exists(dir_.Path() / "race.nm"));
  for (const auto& [name, bytes] : GameFiles()) {
    if (name != "pdata.hst") {
      EXPECT_EQ(bytes, testing::GameDir::ReadFile(dir_.Path() / kFolder / name)) << name;
    }
  }
}

// A gen.hst cut short inside the passwords: a password of a record past its last whole one
// that differs is neither written as a field nor journaled as raw bytes, whose hex would show
// it; the file is named and left, as one of another size is.
TEST_F(SnapshotTest, APasswordOfARecordCutShortIsNeverPutBackAsRawBytes) {
  Made({"set", "player", "9", "password", "kestrel"});
  Bytes cut = dir_.Read("gen.hst");
  cut.resize(250);  // players 1 to 7 whole; 9's first half at 148 in the file
  dir_.Write("gen.hst", cut);
  Made({"snapshot"});
  const Bytes kept = dir_.Read("gen.hst");
  Bytes changed = kept;
  std::fill_n(changed.begin() + 148, 10, 0);
  dir_.Write("gen.hst", changed);
  Made({"set", "ship", "1", "warp", "3"});

  const CommandRun refused = Run({"restore", "14"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_NE(refused.err.find("gen.hst differs in a password of a record cut short by its end"),
            std::string::npos)
      << refused.err;
  const CommandRun rehearsed = Run({"restore", "14", "--force", "--dry-run"});
  EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
  const CommandRun forced = Run({"restore", "14", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(dir_.Read("gen.hst"), changed);
  EXPECT_EQ(dir_.Read("ship.hst"), testing::GameDir::ReadFile(dir_.Path() / kFolder / "ship.hst"));
  std::string secret;
  for (std::size_t at = 148; at < 158; ++at) {
    secret += "0123456789abcdef"[kept[at] >> 4];
    secret += "0123456789abcdef"[kept[at] & 0xF];
  }
  // What log prints of every change: the password's bytes shown nowhere.
  EXPECT_EQ(rehearsed.out.find(secret), std::string::npos) << rehearsed.out;
  const std::string log = Out({"log"});
  EXPECT_EQ(log.find(secret), std::string::npos) << log;
  EXPECT_EQ(Out({"log", "-n", "1"}).find("gen.hst"), std::string::npos);
}

// After a host run: nextturn.hst is put back as raw bytes, journaled and shown in hex.
TEST_F(SnapshotTest, AHostRunsNextTurnIsPutBackAsRawBytes) {
  Made({"snapshot"});
  const Bytes kept = dir_.Read("nextturn.hst");
  Made({"set", "ship", "1", "warp", "3"});
  Bytes next = kept;
  next[18] = 15;
  dir_.Write("nextturn.hst", next);

  const CommandRun rehearsed = Run({"restore", "14", "--dry-run"});
  EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
  EXPECT_EQ(rehearsed.out,
            "ship\t1\twarp\t3\t0\n"
            "nextturn.hst\tbyte 18\tbytes\t0f\t0e\n"
            "1 field and 1 byte would change\n");
  EXPECT_EQ(dir_.Read("nextturn.hst"), next);

  Made({"restore", "14"});
  EXPECT_EQ(dir_.Read("nextturn.hst"), kept);
  const std::string change = Out({"log", "2"});
  EXPECT_NE(change.find("nextturn.hst byte 18 0f -> 0e"), std::string::npos) << change;
  EXPECT_NE(change.find("\nnextturn.hst\t0\tbytes\traw bytes from byte 18\t0f\t0e\n"),
            std::string::npos)
      << change;
  const testing::JsonValue json = testing::ParseJsonLines(Out({"log", "2", "--json"}))[0];
  const testing::JsonValue& raw = json["fields"].Array().at(1);
  EXPECT_EQ(raw["file"].Text(), "nextturn.hst");
  EXPECT_EQ(raw["code"].Text(), "bytes");
  EXPECT_EQ(raw["position"].Number(), 18);
  EXPECT_EQ(raw["old_value"].Text(), "0f");
  EXPECT_EQ(raw["new_value"].Text(), "0e");
  EXPECT_EQ(Out({"undo", "--dry-run"}),
            "ship\t1\twarp\t0\t3\n"
            "nextturn.hst\tbyte 18\tbytes\t0e\t0f\n"
            "1 field and 1 byte would change\n");
}

// The restore's raw bytes taken back only where the file still holds them, naming the file; an
// undo of them cut short is finished by the next undo.
TEST_F(SnapshotTest, AnUndoOfRawBytesChangedSinceIsRefusedNamingTheFile) {
  Made({"snapshot"});
  Bytes next = dir_.Read("nextturn.hst");
  next[18] = 15;
  dir_.Write("nextturn.hst", next);
  Made({"restore", "14"});
  const Bytes restored = dir_.Read("nextturn.hst");
  Bytes host_run = restored;
  host_run[0] ^= 1;
  host_run[18] = 16;
  dir_.Write("nextturn.hst", host_run);

  const CommandRun refused = Run({"undo"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err,
            "tarnwick: nextturn.hst was changed outside this program since change 1; nothing was "
            "undone (undo --force takes the change back all the same).\n");
  const CommandRun forced = Run({"undo", "--force"});
  EXPECT_EQ(forced.status, 4);
  EXPECT_EQ(forced.err,
            "tarnwick: nextturn.hst byte 18 has changed since change 1; nothing was undone.\n");
  EXPECT_EQ(dir_.Read("nextturn.hst"), host_run);

  dir_.Write("nextturn.hst", restored);
  Made({"undo"});
  EXPECT_EQ(dir_.Read("nextturn.hst"), next);
  // As an undo killed before its write leaves the file.
  dir_.Write("nextturn.hst", restored);
  const CommandRun finished = Run({"undo"});
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(finished.err,
            "tarnwick: change 2, which had not reached the game files, is finished.\n");
  EXPECT_EQ(dir_.Read("nextturn.hst"), next);
}

TEST_F(SnapshotTest, ADamagedSnapshotIsRefusedBeforeAnythingIsWritten) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  const fs::path copy = dir_.Path() / kFolder / "ship.hst";
  Bytes ships = testing::GameDir::ReadFile(copy);
  ships[100] ^= 1;
  fs::remove(copy);
  dir_.Write(std::string(kFolder) + "/ship.hst", ships);
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const CommandRun run = Run({"restore", "14"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err,
            "tarnwick: the snapshot '14' is damaged: its ship.hst is not as its manifest says\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

TEST_F(SnapshotTest, AManifestNamingAnotherFileIsRefusedBeforeAnythingIsWritten) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  const fs::path manifest = dir_.Path() / kFolder / "manifest";
  const Bytes text = testing::GameDir::ReadFile(manifest);
  std::string edited(text.begin(), text.end());
  edited.replace(edited.find("file race.nm"), 12, "file tarnwick.log");
  fs::remove(manifest);
  dir_.Write(std::string(kFolder) + "/manifest", Bytes(edited.begin(), edited.end()));
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const CommandRun run = Run({"restore", "14"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Runtime error 022 at read tarnwick-turns/14/manifest line 15.\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

TEST_F(SnapshotTest, DiffTurnComparesTheSnapshotWithTheGame) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  Made({"delete", "ship", "2"});
  const std::string said = Out({"diff", "--turn", "14"});
  EXPECT_EQ(said, Out({"diff", kFolder}));
  EXPECT_NE(said.find("ship 1 warp"), std::string::npos) << said;
  EXPECT_NE(said.find("ship 2 gone"), std::string::npos) << said;
  const CommandRun missing = Run({"diff", "--turn", "13"});
  EXPECT_EQ(missing.status, 5);
  EXPECT_EQ(missing.err, "tarnwick: there is no snapshot '13' in tarnwick-turns\n");
}

TEST_F(SnapshotTest, TheListTellsEachSnapshotsTurnAndFiles) {
  Made({"snapshot"});
  Made({"set", "ship", "1", "warp", "3"});
  fs::remove(dir_.Path() / "nextturn.hst");
  const CommandRun unnamed = Run({"snapshot"});
  EXPECT_EQ(unnamed.status, 2);
  EXPECT_NE(unnamed.err.find("no turn in nextturn.hst"), std::string::npos) << unnamed.err;
  Made({"snapshot", "before-run"});

  const std::vector<testing::JsonValue> listed =
      testing::ParseJsonLines(Out({"snapshots", "--json"}));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["name"].Text(), "before-run");
  EXPECT_TRUE(listed[0]["turn"].IsNull());
  // No nextturn.hst; shipxy.hst, gen.hst and extmines.hst too.
  EXPECT_EQ(listed[0]["files"].Number(), 17);
  EXPECT_EQ(listed[0]["last_change"].Number(), 1);
  EXPECT_EQ(listed[1]["name"].Text(), "14");
  EXPECT_EQ(listed[1]["turn"].Number(), 14);
  EXPECT_EQ(listed[1]["files"].Number(), 18);
  EXPECT_EQ(listed[1]["last_change"].Number(), 0);
  const std::string text = Out({"snapshots"});
  EXPECT_EQ(text.substr(0, text.find('\t')), "before-run");
  EXPECT_NE(text.find("\tno turn\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\n14\tturn 14\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\t17 files\n"), std::string::npos) << text;
}

class SnapshotRealGameTest : public testing::RealGameCommandTest {};

// A game without nextturn.hst: the snapshot is named, and restore and undo give back every byte
// of the host and specification files the size of a real game's.
TEST_F(SnapshotRealGameTest, RaceOnesShipsRemovedAndEveryPlanetSetAreRestoredAndUndone) {
  const auto game = [&] {
    std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    files.erase("tarnwick.log");
    files.erase("tarnwick-turns");
    return files;
  };
  EXPECT_EQ(Run({"snapshot"}).status, 2) << "no turn to name it by";
  EXPECT_EQ(Out({"snapshot", "kept"}), "tarnwick-turns/kept\n");
  const std::map<std::string, Bytes> kept = game();
  EXPECT_EQ(Run({"delete", "ship", "all", "--where", "RA=1"}).status, 0);
  EXPECT_EQ(Run({"set", "planet", "all", "MI", "5"}).status, 0);
  // And from outside: a hull's bytes and the planets' leading word.
  for (const auto& [file, position] : {std::pair{"hullspec.dat", 3000}, {"pdata.hst", 0}}) {
    Bytes bytes = dir_.Read(file);
    bytes[position] ^= 0x5a;
    dir_.Write(file, bytes);
  }
  const std::map<std::string, Bytes> changed = game();
  ASSERT_NE(changed, kept);
  Out({"restore", "kept"});
  EXPECT_EQ(game(), kept);
  Out({"undo"});
  EXPECT_EQ(game(), changed);
}

}  // namespace
}  // namespace tarnwick
