// The map as a person sees it: the demo game's drawing rendered by headless Chromium, and
// the picture read back pixel by pixel.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_test.h"
#include "demo_game/landmarks.h"
#include "json_value.h"
#include "listing_output.h"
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

// Where the game's coordinates land in the picture of the drawing in a window: the view box
// fitted whole and centred, as a browser shows a drawing of width and height 100%, and the
// galaxy north up by its group's transform.
class PagePlaces {
 public:
  PagePlaces(const XmlElement& svg, int window_width, int window_height)
      : window_width_(window_width), window_height_(window_height) {
    EXPECT_EQ(svg.Attribute("width"), "100%");
    EXPECT_EQ(svg.Attribute("height"), "100%");
    const std::vector<int> box = Numbers(svg.Attribute("viewBox"));
    left_ = box.at(0);
    top_ = box.at(1);
    scale_ = std::min(1.0 * window_width / box.at(2), 1.0 * window_height / box.at(3));
    offset_x_ = (window_width - box.at(2) * scale_) / 2;
    offset_y_ = (window_height - box.at(3) * scale_) / 2;
    for (const XmlElement* element : AllElements(svg)) {
      if (element->attributes.count("id") == 0 || element->Attribute("id") != "galaxy") continue;
      const std::string transform = element->Attribute("transform");
      const std::string start = "matrix(1 0 0 -1 0 ";
      EXPECT_TRUE(transform.starts_with(start)) << transform;
      flip_ = std::stoi(transform.substr(start.size()));
    }
  }

  // The pixel that holds the game's place.
  Point Of(int x, int y) const { return OfPage(x, flip_ - y); }
  // The pixel that holds a place on the page, in the view box's units.
  Point OfPage(double x, double y) const {
    return {static_cast<int>(std::floor(offset_x_ + (x - left_) * scale_)),
            static_cast<int>(std::floor(offset_y_ + (y - top_) * scale_))};
  }
  double Scale() const { return scale_; }
  int Width() const { return window_width_; }
  int Height() const { return window_height_; }

 private:
  int window_width_, window_height_;
  int left_ = 0, top_ = 0, flip_ = 0;
  double scale_ = 1, offset_x_ = 0, offset_y_ = 0;
};

// The window that shows the drawing one unit a pixel.
std::pair<int, int> OneUnitAPixel(const XmlElement& svg) {
  const std::vector<int> box = Numbers(svg.Attribute("viewBox"));
  return {box.at(2), box.at(3)};
}

struct Disc {
  std::string id;
  int x, y;
  std::string colour;
};

class MapBrowserTest : public CommandTest {
 protected:
  void SetUp() override {
    chromium_ = Chromium();
    if (chromium_.empty()) GTEST_SKIP() << "chromium is not on PATH; the map is not rendered";
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }

  // The drawing map writes with these options, as XML.
  std::unique_ptr<XmlElement> Map(std::vector<std::string> options) const {
    options.insert(options.begin(), "map");
    options.insert(options.end(), {"-o", "map.svg"});
    EXPECT_EQ(Out(options), "");
    const Bytes svg_bytes = dir_.Read("map.svg");
    return ParseXml(std::string(svg_bytes.begin(), svg_bytes.end()));
  }

  // Chromium run headless on the page, these options before it, in a profile of its own.
  CommandRun Browse(std::vector<std::string> arguments, const std::string& page) const {
    const std::filesystem::path profile = dir_.Path() / "profile";
    std::filesystem::create_directories(profile);
    arguments.insert(arguments.begin(), {
                                            "--headless",
                                            "--disable-gpu",
                                            "--disable-quic",
                                            "--no-first-run",
                                            "--disable-background-networking",
                                            "--disable-component-update",
                                            "--disable-sync",
                                            "--hide-scrollbars",
                                            "--user-data-dir=" + profile.string(),
                                        });
    // Its sandbox refuses to start under root.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("file://" + (dir_.Path() / page).string());
    RunOptions options;
    options.environment = {"HOME=" + profile.string()};
    options.bound = std::chrono::minutes(2);
    const CommandRun run = RunCommand(chromium_.string(), arguments, dir_.Path(), options);
    EXPECT_FALSE(run.overran);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }

  // The picture Chromium makes of map.svg in a window of the page's size.
  PngImage Rendered(const PagePlaces& page) const {
    Browse({"--screenshot=" + (dir_.Path() / "map.png").string(),
            "--window-size=" + std::to_string(page.Width()) + "," + std::to_string(page.Height())},
           "map.svg");
    PngImage picture(dir_.Read("map.png"));
    EXPECT_EQ(picture.Width(), page.Width());
    EXPECT_EQ(picture.Height(), page.Height());
    return picture;
  }

  // What Chromium makes of each minefield, storm and ufo of map.svg, by id: a page of ours
  // opens the drawing in a frame and writes out, as JSON, the element's name, its title, the
  // stroke and dashes as styled, and its box in the game's units.
  std::map<std::string, JsonValue> Probed() const {
    const std::string page = R"html(<!DOCTYPE html>
<html><body><iframe id="map" src="map.svg"></iframe><pre id="out">not loaded</pre>
<script>
document.getElementById("map").addEventListener("load", () => {
  const drawing = document.getElementById("map").contentDocument;
  const found = [];
  for (const element of drawing.querySelectorAll("[id]")) {
    if (!/^(minefield|storm|ufo)-/.test(element.id)) continue;
    const style = getComputedStyle(element);
    const box = element.getBBox();
    const title = element.querySelector("title");
    found.push({id: element.id, element: element.localName,
                title: title === null ? null : title.textContent, stroke: style.stroke,
                dashes: style.strokeDasharray, x: String(box.x + box.width / 2),
                y: String(box.y + box.height / 2), width: String(box.width),
                height: String(box.height)});
  }
  document.getElementById("out").textContent = JSON.stringify(found);
});
</script></body></html>
)html";
    dir_.Write("probe.html", Bytes(page.begin(), page.end()));
    // The frame reads the drawing: a file a file may read only so.
    const std::string dom =
        Browse({"--allow-file-access-from-files", "--dump-dom"}, "probe.html").out;
    const std::string start = "<pre id=\"out\">";
    const std::size_t from = dom.find(start);
    const std::size_t to = dom.find("</pre>", from);
    EXPECT_NE(to, std::string::npos) << dom;
    if (to == std::string::npos) return {};
    std::string text = dom.substr(from + start.size(), to - from - start.size());
    for (const auto& [escaped, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
      for (std::size_t at = 0; (at = text.find(escaped, at)) != std::string::npos; ++at) {
        text.replace(at, std::string(escaped).size(), character);
      }
    }
    std::map<std::string, JsonValue> elements;
    const JsonValue found = ParseJson(text);
    for (const JsonValue& element : found.Array()) {
      EXPECT_TRUE(elements.emplace(element["id"].Text(), element).second)
          << "two elements are " << element["id"].Text();
    }
    return elements;
  }

  // Planets where show puts them, each in the colour of its owner as show has it.
  std::vector<Disc> Planets() const {
    std::vector<Disc> planets;
    for (const JsonValue& planet : ParseJsonLines(Out({"show", "planet", "all", "--json"}))) {
      planets.push_back({"planet-" + std::to_string(planet["number"].Number()),
                         static_cast<int>(planet["x"]["value"].Number()),
                         static_cast<int>(planet["y"]["value"].Number()),
                         testing::ExpectedOwnerColour(
                             static_cast<std::int32_t>(planet["RA"]["value"].Number()))});
    }
    return planets;
  }

  std::vector<Point> ShipPlaces() const {
    std::vector<Point> ships;
    for (const JsonValue& ship :
         ParseJsonLines(Out({"show", "ship", "all", "--where", "RA>0", "--json"}))) {
      ships.push_back({static_cast<int>(ship["x"]["value"].Number()),
                       static_cast<int>(ship["y"]["value"].Number())});
    }
    return ships;
  }

  // The planets whose centre shows its owner's colour in the picture, each where no other
  // planet or ship lies over it; a planet that shows another colour fails.
  std::vector<std::string> PlanetsInTheirColours(const PngImage& picture,
                                                 const PagePlaces& page) const {
    const std::vector<Disc> planets = Planets();
    const std::vector<Point> ships = ShipPlaces();
    const auto near = [](int x1, int y1, int x2, int y2) {
      return std::hypot(x1 - x2, y1 - y2) < 20;
    };
    std::vector<std::string> checked;
    for (const Disc& planet : planets) {
      bool covered = false;
      for (const Disc& other : planets) {
        covered |= &other != &planet && near(planet.x, planet.y, other.x, other.y);
      }
      for (const Point& ship : ships) covered |= near(planet.x, planet.y, ship.x, ship.y);
      if (covered) continue;
      const Point at = page.Of(planet.x, planet.y);
      EXPECT_TRUE(at.x >= 0 && at.x < page.Width() && at.y >= 0 && at.y < page.Height())
          << planet.id << " at " << at.x << ", " << at.y << " is out of the window";
      if (at.x < 0 || at.x >= page.Width() || at.y < 0 || at.y >= page.Height()) continue;
      EXPECT_EQ(HexOf(picture.At(at.x, at.y)), planet.colour) << planet.id;
      checked.push_back(planet.id);
    }
    EXPECT_GT(checked.size(), 100u);
    for (const int landmark : {demo::kPlanetUnhappy, demo::kPlanetWildAmorphous}) {
      EXPECT_NE(std::find(checked.begin(), checked.end(), "planet-" + std::to_string(landmark)),
                checked.end())
          << landmark;
    }
    return checked;
  }

  std::filesystem::path chromium_;
};

TEST_F(MapBrowserTest, PlanetsShowTheirOwnersColoursAndAShipItsMarkerAtItsPlace) {
  const auto svg = Map({"--no-names"});
  const auto [width, height] = OneUnitAPixel(*svg);
  const PagePlaces page(*svg, width, height);
  const PngImage picture = Rendered(page);
  PlanetsInTheirColours(picture, page);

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

// A colour as a browser's style gives it: "rgb(243, 132, 0)".
std::string StyledColour(const std::string& hex) {
  const Rgb colour = RgbOf(hex);
  return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue) + ")";
}

std::int64_t WholeRoot(std::int64_t units) {
  std::int64_t root = 0;
  while ((root + 1) * (root + 1) <= units) ++root;
  return root;
}

// Every minefield, storm and ufo that holds something, as its record has it, is one element in
// the browser, no other: a minefield a circle of the whole root of its units in its owner's
// colour, dashed where it is a web. Minefield 4's units are no square, a rounded root one
// more; storm 2 without voltage is drawn nowhere.
TEST_F(MapBrowserTest, MinefieldsStormsAndUfosAreCirclesOfTheirRecordsWithTheirTitles) {
  Out({"set", "minefield", "4", "units", "3968", "type", "0"});
  Out({"set", "storm", "2", "voltage", "0"});
  Map({"--no-names"});
  const std::map<std::string, JsonValue> probed = Probed();

  struct Expected {
    std::string id, title_start, title_end;
    std::int64_t x, y, radius;
    std::string stroke;  // empty: any but none
    bool web;
  };
  std::vector<Expected> expected;
  const auto place = [](const JsonValue& record, const char* key) {
    return record[key]["value"].Number();
  };
  for (const JsonValue& field : ParseJsonLines(Out({"show", "minefield", "all", "--json"}))) {
    const std::string number = std::to_string(field["number"].Number());
    const bool web = place(field, "type") == 1;
    const std::int64_t radius = WholeRoot(place(field, "units"));
    expected.push_back(
        {"minefield-" + number, (web ? "web minefield " : "minefield ") + number + ", ",
         ", radius " + std::to_string(radius), place(field, "x"), place(field, "y"), radius,
         StyledColour(
             testing::ExpectedOwnerColour(static_cast<std::int32_t>(place(field, "owner")))),
         web});
  }
  for (const JsonValue& storm : ParseJsonLines(Out({"show", "storm", "all", "--json"}))) {
    const std::string number = std::to_string(storm["number"].Number());
    expected.push_back({"storm-" + number,
                        "storm " + number + ", voltage " + std::to_string(place(storm, "voltage")),
                        ", radius " + std::to_string(place(storm, "radius")), place(storm, "x"),
                        place(storm, "y"), place(storm, "radius"), "", false});
  }
  for (const JsonValue& ufo : ParseJsonLines(Out({"show", "ufo", "all", "--json"}))) {
    const std::string number = std::to_string(ufo["number"].Number());
    expected.push_back({"ufo-" + number, "ufo " + number + " " + ufo["name"]["value"].Text() + ", ",
                        "", place(ufo, "x"), place(ufo, "y"), place(ufo, "radius"), "", false});
  }

  std::vector<std::string> expected_ids, probed_ids;
  for (const Expected& one : expected) expected_ids.push_back(one.id);
  for (const auto& [id, element] : probed) probed_ids.push_back(id);
  std::sort(expected_ids.begin(), expected_ids.end());
  EXPECT_EQ(probed_ids, expected_ids);
  for (const std::string id : {"minefield-4", "minefield-2", "storm-1", "ufo-1"}) {
    EXPECT_NE(std::find(expected_ids.begin(), expected_ids.end(), id), expected_ids.end()) << id;
  }
  EXPECT_EQ(std::find(expected_ids.begin(), expected_ids.end(), "storm-2"), expected_ids.end());

  for (const Expected& one : expected) {
    const auto found = probed.find(one.id);
    if (found == probed.end()) continue;
    const JsonValue& element = found->second;
    EXPECT_EQ(element["element"].Text(), "circle") << one.id;
    ASSERT_FALSE(element["title"].IsNull()) << one.id << " has no title";
    const std::string& title = element["title"].Text();
    EXPECT_TRUE(title.starts_with(one.title_start) && title.ends_with(one.title_end))
        << one.id << ": " << title;
    EXPECT_EQ(element["x"].Text(), std::to_string(one.x)) << one.id;
    EXPECT_EQ(element["y"].Text(), std::to_string(one.y)) << one.id;
    if (one.id.starts_with("ufo-")) {
      // At least a ship's size, so that a ufo of a small radius still shows.
      EXPECT_GE(std::stod(element["width"].Text()), 2.0 * one.radius) << one.id;
    } else {
      EXPECT_EQ(element["width"].Text(), std::to_string(2 * one.radius)) << one.id;
    }
    EXPECT_EQ(element["height"].Text(), element["width"].Text()) << one.id;
    if (one.stroke.empty()) {
      EXPECT_NE(element["stroke"].Text(), "none") << one.id;
    } else {
      EXPECT_EQ(element["stroke"].Text(), one.stroke) << one.id;
    }
    EXPECT_EQ(element["dashes"].Text() != "none", one.web)
        << one.id << " " << element["dashes"].Text();
  }
}

// The rows of a name's pixels: light grey, as the names are drawn, and lighter than a planet
// of no owner.
int InkHeight(const PngImage& picture, Point from, Point to) {
  int first = -1, last = -1;
  for (int y = std::max(from.y, 0); y <= std::min(to.y, picture.Height() - 1); ++y) {
    for (int x = std::max(from.x, 0); x <= std::min(to.x, picture.Width() - 1); ++x) {
      const Rgb pixel = picture.At(x, y);
      if (pixel.red == pixel.green && pixel.green == pixel.blue && pixel.red >= 0x99) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// A browser opens the map in a window of 1200 by 1200: the drawing fills it but for a margin,
// every planet in it, and the planets' names tall enough to read.
TEST_F(MapBrowserTest, TheWholeGalaxyFillsAWindowWithNamesLargeEnoughToRead) {
  constexpr int kWindow = 1200;
  const auto svg = Map({});
  const PagePlaces page(*svg, kWindow, kWindow);
  const PngImage picture = Rendered(page);
  PlanetsInTheirColours(picture, page);

  // Black around what is drawn: a margin where the drawing meets the window's edges, and
  // on the other two no more than the galaxy's own shape leaves (the demo's is a little
  // wider than tall).
  int left = kWindow, right = -1, top = kWindow, bottom = -1;
  for (int y = 0; y < kWindow; ++y) {
    for (int x = 0; x < kWindow; ++x) {
      if (picture.At(x, y) == Rgb{0, 0, 0}) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  constexpr int kMargin = kWindow / 20;
  const int across = std::max(right - left, bottom - top) + 1;
  const int other = std::min(right - left, bottom - top) + 1;
  EXPECT_GE(across, kWindow - 2 * kMargin) << left << " " << right << " " << top << " " << bottom;
  EXPECT_GE(other, kWindow * 3 / 4) << left << " " << right << " " << top << " " << bottom;
  EXPECT_LE(std::abs(left - (kWindow - 1 - right)), kMargin / 2) << "not centred";
  EXPECT_LE(std::abs(top - (kWindow - 1 - bottom)), kMargin / 2) << "not centred";

  // Each name's rows of pixels, in the box its font size and its length give it.
  std::vector<int> heights;
  for (const XmlElement* text : AllElements(*svg)) {
    if (text->name != "text" || text->attributes.count("class") == 0) continue;
    const double size = std::stod(text->Attribute("font-size"));
    const double width = static_cast<double>(text->text.size()) * size * 0.6;
    double x = std::stod(text->Attribute("x"));
    if (text->attributes.count("text-anchor") != 0) x -= width;
    const double baseline = std::stod(text->Attribute("y"));
    heights.push_back(InkHeight(picture, page.OfPage(x, baseline - size),
                                page.OfPage(x + width, baseline + size / 3)));
  }
  ASSERT_GT(heights.size(), 100u);
  std::sort(heights.begin(), heights.end());
  // Capitals of a sans-serif font are some seven tenths of its size: nine pixels or more are
  // a font of some thirteen pixels, as a page's small print.
  EXPECT_GE(heights[heights.size() / 2], 9) << "the median name's height in pixels";
}

}  // namespace
}  // namespace tarnwick::testing
