/*
 * Feeds raw terminal bytes to the input decoder and checks the keys and mouse reports that come
 * out. DecodeInput takes one event off the front of the bytes and tells its length, so DecodeAll
 * calls it repeatedly and collects the results. The key tests are tables of byte strings run
 * through ExpectKeys, which compares key names rather than codes; the mouse tests compare whole
 * reports, then fold them into a running state with ApplyMouseReport. The test of unfinished
 * sequences calls DecodeInput directly, because DecodeAll hides the incomplete result.
 */
#include "kit/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

using kit::InputEvent;
using kit::MouseAction;
using kit::MouseButton;
using kit::MouseReport;
namespace keys = kit::keys;

// Keys and mouse reports keep their order within their own list, but the order between the two
// lists is lost.
struct Decoded {
  std::vector<int> keys;
  std::vector<MouseReport> mouse;
};

// Decodes bytes as the back end does: a sequence cut short waits for more, and when nothing
// more comes it is decoded as all there is.
Decoded DecodeAll(std::string_view bytes) {
  Decoded decoded;
  while (!bytes.empty()) {
    InputEvent event = kit::DecodeInput(bytes, true);
    // The flag says whether more bytes may follow. A lone ESC is incomplete with true and becomes
    // the Esc key with false.
    if (event.kind == InputEvent::Kind::kIncomplete) event = kit::DecodeInput(bytes, false);
    EXPECT_GT(event.length, 0u);
    // An event of length 0 would leave the bytes as they are and repeat the loop for ever, so the
    // test fails above and stops here.
    if (event.length == 0) break;
    // An ignored event matches neither kind: its bytes are removed below and nothing is recorded.
    if (event.kind == InputEvent::Kind::kKey) decoded.keys.push_back(event.key);
    if (event.kind == InputEvent::Kind::kMouse) decoded.mouse.push_back(event.mouse);
    bytes.remove_prefix(event.length);
  }
  return decoded;
}

// Makes a failed comparison readable: the codes kUp and 1 give "[Up, Ctrl+A]", and no keys give
// "[]".
std::string Names(const std::vector<int>& codes) {
  std::string names;
  for (const int code : codes) names += (names.empty() ? "" : ", ") + kit::KeyName(code);
  return "[" + names + "]";
}

// Shows the bytes of a failing case without sending control sequences to the terminal that runs
// the test: the bytes of Ctrl+End print as ESC[1;5F.
std::string Visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xc3 would be negative, count as below 32 and print
    // with its sign extended; the cast keeps it 195.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      shown += "ESC";
    } else if (byte < 32 || byte >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      shown += hex;
    } else {
      shown += c;
    }
  }
  return shown;
}

// One row of a table: the bytes sent and the keys expected from them, in order. The bytes are a
// std::string so that a row can hold a NUL.
struct KeyCase {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
};

// Uses EXPECT throughout, so one bad row does not hide the rows after it. A key sequence that also
// yields a mouse report fails too.
void ExpectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const Decoded decoded = DecodeAll(c.bytes);
    EXPECT_EQ(Names(decoded.keys), Names(c.keys)) << c.what << ": " << Visible(c.bytes);
    EXPECT_TRUE(decoded.mouse.empty()) << c.what;
  }
}

// The number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. So 5 is Ctrl,
// and 6 is Ctrl+Shift, where Ctrl wins; 2 is Shift alone, which leaves Up as it is.
TEST(KeyDecoder, CursorAndEditingKeysInXtermAndTmuxForms) {
  ExpectKeys({
      {"Up", "\x1b[A", {keys::kUp}},
      {"Down", "\x1b[B", {keys::kDown}},
      {"Right", "\x1b[C", {keys::kRight}},
      {"Left", "\x1b[D", {keys::kLeft}},
      {"Up, application mode", "\x1bOA", {keys::kUp}},
      {"Down, application mode", "\x1bOB", {keys::kDown}},
      {"Right, application mode", "\x1bOC", {keys::kRight}},
      {"Left, application mode", "\x1bOD", {keys::kLeft}},
      {"Home", "\x1b[H", {keys::kHome}},
      {"Home, application mode", "\x1bOH", {keys::kHome}},
      {"Home, VT220 (tmux)", "\x1b[1~", {keys::kHome}},
      {"Home, rxvt", "\x1b[7~", {keys::kHome}},
      {"End", "\x1b[F", {keys::kEnd}},
      {"End, application mode", "\x1bOF", {keys::kEnd}},
      {"End, VT220 (tmux)", "\x1b[4~", {keys::kEnd}},
      {"End, rxvt", "\x1b[8~", {keys::kEnd}},
      {"Insert", "\x1b[2~", {keys::kInsert}},
      {"Delete", "\x1b[3~", {keys::kDelete}},
      {"PgUp", "\x1b[5~", {keys::kPgUp}},
      {"PgDn", "\x1b[6~", {keys::kPgDn}},
      {"Shift+Tab", "\x1b[Z", {keys::kShiftTab}},
      {"Ctrl+End", "\x1b[1;5F", {keys::kCtrlEnd}},
      {"Ctrl+End, VT220 form", "\x1b[4;5~", {keys::kCtrlEnd}},
      {"Ctrl+End, rxvt", "\x1b[8^", {keys::kCtrlEnd}},
      {"Ctrl+Home", "\x1b[1;5H", {keys::kCtrlHome}},
      {"Ctrl+Left", "\x1b[1;5D", {keys::kCtrlLeft}},
      {"Ctrl+Right", "\x1b[1;5C", {keys::kCtrlRight}},
      {"Ctrl+Left, rxvt", "\x1bOd", {keys::kCtrlLeft}},
      {"Ctrl+PgUp", "\x1b[5;5~", {keys::kCtrlPgUp}},
      {"Ctrl+PgDn", "\x1b[6;5~", {keys::kCtrlPgDn}},
      {"Ctrl+Shift+End takes Ctrl", "\x1b[1;6F", {keys::kCtrlEnd}},
      {"Shift+Up is Up, as on a PC", "\x1b[1;2A", {keys::kUp}},
      {"Alt+Up", "\x1b[1;3A", {keys::kAltUp}},
      {"Alt+Delete", "\x1b[3;3~", {keys::kAltDelete}},
  });
}

// The tilde numbers are not a plain run: F5 is 15 but F6 is 17, and F10 is 21 but F11 is 23. The
// kit's codes count down from F1 in the Ctrl and Alt groups, so Ctrl+F5 is kCtrlF1 - 4 and Alt+F10
// is kAltF1 - 9.
TEST(KeyDecoder, FunctionKeysInEveryForm) {
  ExpectKeys({
      {"F1, xterm", "\x1bOP", {keys::kF1}},
      {"F2, xterm", "\x1bOQ", {keys::kF2}},
      {"F3, xterm", "\x1bOR", {keys::kF3}},
      {"F4, xterm", "\x1bOS", {keys::kF4}},
      {"F1, VT220", "\x1b[11~", {keys::kF1}},
      {"F2, VT220", "\x1b[12~", {keys::kF2}},
      {"F3, VT220", "\x1b[13~", {keys::kF3}},
      {"F4, VT220", "\x1b[14~", {keys::kF4}},
      {"F5", "\x1b[15~", {keys::kF5}},
      {"F6", "\x1b[17~", {keys::kF6}},
      {"F7", "\x1b[18~", {keys::kF7}},
      {"F8", "\x1b[19~", {keys::kF8}},
      {"F9", "\x1b[20~", {keys::kF9}},
      {"F10", "\x1b[21~", {keys::kF10}},
      {"F11", "\x1b[23~", {keys::kF11}},
      {"F12", "\x1b[24~", {keys::kF12}},
      {"F1, Linux console", "\x1b[[A", {keys::kF1}},
      {"F5, Linux console", "\x1b[[E", {keys::kF5}},
      {"Shift+F1", "\x1b[1;2P", {keys::kShiftF1}},
      {"Ctrl+F5", "\x1b[15;5~", {keys::kCtrlF1 - 4}},
      {"Alt+F10", "\x1b[21;3~", {keys::kAltF1 - 9}},
      {"Shift+F12", "\x1b[24;2~", {keys::kShiftF12}},
      {"Ctrl+F1, old xterm", "\x1bO5P", {keys::kCtrlF1}},
  });
}

// Ctrl with a letter gives the letter's place in the alphabet, as in 19 for Ctrl+S, while CR and
// LF both become Enter. The NUL row builds its string by length, since a plain literal would end
// at the NUL and leave nothing to decode.
TEST(KeyDecoder, ControlAndPrintableCharacters) {
  ExpectKeys({
      {"Enter is CR", "\r", {keys::kEnter}},
      {"Enter is LF", "\n", {keys::kEnter}},
      {"keypad Enter", "\x1bOM", {keys::kEnter}},
      {"keypad digit", "\x1bOu", {'5'}},
      {"Backspace as DEL", "\x7f", {keys::kBackspace}},
      {"Backspace as BS", "\b", {keys::kBackspace}},
      {"Tab", "\t", {keys::kTab}},
      {"Ctrl+A", "\x01", {1}},
      {"Ctrl+S, no flow control", "\x13", {19}},
      {"Ctrl+Z", "\x1a", {26}},
      {"Ctrl+\\", "\x1c", {28}},
      {"NUL has no key", std::string(1, '\0'), {}},
      {"letters and signs", "aQ ~", {'a', 'Q', ' ', '~'}},
      {"keys that came together", "ab\x1b[Ac\r", {'a', 'b', keys::kUp, 'c', keys::kEnter}},
  });
}

// ESC starts most sequences, so it counts as a key only when what follows cannot continue one. A
// letter after it stays a key of its own and is not merged into an Alt combination.
TEST(KeyDecoder, EscAloneAndAheadOfOtherKeys) {
  ExpectKeys({
      {"Esc alone", "\x1b", {keys::kEsc}},
      {"Esc twice", "\x1b\x1b", {keys::kEsc, keys::kEsc}},
      {"Esc then a letter", "\x1bq", {keys::kEsc, 'q'}},
      {"Esc then Up", "\x1b\x1b[A", {keys::kEsc, keys::kUp}},
      {"Esc then Enter", "\x1b\r", {keys::kEsc, keys::kEnter}},
  });
}

// A sequence without a key must still be consumed to its end, or its tail would arrive as typed
// characters: the 200~ of a paste start, for one. When a new ESC breaks into a sequence, only the
// bytes before it are dropped, so the Down that it begins still counts.
TEST(KeyDecoder, SequencesWithoutPcKeysAreDropped) {
  ExpectKeys({
      {"bracketed paste start", "\x1b[200~", {}},
      {"focus in", "\x1b[I", {}},
      {"unknown tilde key", "\x1b[99~", {}},
      {"keypad 5 without NumLock", "\x1b[E", {}},
      {"private report", "\x1b[?1;2c", {}},
      {"dropped and then a key", "\x1b[200~x", {'x'}},
      {"sequence broken off by a new one", "\x1b[1;\x1b[B", {keys::kDown}},
  });
}

// The bytes are first joined to a code point and then looked up in the code page: c3 a9 is 0xC0 +
// 0x29 = U+00E9, which is byte 130 there.
TEST(KeyDecoder, Utf8CharactersBecomeTheirCodePage437Bytes) {
  ExpectKeys({
      {"e acute", "\xc3\xa9", {130}},
      {"C cedilla", "\xc3\x87", {128}},
      {"u umlaut", "\xc3\xbc", {129}},
      {"pound", "\xc2\xa3", {156}},
      {"n tilde", "\xc3\xb1", {164}},
      {"one half", "\xc2\xbd", {171}},
      {"sharp s", "\xc3\x9f", {225}},
      {"micro", "\xc2\xb5", {230}},
      {"plus-minus", "\xc2\xb1", {241}},
      {"degree", "\xc2\xb0", {248}},
      {"no-break space", "\xc2\xa0", {255}},
      {"box corner", "\xe2\x95\x94", {201}},
      {"light shade", "\xe2\x96\x91", {176}},
      {"in a word", "caf\xc3\xa9!", {'c', 'a', 'f', 130, '!'}},
  });
}

// Bad bytes are dropped without taking the good key after them. The smiley is the code page's
// picture of byte 1, and turning it into that byte would make it Ctrl+A; the overlong c0 af would
// spell a slash. Some literals are split in two because a hex escape would otherwise swallow the
// letter a as another digit.
TEST(KeyDecoder, CharactersOutsideCodePage437AreIgnored) {
  ExpectKeys({
      {"euro sign", "\xe2\x82\xac", {}},
      {"CJK", "\xe6\x97\xa5", {}},
      {"emoji", "\xf0\x9f\x98\x80", {}},
      {"glyph of a control byte", "\xe2\x98\xba", {}},
      {"C1 control", "\xc2\x85", {}},
      {"invalid byte, then a key",
       "\xff"
       "a",
       {'a'}},
      {"lead byte without its follower",
       "\xc3"
       "a",
       {'a'}},
      {"overlong form", "\xc0\xaf", {}},
      {"surrogate", "\xed\xa0\x80", {}},
      {"cut-off character at the end", "a\xe2\x95", {'a'}},
  });
}

// While more bytes may come, an unfinished sequence reports length 0, so the caller keeps the
// bytes and tries again with more. Once nothing more comes, a lone ESC is a key, and the other
// beginnings are ignored at their full length so that input can go on.
TEST(KeyDecoder, UnfinishedSequencesWaitForTheirRest) {
  for (const std::string bytes :
       {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;10", "\x1b[M!", "\xc3", "\xe2\x95"}) {
    const InputEvent event = kit::DecodeInput(bytes, true);
    EXPECT_EQ(event.kind, InputEvent::Kind::kIncomplete) << Visible(bytes);
    EXPECT_EQ(event.length, 0u) << Visible(bytes);
  }
  const InputEvent esc = kit::DecodeInput("\x1b", false);
  EXPECT_EQ(esc.kind, InputEvent::Kind::kKey);
  EXPECT_EQ(kit::KeyName(esc.key), "Esc");
  for (const std::string bytes : {"\x1b[", "\x1b[1;5", "\x1bO", "\xc3"}) {
    const InputEvent dropped = kit::DecodeInput(bytes, false);
    EXPECT_EQ(dropped.kind, InputEvent::Kind::kIgnored) << Visible(bytes);
    EXPECT_EQ(dropped.length, bytes.size()) << Visible(bytes);
  }
  const InputEvent complete = kit::DecodeInput("\x1b[1;5F", true);
  EXPECT_EQ(kit::KeyName(complete.key), "Ctrl+End");
  EXPECT_EQ(complete.length, 6u);
}

// In the SGR form the final M or m tells press from release, 32 added to the button marks motion,
// 16 marks Ctrl and 64 the wheel; 35 is thus motion with no button. The X10 form has one code, 3,
// for a release, so the button let go is unknown and reported as kNone.
TEST(KeyDecoder, SgrAndX10MouseReports) {
  struct MouseCase {
    const char* what;
    std::string bytes;
    MouseReport report;
  };
  // X10 sends each value as one byte with 32 added, so column 10 goes out as 42. A byte ends at
  // 255, hence the limit of column 223 that the decimal SGR numbers do not have.
  const auto x10 = [](int code, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
  };
  const std::vector<MouseCase> cases{
      {"left press", "\x1b[<0;10;5M", {MouseButton::kLeft, MouseAction::kPress, 10, 5}},
      {"left release", "\x1b[<0;10;5m", {MouseButton::kLeft, MouseAction::kRelease, 10, 5}},
      {"left held, moving", "\x1b[<32;12;6M", {MouseButton::kLeft, MouseAction::kMotion, 12, 6}},
      {"right press", "\x1b[<2;1;1M", {MouseButton::kRight, MouseAction::kPress, 1, 1}},
      {"middle press", "\x1b[<1;3;3M", {MouseButton::kMiddle, MouseAction::kPress, 3, 3}},
      {"ctrl+left press", "\x1b[<16;4;4M", {MouseButton::kLeft, MouseAction::kPress, 4, 4}},
      {"moving, no button, past column 223",
       "\x1b[<35;300;2M",
       {MouseButton::kNone, MouseAction::kMotion, 300, 2}},
      {"wheel", "\x1b[<64;5;5M", {MouseButton::kWheel, MouseAction::kPress, 5, 5}},
      {"X10 left press", x10(0, 10, 5), {MouseButton::kLeft, MouseAction::kPress, 10, 5}},
      {"X10 release", x10(3, 10, 5), {MouseButton::kNone, MouseAction::kRelease, 10, 5}},
      {"X10 right held, moving", x10(34, 7, 8), {MouseButton::kRight, MouseAction::kMotion, 7, 8}},
  };
  for (const MouseCase& c : cases) {
    const Decoded decoded = DecodeAll(c.bytes);
    // ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(decoded.mouse.size(), 1u) << c.what;
    EXPECT_EQ(decoded.mouse[0], c.report) << c.what;
    EXPECT_TRUE(decoded.keys.empty()) << c.what << ": " << Names(decoded.keys);
  }
  const Decoded mixed = DecodeAll("a\x1b[<0;3;4Mb");
  EXPECT_EQ(Names(mixed.keys), Names({'a', 'b'}));
  EXPECT_EQ(mixed.mouse.size(), 1u);
  EXPECT_TRUE(DecodeAll("\x1b[<0;10M").mouse.empty()) << "a report without its row";
}

// The steps build on one another: mouse carries over, so a step's expected buttons include those
// held from earlier ones. Positions are (column - 1) * 8 and (row - 1) * 8, so column 300 and row
// 30 give 2392 and 232. Motion reports also set the buttons, which is how a drag whose press was
// missed is picked up and how motion with nothing held clears it.
TEST(KeyDecoder, MouseStateFollowsPressesAndReleasesInEighths) {
  struct Step {
    std::string bytes;
    bool left, right;
    int x, y;
  };
  const std::vector<Step> steps{
      {"\x1b[<0;10;5M", true, false, 72, 32},         // left down at column 10, row 5
      {"\x1b[<32;12;6M", true, false, 88, 40},        // dragged
      {"\x1b[<2;12;6M", true, true, 88, 40},          // right down as well
      {"\x1b[<64;13;6M", true, true, 96, 40},         // the wheel moves nothing held
      {"\x1b[<0;13;6m", false, true, 96, 40},         // left up
      {"\x1b[<2;1;1m", false, false, 0, 0},           // right up at the top-left corner
      {"\x1b[<34;300;30M", false, true, 2392, 232},   // a right drag whose press was missed
      {"\x1b[<35;300;30M", false, false, 2392, 232},  // moving with nothing held
  };
  kit::MouseSample mouse;
  for (const Step& step : steps) {
    for (const MouseReport& report : DecodeAll(step.bytes).mouse) {
      mouse = kit::ApplyMouseReport(mouse, report);
    }
    EXPECT_EQ(mouse.left, step.left) << Visible(step.bytes);
    EXPECT_EQ(mouse.right, step.right) << Visible(step.bytes);
    EXPECT_EQ(mouse.x, step.x) << Visible(step.bytes);
    EXPECT_EQ(mouse.y, step.y) << Visible(step.bytes);
    EXPECT_TRUE(mouse.reported) << Visible(step.bytes);
  }
}

// The key tests above compare names, so this one ties the names to the codes themselves. It also
// covers codes without a name of their own, such as 130.
TEST(KeyName, NamesTheKeysOfTheKit) {
  EXPECT_EQ(Names({keys::kUp, keys::kCtrlEnd, keys::kF1, keys::kF10, keys::kShiftF1,
                   keys::kCtrlF1 - 9, keys::kShiftTab, 1, 'a', 130}),
            "[Up, Ctrl+End, F1, F10, Shift+F1, Ctrl+F10, Shift+Tab, Ctrl+A, 'a', character 130]");
}

}  // namespace
