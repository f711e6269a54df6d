// Draws a screen label piece by piece, each in its colour.
#pragma once

#include "records/label.h"

namespace tarnwick {

void WriteLabel(const Label& label);

}  // namespace tarnwick
