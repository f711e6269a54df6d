// Turning what the terminal sends into the key codes a DOS program reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// One key as DOS gives it: a single code, or 0 and a scan code for an extended key.
struct DosKey {
  std::array<std::uint8_t, 2> codes{};
  int length = 0;  // 0 when the key has no DOS code and is dropped
  bool operator==(const DosKey&) const = default;
};

// What wget_wch gave: a curses key code when is_key_code (KEY_CODE_YES), else a character.
// Characters beyond ASCII are dropped; so are key codes without a DOS counterpart.
DosKey TranslateKey(bool is_key_code, std::uint32_t value);

// How a key that came within the Esc delay after an Esc stands to the sequence the Esc began.
enum class SequencePart {
  kGoesOn,   // part of it, and more is to come
  kEnds,     // its last key
  kNotPart,  // a key of its own: the sequence ended before it
};

// An escape sequence that curses gave back as an Esc and the keys after it, or that an 8-bit
// introducer began, followed key by key so that it is dropped whole:
// - Esc and one key (Alt with a key);
// - a CSI (ESC [) or SS3 (ESC O) sequence: parameter bytes up to its final byte;
// - a control string, such as a terminal's answer to a query: OSC (ESC ]), DCS (ESC P), APC
//   (ESC _), PM (ESC ^) or SOS (ESC X), up to BEL or ST (ESC \). An Esc in it that does not
//   begin ST cuts it short and begins a sequence of its own, as it does to a terminal; so a
//   curses key code in it (Backspace aside, which stands for one byte) is a key of its own.
//   CAN and SUB (Ctrl-X, Ctrl-Z) cut it short and are keys of their own too.
// The 8-bit forms of CSI, SS3, the string introducers and ST are the characters 0x8F to 0x9F
// as curses gives them: from UTF-8 in a UTF-8 locale, from single bytes in the C locale.
// A sequence ends after kLongestSequence keys, so that one whose end was lost cannot take the
// keys typed after it; its reader also ends it when no key follows within the Esc delay.
class UnknownSequence {
 public:
  static constexpr int kLongestSequence = 4096;

  UnknownSequence() = default;  // begun by an Esc
  // The sequence that an Esc or an 8-bit introducer begins; none for another character.
  static std::optional<UnknownSequence> BegunBy(std::uint32_t character);

  // Takes the next key, from the first after the Esc or the introducer.
  SequencePart Take(bool is_key_code, std::uint32_t value);

 private:
  enum class State {
    kAfterEsc,
    kParameters,  // ESC [ or ESC O taken: parameters until the final byte
    kString,
    kEscInString,
  };
  explicit UnknownSequence(State state) : state_(state) {}
  SequencePart Follow(bool is_key_code, std::uint32_t value);
  SequencePart FollowString(bool is_key_code, std::uint32_t value);

  State state_ = State::kAfterEsc;
  int taken_ = 0;
};

// An escape sequence and the curses key code it stands for.
struct KeySequence {
  std::string bytes;
  int key_code;
};

// Every form in which terminals send the keys TranslateKey knows (ESC [ A and ESC O A for
// up, and so on, with xterm's modifier forms), to be taught to curses whatever the terminal
// description lists, so that none of them is ever taken for a lone Esc.
std::vector<KeySequence> KnownKeySequences();

}  // namespace tarnwick
