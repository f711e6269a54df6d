// What the program sends to the terminal (TERM=screen-256color) for the first paint of a
// planet screen, its redraw after a change and the pause key, and a refused code.
#include <cstddef>

#include "support/figure_pairs.h"
#include "support/figures.h"
#include "support/in_process_session.h"

namespace tarnwick::bench {
namespace {

void PrintTerminalBytes() {
  std::size_t full_paint = 0;
  std::size_t redraw = 0;
  std::size_t refused = 0;
  {
    InProcessSession session;
    session.TypeEach("146");
    full_paint = session.TypeEach("\r");
    session.TypeEach("MI100");  // mines, then "NEW VALUE " and the pause
    redraw = session.TypeEach(" ");
    session.TypeEach("Z");
    refused = session.TypeEach("Z");
  }
  PrintNote("bytes of a full paint of the planet screen", static_cast<double>(full_paint), "bytes");
  PrintFigure("bytes of the redraw after a change", static_cast<double>(redraw),
              static_cast<double>(full_paint), "bytes", Limit::kRatioAtMost, 0.25);
  PrintFigure("bytes of a refused code", static_cast<double>(refused), 0, "bytes", Limit::kAtMost,
              40);
}

const int kCount = AddFigureCount(PrintTerminalBytes);

}  // namespace
}  // namespace tarnwick::bench
