// Where a record's bytes lie in its file, as its description places them: one run after the
// records before it behind the file's prefix (the host files; a header of any length, as the
// storms behind their 1000 bytes), or runs in blocks, each block holding one part of every
// record in turn (race.nm: 11 long names of 30 bytes, then 11 short names of 20, then 11
// adjectives of 12). Every reader and writer of records finds their bytes here alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

// The blocks of the layout: its own, or the one run of whole records behind the prefix.
std::vector<RecordBlock> BlocksOf(const RecordLayout& layout);

// The file position of byte at (from 0) of record (from 1).
std::uint32_t BytePosition(const RecordLayout& layout, std::int32_t record, std::int16_t at);

// One run of a field's bytes in the file: a field of one block is one piece, a field across
// blocks (a player's password, both its halves) one piece a block.
struct FieldPiece {
  std::uint32_t position;  // in the file
  std::int16_t from;       // the piece's first byte, counted from the field's
  std::int16_t length;
};

// The pieces of the field of width bytes at offset of the record, in the order of its bytes.
std::vector<FieldPiece> FieldPieces(const RecordLayout& layout, std::int32_t record,
                                    std::int16_t offset, std::int16_t width);

// The first byte past the place of the kind's last record: no record lies beyond it.
std::uint32_t FileReach(const RecordLayout& layout);

// Whether the record's bytes lie in the file as one run, from RecordPosition on.
bool OneRun(const RecordLayout& layout);

// How many records the file may hold (its count: no record past it is read or written), from
// its size and its first bytes (as many as it has of the first two), as the hosts tell a bigger
// game: the description's record_count; or for a kind with fewer_records (ship.hst, ufo.hst) the
// count the leading word of the host file says, where it says one of the two; otherwise the
// larger where the file is long enough to hold every record of it, else the smaller. Nothing
// grows or shrinks the file.
std::int32_t FileCount(const RecordLayout& layout, std::span<const std::uint8_t> first_bytes,
                       std::uint32_t size);
// The same for the open file.
std::int32_t FileCount(ByteFile& file, const RecordLayout& layout);

// The two counts of a kind's records in a file of size bytes and count (FileCount), each from
// the first record: those held as far as the screen reads them (a mode that reads shows them),
// and those wholly inside the file (a change writes no other: writing past the end would grow
// the file with invented records). Neither counts past count; a kind in blocks holds a record
// only whole.
std::int16_t HeldRecords(const RecordLayout& layout, std::uint32_t size, std::int32_t count);
std::int32_t WholeRecords(const RecordLayout& layout, std::uint32_t size, std::int32_t count);

// The record's bytes from bytes of the file read from its byte first on, as far as they hold
// them: the whole record, or for one run cut short by the file's end what the file holds of it.
std::vector<std::uint8_t> RecordFrom(const RecordLayout& layout, std::int32_t record,
                                     std::span<const std::uint8_t> file, std::uint32_t first = 0);

// The record's bytes read from the file, one read a run; a record cut short by the file's end
// stops with RunTimeError 100.
std::vector<std::uint8_t> ReadRecord(ByteFile& file, const RecordLayout& layout,
                                     std::int32_t record);

}  // namespace tarnwick
