// The planets' names on the map: none covers another name or a planet, and where nothing
// crowds a planet its name is drawn, however the planets lie.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/galaxy_map.h"
#include "xml_document.h"

namespace tarnwick {
namespace {

using testing::AllElements;
using testing::ParseXml;
using testing::XmlElement;

struct Box {
  std::int64_t left, top, right, bottom;
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

struct Drawn {
  std::vector<Box> planets;
  std::vector<Box> names;
  std::vector<std::string> texts;
};

std::int64_t Whole(const XmlElement& element, const std::string& key) {
  return std::stoll(element.Attribute(key));
}

// Each planet's box and each name's, on the page, as the drawing gives them: a name as long
// as three fifths of its size a letter, from its size above its baseline to a quarter below.
Drawn DrawnOn(const std::string& svg) {
  const auto root = ParseXml(svg);
  Drawn drawn;
  std::int64_t flip = 0;
  for (const XmlElement* element : AllElements(*root)) {
    if (element->attributes.count("id") != 0 && element->Attribute("id") == "galaxy") {
      const std::string& transform = element->Attribute("transform");
      flip = std::stoll(transform.substr(transform.rfind(' ') + 1));
    }
  }
  for (const XmlElement* element : AllElements(*root)) {
    const auto id = element->attributes.find("id");
    if (element->name == "circle" && id != element->attributes.end() &&
        id->second.starts_with("planet-")) {
      const std::int64_t x = Whole(*element, "cx"), y = flip - Whole(*element, "cy");
      const std::int64_t r = Whole(*element, "r");
      drawn.planets.push_back({x - r, y - r, x + r, y + r});
    }
    const auto type = element->attributes.find("class");
    if (element->name != "text" || type == element->attributes.end() || type->second != "name") {
      continue;
    }
    const std::int64_t size = Whole(*element, "font-size");
    const std::int64_t width = static_cast<std::int64_t>(element->text.size()) * size * 3 / 5;
    std::int64_t left = Whole(*element, "x");
    if (element->attributes.count("text-anchor") != 0) left -= width;
    const std::int64_t baseline = Whole(*element, "y");
    drawn.names.push_back({left, baseline - size, left + width, baseline + size / 4});
    drawn.texts.push_back(element->text);
  }
  return drawn;
}

struct PlacesCase {
  const char* what;
  std::vector<PlanetPlace> places;
  bool every_name_drawn;  // nothing crowds any of them
};

std::vector<PlanetPlace> Random(unsigned seed, int count, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height) {
  std::mt19937 random(seed);
  std::vector<PlanetPlace> places;
  for (int i = 0; i < count; ++i) {
    places.push_back({x + static_cast<std::int32_t>(random() % static_cast<unsigned>(width)),
                      y + static_cast<std::int32_t>(random() % static_cast<unsigned>(height))});
  }
  return places;
}

std::vector<PlanetPlace> Grid(std::int32_t columns, std::int32_t rows, std::int32_t apart) {
  std::vector<PlanetPlace> places;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column) {
      places.push_back({1000 + column * apart, 1000 + row * apart});
    }
  }
  return places;
}

// A column of planets closer than their names are tall.
std::vector<PlanetPlace> Column(std::int32_t x, std::int32_t y, std::int32_t count) {
  std::vector<PlanetPlace> places;
  for (std::int32_t i = 0; i < count; ++i) places.push_back({x, y + 15 * i});
  return places;
}

TEST(GalaxyNamesTest, NoNameCoversAnotherOrAPlanetAndAnUncrowdedPlanetIsNamed) {
  const PlacesCase kCases[] = {
      {"a column closer than the names are tall", Column(1000, 1000, 80), false},
      {"a galaxy of the usual size", Random(2, 500, 1000, 1000, 2000, 2000), false},
      {"a strip far wider than tall", Random(3, 120, 0, 2000, 4000, 60), false},
      {"across negative places", Random(4, 300, -2000, -1500, 2500, 2500), false},
      // Names taller than the margin stand past the galaxy's top and bottom.
      {"a galaxy ten times the usual", Random(5, 300, 0, 0, 20000, 20000), false},
      {"a grid with room for every name", Grid(10, 10, 400), true},
  };
  for (const PlacesCase& c : kCases) {
    Galaxy galaxy;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const auto number = static_cast<std::int32_t>(i + 1);
      galaxy.planets.push_back({number, c.places[i], 0, std::to_string(number), false});
    }
    const Drawn drawn = DrawnOn(GalaxySvg(galaxy, true));
    ASSERT_EQ(drawn.planets.size(), c.places.size()) << c.what;
    if (c.every_name_drawn) {
      EXPECT_EQ(drawn.names.size(), c.places.size()) << c.what;
    } else {
      // Some, and not all: the case crowds names.
      EXPECT_FALSE(drawn.names.empty()) << c.what;
      EXPECT_LT(drawn.names.size(), c.places.size()) << c.what;
    }
    for (std::size_t name = 0; name < drawn.names.size(); ++name) {
      for (std::size_t other = name + 1; other < drawn.names.size(); ++other) {
        EXPECT_FALSE(drawn.names[name].Overlaps(drawn.names[other]))
            << c.what << ": " << drawn.texts[name] << " and " << drawn.texts[other];
      }
      for (const Box& planet : drawn.planets) {
        EXPECT_FALSE(drawn.names[name].Overlaps(planet)) << c.what << ": " << drawn.texts[name];
      }
    }
  }
}

// Where planets lie apart, each is named whatever its neighbours far off: a crowded corner
// leaves the names of a spread one drawn.
TEST(GalaxyNamesTest, ACrowdedCornerTakesNoNameFromPlanetsFarOff) {
  Galaxy galaxy;
  const std::vector<PlanetPlace> places = Random(5, 200, 1000, 1000, 150, 150);
  const std::vector<PlanetPlace> apart = Grid(6, 6, 400);
  std::int32_t number = 0;
  for (const PlanetPlace place : places) {
    ++number;
    galaxy.planets.push_back({number, place, 0, std::to_string(number), false});
  }
  for (const PlanetPlace place : apart) {
    ++number;
    galaxy.planets.push_back(
        {number, {place.x + 1500, place.y + 1500}, 0, std::to_string(number), false});
  }
  const Drawn drawn = DrawnOn(GalaxySvg(galaxy, true));
  int apart_named = 0;
  for (const std::string& text : drawn.texts) {
    apart_named += std::stoi(text) > static_cast<int>(places.size()) ? 1 : 0;
  }
  EXPECT_EQ(apart_named, static_cast<int>(apart.size()));
}

}  // namespace
}  // namespace tarnwick
