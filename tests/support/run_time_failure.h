// Catches the run-time error an operation must raise, so a test can check its number and report.
#pragma once

#include <gtest/gtest.h>

#include "files/run_time_error.h"

namespace tarnwick::testing {

template <typename Operation>
RunTimeError FailureOf(Operation operation) {
  try {
    operation();
  } catch (const RunTimeError& error) {
    return error;
  }
  ADD_FAILURE() << "the operation raised no run-time error";
  return RunTimeError(0, "nowhere");
}

}  // namespace tarnwick::testing
