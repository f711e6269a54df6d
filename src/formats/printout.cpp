#include "formats/printout.h"

#include "files/standard_output.h"

namespace tarnwick {

bool Printout::PrintPiece() {
  return text_.size() < kPrintedPiece || Print();
}

bool Printout::Print() {
  if (!PrintOutWhileRead(text_)) return false;
  text_.clear();
  return true;
}

}  // namespace tarnwick
