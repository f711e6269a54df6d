#include "oracle.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "byte_rules.h"
#include "files/run_time_error.h"
#include "journal_contents.h"

namespace tarnwick::fuzz {
namespace {

using FileBytes = std::map<std::string, Bytes>;  // the game files, by name on disk

// An exact spelling wins over one that differs only in case. The pointer is to the snapshot's own
// key, so it must not outlive the snapshot.
const std::string* EntryNamed(const Snapshot& snapshot, std::string_view name) {
  if (const auto exact = snapshot.find(std::string(name)); exact != snapshot.end()) {
    return &exact->first;
  }
  for (const auto& [entry, contents] : snapshot) {
    if (SameIgnoringCase(entry, name)) return &entry;
  }
  return nullptr;
}

// Every file the program takes for the game's but the journal: a change may write it only as the
// journal says, a file of no records (xyplan.dat, nextturn.hst) only by raw bytes lines.
FileBytes GameFiles(const Snapshot& snapshot) {
  FileBytes files;
  for (const auto& [name, entry] : snapshot) {
    if (!entry.directory && IsGameDataName(name) && !SameIgnoringCase(name, kJournal)) {
      files[name] = entry.bytes;
    }
  }
  return files;
}

bool NamedIn(const std::set<std::string>& names, std::string_view name) {
  return std::ranges::any_of(
      names, [&](const std::string& named) { return SameIgnoringCase(named, name); });
}

// Names kept, none appearing but the report, the journal, the snapshots' folder and what a
// command was told to write; and every file that is no game file nor the journal as it was,
// but those.
void CheckNames(const Snapshot& before, const Snapshot& after, JournalState journal,
                const std::set<std::string>& written) {
  const std::string* journal_name = EntryNamed(before, kJournal);
  for (const auto& [name, entry] : before) {
    const auto kept = after.find(name);
    if (kept == after.end()) Broken(name + " is gone");
    if (kept->second.directory != entry.directory) Broken(name + " changed its kind");
    const bool judged_elsewhere =
        IsGameDataName(name) || (journal_name != nullptr && *journal_name == name);
    const bool may_change =
        SameIgnoringCase(name, kReport) || (NamedIn(written, name) && !IsGameDataName(name));
    if (!judged_elsewhere && !may_change && kept->second.bytes != entry.bytes) {
      Broken(name + " was written");
    }
  }
  for (const auto& [name, entry] : after) {
    if (before.contains(name)) continue;
    // The snapshots' folder, which snapshot makes in the game's directory.
    if (name == "tarnwick-turns" && entry.directory) continue;
    const bool report = name == kReport;
    const bool journal_file = name == kJournal && journal != JournalState::kOff;
    const bool told = written.contains(name) && !IsGameDataName(name);
    if (!(report || journal_file || told) || EntryNamed(before, name) != nullptr ||
        entry.directory) {
      Broken("a file appeared: " + name);
    }
  }
}

// The fields of a game file, by file and first byte.
using FieldPlaces = std::set<std::pair<std::string, std::size_t>>;
// The bytes of each game file that raw bytes lines of a run's changes name.
using RawPlaces = std::map<std::string, std::vector<bool>>;

bool AnyRaw(const RawPlaces& raw, const std::string& file, std::size_t from, std::size_t to) {
  const auto named = raw.find(file);
  if (named == raw.end()) return false;
  for (std::size_t byte = from; byte < to && byte < named->second.size(); ++byte) {
    if (named->second[byte]) return true;
  }
  return false;
}

// any_value: fields that may hold anything; raw: bytes that may, as restore and undo write them,
// and any field that holds one of them.
void CheckBytes(const FileBytes& before, const FileBytes& after, const FieldPlaces& any_value,
                const RawPlaces& raw, CodeCase code_case) {
  for (const auto& [name, old_bytes] : before) {
    const Bytes& new_bytes = after.at(name);
    const FileLayout* layout = LayoutNamed(name);
    if (new_bytes.size() != old_bytes.size()) Broken(name + " changed its length");
    for (std::size_t i = 0; i < old_bytes.size(); ++i) {
      if (new_bytes[i] == old_bytes[i] || AnyRaw(raw, name, i, i + 1)) continue;
      const FieldRule* rule = layout == nullptr ? nullptr : FieldAt(*layout, old_bytes.size(), i);
      if (rule == nullptr) {
        Broken(name + " byte " + std::to_string(i) + " changed; no code writes it");
      }
      const std::size_t start = RecordStartOf(*layout, i) + rule->offset;
      if (any_value.contains({name, start}) || AnyRaw(raw, name, start, start + rule->width)) {
        continue;
      }
      const std::span<const std::uint8_t> field(new_bytes.data() + start, rule->width);
      if (!Accepted(*rule, field, code_case)) {
        Broken(name + " byte " + std::to_string(start) + " holds a value its code refuses");
      }
    }
  }
}

// The bytes a journal line names: a whole field of a game file, as the layouts place it.
void CheckPlace(const JournalField& field, const FileBytes& files, const std::string& file) {
  const FileLayout& layout = *LayoutNamed(file);
  const std::size_t size = files.at(file).size();
  const FieldRule* rule = FieldAt(layout, size, field.position);
  const std::string where = file + " byte " + std::to_string(field.position);
  const std::size_t width = field.new_bytes.size();
  if (rule == nullptr || RecordStartOf(layout, field.position) + rule->offset != field.position ||
      (rule->width != width && rule->screen_width != width)) {
    Broken("the journal names " + where + ", width " + std::to_string(field.new_bytes.size()) +
           ", which no field code writes");
  }
}

// Raw bytes lie in their file, and only a restore (bytes that lie in no field) or an undo (of
// raw bytes journaled before) writes them.
void CheckRawPlace(const JournalField& field, const JournalChange& change, std::size_t size,
                   const RunFacts& facts) {
  if (!change.undo_of && !facts.put_back.contains(change.number)) {
    Broken("change " + std::to_string(change.number) + ", neither a restore nor an undo, wrote " +
           field.file + " byte " + std::to_string(field.position) + " as raw bytes");
  }
  if (field.position + field.new_bytes.size() > size) {
    Broken("the journal names " + field.file + " byte " + std::to_string(field.position) +
           ", width " + std::to_string(field.new_bytes.size()) + ", past its end");
  }
}

std::uint32_t Crc(const Bytes& bytes) {
  return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// A change cut short by a kill and taken back: the undo wrote back only the fields that the
// change had reached, the others still held their old bytes. Those get them back here too.
void PutBackWhatTheUndoFoundOld(FileBytes& files, const JournalChange& undo,
                                const std::vector<JournalChange>& all) {
  if (*undo.undo_of > all.size()) return;
  const JournalChange& undone = all[*undo.undo_of - 1];
  // A change of a whole record has many fields: found by place, not one by one.
  FieldPlaces named;
  for (const JournalField& back : undo.fields) named.insert({back.file, back.position});
  for (const JournalField& field : undone.fields) {
    const auto file = files.find(field.file);
    if (named.contains({field.file, field.position}) || file == files.end() ||
        field.position + field.new_bytes.size() > file->second.size()) {
      continue;
    }
    const auto at = file->second.begin() + field.position;
    if (std::equal(field.new_bytes.begin(), field.new_bytes.end(), at)) {
      std::copy(field.old_bytes.begin(), field.old_bytes.end(), at);
    }
  }
}

// Plays the journal's new changes over the files as they were, checking each line on the way;
// all is every change of the journal, numbered from 1.
FileBytes Replayed(FileBytes files, const std::vector<JournalChange>& changes,
                   const std::vector<JournalChange>& all, const RunFacts& facts) {
  for (const JournalChange& change : changes) {
    if (change.undo_of) PutBackWhatTheUndoFoundOld(files, change, all);
    for (const JournalField& field : change.fields) {
      const auto file = files.find(field.file);
      if (file == files.end()) Broken("the journal names " + field.file + ", no game file on disk");
      Bytes& bytes = file->second;
      if (field.raw) {
        CheckRawPlace(field, change, bytes.size(), facts);
        if (!std::equal(field.old_bytes.begin(), field.old_bytes.end(),
                        bytes.begin() + field.position)) {
          Broken("change " + std::to_string(change.number) + " says " + field.file + " byte " +
                 std::to_string(field.position) + " held other raw bytes than it did");
        }
        std::copy(field.new_bytes.begin(), field.new_bytes.end(), bytes.begin() + field.position);
        continue;
      }
      CheckPlace(field, files, file->first);
      if (!std::equal(field.old_bytes.begin(), field.old_bytes.end(),
                      bytes.begin() + field.position)) {
        Broken("change " + std::to_string(change.number) + " says " + field.file + " byte " +
               std::to_string(field.position) + " held other bytes than it did");
      }
      if (!change.undo_of && !facts.put_back.contains(change.number)) {
        const FieldRule& rule = *FieldAt(*LayoutNamed(file->first), bytes.size(), field.position);
        if (!Accepted(rule, field.new_bytes, facts.code_case)) {
          Broken("change " + std::to_string(change.number) + " wrote a refused value");
        }
      }
      std::copy(field.new_bytes.begin(), field.new_bytes.end(), bytes.begin() + field.position);
    }
    for (const FileDigest& digest : change.files) {
      const auto file = files.find(digest.name);
      if (file == files.end()) Broken("a commit names " + digest.name + ", no game file on disk");
      if (digest.size != file->second.size() || digest.crc != Crc(file->second)) {
        Broken("change " + std::to_string(change.number) + " gives " + digest.name +
               " a size or CRC-32 it does not have after it");
      }
    }
  }
  return files;
}

// The run's own changes, once the journal is known to agree with the files.
std::vector<JournalChange> CheckJournal(const Snapshot& before, const Snapshot& after,
                                        JournalState journal, const FileBytes& old_files,
                                        const FileBytes& new_files, const RunFacts& facts) {
  if (journal == JournalState::kOff) {
    if (JournalText(after)) Broken("a journal was written while it was off");
    return {};
  }
  const std::optional<std::string> old_text = JournalText(before);
  const std::optional<std::string> new_text = JournalText(after);
  // A change that finds nothing to write may leave a new journal empty behind it.
  const bool unchanged = old_text.value_or("") == new_text.value_or("");
  const std::optional<JournalContents> old_journal = ParsedJournal(old_text.value_or(""));
  if (journal == JournalState::kDirectory || !old_journal || !new_text) {
    // Every change is refused before a game file is touched.
    if (!unchanged) Broken("a journal that was refused or absent changed");
    if (old_files != new_files) Broken("a game file changed without a journal");
    return {};
  }
  const std::optional<JournalContents> new_journal = ParsedJournal(*new_text);
  if (!new_journal) Broken("the program wrote a journal it cannot read");
  if (new_text->compare(0, old_journal->committed_end, *old_text, 0, old_journal->committed_end) !=
      0) {
    Broken("the journal's committed lines were not kept");
  }
  const std::size_t kept = old_journal->changes.size();
  std::vector<JournalChange> changes(
      new_journal->changes.begin() + static_cast<std::ptrdiff_t>(kept), new_journal->changes.end());
  // A writer cuts a torn tail off before it appends, even when its append then fails.
  const bool tail_cut =
      old_journal->torn && old_text && *new_text == old_text->substr(0, old_journal->committed_end);
  if (changes.empty() && !unchanged && !tail_cut) {
    Broken("the journal changed without a change");
  }
  if (!changes.empty() && new_journal->torn) Broken("a torn tail was left behind a new change");
  if (Replayed(old_files, changes, new_journal->changes, facts) != new_files)
    Broken("the journal does not agree with the files");
  return changes;
}

// The fields the changes of those numbers wrote.
FieldPlaces WrittenBy(const std::vector<JournalChange>& changes,
                      const std::set<std::uint32_t>& numbers) {
  FieldPlaces fields;
  for (const JournalChange& change : changes) {
    if (!numbers.contains(change.number)) continue;
    for (const JournalField& field : change.fields) fields.insert({field.file, field.position});
  }
  return fields;
}

// The bytes the raw bytes lines of the changes name, in files of those sizes.
RawPlaces RawBytesOf(const std::vector<JournalChange>& changes, const FileBytes& files) {
  RawPlaces raw;
  for (const JournalChange& change : changes) {
    for (const JournalField& field : change.fields) {
      const auto file = files.find(field.file);
      if (!field.raw || file == files.end()) continue;
      std::vector<bool>& bytes = raw[field.file];
      bytes.resize(file->second.size());
      for (std::size_t i = 0; i < field.new_bytes.size(); ++i) {
        if (field.position + i < bytes.size()) bytes[field.position + i] = true;
      }
    }
  }
  return raw;
}

// Where a change of the run took back one from before it, the field gets back what a hand
// may have written there; no code need accept that.
FieldPlaces WrittenByUndoOfOlder(const std::vector<JournalChange>& changes) {
  FieldPlaces fields;
  for (const JournalChange& change : changes) {
    // The run's first change is the first after the journal it was given.
    if (!change.undo_of || *change.undo_of >= changes.front().number) continue;
    for (const JournalField& field : change.fields) fields.insert({field.file, field.position});
  }
  return fields;
}

// A file that is not there counts as 0 bytes long.
std::size_t SizeOf(const Snapshot& before, std::string_view name) {
  const std::string* found = EntryNamed(before, name);
  return found == nullptr ? 0 : before.at(*found).bytes.size();
}

bool Due(const RunError& error, const Snapshot& before, JournalState journal,
         const RunFacts& facts) {
  std::istringstream words(error.place);
  std::string operation, name, unit;
  std::size_t byte = 0;
  words >> operation >> name >> unit >> byte;
  const FileLayout* layout = LayoutNamed(name);
  const bool read_past_end = error.number == kReadPastEnd && operation == "read" &&
                             unit == "byte" && layout != nullptr &&
                             !IsSpecification(layout->file) &&
                             EntryNamed(before, name) != nullptr && byte >= SizeOf(before, name);
  const bool missing_specification =
      error.number == ENOENT && operation == "open" && layout != nullptr &&
      IsSpecification(layout->file) &&
      (EntryNamed(before, name) == nullptr || NamedIn(facts.lacking_beside, name));
  if (error.injected) return true;
  if (error.at_output) return true;
  // A journal of that name refused: a directory, a line a torn tail or a hand edit made
  // malformed, or a last change a hand edit numbered the last a change can have.
  const bool journal_refused =
      SameIgnoringCase(name, kJournal) &&
      (journal == JournalState::kDirectory ||
       (error.number == EINVAL &&
        (journal == JournalState::kTorn || journal == JournalState::kHandEdited)) ||
       (error.number == EOVERFLOW && operation == "write" && journal == JournalState::kHandEdited));
  return read_past_end || missing_specification || journal_refused;
}

}  // namespace

// No value means no journal file, or a directory in its place; an empty journal gives an empty
// string, and the check for a journal that is off relies on that difference.
std::optional<std::string> JournalText(const Snapshot& snapshot) {
  const std::string* name = EntryNamed(snapshot, kJournal);
  if (name == nullptr || snapshot.at(*name).directory) return std::nullopt;
  const Bytes& bytes = snapshot.at(*name).bytes;
  return std::string(bytes.begin(), bytes.end());
}

// Only the program's own run-time error counts as an unreadable journal; any other exception
// passes through.
std::optional<JournalContents> ParsedJournal(const std::string& text) {
  try {
    return ParseJournal(text, std::string(kJournal));
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

// Does not return, and callers count on that: they go on to use iterators and pointers they have
// just tested here.
void Broken(const std::string& promise) {
  std::fprintf(stderr, "\nBROKEN PROMISE: %s\n", promise.c_str());
  std::abort();
}

std::vector<JournalChange> CheckRun(const Snapshot& before, const Snapshot& after,
                                    JournalState journal, const RunFacts& facts) {
  for (const RunError& error : facts.errors) {
    if (!Due(error, before, journal, facts)) {
      Broken("run-time error " + std::to_string(error.number) + " at " + error.place +
             " is not due");
    }
  }
  CheckNames(before, after, journal, facts.written);
  const FileBytes old_files = GameFiles(before);
  const FileBytes new_files = GameFiles(after);
  std::vector<JournalChange> changes =
      CheckJournal(before, after, journal, old_files, new_files, facts);
  const RawPlaces raw = RawBytesOf(changes, old_files);
  // No field of a specification file: only raw bytes may change there.
  for (const auto& [name, bytes] : old_files) {
    const FileLayout* layout = LayoutNamed(name);
    if (layout == nullptr || !IsSpecification(layout->file)) continue;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (new_files.at(name)[i] != bytes[i] && !AnyRaw(raw, name, i, i + 1)) {
        Broken(name + " was written");
      }
    }
  }
  FieldPlaces any_value = WrittenByUndoOfOlder(changes);
  any_value.merge(WrittenBy(changes, facts.put_back));
  CheckBytes(old_files, new_files, any_value, raw, facts.code_case);
  return changes;
}

// Says whether each file the change's commit names still has the size and CRC-32 recorded there. A
// file that is gone gives false; a change that names no files gives true.
bool AsCommitted(const JournalChange& change, const Snapshot& snapshot) {
  for (const FileDigest& digest : change.files) {
    const std::string* name = EntryNamed(snapshot, digest.name);
    if (name == nullptr) return false;
    const Bytes& bytes = snapshot.at(*name).bytes;
    if (digest.size != bytes.size() || digest.crc != Crc(bytes)) return false;
  }
  return true;
}

bool SomeFieldHoldsItsOldBytes(const JournalChange& change, const Snapshot& snapshot) {
  for (const JournalField& field : change.fields) {
    const std::string* name = EntryNamed(snapshot, field.file);
    if (name == nullptr) continue;
    const Bytes& bytes = snapshot.at(*name).bytes;
    if (field.position + field.old_bytes.size() > bytes.size()) continue;
    if (std::equal(field.old_bytes.begin(), field.old_bytes.end(),
                   bytes.begin() + field.position)) {
      return true;
    }
  }
  return false;
}

void CheckUndone(const Snapshot& before, const Snapshot& undone, JournalState journal,
                 const RunFacts& facts) {
  RunFacts undo_facts = facts;
  undo_facts.errors.clear();
  CheckRun(before, undone, journal, undo_facts);
  if (GameFiles(undone) != GameFiles(before)) Broken("undo did not give back every byte");
}

}  // namespace tarnwick::fuzz
