#include "next_turn.h"

namespace tarnwick::demo {

Bytes MakeNextTurn() {
  Bytes bytes(kTimeStampSize + 2);
  RecordWriter writer(bytes, 0);
  writer.Text(0, "01-04-202721:00:00", kTimeStampSize);
  writer.Word(kTimeStampSize, kDemoTurn);
  return bytes;
}

}  // namespace tarnwick::demo
