/*
 * Turns curses key codes and characters into DOS codes, and follows escape sequences that curses
 * did not recognise so that they can be dropped whole. KnownKeySequences lists the forms to teach
 * curses beforehand; what still arrives in pieces goes through an UnknownSequence, begun by
 * BegunBy or by default after an Esc, and then fed one key at a time through Take. Its state
 * carries over between calls, so each sequence needs an object of its own.
 */
#include "console/key_translation.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/key_source.h"

namespace tarnwick {
namespace {

constexpr DosKey Plain(std::uint8_t code) {
  return DosKey{{code, 0}, 1};
}
constexpr DosKey Extended(std::uint8_t scan_code) {
  return DosKey{{dos_key::kExtended, scan_code}, 2};
}

// Controls that begin or end escape sequences and control strings; the 8-bit ones from 0x80.
constexpr std::uint32_t kBel = 0x07;
constexpr std::uint32_t kCan = 0x18;
constexpr std::uint32_t kSub = 0x1A;
constexpr std::uint32_t kSs3 = 0x8F;
constexpr std::uint32_t kDcs = 0x90;
constexpr std::uint32_t kSos = 0x98;
constexpr std::uint32_t kCsi = 0x9B;
constexpr std::uint32_t kSt = 0x9C;
constexpr std::uint32_t kOsc = 0x9D;
constexpr std::uint32_t kPm = 0x9E;
constexpr std::uint32_t kApc = 0x9F;

// The letters after an Esc that begin DCS, OSC, SOS, PM and APC.
bool IntroducesString(std::uint32_t character) {
  return character == 'P' || character == ']' || character == 'X' || character == '^' ||
         character == '_';
}

// Scan codes of keys beyond those the program names.
constexpr std::uint8_t kShiftTabScan = 15;
constexpr std::uint8_t kKeypadCentreScan = 76;
constexpr std::uint8_t kF11Scan = 133;
constexpr std::uint8_t kF12Scan = 134;

DosKey TranslateKeyCode(int key_code) {
  // Both curses and DOS number F1 to F10 in a row, so F3 gives 59 + 2 = 61. F11 and F12 do not
  // follow on in DOS and have cases of their own below.
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
    return Extended(static_cast<std::uint8_t>(dos_key::kF1 + (key_code - KEY_F(1))));
  }
  switch (key_code) {
    case KEY_UP:
      return Extended(dos_key::kUp);
    case KEY_DOWN:
      return Extended(dos_key::kDown);
    case KEY_LEFT:
      return Extended(dos_key::kLeft);
    case KEY_RIGHT:
      return Extended(dos_key::kRight);
    case KEY_HOME:
    case KEY_A1:
      return Extended(dos_key::kHome);
    case KEY_END:
    case KEY_C1:
      return Extended(dos_key::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return Extended(dos_key::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Extended(dos_key::kPageDown);
    case KEY_B2:
      return Extended(kKeypadCentreScan);
    case KEY_IC:
      return Extended(dos_key::kInsert);
    case KEY_DC:
      return Extended(dos_key::kDelete);
    case KEY_F(11):
      return Extended(kF11Scan);
    case KEY_F(12):
      return Extended(kF12Scan);
    case KEY_BTAB:
      return Extended(kShiftTabScan);
    case KEY_BACKSPACE:
      return Plain(dos_key::kBackspace);
    case KEY_ENTER:
      return Plain(dos_key::kEnter);
    default:
      return DosKey{};
  }
}

DosKey TranslateCharacter(std::uint32_t character) {
  switch (character) {
    case 0:
      return DosKey{};  // a zero would read as the start of an extended key
    case '\n':
    case '\r':
      return Plain(dos_key::kEnter);
    case 0x7F:
      return Plain(dos_key::kBackspace);
    default:
      break;
  }
  // Only 1 to 0x7E get past here, so the cast to a byte loses nothing; Tab, Esc and the Ctrl
  // letters go through with their own values.
  if (character > 0x7F) return DosKey{};
  return Plain(static_cast<std::uint8_t>(character));
}

}  // namespace

DosKey TranslateKey(bool is_key_code, std::uint32_t value) {
  return is_key_code ? TranslateKeyCode(static_cast<int>(value)) : TranslateCharacter(value);
}

std::optional<UnknownSequence> UnknownSequence::BegunBy(std::uint32_t character) {
  switch (character) {
    case dos_key::kEsc:
      return UnknownSequence();
    case kCsi:
    case kSs3:
      return UnknownSequence(State::kParameters);
    case kDcs:
    case kSos:
    case kOsc:
    case kPm:
    case kApc:
      return UnknownSequence(State::kString);
    default:
      return std::nullopt;
  }
}

SequencePart UnknownSequence::Take(bool is_key_code, std::uint32_t value) {
  const SequencePart part = Follow(is_key_code, value);
  // Only keys that leave the sequence open are counted. The 4096th of them is reported as the end,
  // so it is still dropped with the sequence and the key after it is free again.
  if (part == SequencePart::kGoesOn && ++taken_ >= kLongestSequence) return SequencePart::kEnds;
  return part;
}

SequencePart UnknownSequence::Follow(bool is_key_code, std::uint32_t value) {
  switch (state_) {
    case State::kAfterEsc:
      // Curses has already joined a whole key here, such as an arrow after Esc: it counts as the
      // one key of an Alt pair.
      if (is_key_code) return SequencePart::kEnds;
      if (value == '[' || value == 'O') {
        state_ = State::kParameters;
        return SequencePart::kGoesOn;
      }
      if (IntroducesString(value)) {
        state_ = State::kString;
        return SequencePart::kGoesOn;
      }
      return SequencePart::kEnds;
    case State::kParameters:
      if (is_key_code) return SequencePart::kNotPart;
      // Parameter and intermediate bytes, then the final byte.
      if (value >= 0x20 && value <= 0x3F) return SequencePart::kGoesOn;
      // For ESC [ 1 ; 9 z, the bracket moves the state to kParameters, the next three characters
      // go on, and z, being in this range, ends it. A control character or one beyond 0x7E is
      // handed back as a key instead.
      if (value >= 0x40 && value <= 0x7E) return SequencePart::kEnds;
      return SequencePart::kNotPart;
    case State::kString:
      return FollowString(is_key_code, value);
    case State::kEscInString:
      if (!is_key_code && value == '\\') return SequencePart::kEnds;
      // The Esc did not begin ST, so the string is over and this key is judged as the first after
      // a new Esc: a '[' here opens a CSI sequence. The call goes only one level deep, as the
      // kAfterEsc case does not call Follow again.
      state_ = State::kAfterEsc;
      return Follow(is_key_code, value);
  }
  return SequencePart::kNotPart;
}

SequencePart UnknownSequence::FollowString(bool is_key_code, std::uint32_t value) {
  if (is_key_code) return value == KEY_BACKSPACE ? SequencePart::kGoesOn : SequencePart::kNotPart;
  switch (value) {
    case kBel:
    case kSt:
      return SequencePart::kEnds;
    case kCan:
    case kSub:
      return SequencePart::kNotPart;
    case dos_key::kEsc:
      // Whether this Esc ends the string depends on the next key, so the decision waits in
      // kEscInString.
      state_ = State::kEscInString;
      return SequencePart::kGoesOn;
    default:
      return SequencePart::kGoesOn;
  }
}

std::vector<KeySequence> KnownKeySequences() {
  const std::string esc = "\x1b";
  std::vector<KeySequence> sequences;
  // Keys that end in a letter: ESC [ x in normal mode, ESC O x in application mode, and
  // ESC [ 1 ; m x with a modifier m held.
  const std::vector<std::pair<char, int>> lettered = {
      {'A', KEY_UP},   {'B', KEY_DOWN}, {'C', KEY_RIGHT}, {'D', KEY_LEFT},
      {'H', KEY_HOME}, {'F', KEY_END},  {'E', KEY_B2},    {'P', KEY_F(1)},
      {'Q', KEY_F(2)}, {'R', KEY_F(3)}, {'S', KEY_F(4)},
  };
  for (const auto& [letter, key] : lettered) {
    // F1 to F4 get no plain ESC [ form: ESC O P is listed for F1, ESC [ P is not. The forms with a
    // modifier below are added for them too.
    if (key < KEY_F(1) || key > KEY_F(4)) sequences.push_back({esc + "[" + letter, key});
    sequences.push_back({esc + "O" + letter, key});
    // The modifier is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so 2 to 8 covers their
    // combinations; Ctrl-Up is ESC [1;5A. Each form maps to the key without its modifier, so
    // Ctrl-Up acts as Up.
    for (int modifier = 2; modifier <= 8; ++modifier) {
      sequences.push_back({esc + "[1;" + std::to_string(modifier) + letter, key});
    }
  }
  // Keys that end in a tilde: ESC [ n ~, and ESC [ n ; m ~ with a modifier.
  const std::vector<std::pair<int, int>> numbered = {
      {1, KEY_HOME},  {7, KEY_HOME},  {4, KEY_END},    {8, KEY_END},    {2, KEY_IC},
      {3, KEY_DC},    {5, KEY_PPAGE}, {6, KEY_NPAGE},  {11, KEY_F(1)},  {12, KEY_F(2)},
      {13, KEY_F(3)}, {14, KEY_F(4)}, {15, KEY_F(5)},  {17, KEY_F(6)},  {18, KEY_F(7)},
      {19, KEY_F(8)}, {20, KEY_F(9)}, {21, KEY_F(10)}, {23, KEY_F(11)}, {24, KEY_F(12)},
  };
  for (const auto& [number, key] : numbered) {
    // For Page Up, number 5, this gives ESC [5~ and then ESC [5;2~ to ESC [5;8~.
    const std::string prefix = esc + "[" + std::to_string(number);
    sequences.push_back({prefix + "~", key});
    for (int modifier = 2; modifier <= 8; ++modifier) {
      sequences.push_back({prefix + ";" + std::to_string(modifier) + "~", key});
    }
  }
  // The Linux console's F1 to F5, and the keypad's Enter in application mode.
  const std::string linux_f = "ABCDE";
  // The second bracket lies in the range of final bytes, so UnknownSequence would end there and
  // leave the letter to be read as a typed key; teaching curses these forms keeps the key whole.
  for (int i = 0; i < 5; ++i) sequences.push_back({esc + "[[" + linux_f[i], KEY_F(1 + i)});
  sequences.push_back({esc + "OM", KEY_ENTER});
  return sequences;
}

}  // namespace tarnwick
