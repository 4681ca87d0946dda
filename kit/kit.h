// The text-mode kit: the PC screen, keyboard, mouse, clock and DOS services that every part of
// Dialsum works through. Rows and columns are 1-based; an attribute is background * 16 +
// foreground (bit 7 blinks); flags are -1 (true) or 0 (false); texts are code page 437 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// Key codes as GetKey gives them: the character code of an ordinary key, or minus the PC scan
// code of an extended key.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kShiftTab = -15;
inline constexpr int kF1 = -59;
inline constexpr int kF2 = -60;
inline constexpr int kF3 = -61;
inline constexpr int kF4 = -62;
inline constexpr int kF5 = -63;
inline constexpr int kF6 = -64;
inline constexpr int kF7 = -65;
inline constexpr int kF8 = -66;
inline constexpr int kF9 = -67;
inline constexpr int kF10 = -68;
inline constexpr int kHome = -71;
inline constexpr int kUp = -72;
inline constexpr int kPgUp = -73;
inline constexpr int kLeft = -75;
inline constexpr int kRight = -77;
inline constexpr int kEnd = -79;
inline constexpr int kDown = -80;
inline constexpr int kPgDn = -81;
inline constexpr int kInsert = -82;
inline constexpr int kDelete = -83;
inline constexpr int kCtrlEnd = -117;
// Further extended keys of a PC keyboard. In each F-key family F2-F10 follow F1, one lower each.
inline constexpr int kShiftF1 = -84;
inline constexpr int kCtrlF1 = -94;
inline constexpr int kAltF1 = -104;
inline constexpr int kCtrlLeft = -115;
inline constexpr int kCtrlRight = -116;
inline constexpr int kCtrlPgDn = -118;
inline constexpr int kCtrlHome = -119;
inline constexpr int kCtrlPgUp = -132;
inline constexpr int kF11 = -133;
inline constexpr int kF12 = -134;
inline constexpr int kShiftF11 = -135;
inline constexpr int kShiftF12 = -136;
inline constexpr int kCtrlF11 = -137;
inline constexpr int kCtrlF12 = -138;
inline constexpr int kAltF11 = -139;
inline constexpr int kAltF12 = -140;
inline constexpr int kCtrlUp = -141;
inline constexpr int kCtrlDown = -145;
inline constexpr int kCtrlInsert = -146;
inline constexpr int kCtrlDelete = -147;
inline constexpr int kAltHome = -151;
inline constexpr int kAltUp = -152;
inline constexpr int kAltPgUp = -153;
inline constexpr int kAltLeft = -155;
inline constexpr int kAltRight = -157;
inline constexpr int kAltEnd = -159;
inline constexpr int kAltDown = -160;
inline constexpr int kAltPgDn = -161;
inline constexpr int kAltInsert = -162;
inline constexpr int kAltDelete = -163;
}  // namespace keys

// ---- Screen -------------------------------------------------------------------------------

// fg 16-31 gives a blinking foreground fg - 16.
int MakeAttr(int fg, int bg);

// Writes text at (row, col), clipped at the screen's edge; the cursor does not move.
// attr < 0 keeps the attributes already there.
void FastPrint(int row, int col, std::string_view text, int attr);

// Changes the attributes of a box of cells, clipped to the screen.
void RecolourArea(int row, int col, int height, int width, int attr);

// Scrolls the box (top, left)-(bottom, right) by lines: dir 0 up, 1 down. The lines that come in
// are blanks in attr; lines 0 clears the whole box.
void ScrollArea(int dir, int top, int left, int bottom, int right, int lines, int attr);

// Low byte: 1 MDA, 2 CGA, 3-5 Hercules family, 6 EGA, 7 PGA, 8 VGA, 9 MCGA, 0 none.
// High byte bit 7 set: monochrome display.
int VideoAdapter();

// Text rows of the screen, as the terminal had them at start-up (at least 25).
int ScreenRows();

// The statements a BASIC program took from its language.
void ClearScreen();                 // blanks in the current colours, cursor to (1, 1)
void SetColours(int fg, int bg);    // the current colours of ClearScreen and PrintAtCursor
void Locate(int row, int col);      // places the cursor
int CursorRow();
int CursorColumn();
void ShowCursor(bool visible);
void PrintAtCursor(std::string_view text);  // current colours; the cursor moves past the text
void Beep();

// What the screen holds at a cell (as the program once read video memory).
std::uint8_t ScreenChar(int row, int col);
int ScreenAttr(int row, int col);

// ---- Windows and dialogues -----------------------------------------------------------------

// Saves what the box covers (shadow included) and draws it, growing it in steps of delay ms
// (delay < 0: 20 ms). frame: 0 none, 1 single, 2 double, 3 double across, 4 double down,
// 5-8 as 1-4 with tee top corners. shadow: 0 none, 1 blank left, 2 blank right, 3 dimmed left,
// 4 dimmed right (each also below the box).
inline constexpr int kDoubleFrame = 2;
inline constexpr int kBlankShadowRight = 2;
void OpenWindow(int row, int col, int height, int width, int attr, int frame, int shadow,
                int delay);

// Restores what the newest open window covered; does nothing when none is open.
void CloseWindow(int delay);

// The dialogue boxes are centred across the screen, double-framed with a dimmed shadow, sized
// to their text (wrapped at 66 characters); row is the box's top row, moved up when the box
// would not fit above the bottom row. A box of n text lines takes rows row to row + n + 4: the
// title in the top frame, a blank row, the text, a blank row, the buttons, the bottom frame.
// The marked button shows as "[ Yes ]" in a highlight colour, the others as "  No  ".

// "Verify" box; defaultYes 1 marks Yes, else No; Tab moves the mark, Y or N answers, Enter
// answers the marked button. Returns -1 for Yes, 0 for No.
// attr 0: yellow on blue. mouse -1 enables clicks.
int YesNoBox(int defaultYes, int row, std::string_view question, int attr, int mouse);

// "Error" box with an "Okay" button; waits for Enter or a click. attr 0: yellow on red.
void ErrorBox(int row, std::string_view message, int attr, int mouse);

// Message on the bottom line (from column 2, black on light grey) with a blinking "Press a key"
// at columns 69-79 and a beep; waits for a key and returns its character code (0 for an
// extended key). The bottom line is restored.
int MessageBar(std::string_view message);

// op 1 opens, 2 fills 2 * percent / 5 of 40 cells (percent clamped to 0-100), 3 closes.
// The box is 5 rows by 46 columns, centred (rows 11-15, columns 18-63 on 25 rows), the title in
// its top frame and the bar on its middle row. attr 0: white on blue. The program waits for
// nothing while the box is up, so the box brings the terminal up to date as it changes, at most
// 30 times a second, with the boxes opened or closed over it. An update that fills as many cells
// as the last one, with nothing left to show, returns at once.
void ProgressBox(int op, std::string_view title, int attr, int percent);

// ---- Mouse and keyboard --------------------------------------------------------------------

int MouseReset();  // -1 when a mouse is present, else 0
// The pointer, shown as an inverted cell, is drawn only once the mouse has been used: until its
// first event a terminal does not tell where the mouse is. MouseState moves it to each event.
void MouseShow();
void MouseHide();
// Buttons -1 (down) or 0; position in eighths of a cell, 0 at the top-left corner.
void MouseState(int& left, int& right, int& x, int& y);
void MouseMoveTo(int x, int y);

int GetKey();      // waits for a key
int KeyWaiting();  // -1 when a key is waiting
void FlushKeys();  // discards the keys already typed

// ---- Clock ---------------------------------------------------------------------------------

void WaitTicks(int ticks);  // 18.2 ticks a second
void WaitMilliseconds(int milliseconds);

// ---- DOS services on the host file system --------------------------------------------------
// The whole file tree is drive C:; DOS paths use backslashes and may carry "C:".

std::int64_t FileSize(std::string_view spec);  // bytes of all matching files, 0 when none

// name receives the next match as 12 characters, blank-padded; all blanks when none.
// attr 0 finds regular files only, not dot-files; bit 0x02 adds dot-files (hidden), 0x10
// directories. Names DOS cannot hold are given as short aliases (LONGFI~1.LOG), upper case.
void FindFirst(int attr, std::string_view pattern, std::string& name);
void FindNext(std::string& name);
void EndFind();

int GetDrive();  // 0 = A:
void SetDrive(int drive);
// Writes the current directory (no drive, no leading "\", empty at the root) and a NUL into
// the start of buffer, which grows when the path is longer. drive 0 = current, 3 = C:; any other
// drive leaves buffer as it was.
void GetCurrentDir(int drive, std::string& buffer);
// Makes a DOS path the current directory; false when it is not an existing directory.
bool ChangeDirectory(std::string_view dosPath);

// The host path of a DOS path: drive and backslashes translated, short aliases mapped back,
// and a name that exists only in another letter case found case-blind. "" is the current
// directory; a drive other than C: gives the empty path, which names no file.
std::filesystem::path HostPath(std::string_view dosPath);

// 0 Sunday ... 6 Saturday; 255 for a date that does not exist.
int DayOfWeek(int day, int month, int year);

// ---- Help ----------------------------------------------------------------------------------

// The help viewer: direct != 0 opens name + ".HLP" (any letter case); direct 0 lists every
// topic file by its title, in the order of the file names. Topic files come from the directory
// named by HELP, else HELP or help in the current directory, else the installed help directory.
// A topic file is plain text in code page 437, lines of at most 76 characters: the first line
// is its title, the rest its body. A topic shows heading on its top frame, or its title when
// heading is empty. attr 0: black on light grey. A missing topic or directory is reported in
// an error box; the screen is left as it was.
void ShowHelp(int attr, std::string_view heading, int direct, std::string_view name);

}  // namespace kit
