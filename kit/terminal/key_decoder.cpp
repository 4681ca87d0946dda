/*
 * Turns the bytes a terminal sends into key codes and mouse reports. DecodeInput picks a decoder
 * by the first byte, and the result is one InputEvent whose length says how many bytes it used up.
 * A sequence cut short gives an incomplete event while more may follow; otherwise it is ignored,
 * except that a lone ESC is the Esc key. Nothing is remembered between calls, so the caller keeps
 * unused bytes and offers them again. ApplyMouseReport folds a report into the mouse's state, and
 * KeyName puts a key code into words.
 */
#include "kit/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kit/kit.h"
#include "kit/terminal/glyphs.h"
#include "kit/terminal/utf8.h"
#include "text/basic_text.h"

namespace kit {
namespace {

using Kind = InputEvent::Kind;

constexpr char kEscape = '\x1b';
// Longer than any sequence a terminal sends for a key or a mouse report at 4-digit positions.
constexpr std::size_t kLongestSequence = 40;

InputEvent Key(int code, std::size_t length) { return {Kind::kKey, length, code, {}}; }
InputEvent Ignored(std::size_t length) { return {Kind::kIgnored, length, 0, {}}; }
InputEvent Mouse(const MouseReport& report, std::size_t length) {
  return {Kind::kMouse, length, 0, report};
}
// Length 0 means that no byte was used: the same bytes must be offered again with more behind
// them.
InputEvent Incomplete() { return {Kind::kIncomplete, 0, 0, {}}; }

// What is left when a sequence has not ended: wait for more, or drop it when nothing will come.
InputEvent Unfinished(std::string_view bytes, bool moreMayFollow) {
  // The size limit keeps a sequence that never ends from holding up input: at 40 bytes it is
  // dropped whole, even if more may follow.
  if (moreMayFollow && bytes.size() < kLongestSequence) return Incomplete();
  return Ignored(bytes.size());
}

// A key of the PC's extended set with its codes under Shift, Alt and Ctrl (PC codes; Shift on
// the cursor keys gives their plain codes, as on a PC).
struct ExtendedKey {
  int plain, shift, alt, ctrl;
};

constexpr ExtendedKey kUp{keys::kUp, keys::kUp, keys::kAltUp, keys::kCtrlUp};
constexpr ExtendedKey kDown{keys::kDown, keys::kDown, keys::kAltDown, keys::kCtrlDown};
constexpr ExtendedKey kRight{keys::kRight, keys::kRight, keys::kAltRight, keys::kCtrlRight};
constexpr ExtendedKey kLeft{keys::kLeft, keys::kLeft, keys::kAltLeft, keys::kCtrlLeft};
constexpr ExtendedKey kHome{keys::kHome, keys::kHome, keys::kAltHome, keys::kCtrlHome};
constexpr ExtendedKey kEnd{keys::kEnd, keys::kEnd, keys::kAltEnd, keys::kCtrlEnd};
constexpr ExtendedKey kPgUp{keys::kPgUp, keys::kPgUp, keys::kAltPgUp, keys::kCtrlPgUp};
constexpr ExtendedKey kPgDn{keys::kPgDn, keys::kPgDn, keys::kAltPgDn, keys::kCtrlPgDn};
constexpr ExtendedKey kInsert{keys::kInsert, keys::kInsert, keys::kAltInsert, keys::kCtrlInsert};
constexpr ExtendedKey kDelete{keys::kDelete, keys::kDelete, keys::kAltDelete, keys::kCtrlDelete};
constexpr ExtendedKey kF11{keys::kF11, keys::kShiftF11, keys::kAltF11, keys::kCtrlF11};
constexpr ExtendedKey kF12{keys::kF12, keys::kShiftF12, keys::kAltF12, keys::kCtrlF12};

// The codes of F1 to F10 run downwards, so F3 is keys::kF1 - 2. F11 and F12 do not fit this
// formula and have their own constants.
constexpr ExtendedKey FunctionKey(int number) {
  return {keys::kF1 - (number - 1), keys::kShiftF1 - (number - 1), keys::kAltF1 - (number - 1),
          keys::kCtrlF1 - (number - 1)};
}

// xterm's modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl. Ctrl wins over Alt over
// Shift, since a PC key has one code.
int WithModifier(const ExtendedKey& key, int modifierParameter) {
  // A parameter of 6 gives bits 5, Shift and Ctrl, and so the Ctrl code; 1 or 0 gives the plain
  // key.
  const int bits = std::max(modifierParameter - 1, 0);
  if (bits & 4) return key.ctrl;
  if (bits & 2) return key.alt;
  if (bits & 1) return key.shift;
  return key.plain;
}

// The key of a "CSI number ~" sequence (VT220 and xterm; 7 and 8 are rxvt's Home and End).
const ExtendedKey* TildeKey(int number) {
  // The terminal's numbers skip 16 and 22, so the amount subtracted below grows by one after each
  // gap: 15 is entry 4 (F5), 17 is entry 5 (F6), 23 is entry 10 (F11). The table is static because
  // pointers into it are returned.
  static constexpr std::array<ExtendedKey, 12> kFunctionKeys{
      FunctionKey(1), FunctionKey(2),  FunctionKey(3), FunctionKey(4),
      FunctionKey(5), FunctionKey(6),  FunctionKey(7), FunctionKey(8),
      FunctionKey(9), FunctionKey(10), kF11,           kF12};
  switch (number) {
    case 1:
    case 7:
      return &kHome;
    case 2:
      return &kInsert;
    case 3:
      return &kDelete;
    case 4:
    case 8:
      return &kEnd;
    case 5:
      return &kPgUp;
    case 6:
      return &kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return &kFunctionKeys[number - 11];
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return &kFunctionKeys[number - 12];
    case 23:
    case 24:
      return &kFunctionKeys[number - 13];
    default:
      return nullptr;
  }
}

// The key named by the last letter of a CSI or SS3 sequence.
const ExtendedKey* LetterKey(char final) {
  static constexpr std::array<ExtendedKey, 4> kFirstFunctionKeys{FunctionKey(1), FunctionKey(2),
                                                                 FunctionKey(3), FunctionKey(4)};
  switch (final) {
    case 'A':
      return &kUp;
    case 'B':
      return &kDown;
    case 'C':
      return &kRight;
    case 'D':
      return &kLeft;
    case 'H':
      return &kHome;
    case 'F':
      return &kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // P to S are entries 0 to 3, F1 to F4.
      return &kFirstFunctionKeys[final - 'P'];
    default:
      return nullptr;
  }
}

// The numbers of a parameter string "1;5"; an empty one is 0. Sub-parameters (":") are skipped.
std::vector<int> Parameters(std::string_view text) {
  // Starting with one 0 means the result is never empty, so ControlSequence can read numbers[0]
  // unchecked. "1;5" gives 1 and 5, ";5" gives 0 and 5, and "1:2;5" gives 1 and 5.
  std::vector<int> numbers{0};
  bool inSubParameter = false;
  for (const char c : text) {
    if (c == ';') {
      numbers.push_back(0);
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (basic::IsDigit(c) && !inSubParameter) {
      // The cap keeps a long run of digits from overflowing: the largest value before capping is
      // 1000009.
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    }
  }
  return numbers;
}

// A parameter that is missing or 0 counts as not given and takes the default.
int Parameter(const std::vector<int>& numbers, std::size_t index, int otherwise) {
  return index < numbers.size() && numbers[index] > 0 ? numbers[index] : otherwise;
}

// ESC [ < button ; column ; row M (press or motion) or m (release).
InputEvent SgrMouse(std::string_view parameters, char final, std::size_t length) {
  const std::vector<int> numbers = Parameters(parameters);
  if (numbers.size() != 3) return Ignored(length);
  // The low two bits choose the button, 32 marks motion and 64 the wheel; other bits are not
  // looked at. Code 34 with a final M is thus motion with the right button held.
  const int code = numbers[0];
  MouseReport report;
  // Positions count from 1, and ApplyMouseReport subtracts 1, so a 0 or an empty number is raised
  // to 1 here.
  report.col = std::max(numbers[1], 1);
  report.row = std::max(numbers[2], 1);
  if (code & 64) {
    report.button = MouseButton::kWheel;
  } else {
    constexpr MouseButton kButtons[4] = {MouseButton::kLeft, MouseButton::kMiddle,
                                         MouseButton::kRight, MouseButton::kNone};
    report.button = kButtons[code & 3];
  }
  // In this form the final letter alone marks a release, and the code still names the button, so
  // it is tested before the motion bit.
  if (final == 'm') {
    report.action = MouseAction::kRelease;
  } else if (code & 32) {
    report.action = MouseAction::kMotion;
  } else {
    report.action = MouseAction::kPress;
  }
  return Mouse(report, length);
}

// ESC [ M and three bytes, each 32 more than its value: the mouse report of terminals without
// the SGR form. Button 3 is the release of whichever button was down.
InputEvent X10Mouse(std::string_view bytes, bool moreMayFollow) {
  constexpr std::size_t kLength = 6;
  if (bytes.size() < kLength) return Unfinished(bytes, moreMayFollow);
  // The cast matters where char is signed: a position above 95 arrives as a byte above 127 and
  // would turn negative. Bytes 32, 42 and 37 are a left press at column 10, row 5.
  const int code = static_cast<unsigned char>(bytes[3]) - 32;
  MouseReport report;
  report.col = std::max(static_cast<unsigned char>(bytes[4]) - 32, 1);
  report.row = std::max(static_cast<unsigned char>(bytes[5]) - 32, 1);
  if (code & 64) {
    report.button = MouseButton::kWheel;
    report.action = MouseAction::kPress;
  } else if ((code & 3) == 3) {
    report.button = MouseButton::kNone;
    // The button let go is not named, so the report carries kNone, on which ApplyMouseReport
    // clears both buttons.
    report.action = (code & 32) ? MouseAction::kMotion : MouseAction::kRelease;
  } else {
    constexpr MouseButton kButtons[3] = {MouseButton::kLeft, MouseButton::kMiddle,
                                         MouseButton::kRight};
    report.button = kButtons[code & 3];
    report.action = (code & 32) ? MouseAction::kMotion : MouseAction::kPress;
  }
  return Mouse(report, kLength);
}

InputEvent ExtendedKeyEvent(const ExtendedKey* key, int modifierParameter, std::size_t length) {
  // An unknown key still uses up its whole sequence; otherwise the tail would be read as typed
  // characters.
  if (key == nullptr) return Ignored(length);
  return Key(WithModifier(*key, modifierParameter), length);
}

// ESC [ parameters intermediates final.
InputEvent ControlSequence(std::string_view bytes, bool moreMayFollow) {
  if (bytes.size() < 3) return Unfinished(bytes, moreMayFollow);
  // Must come before the general scan, which would take the second [ as the final byte and leave
  // the letter behind as a typed character.
  if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A .. E
    if (bytes.size() < 4) return Unfinished(bytes, moreMayFollow);
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return Key(FunctionKey(bytes[3] - 'A' + 1).plain, 4);
    return Ignored(4);
  }
  // Also ahead of the scan, which would end at the M and leave the three data bytes to be read as
  // keys.
  if (bytes[2] == 'M') return X10Mouse(bytes, moreMayFollow);
  // Finds the final byte, the first one outside 0x20-0x3F. For ESC [ 1 ; 5 A it stops at index 5,
  // so the length is 6, the parameters are "1;5", and modifier 5 makes the key Ctrl+Up.
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
  if (end == bytes.size()) return Unfinished(bytes, moreMayFollow);
  const char final = bytes[end];
  const std::size_t length = end + 1;
  // The offending byte is left out of the length, so the next call decodes it as the start of
  // something new, such as another ESC.
  if (final < 0x40 || final > 0x7E) return Ignored(end);  // broken off by another byte
  const std::string_view parameters = bytes.substr(2, end - 2);
  if (!parameters.empty() && parameters[0] == '<') {
    if (final != 'M' && final != 'm') return Ignored(length);
    return SgrMouse(parameters.substr(1), final, length);
  }
  if (!parameters.empty() && parameters[0] >= '<') return Ignored(length);  // private forms
  const std::vector<int> numbers = Parameters(parameters);
  switch (final) {
    case 'Z':
      return Key(keys::kShiftTab, length);
    case '~':
      // The first number names the key and the second the modifier: "3;5" is Ctrl+Delete, and "3"
      // alone takes modifier 1, the plain key.
      return ExtendedKeyEvent(TildeKey(numbers[0]), Parameter(numbers, 1, 1), length);
    case '^':  // rxvt: Ctrl
      // These forms carry the modifier in the final character, so it is passed as xterm would
      // number it: 5 is 1 + 4 for Ctrl, and 2 below is 1 + 1 for Shift.
      return ExtendedKeyEvent(TildeKey(numbers[0]), 5, length);
    case '$':  // rxvt: Shift
      return ExtendedKeyEvent(TildeKey(numbers[0]), 2, length);
    default:
      return ExtendedKeyEvent(LetterKey(final), Parameter(numbers, 1, 1), length);
  }
}

// ESC O final, the application-mode form; an old form puts the modifier before the letter.
InputEvent SingleShift(std::string_view bytes, bool moreMayFollow) {
  // Skips the digits of the old form: ESC O 5 P has modifier 5 and final P, which is Ctrl+F1.
  // Without digits the modifier defaults to 1.
  std::size_t end = 2;
  while (end < bytes.size() && basic::IsDigit(bytes[end])) ++end;
  if (end == bytes.size()) return Unfinished(bytes, moreMayFollow);
  const char final = bytes[end];
  const std::size_t length = end + 1;
  const int modifier = Parameter(Parameters(bytes.substr(2, end - 2)), 0, 1);
  if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl and the cursor keys
    return ExtendedKeyEvent(LetterKey(static_cast<char>(final - 'a' + 'A')), 5, length);
  }
  // From here to the end of the switch are the numeric keypad's keys in application mode. They
  // return the plain character and drop any modifier.
  if (final == 'M') return Key(keys::kEnter, length);
  // p to y stand for 0 to 9, so u, five after p, is '5'.
  if (final >= 'p' && final <= 'y') return Key('0' + (final - 'p'), length);
  switch (final) {
    case 'X':
      return Key('=', length);
    case 'j':
      return Key('*', length);
    case 'k':
      return Key('+', length);
    case 'l':
      return Key(',', length);
    case 'm':
      return Key('-', length);
    case 'n':
      return Key('.', length);
    case 'o':
      return Key('/', length);
    default:
      break;
  }
  // As in ControlSequence, a byte that cannot end the sequence is left for the next call.
  if (final < 0x40 || final > 0x7E) return Ignored(end);
  return ExtendedKeyEvent(LetterKey(final), modifier, length);
}

InputEvent EscapeSequence(std::string_view bytes, bool moreMayFollow) {
  // A lone ESC may be the Esc key or the start of a sequence whose rest has not arrived; only the
  // caller's moreMayFollow settles which.
  if (bytes.size() == 1) return moreMayFollow ? Incomplete() : Key(keys::kEsc, 1);
  if (bytes[1] == '[') return ControlSequence(bytes, moreMayFollow);
  if (bytes[1] == 'O') {
    if (bytes.size() == 2) return Unfinished(bytes, moreMayFollow);
    return SingleShift(bytes, moreMayFollow);
  }
  // Esc typed ahead of another key; Alt+key is not told apart from it and has no use here.
  return Key(keys::kEsc, 1);
}

InputEvent ControlCharacter(unsigned char byte) {
  switch (byte) {
    case 0:
      return Ignored(1);
    // Line feed and carriage return both count as Enter, so Ctrl+J cannot be told from it.
    case 10:
    case 13:
      return Key(keys::kEnter, 1);
    case 127:
      return Key(keys::kBackspace, 1);
    default:
      return Key(byte, 1);  // Ctrl+letter 1-26, Tab, Backspace, Ctrl+\ ] ^ _ as on a PC
  }
}

InputEvent Character(std::string_view bytes, bool moreMayFollow) {
  const Utf8Char character = DecodeUtf8(bytes);
  // A character split between two reads waits for its remaining bytes like an escape sequence.
  if (character.status == Utf8Char::Status::kIncomplete) return Unfinished(bytes, moreMayFollow);
  if (character.status == Utf8Char::Status::kInvalid) return Ignored(character.length);
  const int code = CodepointToCp437(character.codepoint);
  // A character with no byte in code page 437 is dropped whole, not replaced by another.
  if (code < 0) return Ignored(character.length);
  return Key(code, character.length);
}

}  // namespace

// bytes must not be empty: the first one is read without a check.
InputEvent DecodeInput(std::string_view bytes, bool moreMayFollow) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscape) return EscapeSequence(bytes, moreMayFollow);
  if (first < 32 || first == 127) return ControlCharacter(first);
  return Character(bytes, moreMayFollow);
}

// Takes the mouse as it was and returns it as it is after the report. A cell is 8 units wide and
// high, so column 10, row 5 becomes x 72, y 32, the top left corner of that cell.
MouseSample ApplyMouseReport(MouseSample mouse, const MouseReport& report) {
  mouse.x = (report.col - 1) * 8;
  mouse.y = (report.row - 1) * 8;
  mouse.reported = true;
  // Motion counts as held, so dragging keeps the named button down.
  const bool held = report.action != MouseAction::kRelease;
  switch (report.button) {
    case MouseButton::kLeft:
      mouse.left = held;
      break;
    case MouseButton::kRight:
      mouse.right = held;
      break;
    case MouseButton::kNone:
      // A report without a button means that none is down, whether it is a release or plain
      // motion.
      mouse.left = mouse.right = false;
      break;
    // These leave the buttons alone; only the position has changed.
    case MouseButton::kMiddle:
    case MouseButton::kWheel:
      break;
  }
  return mouse;
}

std::string KeyName(int code) {
  struct Named {
    int code;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {keys::kBackspace, "Backspace"},
      {keys::kTab, "Tab"},
      {keys::kEnter, "Enter"},
      {keys::kEsc, "Esc"},
      {' ', "Space"},
      {keys::kShiftTab, "Shift+Tab"},
      {keys::kHome, "Home"},
      {keys::kUp, "Up"},
      {keys::kPgUp, "PgUp"},
      {keys::kLeft, "Left"},
      {keys::kRight, "Right"},
      {keys::kEnd, "End"},
      {keys::kDown, "Down"},
      {keys::kPgDn, "PgDn"},
      {keys::kInsert, "Insert"},
      {keys::kDelete, "Delete"},
      {keys::kCtrlLeft, "Ctrl+Left"},
      {keys::kCtrlRight, "Ctrl+Right"},
      {keys::kCtrlEnd, "Ctrl+End"},
      {keys::kCtrlPgDn, "Ctrl+PgDn"},
      {keys::kCtrlHome, "Ctrl+Home"},
      {keys::kCtrlPgUp, "Ctrl+PgUp"},
      {keys::kF11, "F11"},
      {keys::kF12, "F12"},
      {keys::kShiftF11, "Shift+F11"},
      {keys::kShiftF12, "Shift+F12"},
      {keys::kCtrlF11, "Ctrl+F11"},
      {keys::kCtrlF12, "Ctrl+F12"},
      {keys::kAltF11, "Alt+F11"},
      {keys::kAltF12, "Alt+F12"},
      {keys::kCtrlUp, "Ctrl+Up"},
      {keys::kCtrlDown, "Ctrl+Down"},
      {keys::kCtrlInsert, "Ctrl+Insert"},
      {keys::kCtrlDelete, "Ctrl+Delete"},
      {keys::kAltHome, "Alt+Home"},
      {keys::kAltUp, "Alt+Up"},
      {keys::kAltPgUp, "Alt+PgUp"},
      {keys::kAltLeft, "Alt+Left"},
      {keys::kAltRight, "Alt+Right"},
      {keys::kAltEnd, "Alt+End"},
      {keys::kAltDown, "Alt+Down"},
      {keys::kAltPgDn, "Alt+PgDn"},
      {keys::kAltInsert, "Alt+Insert"},
      {keys::kAltDelete, "Alt+Delete"},
  };
  // The table is searched before the rules below, so a code listed in it, such as Tab's, is never
  // named as a Ctrl+letter.
  for (const Named& named : kNames) {
    if (named.code == code) return named.name;
  }
  struct Family {
    int f1;
    const char* prefix;
  };
  for (const Family& family : {Family{keys::kF1, "F"}, Family{keys::kShiftF1, "Shift+F"},
                               Family{keys::kCtrlF1, "Ctrl+F"}, Family{keys::kAltF1, "Alt+F"}}) {
    // Each family covers ten codes downwards from its F1: f1 - 2 gives number 3, and f1 - 9 gives
    // 10.
    if (code <= family.f1 && code > family.f1 - 10) {
      return family.prefix + std::to_string(family.f1 - code + 1);
    }
  }
  // Code 3 becomes "Ctrl+C".
  if (code >= 1 && code <= 26) return std::string("Ctrl+") + static_cast<char>('A' + code - 1);
  if (code > 32 && code < 127) return std::string("'") + static_cast<char>(code) + "'";
  // Extended keys without a name are shown by their number with the minus sign removed.
  if (code < 0) return "extended " + std::to_string(-code);
  return "character " + std::to_string(code);
}

}  // namespace kit
