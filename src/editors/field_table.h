// Looking a typed code up in an editor's table of fields.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "entry/field_spec.h"

namespace tarnwick {

// The row whose code is the whole text, in table order.
std::optional<FieldSpec> FindField(std::span<const FieldSpec> table, std::string_view code);

}  // namespace tarnwick
