#include "formats/galaxy_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/owner_colours.h"

namespace tarnwick {

namespace {

constexpr int kMargin = 60;
// The sizes of markers and text for a galaxy of kSpan units across; a larger one scales them
// up, so that the whole galaxy in a window shows them as large.
constexpr int kSpan = 2000;
constexpr int kPlanetRadius = 8;
constexpr int kBaseRadius = 13;
constexpr int kShipHalfSide = 5;
// Names a ninetieth of the view across: about 13 pixels when the view fills 1200.
constexpr int kNamesAcross = 90;
constexpr int kSmallestName = 14;

// The sixteen VGA colours a ufo names; 0, black, stands for none.
constexpr std::array<std::string_view, 16> kVgaColours = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AAAA00", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};
constexpr std::string_view kStormColour = "#66CCFF";

std::string_view VgaColour(std::int32_t colour) {
  return colour >= 1 && colour < static_cast<std::int32_t>(kVgaColours.size())
             ? kVgaColours[static_cast<std::size_t>(colour)]
             : kUnownedColour;
}

// The entity that stands for the byte in XML, or null for a byte that stands for itself.
const char* Entity(char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return nullptr;
  }
}

// The text as XML character data or an attribute's value, after what escaped holds; the runs
// between the bytes it escapes are added whole.
void AddEscaped(std::string& escaped, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char* entity = Entity(text[at]);
    if (entity == nullptr) continue;
    escaped.append(text.substr(run, at - run)).append(entity);
    run = at + 1;
  }
  escaped.append(text.substr(run));
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  AddEscaped(escaped, text);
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
  // A circle's whole extent, so that none is cut off at the edge.
  const auto take_circle = [&take](PlanetPlace place, std::int32_t radius) {
    const std::int32_t r = std::max(radius, 0);
    take({place.x - r, place.y - r});
    take({place.x + r, place.y + r});
  };
  for (const MapMinefield& field : galaxy.minefields) take_circle(field.place, field.radius);
  for (const MapStorm& storm : galaxy.storms) take_circle(storm.place, storm.radius);
  for (const MapUfo& ufo : galaxy.ufos) take_circle(ufo.place, ufo.radius);
  Bounds found = bounds.value_or(Bounds{0, 0, 0, 0});
  found.left -= kMargin;
  found.bottom -= kMargin;
  found.right += kMargin;
  found.top += kMargin;
  return found;
}

// Sizes in the game's units, grown with the galaxy.
struct Sizes {
  std::int32_t planet, base, ship_half, name, legend;

  static Sizes For(const Bounds& galaxy) {
    const std::int32_t span = std::max(galaxy.right - galaxy.left, galaxy.top - galaxy.bottom);
    const auto scaled = [span](std::int32_t size) {
      return std::max(size, static_cast<std::int32_t>(std::lround(1.0 * size * span / kSpan)));
    };
    const std::int32_t name = std::max(kSmallestName, span / kNamesAcross);
    return {scaled(kPlanetRadius), scaled(kBaseRadius), scaled(kShipHalfSide), name, name * 6 / 5};
  }
};

// The legend's entries: each race, no owner, then the base's ring and the ship's square.
constexpr std::int32_t kOwnerEntries = kRaceCount + 1;
constexpr std::int32_t kLegendEntries = kOwnerEntries + 2;

// Where the legend goes: beside the galaxy in one column, or below it in as many columns
// as its width holds, whichever brings the whole nearer a square, the shape of a window.
struct LegendPlace {
  std::int32_t left, top;  // on the page
  std::int32_t columns;
  std::int32_t entry_width, row_height;
  std::int32_t width, height;  // the view's, the galaxy's and the legend's together
};

LegendPlace PlaceLegend(const Galaxy& galaxy, const Bounds& bounds, const Sizes& sizes) {
  std::size_t longest = std::string_view("starbase").size();
  for (std::int32_t race = 1; race <= kRaceCount; ++race) {
    longest = std::max(longest, Number(race).size() + 1 + OwnerName(galaxy, race).size());
  }
  const std::int32_t size = sizes.legend;
  const std::int32_t entry_width = size * 2 + static_cast<std::int32_t>(longest) * size * 3 / 5;
  const std::int32_t row_height = size * 3 / 2;
  const std::int32_t galaxy_width = bounds.right - bounds.left;
  const std::int32_t galaxy_height = bounds.top - bounds.bottom;
  const auto squareness = [](std::int32_t width, std::int32_t height) {
    return std::max(1.0 * width / height, 1.0 * height / width);
  };

  const LegendPlace beside{bounds.right + size,
                           bounds.bottom + size,
                           1,
                           entry_width,
                           row_height,
                           galaxy_width + entry_width + size,
                           std::max(galaxy_height, kLegendEntries * row_height + 2 * size)};
  const std::int32_t columns = std::max(1, galaxy_width / entry_width);
  const std::int32_t rows = (kLegendEntries + columns - 1) / columns;
  const LegendPlace below{bounds.left + size,
                          bounds.top,
                          columns,
                          entry_width,
                          row_height,
                          std::max(galaxy_width, entry_width + 2 * size),
                          galaxy_height + rows * row_height + size};
  return squareness(below.width, below.height) < squareness(beside.width, beside.height) ? below
                                                                                         : beside;
}

// A name's box on the page, to keep names apart.
struct NameBox {
  std::int32_t left, top, right, bottom;

  bool Overlaps(const NameBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// The boxes taken on the page, each filed under the cells of a grid it touches, so that a box
// is tried against those near it alone; a box past the grid is filed at its edge.
class TakenBoxes {
 public:
  // A grid of square cells, its corner at left and top, across the width.
  TakenBoxes(std::int32_t left, std::int32_t top, std::int32_t width)
      : left_(left), top_(top), cell_(std::max(width, 0) / kCells + 1), cells_(kCells * kCells) {}

  void Add(const NameBox& box) {
    const std::size_t index = boxes_.size();
    boxes_.push_back(box);
    Each(box, [&](std::vector<std::size_t>& filed) {
      filed.push_back(index);
      return false;
    });
  }

  bool Overlap(const NameBox& box) {
    return Each(box, [&](const std::vector<std::size_t>& filed) {
      return std::any_of(filed.begin(), filed.end(),
                         [&](std::size_t other) { return box.Overlaps(boxes_[other]); });
    });
  }

 private:
  static constexpr std::int32_t kCells = 32;

  std::int32_t Cell(std::int32_t at, std::int32_t from) const {
    const std::int64_t cell = (static_cast<std::int64_t>(at) - from) / cell_;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(cell, 0, kCells - 1));
  }

  // Calls visit with each cell the box touches, its edges too, until visit says true.
  template <typename Visit>
  bool Each(const NameBox& box, Visit visit) {
    for (std::int32_t row = Cell(box.top, top_); row <= Cell(box.bottom, top_); ++row) {
      for (std::int32_t column = Cell(box.left, left_); column <= Cell(box.right, left_);
           ++column) {
        if (visit(cells_[static_cast<std::size_t>(row * kCells + column)])) return true;
      }
    }
    return false;
  }

  std::int32_t left_, top_, cell_;
  std::vector<NameBox> boxes_;
  std::vector<std::vector<std::size_t>> cells_;
};

constexpr std::size_t kLegendBytes = 4096;
constexpr std::size_t kBytesEach = 150;

class SvgWriter {
 public:
  SvgWriter(const Galaxy& galaxy, Bounds bounds)
      : galaxy_(galaxy),
        bounds_(bounds),
        sizes_(Sizes::For(bounds)),
        legend_(PlaceLegend(galaxy, bounds, sizes_)) {}

  // The view box in the game's units, the size the window's: a browser shows it whole.
  std::string Write(bool names) {
    const std::string box = Number(bounds_.left) + " " + Number(bounds_.bottom) + " " +
                            Number(legend_.width) + " " + Number(legend_.height);
    // Room for all at once rather than growing by copies: some 300 bytes for each planet and
    // ship (its marker, its title, its name or course), half that for each other thing.
    text_.reserve(kLegendBytes +
                  kBytesEach *
                      (2 * galaxy_.planets.size() + 2 * galaxy_.ships.size() +
                       galaxy_.minefields.size() + galaxy_.storms.size() + galaxy_.ufos.size()));
    text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"" +
             box + "\" style=\"background-color:#000000\" font-family=\"sans-serif\">\n";
    text_ += "<rect x=\"" + Number(bounds_.left) + "\" y=\"" + Number(bounds_.bottom) +
             "\" width=\"" + Number(legend_.width) + "\" height=\"" + Number(legend_.height) +
             "\" fill=\"#000000\"/>\n";
    // Page y is Flip() minus the game's y, so the galaxy keeps its place in the view box.
    text_ += "<g id=\"galaxy\" transform=\"matrix(1 0 0 -1 0 " + Number(Flip()) + ")\">\n";
    for (const MapStorm& storm : galaxy_.storms) Storm(storm);
    for (const MapMinefield& field : galaxy_.minefields) Minefield(field);
    for (const MapUfo& ufo : galaxy_.ufos) Ufo(ufo);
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

  // Each piece after the text, with no string of them made first: the map is long.
  void Add(std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) text_ += piece;
  }

  // A stroke's width for a ship's half side of kShipHalfSide, grown with the markers.
  std::string Stroke(double units) const {
    const long tenths = std::lround(10.0 * units * sizes_.ship_half / kShipHalfSide);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }

  void Waypoint(const MapShip& ship) {
    if (!ship.waypoint) return;
    Add({"<line class=\"waypoint owner-", Number(ship.owner), "\" x1=\"", Number(ship.place.x),
         "\" y1=\"", Number(ship.place.y), "\" x2=\"", Number(ship.waypoint->x), "\" y2=\"",
         Number(ship.waypoint->y), "\" stroke=\"", OwnerColour(ship.owner), "\" stroke-width=\"",
         Stroke(1.5), "\"/>\n"});
  }

  // Its circle in its owner's colour; a web's dashed.
  void Minefield(const MapMinefield& field) {
    text_ += "<circle id=\"minefield-" + Number(field.number) + "\" class=\"minefield owner-" +
             Number(field.owner) + (field.web ? " web" : "") + "\" cx=\"" + Number(field.place.x) +
             "\" cy=\"" + Number(field.place.y) + "\" r=\"" + Number(field.radius) + "\" fill=\"" +
             std::string(OwnerColour(field.owner)) + "\" fill-opacity=\"0.15\" stroke=\"" +
             std::string(OwnerColour(field.owner)) + "\" stroke-width=\"" + Stroke(1) + "\"" +
             (field.web ? " stroke-dasharray=\"" + Stroke(4) + "\"" : "") + "><title>" +
             Escaped(MinefieldTitle(field)) + "</title></circle>\n";
  }

  void Storm(const MapStorm& storm) {
    text_ += "<circle id=\"storm-" + Number(storm.number) + "\" class=\"storm\" cx=\"" +
             Number(storm.place.x) + "\" cy=\"" + Number(storm.place.y) + "\" r=\"" +
             Number(storm.radius) + "\" fill=\"" + std::string(kStormColour) +
             "\" fill-opacity=\"0.2\" stroke=\"" + std::string(kStormColour) +
             "\" stroke-width=\"" + Stroke(1) + "\"><title>storm " + Number(storm.number) +
             ", voltage " + Number(storm.voltage) + ", " + PlaceText(storm.place) + ", radius " +
             Number(storm.radius) + "</title></circle>\n";
  }

  // At least a ship's size, where its radius is smaller.
  void Ufo(const MapUfo& ufo) {
    std::string title = "ufo " + Number(ufo.number);
    if (!ufo.name.empty()) title += " " + ufo.name;
    title += ", " + PlaceText(ufo.place);
    text_ += "<circle id=\"ufo-" + Number(ufo.number) + "\" class=\"ufo\" cx=\"" +
             Number(ufo.place.x) + "\" cy=\"" + Number(ufo.place.y) + "\" r=\"" +
             Number(std::max(ufo.radius, sizes_.ship_half)) + "\" fill=\"none\" stroke=\"" +
             std::string(VgaColour(ufo.colour)) + "\" stroke-width=\"" + Stroke(2) + "\"><title>" +
             Escaped(title) + "</title></circle>\n";
  }

  std::string MinefieldTitle(const MapMinefield& field) const {
    return std::string(field.web ? "web minefield " : "minefield ") + Number(field.number) + ", " +
           OwnerName(galaxy_, field.owner) + ", " + PlaceText(field.place) + ", radius " +
           Number(field.radius);
  }

  void Planet(const MapPlanet& planet) {
    Add({"<circle id=\"planet-", Number(planet.number), "\" class=\"owner-", Number(planet.owner),
         "\" cx=\"", Number(planet.place.x), "\" cy=\"", Number(planet.place.y), "\" r=\"",
         Number(sizes_.planet), "\" fill=\"", OwnerColour(planet.owner), "\"><title>"});
    AddEscaped(text_, PlanetTitle(planet));
    text_ += "</title></circle>\n";
  }

  void AddRing(std::int32_t x, std::int32_t y, std::int32_t owner) {
    Add({"cx=\"", Number(x), "\" cy=\"", Number(y), "\" r=\"", Number(sizes_.base),
         "\" fill=\"none\" stroke=\"", OwnerColour(owner), "\" stroke-width=\"", Stroke(2), "\""});
  }

  void AddSquare(std::int32_t x, std::int32_t y, std::int32_t owner) {
    Add({"x=\"", Number(x - sizes_.ship_half), "\" y=\"", Number(y - sizes_.ship_half),
         "\" width=\"", Number(2 * sizes_.ship_half), "\" height=\"", Number(2 * sizes_.ship_half),
         "\" fill=\"", OwnerColour(owner), "\" stroke=\"#FFFFFF\" stroke-width=\"", Stroke(1),
         "\""});
  }

  void Base(const MapPlanet& planet) {
    if (!planet.base) return;
    Add({"<circle id=\"base-", Number(planet.number), "\" class=\"owner-", Number(planet.owner),
         "\" "});
    AddRing(planet.place.x, planet.place.y, planet.owner);
    text_ += "><title>";
    AddEscaped(text_, PlanetTitle(planet));
    text_ += "</title></circle>\n";
  }

  void Ship(const MapShip& ship) {
    Add({"<rect id=\"ship-", Number(ship.number), "\" class=\"owner-", Number(ship.owner), "\" "});
    AddSquare(ship.place.x, ship.place.y, ship.owner);
    text_ += "><title>";
    AddEscaped(text_, ShipTitle(ship));
    text_ += "</title></rect>\n";
  }

  std::string PlanetTitle(const MapPlanet& planet) const {
    std::string title = Number(planet.number);
    if (planet.name) title.append(" ").append(*planet.name);
    title.append(", ").append(OwnerName(galaxy_, planet.owner)).append(", ");
    title += PlaceText(planet.place);
    if (planet.base) title += ", base";
    return title;
  }

  std::string ShipTitle(const MapShip& ship) const {
    std::string title = "ship " + Number(ship.number);
    if (!ship.name.empty()) title.append(" ").append(ship.name);
    title.append(", ").append(OwnerName(galaxy_, ship.owner)).append(", ");
    title += PlaceText(ship.place);
    if (ship.waypoint) title += ", bound for " + PlaceText(*ship.waypoint);
    return title;
  }

  // Each planet's name to the right of it, or to its left where the right runs past the
  // view, in the planets' order, where it overlaps neither a name drawn before nor another
  // planet.
  void Names() {
    const std::int32_t size = sizes_.name;
    TakenBoxes taken(bounds_.left, Flip() - bounds_.top, bounds_.right - bounds_.left);
    for (const MapPlanet& planet : galaxy_.planets) {
      const std::int32_t page_y = Flip() - planet.place.y;
      taken.Add({planet.place.x - sizes_.planet, page_y - sizes_.planet,
                 planet.place.x + sizes_.planet, page_y + sizes_.planet});
    }
    for (const MapPlanet& planet : galaxy_.planets) {
      if (!planet.name || planet.name->empty()) continue;
      const std::int32_t width = static_cast<std::int32_t>(planet.name->size()) * size * 3 / 5;
      const std::int32_t gap = sizes_.planet + size / 4;
      const bool right = planet.place.x + gap + width <= bounds_.right;
      const std::int32_t left = right ? planet.place.x + gap : planet.place.x - gap - width;
      const std::int32_t baseline = Flip() - planet.place.y + size / 3;
      const NameBox box{left, baseline - size, left + width, baseline + size / 4};
      if (box.left < bounds_.left || taken.Overlap(box)) continue;
      taken.Add(box);
      // Drawn from its end on the left, where its estimated width may be more than its own.
      const std::string anchor = right ? "x=\"" + Number(left) + "\""
                                       : "x=\"" + Number(left + width) + "\" text-anchor=\"end\"";
      Add({"<text class=\"name\" ", anchor, " y=\"", Number(baseline), "\" font-size=\"",
           Number(size), "\" fill=\"#DDDDDD\">"});
      AddEscaped(text_, *planet.name);
      text_ += "</text>\n";
    }
  }

  // Entry index's top left corner on the page: along each row, then the next.
  std::pair<std::int32_t, std::int32_t> EntryCorner(std::int32_t index) const {
    return {legend_.left + index % legend_.columns * legend_.entry_width,
            legend_.top + index / legend_.columns * legend_.row_height};
  }

  std::string Label(std::int32_t x, std::int32_t y, const std::string& label) const {
    return "<text x=\"" + Number(x + sizes_.legend * 3 / 2) + "\" y=\"" +
           Number(y + sizes_.legend * 5 / 6) + "\" fill=\"#DDDDDD\">" + Escaped(label) +
           "</text>\n";
  }

  // Each owner's colour with its number and name, then what a ring and a square stand for.
  void Legend() {
    const std::int32_t size = sizes_.legend;
    text_ += "<g id=\"legend\" font-size=\"" + Number(size) + "\">\n";
    for (std::int32_t entry = 0; entry < kOwnerEntries; ++entry) {
      const std::int32_t owner = entry == kRaceCount ? 0 : entry + 1;
      const auto [x, y] = EntryCorner(entry);
      text_ += "<rect class=\"owner-" + Number(owner) + "\" x=\"" + Number(x) + "\" y=\"" +
               Number(y) + "\" width=\"" + Number(size) + "\" height=\"" + Number(size) +
               "\" fill=\"" + std::string(OwnerColour(owner)) + "\"/>\n";
      text_ +=
          Label(x, y, owner == 0 ? "unowned" : Number(owner) + " " + OwnerName(galaxy_, owner));
    }
    // Drawn as on the map, grey as a planet of no owner's.
    text_ += "<g id=\"legend-markers\">\n";
    const auto [base_x, base_y] = EntryCorner(kOwnerEntries);
    text_ += "<circle class=\"legend-base\" ";
    AddRing(base_x + size / 2, base_y + size / 2, 0);
    text_ += "/>\n";
    text_ += Label(base_x, base_y, "starbase");
    const auto [ship_x, ship_y] = EntryCorner(kOwnerEntries + 1);
    text_ += "<rect class=\"legend-ship\" ";
    AddSquare(ship_x + size / 2, ship_y + size / 2, 0);
    text_ += "/>\n";
    text_ += Label(ship_x, ship_y, "ship");
    text_ += "</g>\n</g>\n";
  }

  const Galaxy& galaxy_;
  Bounds bounds_;
  Sizes sizes_;
  LegendPlace legend_;
  std::string text_;
};

}  // namespace

std::string GalaxySvg(const Galaxy& galaxy, bool names) {
  return SvgWriter(galaxy, GalaxyBounds(galaxy)).Write(names);
}

}  // namespace tarnwick
