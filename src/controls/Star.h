// The star field: completes the name while it is typed, from the
// observer's own estimates first and then from the star table
// (db/StarCompletion), and when it loses the focus looks the name up and
// reports it to its owner with two myStarEvents.
//
//   myStarCtrl* star = new myStarCtrl(this, 1018);
//   Bind(myEVT_STAR_VALIDATE, &Dialog::OnValidateStar, this, 1018);   // GetText(): the designation
//   Bind(myEVT_STAR_NOTIFY, &Dialog::OnNotifyStar, this, 1018);       // then this one
//
// Leaving an empty field sends nothing. Otherwise, in this order:
// myEVT_STAR_VALIDATE with the name as typed and its Harvard designation
// (empty when the star table does not hold it), then myEVT_STAR_NOTIFY with
// the name and an empty text; both with the valid flag set (the look-up
// never refuses a name). The field's own text is not changed. Both are
// processed at once, by the field's handlers and then its parent's.
#pragma once

#include <wx/event.h>
#include <wx/textctrl.h>

class myStarCtrl;
class wxDbObs;
class wxDbStars;

class myStarEvent : public wxCommandEvent {
 public:
  myStarEvent(myStarCtrl* source, wxEventType type, bool valid, const wxString& name, const wxString& text);
  // The star field's text as typed.
  const wxString& GetName() const { return m_name; }
  // VALIDATE: the star's Harvard designation, or empty. NOTIFY: empty.
  const wxString& GetText() const { return m_text; }
  bool IsValid() const { return m_bValid; }
  wxEvent* Clone() const override { return new myStarEvent(*this); }

  wxString m_name;
  wxString m_text;
  bool m_bValid;
};

// The event types' numbers are fixed: 16601 and 16602.
wxDECLARE_EVENT(myEVT_STAR_NOTIFY, myStarEvent);
wxDECLARE_EVENT(myEVT_STAR_VALIDATE, myStarEvent);
enum { myEVT_STAR_NOTIFY_NUMBER = 16601, myEVT_STAR_VALIDATE_NUMBER = 16602 };
typedef void (wxEvtHandler::*myStarEventFunction)(myStarEvent&);
// For event tables: EVT_STAR_VALIDATE(1018, Dialog::OnValidateStar).
#define EVT_STAR_NOTIFY(id, fn) \
  wxDECLARE_EVENT_TABLE_ENTRY(myEVT_STAR_NOTIFY_NUMBER, id, wxID_ANY, wxEVENT_HANDLER_CAST(myStarEventFunction, fn), NULL),
#define EVT_STAR_VALIDATE(id, fn)                                                                             \
  wxDECLARE_EVENT_TABLE_ENTRY(myEVT_STAR_VALIDATE_NUMBER, id, wxID_ANY, wxEVENT_HANDLER_CAST(myStarEventFunction, fn), \
                              NULL),

class myStarCtrl : public wxTextCtrl {
 public:
  myStarCtrl() = default;
  // Completes from g_obs and g_stars.
  myStarCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Where names come from: the observer's estimates and the star table
  // (either may be null). Both are only read.
  void SetSources(const wxDbObs* observations, const wxDbStars* stars);

 private:
  void OnChar(wxKeyEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  // Selects [from, to) and clears the modified flag, now and again once
  // the toolkit has finished with the key (it moves the caret after a
  // character, and counts the text it deleted as an edit).
  void SelectAfterKey(long from, long to);

  const wxDbObs* m_observations = nullptr;
  const wxDbStars* m_stars = nullptr;
};
