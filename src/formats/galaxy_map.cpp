#include "formats/galaxy_map.h"

#include <algorithm>
#include <string_view>

#include "formats/owner_colours.h"

namespace tarnwick {

namespace {

constexpr int kMargin = 60;
constexpr int kPlanetRadius = 8;
constexpr int kBaseRadius = 13;
constexpr int kShipHalfSide = 5;
constexpr int kNameSize = 14;
constexpr int kLegendSize = 24;
constexpr int kLegendWidth = 380;
constexpr int kLegendHeight = (kRaceCount + 1) * kLegendSize * 3 / 2 + 40;

// The text as XML character data or an attribute's value.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char byte : text) {
    switch (byte) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += byte;
    }
  }
  return escaped;
}

std::string Number(std::int32_t n) {
  return std::to_string(n);
}

std::string OwnerName(const Galaxy& galaxy, std::int32_t owner) {
  if (owner < 1 || owner > kRaceCount) return "unowned";
  return galaxy.race_names[static_cast<std::size_t>(owner - 1)];
}

std::string PlaceText(PlanetPlace place) {
  return Number(place.x) + ", " + Number(place.y);
}

struct Bounds {
  std::int32_t left, bottom, right, top;

  void Take(PlanetPlace place) {
    left = std::min(left, place.x);
    right = std::max(right, place.x);
    bottom = std::min(bottom, place.y);
    top = std::max(top, place.y);
  }
};

Bounds GalaxyBounds(const Galaxy& galaxy) {
  std::optional<Bounds> bounds;
  const auto take = [&bounds](PlanetPlace place) {
    if (!bounds) bounds = Bounds{place.x, place.y, place.x, place.y};
    bounds->Take(place);
  };
  for (const MapPlanet& planet : galaxy.planets) take(planet.place);
  for (const MapShip& ship : galaxy.ships) {
    take(ship.place);
    if (ship.waypoint) take(*ship.waypoint);
  }
  Bounds found = bounds.value_or(Bounds{0, 0, 0, 0});
  found.left -= kMargin;
  found.bottom -= kMargin;
  found.right += kMargin;
  found.top = std::max(found.top + kMargin, found.bottom + kLegendHeight);
  return found;
}

// A name's box on the page, to keep names apart.
struct NameBox {
  std::int32_t left, top, right, bottom;

  bool Overlaps(const NameBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

class SvgWriter {
 public:
  SvgWriter(const Galaxy& galaxy, Bounds bounds) : galaxy_(galaxy), bounds_(bounds) {}

  std::string Write(bool names) {
    const std::int32_t width = bounds_.right - bounds_.left + kLegendWidth;
    const std::int32_t height = bounds_.top - bounds_.bottom;
    text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
             Number(height) + "\" viewBox=\"" + Number(bounds_.left) + " " +
             Number(bounds_.bottom) + " " + Number(width) + " " + Number(height) +
             "\" font-family=\"sans-serif\">\n";
    text_ += "<rect x=\"" + Number(bounds_.left) + "\" y=\"" + Number(bounds_.bottom) +
             "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
             "\" fill=\"#000000\"/>\n";
    // Page y is Flip() minus the game's y, so the galaxy keeps its place in the view box.
    text_ += "<g id=\"galaxy\" transform=\"matrix(1 0 0 -1 0 " + Number(Flip()) + ")\">\n";
    for (const MapShip& ship : galaxy_.ships) Waypoint(ship);
    for (const MapPlanet& planet : galaxy_.planets) Planet(planet);
    for (const MapPlanet& planet : galaxy_.planets) Base(planet);
    for (const MapShip& ship : galaxy_.ships) Ship(ship);
    text_ += "</g>\n";
    if (names) Names();
    Legend();
    text_ += "</svg>\n";
    return std::move(text_);
  }

 private:
  std::int32_t Flip() const { return bounds_.bottom + bounds_.top; }

  void Waypoint(const MapShip& ship) {
    if (!ship.waypoint) return;
    text_ += "<line class=\"waypoint owner-" + Number(ship.owner) + "\" x1=\"" +
             Number(ship.place.x) + "\" y1=\"" + Number(ship.place.y) + "\" x2=\"" +
             Number(ship.waypoint->x) + "\" y2=\"" + Number(ship.waypoint->y) + "\" stroke=\"" +
             std::string(OwnerColour(ship.owner)) + "\" stroke-width=\"1.5\"/>\n";
  }

  void Planet(const MapPlanet& planet) {
    text_ += "<circle id=\"planet-" + Number(planet.number) + "\" class=\"owner-" +
             Number(planet.owner) + "\" cx=\"" + Number(planet.place.x) + "\" cy=\"" +
             Number(planet.place.y) + "\" r=\"" + Number(kPlanetRadius) + "\" fill=\"" +
             std::string(OwnerColour(planet.owner)) + "\"><title>" + Escaped(PlanetTitle(planet)) +
             "</title></circle>\n";
  }

  void Base(const MapPlanet& planet) {
    if (!planet.base) return;
    text_ += "<circle id=\"base-" + Number(planet.number) + "\" class=\"owner-" +
             Number(planet.owner) + "\" cx=\"" + Number(planet.place.x) + "\" cy=\"" +
             Number(planet.place.y) + "\" r=\"" + Number(kBaseRadius) +
             "\" fill=\"none\" stroke=\"" + std::string(OwnerColour(planet.owner)) +
             "\" stroke-width=\"2\"><title>" + Escaped(PlanetTitle(planet)) + "</title></circle>\n";
  }

  void Ship(const MapShip& ship) {
    text_ += "<rect id=\"ship-" + Number(ship.number) + "\" class=\"owner-" + Number(ship.owner) +
             "\" x=\"" + Number(ship.place.x - kShipHalfSide) + "\" y=\"" +
             Number(ship.place.y - kShipHalfSide) + "\" width=\"" + Number(2 * kShipHalfSide) +
             "\" height=\"" + Number(2 * kShipHalfSide) + "\" fill=\"" +
             std::string(OwnerColour(ship.owner)) + "\" stroke=\"#FFFFFF\" stroke-width=\"1\">" +
             "<title>" + Escaped(ShipTitle(ship)) + "</title></rect>\n";
  }

  std::string PlanetTitle(const MapPlanet& planet) const {
    std::string title = Number(planet.number);
    if (planet.name) title += " " + *planet.name;
    title += ", " + OwnerName(galaxy_, planet.owner) + ", " + PlaceText(planet.place);
    if (planet.base) title += ", base";
    return title;
  }

  std::string ShipTitle(const MapShip& ship) const {
    std::string title = "ship " + Number(ship.number);
    if (!ship.name.empty()) title += " " + ship.name;
    title += ", " + OwnerName(galaxy_, ship.owner) + ", " + PlaceText(ship.place);
    if (ship.waypoint) title += ", bound for " + PlaceText(*ship.waypoint);
    return title;
  }

  // Each planet's name to the right of it, in the planets' order, where it overlaps neither
  // a name drawn before nor another planet.
  void Names() {
    std::vector<NameBox> taken;
    for (const MapPlanet& planet : galaxy_.planets) {
      const std::int32_t page_y = Flip() - planet.place.y;
      taken.push_back({planet.place.x - kPlanetRadius, page_y - kPlanetRadius,
                       planet.place.x + kPlanetRadius, page_y + kPlanetRadius});
    }
    for (const MapPlanet& planet : galaxy_.planets) {
      if (!planet.name || planet.name->empty()) continue;
      const std::int32_t left = planet.place.x + kPlanetRadius + 3;
      const std::int32_t baseline = Flip() - planet.place.y + kNameSize / 3;
      const NameBox box{left, baseline - kNameSize,
                        left + static_cast<std::int32_t>(planet.name->size()) * kNameSize * 3 / 5,
                        baseline + kNameSize / 4};
      if (std::any_of(taken.begin(), taken.end(),
                      [&box](const NameBox& other) { return box.Overlaps(other); })) {
        continue;
      }
      taken.push_back(box);
      text_ += "<text class=\"name\" x=\"" + Number(left) + "\" y=\"" + Number(baseline) +
               "\" font-size=\"" + Number(kNameSize) + "\" fill=\"#DDDDDD\">" +
               Escaped(*planet.name) + "</text>\n";
    }
  }

  void Legend() {
    const std::int32_t left = bounds_.right + 20;
    std::int32_t top = bounds_.bottom + 20;
    text_ += "<g id=\"legend\" font-size=\"" + Number(kLegendSize) + "\">\n";
    for (std::int32_t race = 0; race <= kRaceCount; ++race) {
      const std::int32_t owner = race == kRaceCount ? 0 : race + 1;
      text_ += "<rect class=\"owner-" + Number(owner) + "\" x=\"" + Number(left) + "\" y=\"" +
               Number(top) + "\" width=\"" + Number(kLegendSize) + "\" height=\"" +
               Number(kLegendSize) + "\" fill=\"" + std::string(OwnerColour(owner)) + "\"/>\n";
      const std::string label =
          owner == 0 ? "unowned" : Number(owner) + " " + OwnerName(galaxy_, owner);
      text_ += "<text x=\"" + Number(left + kLegendSize * 3 / 2) + "\" y=\"" +
               Number(top + kLegendSize * 5 / 6) + "\" fill=\"#DDDDDD\">" + Escaped(label) +
               "</text>\n";
      top += kLegendSize * 3 / 2;
    }
    text_ += "</g>\n";
  }

  const Galaxy& galaxy_;
  Bounds bounds_;
  std::string text_;
};

}  // namespace

std::string GalaxySvg(const Galaxy& galaxy, bool names) {
  return SvgWriter(galaxy, GalaxyBounds(galaxy)).Write(names);
}

}  // namespace tarnwick
