// planetname N and a planet's name key: planet.nm read against the test's own decode, set at
// its width through either kind, journaled as planet.nm's and undone byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "command_test.h"
#include "host_records.h"
#include "json_value.h"

namespace tarnwick {
namespace {

using testing::Bytes;

constexpr std::size_t kName = 20, kPlanets = 500;

class PlanetNamesTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    Bytes names(kName * kPlanets, ' ');
    for (std::size_t p = 0; p < kPlanets; ++p) {
      const std::string text = "World " + std::to_string(p + 1);
      std::copy(text.begin(), text.end(), names.begin() + static_cast<std::ptrdiff_t>(p * kName));
    }
    names[kName * kPlanets - 1] = '|';  // the last byte of the last name
    dir_.Write("planet.nm", names);
    dir_.Write("pdata.hst", testing::HostFileBytes(500, 85));
  }
  std::string Name(const std::string& kind, int planet) const {
    return testing::ParseJson(Out(
        {"--json", "show", kind, std::to_string(planet), "--fields", "name"}))["name"]["value"]
        .Text();
  }
};

TEST_F(PlanetNamesTest, BothKindsReadTheNameAndBothSetItAsPlanetNmsChange) {
  EXPECT_EQ(Name("planetname", 1), "World 1");
  EXPECT_EQ(Name("planetname", 500), "World 500" + std::string(10, ' ') + "|");
  EXPECT_EQ(Name("planet", 500), Name("planetname", 500));
  const Bytes before = dir_.Read("planet.nm");
  const Bytes planets = dir_.Read("pdata.hst");

  const std::string twenty = "Twenty characters ok";
  Out({"set", "planet", "500", "name", twenty});
  Out({"set", "planetname", "1", "name", "A"});
  EXPECT_EQ(Name("planet", 500), twenty);
  EXPECT_EQ(Name("planet", 1), "A");
  Bytes expected = before;
  std::copy(twenty.begin(), twenty.end(), expected.end() - kName);
  expected[0] = 'A';
  std::fill_n(expected.begin() + 1, kName - 1, ' ');
  EXPECT_EQ(dir_.Read("planet.nm"), expected);
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_NE(Run({"set", "planet", "2", "name", twenty + "!"}).status, 0) << "21 characters";
  EXPECT_NE(Run({"set", "planet", "2", "name", "X", "MC", "5"}).status, 0)
      << "a name with a field of pdata.hst";
  EXPECT_NE(Out({"log"}).find("planet.nm 500 name"), std::string::npos);
  Out({"undo"});
  Out({"undo"});
  EXPECT_EQ(dir_.Read("planet.nm"), before);
}

}  // namespace
}  // namespace tarnwick
