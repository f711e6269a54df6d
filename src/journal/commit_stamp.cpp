#include "journal/commit_stamp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "text/glyph_text.h"

namespace tarnwick {
namespace {

// A tab or line end in a login name would break the journal's columns.
std::string FindLoginName() {
  if (const char* login = getlogin(); login != nullptr && *login != '\0') {
    return ControlsAsGlyphs(login);
  }
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_name != nullptr) {
    return ControlsAsGlyphs(user->pw_name);
  }
  return std::to_string(getuid());
}

}  // namespace

std::string LocalTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char clock[32];
  std::strftime(clock, sizeof clock, "%Y-%m-%dT%H:%M:%S", &local);
  const long offset = local.tm_gmtoff;
  const long minutes = std::labs(offset) / 60;
  char zone[32];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return std::string(clock) + zone;
}

std::string LoginName() {
  // Asked of the system once: it may read the user database each time.
  static const std::string name = FindLoginName();
  return name;
}

}  // namespace tarnwick
