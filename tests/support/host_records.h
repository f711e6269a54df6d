// Building host files of fixed-size records for tests.
#pragma once

#include <cstdint>

#include "game_dir.h"

namespace tarnwick::testing {

// size bytes, each unlike its neighbours, so that a stray write shows.
Bytes PatternedBytes(std::size_t size);

// A file with a 2-byte prefix word of 500 and count zero records of record_size bytes.
Bytes HostFileBytes(int count, int record_size);

// The first byte of record n (from 1) behind the prefix.
std::size_t RecordStart(int record, int record_size);

// The width bytes at position as an unsigned number, lowest first.
std::uint32_t ReadLittleEndian(const Bytes& bytes, std::size_t position, int width);

// The two bytes at position as the game keeps a signed word.
std::int16_t ReadSignedWord(const Bytes& bytes, std::size_t position);

// value's width lowest bytes at position, lowest first.
void PutLittleEndian(Bytes& bytes, std::size_t position, std::uint32_t value, int width);

}  // namespace tarnwick::testing
