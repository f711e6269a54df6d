// Failures and kills at a chosen call of the program's, in-process. The fuzz targets are
// linked with the program's write, pwrite, fdatasync, fsync and ftruncate calls wrapped
// (-Wl,--wrap): the calls that write or flush the journal or a game file are counted, and the
// one the input picks fails with its error, or the program is killed there, after which every
// write, flush and cut of any file is dropped, as none would happen in a program killed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick::fuzz {

struct FaultPlan {
  enum class Kind { kNone, kFail, kKill } kind = Kind::kNone;
  int call = 0;    // from 1, among the counted calls of a run
  int choice = 0;  // which error a failing call gives
};

// The plan an input's two bytes give: a kind and error, then a call.
FaultPlan DecodeFault(std::uint8_t kind, std::uint8_t call);

// What the plan does at its call: "kill", or the error a failure gives ("ENOSPC", "short
// write"); null for no plan.
const char* FaultName(const FaultPlan& plan);
// Every name FaultName gives, once each.
std::vector<std::string> FaultNames();

// Counting starts afresh; the plan holds until DisarmFault.
void ArmFault(const FaultPlan& plan);
void DisarmFault();

bool FaultFired();  // the chosen call came (and failed, or the program was killed there)
bool Killed();
// The run-time error number the program reports for the failure that fired.
int InjectedErrorNumber();

}  // namespace tarnwick::fuzz
