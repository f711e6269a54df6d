// The map of the galaxy read back as XML: each planet, base and ship where show puts it.
#include <algorithm>
#include <array>
#include <cmath>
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

// Each JSON line that show printed.
std::int64_t ValueOf(const JsonValue& record, const std::string& key) {
  return record[key]["value"].Number();
}

// The drawing's elements by their id.
std::map<std::string, const XmlElement*> ById(const XmlElement& root) {
  std::map<std::string, const XmlElement*> found;
  for (const XmlElement* element : AllElements(root)) {
    const auto id = element->attributes.find("id");
    if (id == element->attributes.end()) continue;
    EXPECT_TRUE(found.emplace(id->second, element).second) << "id " << id->second << " twice";
  }
  return found;
}

int CountWithPrefix(const std::map<std::string, const XmlElement*>& elements,
                    const std::string& prefix) {
  int count = 0;
  for (const auto& [id, element] : elements) count += id.starts_with(prefix) ? 1 : 0;
  return count;
}

std::string OwnerClass(std::int64_t race) {
  return "owner-" + std::to_string(race);
}

class MapTest : public CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }

  std::unique_ptr<XmlElement> Map(const std::vector<std::string>& options = {}) const {
    std::vector<std::string> arguments = {"map"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return ParseXml(run.out);
  }

  // The names of the legend's races, in order.
  static std::vector<std::string> LegendTexts(const XmlElement& root) {
    std::vector<std::string> texts;
    const XmlElement* legend = ById(root).at("legend");
    for (const auto& child : legend->children) {
      if (child->name == "text") texts.push_back(child->text);
    }
    return texts;
  }
};

TEST_F(MapTest, EveryPlanetIsDrawnOnceAtItsPlaceInItsOwnersColourWithItsBase) {
  const auto root = Map();
  ASSERT_EQ(root->name, "svg");
  const auto elements = ById(*root);
  // One transform turns the game's y upwards; every planet lies within it.
  const XmlElement* galaxy = elements.at("galaxy");
  EXPECT_TRUE(galaxy->Attribute("transform").starts_with("matrix(1 0 0 -1 0 "));
  const std::vector<JsonValue> planets =
      testing::ParseJsonLines(Out({"show", "planet", "all", "--json"}));
  ASSERT_EQ(planets.size(), 500u);
  for (const JsonValue& planet : planets) {
    const std::string id = "planet-" + std::to_string(planet["number"].Number());
    SCOPED_TRACE(id);
    const XmlElement* circle = elements.at(id);
    EXPECT_EQ(circle->name, "circle");
    EXPECT_EQ(circle->Attribute("cx"), std::to_string(ValueOf(planet, "x")));
    EXPECT_EQ(circle->Attribute("cy"), std::to_string(ValueOf(planet, "y")));
    EXPECT_EQ(circle->Attribute("class"), OwnerClass(ValueOf(planet, "RA")));
    EXPECT_EQ(circle->Attribute("fill"),
              testing::ExpectedOwnerColour(static_cast<std::int32_t>(ValueOf(planet, "RA"))));
    EXPECT_TRUE(
        circle->Child("title")->text.starts_with(std::to_string(planet["number"].Number()) + " "));
  }
  EXPECT_EQ(CountWithPrefix(elements, "planet-"), 500);
  int bases = 0;
  for (const JsonValue& base :
       testing::ParseJsonLines(Out({"show", "starbase", "all", "--json"}))) {
    if (ValueOf(base, "RA") == 0) continue;
    ++bases;
    const std::string number = std::to_string(base["number"].Number());
    const XmlElement* ring = elements.at("base-" + number);
    EXPECT_EQ(ring->Attribute("cx"), elements.at("planet-" + number)->Attribute("cx"));
    EXPECT_EQ(ring->Attribute("class"), OwnerClass(ValueOf(base, "RA")));
    EXPECT_TRUE(ring->Child("title")->text.ends_with(", base"));
  }
  EXPECT_GT(bases, 0);
  EXPECT_EQ(CountWithPrefix(elements, "base-"), bases);
  const std::string colony = std::to_string(demo::kPlanetColony);
  EXPECT_EQ(elements.at("planet-" + colony)->Child("title")->text,
            colony + " Venor, Amber Concord, 1032, 1018, base");
}

TEST_F(MapTest, EveryShipWithAnOwnerIsDrawnOnceAtItsPlaceWithALineToItsWaypoint) {
  ASSERT_EQ(Run({"set", "ship", std::to_string(demo::kShipOffPlanet), "waypoint_dx", "40",
                 "waypoint_dy", "-30"})
                .status,
            0);
  const auto root = Map();
  const auto elements = ById(*root);
  int owned = 0;
  for (const JsonValue& ship : testing::ParseJsonLines(Out({"show", "ship", "all", "--json"}))) {
    const std::string id = "ship-" + std::to_string(ship["number"].Number());
    if (ValueOf(ship, "RA") == 0) {
      EXPECT_EQ(elements.count(id), 0u) << id;
      continue;
    }
    ++owned;
    SCOPED_TRACE(id);
    const XmlElement* marker = elements.at(id);
    const int half = std::stoi(marker->Attribute("width")) / 2;
    EXPECT_EQ(std::stoi(marker->Attribute("x")) + half, ValueOf(ship, "x"));
    EXPECT_EQ(std::stoi(marker->Attribute("y")) + half, ValueOf(ship, "y"));
    EXPECT_EQ(marker->Attribute("class"), OwnerClass(ValueOf(ship, "RA")));
  }
  EXPECT_GT(owned, 0);
  EXPECT_EQ(CountWithPrefix(elements, "ship-"), owned);
  std::vector<const XmlElement*> lines;
  for (const XmlElement* element : AllElements(*root)) {
    if (element->name == "line") lines.push_back(element);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Attribute("x1"), "990");
  EXPECT_EQ(lines[0]->Attribute("y1"), "990");
  EXPECT_EQ(lines[0]->Attribute("x2"), "1030");
  EXPECT_EQ(lines[0]->Attribute("y2"), "960");
}

TEST_F(MapTest, WhereChoosesTheShipsAndNoNamesLeavesThePlanetsUnnamed) {
  const auto root = Map({"--where", "RA=6", "--no-names"});
  const auto elements = ById(*root);
  const int ships = CountWithPrefix(elements, "ship-");
  EXPECT_GT(ships, 0);
  EXPECT_EQ(ships, static_cast<int>(testing::ParseJsonLines(
                                        Out({"show", "ship", "all", "--where", "RA=6", "--json"}))
                                        .size()));
  for (const auto& [id, element] : elements) {
    if (id.starts_with("ship-")) {
      EXPECT_EQ(element->Attribute("class"), "owner-6") << id;
    }
  }
  EXPECT_EQ(CountWithPrefix(elements, "planet-"), 500);
  for (const XmlElement* element : AllElements(*root)) {
    EXPECT_FALSE(element->name == "text" && element->attributes.count("class") != 0);
  }
  // Names are drawn by default.
  int names = 0;
  const auto named = Map();
  for (const XmlElement* element : AllElements(*named)) {
    names += element->name == "text" && element->attributes.count("class") != 0 ? 1 : 0;
  }
  EXPECT_GT(names, 0);
}

TEST_F(MapTest, AShortXyplanLeavesOffThePlanetsItDoesNotPlace) {
  Bytes places = dir_.Read("xyplan.dat");
  places.resize(100 * 6 + 3);
  dir_.Write("xyplan.dat", places);
  const CommandRun run = Run({"map"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "tarnwick: xyplan.dat places 100 of 500 planets; the others are left off the map\n");
  const auto elements = ById(*ParseXml(run.out));
  EXPECT_EQ(CountWithPrefix(elements, "planet-"), 100);
  EXPECT_EQ(elements.count("planet-100"), 1u);
  EXPECT_EQ(elements.count("planet-101"), 0u);
  // show leaves out the same planets' places.
  EXPECT_TRUE(ParseJson(Out({"show", "planet", "101", "--json"}))["x"].IsNull());
}

TEST_F(MapTest, WithoutTheNamesFilesTheGameOwnNamesAndNumbersStandIn) {
  EXPECT_EQ(LegendTexts(*Map())[0], "1 Amber Concord");
  std::filesystem::remove(dir_.Path() / "race.nm");
  std::filesystem::remove(dir_.Path() / "planet.nm");
  const auto root = Map();
  const std::vector<std::string> legend = LegendTexts(*root);
  ASSERT_EQ(legend.size(), 12u);
  EXPECT_EQ(legend[0], "1 Federation");
  EXPECT_EQ(legend[11], "unowned");
  const std::string colony = std::to_string(demo::kPlanetColony);
  EXPECT_EQ(ById(*root).at("planet-" + colony)->Child("title")->text,
            colony + ", Federation, 1032, 1018, base");
}

TEST_F(MapTest, OutputGoesToTheFileInPlaceOfTheOldOne) {
  const std::string printed = Out({"map"});
  dir_.Write("map.svg", Bytes{'o', 'l', 'd'});
  EXPECT_EQ(Out({"map", "-o", "map.svg"}), "");
  const Bytes written = dir_.Read("map.svg");
  EXPECT_EQ(std::string(written.begin(), written.end()), printed);
  const auto before = FilesIn(dir_.Path());
  EXPECT_EQ(Out({"map", "--output=map.svg"}), "");
  EXPECT_EQ(FilesIn(dir_.Path()), before);  // the same bytes, and no temporary file left
}

TEST_F(MapTest, RefusesWhatItCannotDraw) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } const cases[] = {
      {{"map", "all"}, 2, "map takes no operands"},
      {{"map", "-o", "a.svg", "-o", "b.svg"}, 2, "-o given twice"},
      {{"map", "-o", ""}, 2, "-o names no file"},
      {{"map", "--output="}, 2, "-o names no file"},
      {{"map", "--where", "XX=1"}, 2, "XX"},
      {{"show", "ship", "1", "-o", "a.svg"}, 2, "--output is for map only"},
      {{"show", "ship", "1", "--no-names"}, 2, "--no-names is for map only"},
  };
  for (const Case& refused : cases) {
    const CommandRun run = Run(refused.arguments);
    EXPECT_EQ(run.status, refused.status) << Typed(refused.arguments);
    EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  for (const std::string file : {"ship.hst", "pdata.hst", "bdata.hst"}) {
    GameDir game;
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"."}, game.Path()).status, 0);
    std::filesystem::remove(game.Path() / file);
    const CommandRun run = RunCommand(TARNWICK_BINARY, {"map"}, game.Path());
    EXPECT_EQ(run.status, 5) << file;
    EXPECT_NE(run.err.find(file + " is missing"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(MapTest, TheViewBoxHoldsWhatIsDrawnWithAMarginAndTheWindowShowsItWhole) {
  const auto root = Map();
  EXPECT_EQ(root->Attribute("width"), "100%");
  EXPECT_EQ(root->Attribute("height"), "100%");
  std::vector<int> box;
  std::istringstream view(root->Attribute("viewBox"));
  for (int n; view >> n;) box.push_back(n);
  ASSERT_EQ(box.size(), 4u);
  const std::string transform = ById(*root).at("galaxy")->Attribute("transform");
  const int flip = std::stoi(transform.substr(std::string("matrix(1 0 0 -1 0 ").size()));
  // The places drawn farthest west, east, south and north, each 60 inside the box.
  int west = 1 << 30, east = -west, south = west, north = -west;
  for (const std::string kind : {"planet", "ship"}) {
    for (const JsonValue& record : testing::ParseJsonLines(
             Out({"show", kind, "all", "--where", kind == "ship" ? "RA>0" : "RA>=0", "--json"}))) {
      const int x = static_cast<int>(ValueOf(record, "x"));
      const int y = static_cast<int>(ValueOf(record, "y"));
      west = std::min(west, x);
      east = std::max(east, x);
      south = std::min(south, y);
      north = std::max(north, y);
    }
  }
  EXPECT_EQ(box[0], west - 60);
  EXPECT_EQ(box[1], flip - north - 60);
  EXPECT_GE(box[0] + box[2], east + 60);
  EXPECT_GE(box[1] + box[3], flip - south + 60);
  // The legend goes beside or below, whichever keeps the whole nearer a square.
  EXPECT_LE(std::max(box[2], box[3]), std::min(box[2], box[3]) * 5 / 4)
      << box[2] << " x " << box[3];
}

TEST_F(MapTest, TheLegendGivesEachOwnersNumberAndColourAndWhatARingAndASquareAre) {
  const auto root = Map();
  const auto elements = ById(*root);
  const XmlElement* legend = elements.at("legend");
  std::vector<std::string> swatches;
  for (const auto& child : legend->children) {
    if (child->name == "rect") swatches.push_back(child->Attribute("fill"));
  }
  ASSERT_EQ(swatches.size(), 12u);
  const std::vector<std::string> texts = LegendTexts(*root);
  for (int owner = 1; owner <= 11; ++owner) {
    EXPECT_EQ(swatches[owner - 1], testing::ExpectedOwnerColour(owner));
    EXPECT_TRUE(texts[owner - 1].starts_with(std::to_string(owner) + " ")) << texts[owner - 1];
  }
  EXPECT_EQ(swatches[11], testing::ExpectedOwnerColour(0));

  // A ring as a base's and a square as a ship's, each of the size the map draws them.
  const XmlElement* markers = elements.at("legend-markers");
  std::vector<std::string> words;
  const XmlElement* ring = nullptr;
  const XmlElement* square = markers->Child("rect");
  for (const auto& child : markers->children) {
    if (child->name == "text") words.push_back(child->text);
    if (child->name == "circle" && child->Attribute("fill") == "none") ring = child.get();
  }
  EXPECT_EQ(words, (std::vector<std::string>{"starbase", "ship"}));
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(square, nullptr);
  const std::string colony = std::to_string(demo::kPlanetColony);
  EXPECT_EQ(ring->Attribute("r"), elements.at("base-" + colony)->Attribute("r"));
  EXPECT_EQ(square->Attribute("width"),
            elements.at("ship-" + std::to_string(demo::kShipOffPlanet))->Attribute("width"));
}

// A colour's place in CIELAB (D65), where distance is difference as the eye sees it.
std::array<double, 3> Lab(const std::string& hex) {
  const Rgb rgb = RgbOf(hex);
  const auto linear = [](std::uint8_t channel) {
    const double c = channel / 255.0;
    return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
  };
  const double r = linear(rgb.red), g = linear(rgb.green), b = linear(rgb.blue);
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Difference(const std::string& one, const std::string& other) {
  const std::array<double, 3> a = Lab(one), b = Lab(other);
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Eleven races and no owner told apart at a marker's size: every two of the legend's colours
// differ by 30 or more (CIE 1976), and each stands out of the black by 40.
TEST_F(MapTest, TheOwnersColoursStandApartFromEachOtherAndFromTheBlack) {
  const auto root = Map();
  std::vector<std::string> colours;
  for (const auto& child : ById(*root).at("legend")->children) {
    if (child->name == "rect") colours.push_back(child->Attribute("fill"));
  }
  ASSERT_EQ(colours.size(), 12u);
  for (std::size_t one = 0; one < colours.size(); ++one) {
    EXPECT_GE(Difference(colours[one], "#000000"), 40) << colours[one];
    for (std::size_t other = one + 1; other < colours.size(); ++other) {
      EXPECT_GE(Difference(colours[one], colours[other]), 30)
          << colours[one] << " and " << colours[other];
    }
  }
}

// Minefields in their owner's colour and of their radius, a web marked, storms and ufos, each
// with its title; an empty record of each drawn not at all.
TEST_F(MapTest, DrawsMinefieldsStormsAndUfos) {
  const auto put = [](Bytes& bytes, std::size_t at, std::size_t width, std::int64_t value) {
    for (std::size_t i = 0; i < width; ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
  };
  Bytes mines(500 * 12, 0);
  put(mines, 12 * 1 + 0, 2, 1500);  // minefield 2: race 3's, 400 units
  put(mines, 12 * 1 + 2, 2, 1600);
  put(mines, 12 * 1 + 4, 2, 3);
  put(mines, 12 * 1 + 6, 4, 400);
  put(mines, 12 * 4 + 0, 2, 2100);  // minefield 5: race 7's web of 2500 units
  put(mines, 12 * 4 + 2, 2, 2200);
  put(mines, 12 * 4 + 4, 2, 7);
  put(mines, 12 * 4 + 6, 4, 2500);
  put(mines, 12 * 4 + 10, 2, 1);
  dir_.Write("mines.hst", mines);
  Bytes grey(1000 + 50 * 16, 0);
  put(grey, 1000 + 16 * 2 + 0, 2, 1800);  // storm 3
  put(grey, 1000 + 16 * 2 + 2, 2, 1900);
  put(grey, 1000 + 16 * 2 + 4, 2, 120);
  put(grey, 1000 + 16 * 2 + 6, 2, 90);
  dir_.Write("grey.hst", grey);
  Bytes ufos(100 * 78, 0);
  put(ufos, 78 * 6 + 0, 2, 14);  // ufo 7
  const std::string name = "Wreck & Co";
  for (std::size_t i = 0; i < 20; ++i) {
    ufos[78 * 6 + 2 + i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
  }
  put(ufos, 78 * 6 + 62, 2, 1700);
  put(ufos, 78 * 6 + 64, 2, 1750);
  put(ufos, 78 * 6 + 74, 2, 40);
  dir_.Write("ufo.hst", ufos);

  const std::unique_ptr<XmlElement> root = Map();
  const std::map<std::string, const XmlElement*> elements = ById(*root);
  // Behind this whole mines.hst, the demo game's extmines.hst: 501, 502 and 504, 503 swept.
  EXPECT_EQ(CountWithPrefix(elements, "minefield-"), 2 + 3);
  EXPECT_TRUE(elements.contains("minefield-504"));
  EXPECT_FALSE(elements.contains("minefield-503"));
  EXPECT_EQ(CountWithPrefix(elements, "storm-"), 1);
  EXPECT_EQ(CountWithPrefix(elements, "ufo-"), 1);

  const XmlElement& field = *elements.at("minefield-2");
  EXPECT_EQ(field.Attribute("cx"), "1500");
  EXPECT_EQ(field.Attribute("cy"), "1600");
  EXPECT_EQ(field.Attribute("r"), "20");
  EXPECT_EQ(field.Attribute("stroke"), ExpectedOwnerColour(3));
  EXPECT_EQ(field.attributes.count("stroke-dasharray"), 0U);
  EXPECT_TRUE(field.Child("title")->text.starts_with("minefield 2, "))
      << field.Child("title")->text;

  const XmlElement& web = *elements.at("minefield-5");
  EXPECT_EQ(web.Attribute("r"), "50");
  EXPECT_EQ(web.Attribute("stroke"), ExpectedOwnerColour(7));
  EXPECT_EQ(web.Attribute("class"), "minefield owner-7 web");
  EXPECT_EQ(web.attributes.count("stroke-dasharray"), 1U);
  EXPECT_TRUE(web.Child("title")->text.starts_with("web minefield 5, "))
      << web.Child("title")->text;

  const XmlElement& storm = *elements.at("storm-3");
  EXPECT_EQ(storm.Attribute("cx"), "1800");
  EXPECT_EQ(storm.Attribute("r"), "120");
  EXPECT_EQ(storm.Child("title")->text, "storm 3, voltage 90, 1800, 1900, radius 120");

  const XmlElement& ufo = *elements.at("ufo-7");
  EXPECT_EQ(ufo.Attribute("cy"), "1750");
  EXPECT_EQ(ufo.Attribute("r"), "40");
  EXPECT_EQ(ufo.Attribute("stroke"), "#FFFF55") << "VGA colour 14, yellow";
  EXPECT_EQ(ufo.Child("title")->text, "ufo 7 Wreck & Co, 1700, 1750");
}

}  // namespace
}  // namespace tarnwick::testing
