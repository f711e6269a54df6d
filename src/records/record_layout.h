// A record of a game file as its screen shows it and its codes change it: one row per thing
// drawn, each naming the bytes it shows, where and in which colours, how its bytes turn into
// the number shown and back, and the code that changes them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/field_spec.h"
#include "records/label.h"

namespace tarnwick {

// How a row turns its bytes into what the screen shows.
enum class Shown {
  kNothing,      // the label alone; no bytes
  kWord,         // two bytes as an unsigned number
  kSignedWord,   // two bytes as a signed number
  kLowByte,      // the first byte as a number; the high byte is read and skipped
  kSigned24,     // three bytes as a signed number; the fourth is read and skipped
  kTemperature,  // 100 minus the byte
  kText,         // every byte of the field as a character
  kHappiness,    // signed word as a number, then "= " and its word at the word column
  // The first byte named by a value-name routine.
  kRaceName,
  kNativeRace,
  kGovernment,
  kShipMission,
  kBaseOrder,
  // The first byte looked up in a specification file.
  kEngineName,
  kHullName,
  kBeamName,
  kTorpedoName,
  kListHull,  // a race list's slot: "Empty" for 0
  // For the command line alone: the whole square root of the four bytes (a minefield's radius
  // from its units), never written.
  kSquareRoot,
  kPassword,  // a player's password: "set" or "none", never its text
};

// How the command line names a row's value where the screen names none, or names it
// otherwise; the screens never look at it.
enum class Naming {
  kAsShown,  // as its Shown has it
  kEngine,   // the engine, hull, beam or torpedo system of that number, where the
  kBeam,     // specification file is present
  kTorpedo,
  kShipyardAction,  // none, fix or recycle
  kOwnersListHull,  // the hull in the slot of the owner's race list that the value gives
  kOwnersListSlot,  // the hull in the owner's race list slot that the row's slot number gives
  kHull,            // the hull of that number, as the screen's type name row names it
};

// The colour a value is written in, where its row sets one.
using ValueColour = std::optional<int>;
// The value's own routine sets its colours, or it keeps the colour in force.
inline constexpr ValueColour kOwnColours = std::nullopt;

struct RecordField {
  int column;
  int row;
  Label pieces;
  Shown shown;
  ValueColour value_colour;
  // The bytes shown (offset and width) and, where code is not empty, how ChangeField
  // changes them.
  FieldSpec spec;
  // A storage or list slot, named by the code's letter and this number, which also follows
  // the label; 0 for a field of its own.
  std::int16_t slot = 0;
  int word_column = 0;  // where the happiness word stands on the row
  Naming naming = Naming::kAsShown;
  // The bytes the command line reads and writes where more than the screen's (0: as many).
  std::int16_t whole_width = 0;
  // Drawn by the screen over bytes another row names: the command line shows it by that row.
  bool screen_only = false;
};

// A field no code changes: only its bytes.
constexpr FieldSpec Unchangeable(std::int16_t offset, std::int16_t width) {
  return {"", offset, width, 0, EntryKind::kAnyKey, ""};
}
constexpr FieldSpec kNoBytes = Unchangeable(0, 0);

// A field the command line changes by its key: a number from lowest to highest.
constexpr FieldSpec KeyNumber(std::int16_t offset, std::int16_t width, std::int32_t lowest,
                              std::int32_t highest) {
  return {"", offset, width, 0, EntryKind::kInRange, "", lowest, highest};
}
// The same for a text of glyphs, its whole width long.
constexpr FieldSpec KeyText(std::int16_t offset, std::int16_t width) {
  return {"", offset, width, width, EntryKind::kGlyphs, ""};
}
// Bytes shown and never written: what the game keeps there is left as it is.
constexpr FieldSpec Untouched(std::int16_t offset, std::int16_t width) {
  return {"", offset, width, 0, EntryKind::kUntouched, ""};
}

// A player's password, set by its text and shown only as "set" or "none".
constexpr FieldSpec KeyPassword(std::int16_t offset, std::int16_t width) {
  return {"", offset, width, 10, EntryKind::kPassword, ""};
}

// A row no screen draws, for the command line: its label, snake-cased, is its key.
constexpr RecordField KeyRow(std::string_view label, Shown shown, FieldSpec field,
                             Naming naming = Naming::kAsShown) {
  return {0, 0, {{{0, label}}}, shown, kOwnColours, field, 0, 0, naming};
}

// The fields a kind takes from the game's names files rather than its record, by what gives
// them.
enum class Places {
  kNone,
  kOwnNames,      // the name and place of the record's own number (planet.nm, xyplan.dat)
  kPlanetAtPlace  // the planet that lies at the record's x and y (xyplan.dat, planet.nm)
};

// One part of every record, held in the file as a block: bytes at to at + length - 1 of
// record n lie from start + (n - 1) * length on.
struct RecordBlock {
  std::int16_t at;
  std::int16_t length;
  std::uint32_t start;
};

// Cargo on its way to the record a reference names: the amount's key, and the key of the hold
// it was taken from, where it goes back when that record is removed.
struct CargoInTransit {
  std::string_view amount;
  std::string_view hold;
};

// A field that names a record (of this kind or another) by its number: when that record is
// removed the field becomes 0, and with it the order it serves and the cargo sent to it.
struct RecordReference {
  std::string_view key;   // the field naming the record
  std::string_view kind;  // the kind of the record named
  // The field of the order the reference is the target of, cleared with it where it holds
  // order_value (a ship's mission 7, Tow), or holds anything but 0 where order_value is 0 (a
  // starbase's shipyard action); empty for none.
  std::string_view order = {};
  std::int32_t order_value = 0;
  std::span<const CargoInTransit> cargo = {};
};

struct RecordLayout;
// The row a code names, or null when it names none.
using ChooseField = const RecordField* (*)(const RecordLayout& layout, std::string_view code);

// A field of one kind copied into the record of the same number of another kind's file.
struct FieldMirror {
  std::string_view key;  // the field's key in its own kind
  const RecordLayout* copy;
  std::string_view copy_key;  // the key of the copy's field, as wide as the field
};

struct RecordLayout {
  std::string_view kind;       // as the command line names it: "planet", "racelist"...
  std::string_view file_name;  // as the program spells it
  std::int16_t prefix;         // bytes before the first record
  std::int16_t record_size;
  std::int16_t record_count;            // records 1 to this, at most (record_place's FileCount)
  std::int16_t bytes_read;              // the drawing reads the record's bytes 0 to bytes_read - 1
  std::span<const RecordField> fields;  // in the order they are drawn
  EntryPrompt code_prompt;              // how the screen asks for a code
  ChooseField choose_field;             // null for a kind no screen shows
  // A row is named by its slot number alone, and the "EDITING " line shows no code: its
  // label names the slot (the race lists).
  bool named_by_slot = false;
  // The rows of the bytes no screen shows, which the command line alone shows and changes,
  // by key; no screen draws or chooses them.
  std::span<const RecordField> key_fields = {};

  // What the record is, for the code that serves every kind. A record whose owner (its RA) is
  // 0 holds nothing: it is empty, every byte 0 but its number, a new one is made in it and
  // one removed is left so (ships, starbases); otherwise a record always holds itself.
  bool empty_without_owner = false;
  // The keys of the fields that say instead of the owner whether such a record holds
  // something: it does where any of them is not 0 (a minefield's owner or units, a storm's
  // voltage, a ufo's colour).
  std::span<const std::string_view> held_by = {};
  // The key of the field that holds the record's own number, as every record of a host's file
  // does, an empty one too; a record made writes it.
  std::string_view own_number = {};
  // The fields that name a record by its number: a record removed is named by none of them
  // after, nor is an order left aimed at it (a ship's tow, a starbase's shipyard order).
  std::span<const RecordReference> references = {};
  // The fields the command line adds from the names files.
  Places places = Places::kNone;
  // Where the records lie (records/record_place.h): in these blocks, in the order of the
  // record's bytes, which together hold each byte once; none, one record after another behind
  // the prefix.
  std::span<const RecordBlock> blocks = {};
  // A file of the kind holds this many records, or record_count in a bigger game (ship.hst:
  // 500, or 999 as both hosts allow); 0 where it always may hold record_count.
  std::int16_t fewer_records = 0;
  // The fields another file keeps a copy of (shipxy.hst's place and owner of each ship), which
  // every change of them writes there too (change/mirrored_edits.h).
  std::span<const FieldMirror> mirrors = {};
  // The file that holds the kind's records past record_count, where the game has it (the
  // minefields past 500 in extmines.hst), and in that file's description the kind it
  // continues, whose records it numbers on from record_count + 1.
  const RecordLayout* continued_in = nullptr;
  const RecordLayout* continues = nullptr;
};

// The number of the file's first record: 1, or for a file that continues a kind the one after
// that kind's last (extmines.hst's first minefield is 501).
inline std::int32_t FirstRecord(const RecordLayout& layout) {
  return layout.continues == nullptr ? 1 : layout.continues->record_count + 1;
}

// The most records a kind may have in its file and the file that continues it.
inline std::int32_t MostRecords(const RecordLayout& layout) {
  return layout.record_count +
         (layout.continued_in == nullptr ? 0 : layout.continued_in->record_count);
}

// The kind a record of the file's description is of: the one a continuing file continues.
inline const RecordLayout& RecordKind(const RecordLayout& layout) {
  return layout.continues == nullptr ? layout : *layout.continues;
}

// Where record n (from the file's first) begins in the file, for a kind whose records lie one
// after another behind the prefix; record_place.h places every kind's.
inline std::uint32_t RecordPosition(const RecordLayout& layout, std::int32_t record) {
  return static_cast<std::uint32_t>(layout.prefix +
                                    (record - FirstRecord(layout)) * layout.record_size);
}

// Whether the row's value is a text (a name, a password's "set" or "none"), not a number.
bool ShowsText(const RecordField& field);

// The bytes of a row that its value shows on the screen, counted from the row's offset.
int BytesShown(const RecordField& field);

// The number the row's bytes hold as the screen shows it (a named value: its first byte); 0
// for text and for a row without bytes.
std::int32_t ScreenNumber(const RecordField& field, std::span<const std::uint8_t> record);

// The value as the screen shows it, from the record's bytes (at least offset plus
// BytesShown of them): a named value's number; empty for a row that shows only a label.
std::string ScreenText(const RecordField& field, std::span<const std::uint8_t> record);

// The bytes the command line reads and writes of the row: its whole field, which for the
// planet's temperature and the ship's engine takes in the high byte the screen leaves.
int WholeWidth(const RecordField& field);

// Whether the record's bytes, which a short file may cut short, hold the row's whole field.
bool HoldsField(const RecordField& field, std::span<const std::uint8_t> record);

// The row's field within the record (at least offset plus WholeWidth bytes of it).
std::span<const std::uint8_t> WholeBytes(const RecordField& field,
                                         std::span<const std::uint8_t> record);

// The number a field's own bytes hold, as the game's host stores it: a byte unsigned, a word
// and four bytes signed, lowest byte first; the temperature 100 minus that. 0 for a text.
std::int32_t WholeNumber(const RecordField& field, std::span<const std::uint8_t> bytes);

// The same from the record's bytes (at least offset plus WholeWidth of them).
std::int32_t WholeNumberIn(const RecordField& field, std::span<const std::uint8_t> record);

// The value the field's own bytes hold as text: a text's bytes, or WholeNumber in decimal;
// empty for a row that shows only a label.
std::string ValueText(const RecordField& field, std::span<const std::uint8_t> bytes);

// The field's bytes for a number, width of them, lowest byte first: the temperature typed as
// 30 is 70.
std::vector<std::uint8_t> NumberBytes(const RecordField& field, std::int32_t number, int width);

// The field's bytes for a text: its characters, filled with blanks to the field's length.
std::vector<std::uint8_t> TextBytes(const RecordField& field, std::string_view text);

// The label ChangeField shows for this row: a slot's number follows the label text
// (" Hull Type5", "Hull 5").
std::string FieldLabel(const RecordField& field);

// The code the command line and the journal name the row by: "MI", a storage slot's letter
// and number ("H5"), a race list's slot number ("5").
std::string RowCode(const RecordLayout& layout, const RecordField& field);

// The row, slots aside, whose code is the whole text; or null.
const RecordField* FindField(const RecordLayout& layout, std::string_view code);
// The slot row of a code letter and slot number, or null.
const RecordField* FindSlotField(const RecordLayout& layout, char letter, int slot);

}  // namespace tarnwick
