// Where a record of a host file begins.
#pragma once

#include <cstdint>

namespace tarnwick {

// Record n (from 1) of pdata.hst, ship.hst or bdata.hst, behind their 2-byte prefix. The
// race lists have no prefix; their callers pass offsets 2 less to make up for it.
inline std::uint32_t RecordPosition(std::int32_t record, std::int16_t record_size) {
  return static_cast<std::uint32_t>(2 + (record - 1) * record_size);
}

}  // namespace tarnwick
