/*
 * Checks how the ESC delay in milliseconds is chosen, first from plain arguments and then from the
 * process environment. A usable ESCDELAY decides; otherwise the delay is 25 locally and 100 over
 * SSH. The environment cases alter variables the whole process shares, so each one holds an object
 * that puts the former values back when it goes out of scope.
 */
#include "console/esc_delay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

struct DelayCase {
  const char* escdelay;
  bool over_ssh;
  int milliseconds;
};

// Numbers above 10000 are cut to 10000, even 99999999999, which a 32-bit int cannot hold. Text
// that is not purely digits counts as unset, so "-5" over SSH gives 100.
const DelayCase kDelayCases[] = {
    {nullptr, false, 25},
    {nullptr, true, 100},
    {"40", false, 40},
    {"40", true, 40},
    {"0", true, 0},
    {"10000", false, 10000},
    {"10001", true, 10000},
    {"", false, 25},
    {"abc", false, 25},
    {"-5", true, 100},
    {"99999999999", false, 10000},
    {"12x", false, 25},
    {" 12", false, 25},
};

TEST(EscDelayTest, LocalAndRemoteDefaultsGiveWayToEscdelay) {
  for (const DelayCase& c : kDelayCases) {
    EXPECT_EQ(EscDelayMs(c.escdelay, c.over_ssh), c.milliseconds)
        << "ESCDELAY " << (c.escdelay ? c.escdelay : "unset") << (c.over_ssh ? " over SSH" : "");
  }
}

// Sets or removes environment variables for one test and puts them back afterwards.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  // Values go back in the order they were saved, so a name should be set only once per object;
  // otherwise the value saved last, not the original, would remain.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  // The value is copied because a later setenv may invalidate the pointer from getenv. An unset
  // variable is kept apart from an empty one.
  void Remember(const char* name) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(EscDelayTest, SshSessionsAreToldFromTheirEnvironment) {
  struct Case {
    const char* ssh_connection;
    const char* ssh_tty;
    const char* escdelay;
    int milliseconds;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 25},       {"10.0.0.1 5000 10.0.0.2 22", nullptr, nullptr, 100},
      {nullptr, "/dev/pts/3", nullptr, 100}, {"10.0.0.1 5000 10.0.0.2 22", "/dev/pts/3", "0", 0},
      {nullptr, nullptr, "300", 300},
  };
  for (const Case& c : cases) {
    // Setting all three names, null included, keeps the tester's own session from influencing the
    // result.
    Environment environment;
    environment.Set("SSH_CONNECTION", c.ssh_connection);
    environment.Set("SSH_TTY", c.ssh_tty);
    environment.Set("ESCDELAY", c.escdelay);
    EXPECT_EQ(EscDelayFromEnvironment(), c.milliseconds)
        << (c.ssh_connection ? "SSH_CONNECTION " : "") << (c.ssh_tty ? "SSH_TTY " : "")
        << "ESCDELAY " << (c.escdelay ? c.escdelay : "unset");
  }
}

}  // namespace
}  // namespace tarnwick
