// The keys of the fields that are typed part by part (the date field's
// year, month and day, the time field's hours, minutes and seconds), and
// what a key did to such a field. The windows translate their key events
// into a FieldKey; the rules themselves live in DateField and TimeField,
// so that they can be checked without a display.
#pragma once

namespace pelk {

struct FieldKey {
  enum Kind { DIGIT, SPACE, LEFT, RIGHT, HOME, END, UP, DOWN, OTHER };
  Kind kind = OTHER;
  int digit = 0;  // 0..9 when kind is DIGIT
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  static FieldKey Digit(int d) {
    FieldKey k;
    k.kind = DIGIT;
    k.digit = d;
    return k;
  }
  static FieldKey Of(Kind kind, bool shift = false, bool ctrl = false, bool alt = false) {
    FieldKey k;
    k.kind = kind;
    k.shift = shift;
    k.ctrl = ctrl;
    k.alt = alt;
    return k;
  }
  bool AnyModifier() const { return shift || ctrl || alt; }
};

// What a key did. The text itself is always the field's GetText(); this
// says how the window shows it and whether it tells its owner.
enum class FieldChange {
  NONE,      // refused or meaningless: nothing changed
  TEXT,      // the text changed (a digit, a step, an unfinished part closed)
  PART,      // only the current part changed, to a complete one
  CALENDAR   // the date field's Alt+Down: open the calendar
};

}  // namespace pelk
