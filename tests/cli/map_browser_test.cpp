// The map as a person sees it: the demo game's drawing rendered by headless Chromium, and
// the picture read back pixel by pixel.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_test.h"
#include "demo_game/landmarks.h"
#include "json_value.h"
#include "owner_palette.h"
#include "png_image.h"
#include "xml_document.h"

namespace tarnwick::testing {
namespace {

// chromium as found on PATH, or an empty path.
std::filesystem::path Chromium() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "chromium";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

struct Point {
  int x, y;
};

// Where the game's coordinates land in the picture: the view box holds the galaxy north up,
// its lowest y at the bottom edge and its highest at the top, one unit a pixel.
class PagePlaces {
 public:
  explicit PagePlaces(const XmlElement& svg) {
    const std::vector<int> box = Numbers(svg.Attribute("viewBox"));
    left_ = box.at(0);
    top_ = box.at(1);
    width_ = std::stoi(svg.Attribute("width"));
    height_ = std::stoi(svg.Attribute("height"));
    EXPECT_EQ(width_, box.at(2));
    EXPECT_EQ(height_, box.at(3));
    flip_ = 2 * top_ + height_;
  }

  Point Of(int x, int y) const { return {x - left_, flip_ - y - top_}; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0, flip_ = 0;
};

class MapBrowserTest : public CommandTest {
 protected:
  void SetUp() override {
    chromium_ = Chromium();
    if (chromium_.empty()) GTEST_SKIP() << "chromium is not on PATH; the map is not rendered";
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }

  // The picture Chromium makes of the file at the drawing's own size.
  PngImage Rendered(const std::string& svg_name, const PagePlaces& page) const {
    const std::filesystem::path profile = dir_.Path() / "profile";
    std::filesystem::create_directory(profile);
    std::vector<std::string> arguments = {
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--user-data-dir=" + profile.string(),
        "--screenshot=" + (dir_.Path() / "map.png").string(),
        "--window-size=" + std::to_string(page.Width()) + "," + std::to_string(page.Height()),
    };
    // Its sandbox refuses to start under root.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("file://" + (dir_.Path() / svg_name).string());
    RunOptions options;
    options.environment = {"HOME=" + profile.string()};
    options.bound = std::chrono::minutes(2);
    const CommandRun run = RunCommand(chromium_.string(), arguments, dir_.Path(), options);
    EXPECT_FALSE(run.overran);
    EXPECT_EQ(run.status, 0) << run.err;
    return PngImage(dir_.Read("map.png"));
  }

  std::filesystem::path chromium_;
};

struct Disc {
  std::string id;
  int x, y;
  std::string colour;
};

TEST_F(MapBrowserTest, PlanetsShowTheirOwnersColoursAndAShipItsMarkerAtItsPlace) {
  EXPECT_EQ(Out({"map", "--no-names", "-o", "map.svg"}), "");
  const Bytes svg_bytes = dir_.Read("map.svg");
  const auto svg = ParseXml(std::string(svg_bytes.begin(), svg_bytes.end()));
  const PagePlaces page(*svg);
  const PngImage picture = Rendered("map.svg", page);
  ASSERT_EQ(picture.Width(), page.Width());
  ASSERT_EQ(picture.Height(), page.Height());

  // Planets and ships where show puts them, each in the colour of its owner as show has it.
  std::vector<Disc> planets;
  for (std::istringstream in(Out({"show", "planet", "all", "--json"})); !in.eof();) {
    std::string line;
    if (!std::getline(in, line) || line.empty()) continue;
    const JsonValue planet = ParseJson(line);
    planets.push_back(
        {"planet-" + std::to_string(planet["number"].Number()),
         static_cast<int>(planet["x"]["value"].Number()),
         static_cast<int>(planet["y"]["value"].Number()),
         testing::ExpectedOwnerColour(static_cast<std::int32_t>(planet["RA"]["value"].Number()))});
  }
  std::vector<Point> ships;
  for (std::istringstream in(Out({"show", "ship", "all", "--where", "RA>0", "--json"}));
       !in.eof();) {
    std::string line;
    if (!std::getline(in, line) || line.empty()) continue;
    const JsonValue ship = ParseJson(line);
    ships.push_back({static_cast<int>(ship["x"]["value"].Number()),
                     static_cast<int>(ship["y"]["value"].Number())});
  }
  const auto near = [](int x1, int y1, int x2, int y2) {
    return std::hypot(x1 - x2, y1 - y2) < 20;
  };
  // A planet's centre shows its colour unless another planet or a ship lies over it.
  std::vector<std::string> checked;
  for (const Disc& planet : planets) {
    bool covered = false;
    for (const Disc& other : planets) {
      covered |= &other != &planet && near(planet.x, planet.y, other.x, other.y);
    }
    for (const Point& ship : ships) covered |= near(planet.x, planet.y, ship.x, ship.y);
    if (covered) continue;
    const Point at = page.Of(planet.x, planet.y);
    EXPECT_EQ(HexOf(picture.At(at.x, at.y)), planet.colour) << planet.id;
    checked.push_back(planet.id);
  }
  EXPECT_GT(checked.size(), 100u);
  for (const int landmark : {demo::kPlanetUnhappy, demo::kPlanetWildAmorphous}) {
    EXPECT_NE(std::find(checked.begin(), checked.end(), "planet-" + std::to_string(landmark)),
              checked.end())
        << landmark;
  }

  // The ship between planets: its marker's pixels centre on its record's place.
  const JsonValue ship =
      ParseJson(Out({"show", "ship", std::to_string(demo::kShipOffPlanet), "--json"}));
  const Rgb colour =
      RgbOf(testing::ExpectedOwnerColour(static_cast<std::int32_t>(ship["RA"]["value"].Number())));
  const Point at = page.Of(static_cast<int>(ship["x"]["value"].Number()),
                           static_cast<int>(ship["y"]["value"].Number()));
  int count = 0, x_sum = 0, y_sum = 0;
  for (int y = at.y - 20; y <= at.y + 20; ++y) {
    for (int x = at.x - 20; x <= at.x + 20; ++x) {
      if (picture.At(x, y) != colour) continue;
      ++count;
      x_sum += x;
      y_sum += y;
    }
  }
  ASSERT_GT(count, 16);
  EXPECT_NEAR(static_cast<double>(x_sum) / count, at.x, 1.0);
  EXPECT_NEAR(static_cast<double>(y_sum) / count, at.y, 1.0);
  EXPECT_EQ(picture.At(at.x, at.y), colour);
}

}  // namespace
}  // namespace tarnwick::testing
