#include "console/esc_delay.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct DelayCase {
  const char* escdelay;
  bool over_ssh;
  int milliseconds;
};

const DelayCase kDelayCases[] = {
    {nullptr, false, 25}, {nullptr, true, 100},    {"40", false, 40},    {"40", true, 40},
    {"0", true, 0},       {"10000", false, 10000}, {"10001", true, 100}, {"", false, 25},
    {"abc", false, 25},   {"-5", true, 100},       {"12x", false, 25},   {" 12", false, 25},
};

TEST(EscDelayTest, LocalAndRemoteDefaultsGiveWayToEscdelay) {
  for (const DelayCase& c : kDelayCases) {
    EXPECT_EQ(EscDelayMs(c.escdelay, c.over_ssh), c.milliseconds)
        << "ESCDELAY " << (c.escdelay ? c.escdelay : "unset") << (c.over_ssh ? " over SSH" : "");
  }
}

}  // namespace
}  // namespace tarnwick
