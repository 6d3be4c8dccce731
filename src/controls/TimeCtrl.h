// The time field, hours:minutes:seconds typed part by part (astro/TimeField
// holds the rules), which reports every change to its owner with a
// myTimeEvent; and the Julian Date field, shown with one decimal and
// stepped with the arrow and page keys (astro/JdField).
//
//   wxTimeCtrl* time = new wxTimeCtrl(this, 1016, wxDefaultPosition, wxDefaultSize, 0, "time");
//   time->SetTime(22, 5, 0);
//   Bind(myEVT_TIME_NOTIFY, &Dialog::OnTimeNotify, this, 1016);
//   void Dialog::OnTimeNotify(myTimeEvent& e) { if (e.GetLostFocus()) ...; int h, m, s; time->GetTime(h, m, s); }
//
//   myJdEditCtrl* jd = new myJdEditCtrl(this, 1190, wxDefaultPosition, wxDefaultSize, 0, "jdedit");
//   jd->SetJd(2452345.6);
//   Bind(wxEVT_TEXT_ENTER, &Dialog::OnKillfocusJdedit, this, 1190);   // left, or stepped
//
// The notifications are processed at once, by the field's own handlers and
// then its parent's (and so on up to the dialog), never queued.
#pragma once

#include <wx/event.h>
#include <wx/textctrl.h>

#include "astro/TimeField.h"
#include "controls/PartTextCtrl.h"

class wxTimeCtrl;

// The time field changed by a key (lost-focus false) or lost the focus
// (lost-focus true). Its id is the time field's window id, its event object
// the time field.
class myTimeEvent : public wxCommandEvent {
 public:
  myTimeEvent(wxTimeCtrl* source, wxEventType type, bool lostFocus);
  // True when the field lost the focus, false for a change made by a key.
  bool GetLostFocus() const { return m_bLostFocus; }
  wxEvent* Clone() const override { return new myTimeEvent(*this); }

  bool m_bLostFocus;
};

// The event type's number is fixed: 16611.
wxDECLARE_EVENT(myEVT_TIME_NOTIFY, myTimeEvent);
enum { myEVT_TIME_NOTIFY_NUMBER = 16611 };
typedef void (wxEvtHandler::*myTimeEventFunction)(myTimeEvent&);
// For event tables: EVT_TIME_NOTIFY(1016, Dialog::OnTimeNotify).
#define EVT_TIME_NOTIFY(id, fn) \
  wxDECLARE_EVENT_TABLE_ENTRY(myEVT_TIME_NOTIFY_NUMBER, id, wxID_ANY, wxEVENT_HANDLER_CAST(myTimeEventFunction, fn), NULL),

class wxTimeCtrl : public myFieldTextCtrl<pelk::TimeField> {
 public:
  wxTimeCtrl() = default;
  // The text is empty and the values 0 until the first SetTime.
  wxTimeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "time");
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "time");

  // Shows the time "%02d:%02d:%02d" (values kept within 0..23 and 0..59).
  // Sends no myTimeEvent: the owner knows what it set.
  void SetTime(int hour, int minute, int second);
  // The values last typed or set. A part still being typed counts as its
  // digit (" 5" is 5).
  void GetTime(int& hour, int& minute, int& second) const { m_field.GetTime(hour, minute, second); }
  // GetPart(): 0 hours, 1 minutes, 2 seconds.
  void SetPos() override;

 protected:
  // Every accepted key: the text shown, the part highlighted, one
  // myTimeEvent with lost-focus false. Moving between complete parts only
  // highlights.
  void OnFieldKey(const pelk::FieldKey& key) override;
  // The text from the values, nothing highlighted, one myTimeEvent with
  // lost-focus true.
  void OnFieldLeft() override;

 private:
  void Notify(bool lostFocus);
};

// The Julian Date field. Page Up and Page Down step it by a day, Up and
// Down by a tenth; digits, the point, the comma and the editing keys work
// as in any text field; other characters are refused. Leaving the field,
// and every step, sends the toolkit's text-enter command event
// (wxEVT_TEXT_ENTER) with the field's id.
class myJdEditCtrl : public wxTextCtrl {
 public:
  myJdEditCtrl() = default;
  myJdEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "jdedit");
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "jdedit");

  // Shows the JD with one decimal ("%9.1f").
  void SetJd(double jd);
  // Steps the JD shown (read as the text's leading number, brought to
  // whole tenths) by `delta` days, shows it and sends the text-enter event.
  void AdjustJD(double delta);

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void SendEnter();

  // The text and selection when the key was pressed: a refused character
  // puts them back, since the toolkit deletes the selection before the
  // character arrives.
  wxString m_before;
  long m_beforeFrom = 0;
  long m_beforeTo = 0;
};
