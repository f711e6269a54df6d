// Where users send their wishes for new special menu options; chosen when the program is
// built (TARNWICK_CONTACT_ADDRESS).
#pragma once

#include <string_view>

namespace tarnwick {

inline constexpr std::string_view kContactAddress = TARNWICK_CONTACT_ADDRESS;

}  // namespace tarnwick
