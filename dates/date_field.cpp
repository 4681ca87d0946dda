/*
 * Lets the user type a date into an eight-character field at the cursor and gives back the
 * normalised text, or eight blanks for no date. DateField repeats the editing pass of a
 * FieldEditor: ReadTypedDate takes the text apart, LongDate decides whether the date exists, and a
 * refused date brings a beep and another pass.
 */
#include "dates/date_field.h"

#include <utility>

#include "dates/calendar.h"
#include "dates/typed_date.h"
#include "kit/kit.h"

namespace dates {
namespace {

constexpr int kFieldWidth = 8;
constexpr std::string_view kTemplate = "DD/MM/YY";
const std::string kEmptyField(kFieldWidth, ' ');

bool IsFieldCharacter(int key) {
  return (key >= '0' && key <= '9') || key == '/' || key == '-' || key == ' ';
}

// The caller does not learn which key it was, so Esc takes the text as it stands just as Enter
// does.
bool EndsEditing(int key) {
  using namespace kit::keys;
  switch (key) {
    case kEnter:
    case kEsc:
    case kTab:
    case kShiftTab:
    case kUp:
    case kDown:
    case kPgUp:
    case kPgDn:
    case kF2:
      return true;
    default:
      return false;
  }
}

std::string InitialFieldText(std::string_view initial) {
  if (initial.empty() || initial == kEmptyField) return std::string{kTemplate};
  // Cut or padded to exactly eight characters, because the editor writes into the text by position
  // and never lengthens it.
  std::string text{initial.substr(0, kFieldWidth)};
  text.resize(kFieldWidth, ' ');
  return text;
}

// The field stands where the cursor was when it opened; positions are 1 to 8.
class FieldEditor {
 public:
  // Takes the field's place from the cursor, so nothing may move the cursor between the caller's
  // placing it and this point.
  explicit FieldEditor(std::string text)
      : text_(std::move(text)), row_(kit::CursorRow()), firstColumn_(kit::CursorColumn()) {}

  std::string& Text() { return text_; }

  // Edits from position 1 until a key ends the editing.
  void EditPass() {
    position_ = 1;
    WriteAll();
    kit::ShowCursor(true);
    PlaceCursor();
    for (int key = kit::GetKey(); !EndsEditing(key); key = kit::GetKey()) {
      HandleKey(key);
      PlaceCursor();
    }
  }

  void WriteAll() { Write(1, text_); }

 private:
  void HandleKey(int key) {
    using namespace kit::keys;
    if (IsFieldCharacter(key)) {
      Put(position_, static_cast<char>(key));
      // At position 8 the cursor stays, and further characters overwrite the last one.
      if (position_ < kFieldWidth) ++position_;
      return;
    }
    switch (key) {
      case kBackspace:
        if (position_ == 1) {
          kit::Beep();
        } else {
          --position_;
          // Blanks the character in place; those to its right do not move up.
          Put(position_, ' ');
        }
        break;
      case kLeft:
        if (position_ > 1) --position_;
        break;
      case kRight:
        if (position_ < kFieldWidth) ++position_;
        break;
      case kHome:
        position_ = 1;
        break;
      case kEnd:
        position_ = kFieldWidth;
        break;
      case kCtrlEnd:
        // Blanks from the cursor on and keeps the length: at position 4, three characters stay and
        // 8 - 4 + 1 = 5 blanks follow.
        text_.replace(static_cast<std::size_t>(position_ - 1), std::string::npos,
                      static_cast<std::size_t>(kFieldWidth - position_ + 1), ' ');
        WriteAll();
        break;
      case kF1:
        kit::ShowHelp(0, "", 0, "");
        break;
      default:
        break;
    }
  }

  void Put(int position, char ch) {
    text_[static_cast<std::size_t>(position - 1)] = ch;
    Write(position, std::string_view{&ch, 1});
  }

  void Write(int position, std::string_view characters) {
    kit::Locate(row_, firstColumn_ + position - 1);
    kit::PrintAtCursor(characters);
  }

  void PlaceCursor() { kit::Locate(row_, firstColumn_ + position_ - 1); }

  std::string text_;
  int row_;
  int firstColumn_;
  int position_ = 1;
};

}  // namespace

std::string DateField(std::string_view initial) {
  kit::FlushKeys();
  kit::SetColours(0, 7);
  FieldEditor editor{InitialFieldText(initial)};
  for (;;) {
    editor.EditPass();
    // An untouched template counts as no date, the same as a field of blanks.
    if (editor.Text() == kEmptyField || editor.Text() == kTemplate) {
      editor.Text() = kEmptyField;
      break;
    }
    const TypedDate typed = ReadTypedDate(editor.Text());
    // Stored before the test, so a refused date comes up in its normalised form for the next pass.
    editor.Text() = typed.normalised;
    if (!LongDate(typed.day, typed.month, typed.year).empty()) break;
    kit::Beep();
  }
  kit::SetColours(7, 0);
  kit::ShowCursor(false);
  // The text may have been normalised or blanked since the last key, so the field is written once
  // more, after the change of colours.
  editor.WriteAll();
  return editor.Text();
}

}  // namespace dates
