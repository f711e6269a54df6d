#include "text/comma_list.h"

#include <algorithm>

namespace tarnwick {

std::vector<std::string_view> CommaPieces(std::string_view list) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    pieces.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

}  // namespace tarnwick
