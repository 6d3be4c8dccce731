// The date field: year.month.day typed part by part from the keyboard
// (astro/DateField holds the rules), with a small button and Alt+Down that
// open a calendar to pick a day with the mouse.
//
//   wxDateCtrl* date = new wxDateCtrl(this, 1015, wxDefaultPosition, wxDefaultSize, 0, "dateCtrl");
//   date->m_localTime = true;           // the date is a local date
//   date->SetDate(2003, 5, 17);         // or SetDate(jd)
//   int y, m, d; date->GetDate(y, m, d);
//   double noon = date->GetJD();        // JD of 12:00 on the shown date
//   Bind(wxEVT_TEXT, &Dialog::OnChangeDate, this, 1015);
//
// Every change of the shown text (typed, stepped, picked in the calendar,
// set by the program, or an unfinished part completed when the field is
// left) sends the toolkit's text-changed notification (wxEVT_TEXT) under
// the date field's own id; a key that changes nothing sends none. Tab and
// Enter are consumed like every key that is no rule of the field: a dialog
// that wants Tab to leave the field moves the focus in its character hook.
#pragma once

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include "astro/AstroTime.h"
#include "astro/DateField.h"
#include "controls/PartTextCtrl.h"

class wxBitmapButton;
class wxGenericCalendarCtrl;
class wxDateCtrl;

enum {
  ID_CALENDAR = 6666,         // the calendar in the popup
  ID_CALENDAR_DIALOG = 6667,  // the popup
  ID_CALENDAR_BUTTON = 6668   // the date field's button
};

// The text part of the date field. It carries the date field's window id,
// so that its text-changed notifications reach the dialog under that id.
class dcTextCtrl : public myFieldTextCtrl<pelk::DateField> {
 public:
  // Starts with the date shown, without a notification: the owner is
  // still being built.
  dcTextCtrl(wxDateCtrl* owner, wxWindowID id, int year, int month, int day);

  // The values last typed or set; a part still being typed counts as 1.
  void GetDate(int& year, int& month, int& day) const { m_field.GetDate(year, month, day); }
  // Shows the date (values are kept within 1..9999, 1..12 and 1..31).
  void SetDate(int year, int month, int day);
  // GetPart(): 0 year, 1 month, 2 day.
  void SetPos() override;

 protected:
  void OnFieldKey(const pelk::FieldKey& key) override;
  // Leaving shows an unfinished part as the value it counts as.
  void OnFieldLeft() override;

 private:
  // Shows the text with the caret at the current part, nothing
  // highlighted.
  void DisplayDate();

  wxDateCtrl* m_owner;
};

class wxDateCtrl : public wxPanel {
 public:
  wxDateCtrl() = default;
  // Shows today's UT date; the local-time switch is off.
  wxDateCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "dateCtrl");
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "dateCtrl");

  void GetDate(int& year, int& month, int& day) const { m_text->GetDate(year, month, day); }
  void SetDate(int year, int month, int day) { m_text->SetDate(year, month, day); }
  // The JD of 12:00:00 on the shown date: a local noon with the local-time
  // switch on, else noon UT.
  double GetJD() const;
  // Shows the local (switch on) or UT (switch off) date of a JD. A JD
  // outside years 1 to 9999 shows the nearest date inside them.
  void SetDate(double jd);

  // Enables or disables the text, the button and the panel together.
  bool Enable(bool enable = true) override;
  // The calendar popup below the field; a picked day is shown. The text
  // part has the focus afterwards.
  void ShowCalendar();

  dcTextCtrl* GetTextCtrl() const { return m_text; }
  wxBitmapButton* GetButton() const { return m_button; }

  // Dates are local dates when set, UT dates when clear. Set by the owner.
  bool m_localTime = false;

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnSize(wxSizeEvent& event);
  void OnChar(wxKeyEvent& event);
  void Layout(const wxSize& size);

  dcTextCtrl* m_text = nullptr;
  wxBitmapButton* m_button = nullptr;
  mutable wxAstroTime m_time;
};

// The calendar popup: a borderless modal dialog holding a calendar. A
// click on a day (or a keyboard move to another day of the shown month)
// picks it and closes the popup; moving to another month does not close
// it. A mouse press outside the popup, Escape, or another window becoming
// active closes it without a date.
class dcCalendarDlg : public wxDialog {
 public:
  // The popup just below `field` (a screen rectangle: the date field),
  // aligned with its left edge, or above it where the screen ends; the
  // calendar shows `start`.
  dcCalendarDlg(wxWindow* parent, const wxRect& field, const wxDateTime& start);
  ~dcCalendarDlg() override;

  // The day picked, or an invalid date.
  const wxDateTime& GetPicked() const { return m_picked; }
  wxGenericCalendarCtrl* GetCalendar() const { return m_calendar; }

 private:
  void OnSelChanged(wxCalendarEvent& event);
  void OnDayActivated(wxCalendarEvent& event);
  void OnCalendarLeftDown(wxMouseEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  // Just below the field, aligned with its left edge, or above it where
  // the screen ends; always on the screen.
  void PlaceBelow(const wxRect& field);
  // Takes the mouse once the popup is on the screen, so that a press
  // outside it reaches it.
  void Grab();
  // Closes with `date` picked (an invalid date: nothing picked).
  void Finish(const wxDateTime& date);

  wxGenericCalendarCtrl* m_calendar = nullptr;
  wxDateTime m_selected;  // the calendar's selection, to tell a new day from a new month
  wxDateTime m_picked;
  bool m_finished = false;
  bool m_wasActive = false;
};
