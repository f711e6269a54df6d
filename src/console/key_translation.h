// Turning what the terminal sends into the key codes a DOS program reads.
#pragma once

#include <array>
#include <cstdint>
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

// An escape sequence that curses gave back as an Esc and the keys after it, followed key by
// key so that it is dropped whole: Esc and one key (Alt with a key), or a CSI (ESC [) or SS3
// (ESC O) sequence of parameter bytes up to its final byte. Takes the keys after the Esc.
class UnknownSequence {
 public:
  SequencePart Take(bool is_key_code, std::uint32_t value);

 private:
  bool introduced_ = false;  // ESC [ or ESC O taken: parameters until the final byte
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
