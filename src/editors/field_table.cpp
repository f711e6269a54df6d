/*
 * Scans a table from the top and returns a copy of the first row whose code matches exactly, case
 * included.
 */
#include "editors/field_table.h"

namespace tarnwick {

std::optional<FieldSpec> FindField(std::span<const FieldSpec> table, std::string_view code) {
  for (const FieldSpec& field : table) {
    if (field.code == code) return field;
  }
  return std::nullopt;
}

}  // namespace tarnwick
