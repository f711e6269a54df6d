// The game one command works on, in the current directory, opened once: each game file open
// as long as the command runs (read and write where the command changes it), each kind's
// records read once, the specification files, race lists and names files each read once at
// the first question. Every mode works on one; the screens keep their globals.
#pragma once

#include <map>
#include <optional>

#include "files/byte_file.h"
#include "files/open_files.h"
#include "game/component_names.h"
#include "game/kind_records.h"
#include "gamedata/game_names.h"
#include "records/record_layout.h"
#include "rules/host_limits.h"

namespace tarnwick {

class Game {
 public:
  Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The kind's file open for reading and writing, for a change; null while it is missing or
  // not writable. Ask before anything of the file is read.
  ByteFile* FileForChange(const RecordLayout& layout);
  // The kind's file for reading: the one open for a change, or else one opened for reading
  // alone; null while it counts as missing, errno then telling why.
  ByteFile* FileForReading(const RecordLayout& layout);
  // The file that holds the kind's records past its own file's (extmines.hst), for reading;
  // null where the kind has none or the game lacks it.
  ByteFile* ContinuingFile(const RecordLayout& layout);
  // The kind's records, read at the first call through the file already open for a change, or
  // else one opened for reading alone; null where the file counts as missing.
  const KindRecords* Records(const RecordLayout& layout);
  // Why Records gave null: the failed open's errno; 0 where it gave records.
  int WhyNotRead(const RecordLayout& layout) const;

  // Stops with the run-time error a read of record number gives, the file being too short to
  // hold it (number past Records(layout)->Held()).
  void ReadPastHeld(const RecordLayout& layout, std::int32_t number);

  // The whole of a names file: a kind's file as its records were read, another read once.
  std::optional<std::vector<std::uint8_t>> NamesBytes(const char* name);

  ComponentNames& Components() { return components_; }
  SpecTables& Specs() { return components_.Specs(); }
  RaceLists& Lists() { return components_.Lists(); }
  HostFiles& Host() { return host_; }
  GameNames& Names() { return names_; }

 private:
  OpenFiles changed_{OpenFiles::Access::kReadWrite};
  OpenFiles read_{OpenFiles::Access::kReadOnly};
  std::map<const RecordLayout*, std::optional<KindRecords>> records_;
  std::map<const RecordLayout*, int> why_not_;
  ComponentNames components_;
  HostFiles host_;
  GameNames names_;
};

}  // namespace tarnwick
