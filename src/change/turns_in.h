// A change to the records of a race whose turn is in: its orders were made on the records as
// they were, and the host would find them disagreeing.
#pragma once

#include <string>
#include <vector>

#include "change/change_plan.h"

namespace tarnwick {

// One message for each turn file in (TurnFilesIn) of a race that owns a record the plan
// alters, before or after the change (a record handed over concerns both races), in the order
// of the races.
std::vector<std::string> TurnsInWarnings(const Plan& plan);

// The same for journal lines about to be written without a plan (an undo's): each record of
// an owner that they alter, as its file holds it and as the lines leave it.
std::vector<std::string> TurnsInWarnings(const ChangeFields& fields);

}  // namespace tarnwick
