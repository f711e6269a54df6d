// Decimal digits read up to a bound: every number to the bound, none past it, however few its
// digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/decimal.h"

namespace tarnwick {
namespace {

TEST(ParseDecimal, TakesTheNumbersToItsBoundAndNoneBeyond) {
  const struct {
    std::string text;
    std::uint64_t largest;
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"2", 2, 2},
      {"3", 2, std::nullopt},  // a digit past a bound below 9
      {"9", 0, std::nullopt},
      {"0", 0, 0},
      {"105", 105, 105},
      {"106", 105, std::nullopt},
      {"0105", 105, 105},
      {"18446744073709551615", UINT64_MAX, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, std::nullopt},
      {"", 9, std::nullopt},
      {"1x", 99, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " to " + std::to_string(c.largest));
    EXPECT_EQ(ParseDecimal(c.text, c.largest), c.value);
  }
}

}  // namespace
}  // namespace tarnwick
