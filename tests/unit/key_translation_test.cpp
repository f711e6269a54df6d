/*
 * Keys from curses are turned into the one or two bytes a DOS program reads, and escape sequences
 * that curses did not recognise are followed to their end so their characters do not arrive as
 * typed keys. TranslateKey does the first, given a flag that says whether the value is a curses
 * key code or a character. KnownKeySequences lists sequences with the key code each stands for,
 * which goes through TranslateKey in turn. UnknownSequence does the rest: it is fed one key at a
 * time, keeps its place between calls, and says what each key is to the sequence.
 */
#include "console/key_translation.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>

#include "console/key_source.h"

namespace tarnwick {
namespace {

// An ordinary key is one byte. The second byte is set to 0 as well, so that both bytes are defined
// when keys are compared.
DosKey Key(std::uint8_t code) {
  return DosKey{{code, 0}, 1};
}
// DOS hands over a key without a character as two bytes, a zero and then the scan code, so Up is 0
// and 72.
DosKey Extended(std::uint8_t scan_code) {
  return DosKey{{0, scan_code}, 2};
}
// Length 0 means that the program gets no key at all.
const DosKey kDropped{};

struct KeyCodeCase {
  int key_code;
  DosKey dos_key;
};

TEST(KeyTranslationTest, CursesKeyCodesBecomeDosExtendedKeys) {
  // Function keys count up from 59, so F5 is 63 and F10 is 68. The keypad corners KEY_A1 and
  // KEY_C3 act as Home and PgDn, while Backspace and Enter become plain characters. The last four
  // have no DOS key here, and KEY_MAX + 5 lies beyond the codes curses defines.
  const KeyCodeCase kCases[] = {
      {KEY_UP, Extended(72)},    {KEY_LEFT, Extended(75)},  {KEY_RIGHT, Extended(77)},
      {KEY_DOWN, Extended(80)},  {KEY_HOME, Extended(71)},  {KEY_END, Extended(79)},
      {KEY_PPAGE, Extended(73)}, {KEY_NPAGE, Extended(81)}, {KEY_IC, Extended(82)},
      {KEY_DC, Extended(83)},    {KEY_F(1), Extended(59)},  {KEY_F(5), Extended(63)},
      {KEY_F(10), Extended(68)}, {KEY_A1, Extended(71)},    {KEY_C3, Extended(81)},
      {KEY_BACKSPACE, Key(8)},   {KEY_ENTER, Key(13)},      {KEY_RESIZE, kDropped},
      {KEY_MOUSE, kDropped},     {KEY_F(20), kDropped},     {KEY_MAX + 5, kDropped},
  };
  for (const KeyCodeCase& c : kCases) {
    // The flag is needed because the two ranges overlap: KEY_DOWN is 258, which is also the number
    // of a Unicode letter.
    EXPECT_EQ(TranslateKey(true, static_cast<std::uint32_t>(c.key_code)), c.dos_key)
        << "curses key " << c.key_code;
  }
}

struct CharacterCase {
  std::uint32_t character;
  DosKey dos_key;
};

TEST(KeyTranslationTest, CharactersArriveAsDosCodes) {
  // Line feed becomes carriage return and 127 becomes 8, so Enter and Backspace work whichever
  // code the terminal sends. Other control characters pass unchanged. Zero is dropped, since it
  // would look like the start of an extended key, and so are characters beyond ASCII.
  const CharacterCase kCases[] = {
      {'1', Key('1')}, {'a', Key('a')}, {'Z', Key('Z')}, {' ', Key(' ')},  {'~', Key('~')},
      {13, Key(13)},   {10, Key(13)},   {27, Key(27)},   {9, Key(9)},      {8, Key(8)},
      {127, Key(8)},   {1, Key(1)},     {0, kDropped},   {0xE9, kDropped}, {0x20AC, kDropped},
  };
  for (const CharacterCase& c : kCases) {
    EXPECT_EQ(TranslateKey(false, c.character), c.dos_key) << "character " << c.character;
  }
}

struct SequenceCase {
  std::string bytes;
  std::uint8_t scan_code;
};

// An arrow sent in the form the terminal description does not list must not become Esc.
TEST(KeyTranslationTest, BothFormsOfEachKeyAreKnown) {
  std::map<std::string, int> known;
  for (const KeySequence& sequence : KnownKeySequences()) {
    // emplace reports false for bytes already in the map, which catches a sequence listed twice.
    // The messages leave out the first byte, as printing a raw Esc would disturb the terminal.
    EXPECT_TRUE(known.emplace(sequence.bytes, sequence.key_code).second)
        << "sequence given twice: ESC" << sequence.bytes.substr(1);
  }
  // Modifiers are ignored: ESC [1;5A, which is Ctrl+Up, gives the same 72 as plain Up.
  const SequenceCase kCases[] = {
      {"\x1b[A", 72},    {"\x1bOA", 72},    {"\x1b[B", 80},   {"\x1bOB", 80},    {"\x1b[C", 77},
      {"\x1bOC", 77},    {"\x1b[D", 75},    {"\x1bOD", 75},   {"\x1b[H", 71},    {"\x1bOH", 71},
      {"\x1b[1~", 71},   {"\x1b[7~", 71},   {"\x1b[F", 79},   {"\x1bOF", 79},    {"\x1b[4~", 79},
      {"\x1b[8~", 79},   {"\x1b[5~", 73},   {"\x1b[6~", 81},  {"\x1b[2~", 82},   {"\x1b[3~", 83},
      {"\x1bOP", 59},    {"\x1b[11~", 59},  {"\x1b[[A", 59},  {"\x1bOS", 62},    {"\x1b[14~", 62},
      {"\x1b[15~", 63},  {"\x1b[17~", 64},  {"\x1b[21~", 68}, {"\x1b[1;5A", 72}, {"\x1b[1;2D", 75},
      {"\x1b[3;5~", 83}, {"\x1b[1;3P", 59},
  };
  for (const SequenceCase& c : kCases) {
    const auto found = known.find(c.bytes);
    // Stops here if the sequence is absent, because the next line reads through the iterator.
    ASSERT_NE(found, known.end()) << "ESC" << c.bytes.substr(1) << " is not known";
    EXPECT_EQ(TranslateKey(true, static_cast<std::uint32_t>(found->second)), Extended(c.scan_code))
        << "ESC" << c.bytes.substr(1);
  }
}

TEST(KeyTranslationTest, EveryKnownSequenceGivesADosKey) {
  for (const KeySequence& sequence : KnownKeySequences()) {
    // A listed sequence whose key code TranslateKey drops would make the key vanish without a
    // trace.
    EXPECT_NE(TranslateKey(true, static_cast<std::uint32_t>(sequence.key_code)).length, 0)
        << "ESC" << sequence.bytes.substr(1);
  }
}

// A key that came after an Esc: a curses key code, or a character.
struct AfterEsc {
  bool is_key_code;
  std::uint32_t value;
};
AfterEsc Char(std::uint32_t character) {
  return {false, character};
}

struct UnknownSequenceCase {
  const char* what;
  std::vector<AfterEsc> keys;
  // Must be as long as keys, since the two are read by the same index.
  std::vector<SequencePart> parts;  // what each key is to the sequence
};

using enum SequencePart;

TEST(KeyTranslationTest, AnUnknownSequenceIsFollowedToItsLastKey) {
  // The Esc is taken as already read, so the keys start after it. Any single key other than [ or O
  // here ends the sequence at once, even Enter or another Esc. After ESC [ the digits and
  // semicolons go on and a final character ends it: for F13 that is [, 2, 5 and then the tilde.
  // kNotPart marks a key that cannot belong to the sequence and has to be handled as a key of its
  // own.
  const UnknownSequenceCase kCases[] = {
      {"Alt+A", {Char('a')}, {kEnds}},
      {"Alt+Shift+A", {Char('A')}, {kEnds}},
      {"Alt+Enter", {Char('\r')}, {kEnds}},
      {"Alt+Esc", {Char(27)}, {kEnds}},
      {"Alt+e acute", {Char(0xE9)}, {kEnds}},
      {"Alt+Up as rxvt sends it", {{true, KEY_UP}}, {kEnds}},
      {"F13", {Char('['), Char('2'), Char('5'), Char('~')}, {kGoesOn, kGoesOn, kGoesOn, kEnds}},
      {"Ctrl+F13",
       {Char('['), Char('2'), Char('5'), Char(';'), Char('5'), Char('~')},
       {kGoesOn, kGoesOn, kGoesOn, kGoesOn, kGoesOn, kEnds}},
      {"focus in", {Char('['), Char('I')}, {kGoesOn, kEnds}},
      {"focus out", {Char('['), Char('O')}, {kGoesOn, kEnds}},
      {"device attributes",
       {Char('['), Char('?'), Char('6'), Char('2'), Char('c')},
       {kGoesOn, kGoesOn, kGoesOn, kGoesOn, kEnds}},
      {"SS3 keypad star", {Char('O'), Char('j')}, {kGoesOn, kEnds}},
      {"SS3 with a modifier", {Char('O'), Char('5'), Char('P')}, {kGoesOn, kGoesOn, kEnds}},
      {"CSI cut short by Enter", {Char('['), Char('2'), Char('\r')}, {kGoesOn, kGoesOn, kNotPart}},
      {"CSI cut short by Esc", {Char('['), Char(27)}, {kGoesOn, kNotPart}},
      {"CSI cut short by a key", {Char('['), {true, KEY_UP}}, {kGoesOn, kNotPart}},
      {"SS3 cut short by Backspace", {Char('O'), Char(0x7F)}, {kGoesOn, kNotPart}},
      {"CSI cut short by e acute", {Char('['), Char(0xE9)}, {kGoesOn, kNotPart}},
  };
  for (const UnknownSequenceCase& c : kCases) {
    // Made anew for each case, because Take remembers how far the sequence has come.
    UnknownSequence sequence;
    ASSERT_EQ(c.keys.size(), c.parts.size()) << c.what;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(sequence.Take(c.keys[i].is_key_code, c.keys[i].value), c.parts[i])
          << c.what << ", key " << i + 1 << " after the Esc";
    }
  }
}

// A sequence begun by an Esc or an 8-bit introducer, and what each key after it is to it.
struct BegunSequenceCase {
  const char* what;
  std::uint32_t introducer;
  std::vector<AfterEsc> keys;
  std::vector<SequencePart> parts;
};

// Each character of text as a key.
std::vector<AfterEsc> Chars(std::string_view text) {
  std::vector<AfterEsc> keys;
  // Without the cast a byte above 0x7F would turn negative where char is signed, and then into a
  // huge character number.
  for (char c : text) keys.push_back(Char(static_cast<unsigned char>(c)));
  return keys;
}
// Needs at least one key, as 0 would wrap round in the subtraction. For 3 it gives kGoesOn,
// kGoesOn, kEnds.
std::vector<SequencePart> GoesOnThenEnds(std::size_t keys) {
  std::vector<SequencePart> parts(keys - 1, kGoesOn);
  parts.push_back(kEnds);
  return parts;
}

constexpr std::uint32_t kEsc = 0x1B;

TEST(KeyTranslationTest, AControlStringIsFollowedToItsEnd) {
  const BegunSequenceCase kCases[] = {
      {"OSC title ended by BEL", kEsc, Chars("]0;x\a"), GoesOnThenEnds(5)},
      {"OSC colour answer ended by ST", kEsc, Chars("]11;rgb:0/0/0\x1b\\"), GoesOnThenEnds(15)},
      {"DCS status answer", kEsc, Chars("P1$r0m\x1b\\"), GoesOnThenEnds(8)},
      {"APC graphics answer", kEsc, Chars("_Gi=1;OK\x1b\\"), GoesOnThenEnds(10)},
      {"PM", kEsc, Chars("^note\x1b\\"), GoesOnThenEnds(7)},
      {"SOS", kEsc, Chars("Xtext\a"), GoesOnThenEnds(6)},
      {"OSC with controls and UTF-8 text",
       kEsc,
       {Char(']'),
        Char('2'),
        Char(';'),
        Char('\t'),
        Char('\r'),
        Char(0xE9),
        Char(0x9B),
        {true, KEY_BACKSPACE},
        Char(7)},
       GoesOnThenEnds(9)},
      {"8-bit OSC ended by 8-bit ST",
       0x9D,
       {Char('0'), Char(';'), Char('x'), Char(0x9C)},
       GoesOnThenEnds(4)},
      {"8-bit DCS ended by ESC \\", 0x90, Chars("1$r0m\x1b\\"), GoesOnThenEnds(7)},
      {"8-bit APC", 0x9F, Chars("x\a"), GoesOnThenEnds(2)},
      {"8-bit PM", 0x9E, Chars("x\a"), GoesOnThenEnds(2)},
      {"8-bit SOS", 0x98, Chars("x\a"), GoesOnThenEnds(2)},
      {"8-bit CSI", 0x9B, Chars("25~"), GoesOnThenEnds(3)},
      {"8-bit SS3", 0x8F, Chars("P"), GoesOnThenEnds(1)},
      // Cut short, as a terminal cuts it: an Esc begins a sequence of its own, which is followed
      // on; a key that curses knows came from such an Esc; CAN and SUB are keys of their own.
      {"OSC cut short by a CSI", kEsc, Chars("]0;x\x1b[25~"), GoesOnThenEnds(9)},
      {"OSC cut short by Alt+A", kEsc,
       Chars("]0;x\x1b"
             "a"),
       GoesOnThenEnds(6)},
      {"OSC cut short by another OSC", kEsc, Chars("]0;x\x1b]0;y\a"), GoesOnThenEnds(10)},
      {"OSC cut short by Up",
       kEsc,
       {Char(']'), Char('0'), {true, KEY_UP}},
       {kGoesOn, kGoesOn, kNotPart}},
      {"DCS cut short by CAN", kEsc, Chars("P1$\x18"), {kGoesOn, kGoesOn, kGoesOn, kNotPart}},
      {"APC cut short by Ctrl-Z", kEsc, Chars("_G\x1a"), {kGoesOn, kGoesOn, kNotPart}},
  };
  for (const BegunSequenceCase& c : kCases) {
    // BegunBy gives an empty optional for a character that begins nothing, hence the ASSERT before
    // the sequence is used.
    std::optional<UnknownSequence> sequence = UnknownSequence::BegunBy(c.introducer);
    ASSERT_TRUE(sequence) << c.what;
    ASSERT_EQ(c.keys.size(), c.parts.size()) << c.what;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(sequence->Take(c.keys[i].is_key_code, c.keys[i].value), c.parts[i])
          << c.what << ", key " << i + 1 << " after the introducer";
    }
  }
}

TEST(KeyTranslationTest, OnlyEscAndThe8BitIntroducersBeginASequence) {
  for (const std::uint32_t character : {0x1Bu, 0x8Fu, 0x90u, 0x98u, 0x9Bu, 0x9Du, 0x9Eu, 0x9Fu}) {
    EXPECT_TRUE(UnknownSequence::BegunBy(character)) << "character " << character;
  }
  // These are near misses: [, ] and P introduce something only after an Esc, 0x9C ends a string
  // but begins none, and 0x109D would pass for 0x9D if it were cut to its low byte.
  for (const std::uint32_t character :
       {0x5Bu, 0x5Du, 0x50u, 0x61u, 0x1Au, 0x80u, 0x9Cu, 0xE9u, 0x109Du}) {
    EXPECT_FALSE(UnknownSequence::BegunBy(character)) << "character " << character;
  }
}

// A string or a CSI sequence whose end was lost ends at the bound: the keys after it are keys.
TEST(KeyTranslationTest, ASequenceEndsAtTheLongest) {
  for (const std::uint32_t introducer : {0x5Du, 0x5Bu}) {  // ESC ] and ESC [
    UnknownSequence sequence;
    EXPECT_EQ(sequence.Take(false, introducer), kGoesOn);
    // The introducer was key 1, so the loop starts at 2 and stops one short of the bound. A 1 can
    // end neither kind of sequence, so the kEnds that follows comes from the length alone.
    for (int taken = 2; taken < UnknownSequence::kLongestSequence; ++taken) {
      ASSERT_EQ(sequence.Take(false, '1'), kGoesOn) << "key " << taken;
    }
    EXPECT_EQ(sequence.Take(false, '1'), kEnds) << "key " << UnknownSequence::kLongestSequence;
  }
}

}  // namespace
}  // namespace tarnwick
