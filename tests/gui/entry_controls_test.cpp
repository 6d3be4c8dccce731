// The date, time, JD and star fields typed into key by key, as an observer
// types them: real key presses through the X server (so that the toolkit's
// own handling of each key takes part), with a count of every notification
// the fields send.
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "GuiFixture.h"
#include "controls/DateCtrl.h"
#include "controls/Star.h"
#include "controls/TimeCtrl.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "base/Latin1.h"

using namespace pelk_test;

namespace {

// Counts key releases: once a key's release has arrived, its press has
// been handled.
class KeyReleases : public wxEventFilter {
 public:
  // Runs for each event in the application before its handlers; Event_Skip lets the event go on to
  // its usual handlers, so counting never changes what the fields see.
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_UP) ++count;
    return Event_Skip;
  }
  // Only grows; Key() compares it with its value before a press to know that the release has
  // arrived.
  int count = 0;
};

// Every notification a field sent, in order: "text 1015", "time 0",
// "time 1" (lost focus), "enter 1190", "validate R CYG|1234+56", "notify ...".
struct Notifications {
  std::vector<std::string> seen;
  void Clear() { seen.clear(); }
  // Counts entries that begin with prefix: compare over the first prefix.size() characters returns
  // 0 on a match and the bool adds 1, so Count("time") over {"time key", "time lost", "text 1"} is
  // 2.
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& s : seen) n += s.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
};

// Builds one frame holding the date, time, JD and star fields plus a plain text field used only to
// take the focus away, and records into heard what the fields send.
class EntryControls : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    // Added before any window exists so that every key-up of the run is counted; the filter list
    // holds only a pointer, so TearDown removes it before the fixture is gone.
    wxEvtHandler::AddFilter(&m_releases);
    m_frame = new wxFrame(nullptr, wxID_ANY, "fields", wxPoint(20, 20), wxSize(640, 240));
    wxPanel* panel = new wxPanel(m_frame);
    // The ids 1015, 1016, 1190 and 1018 are the ones the bound handlers check, so they must stay
    // in step with the lambdas below.
    date = new wxDateCtrl(panel, 1015, wxPoint(10, 10));
    time = new wxTimeCtrl(panel, 1016, wxPoint(220, 10));
    jd = new myJdEditCtrl(panel, 1190, wxPoint(10, 70));
    star = new myStarCtrl(panel, 1018, wxPoint(220, 70), wxSize(160, -1));
    other = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 130));
    // The star field completes and validates names from these two tables, which StarField fills
    // after this SetUp.
    star->SetSources(&m_obs, &m_stars);
    panel->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      // Only the date field's text changes are kept; text events from the JD, star and other
      // fields also reach the panel and are dropped here.
      if (e.GetId() == 1015) heard.seen.push_back("text " + e.GetString().ToStdString());
    });
    panel->Bind(myEVT_TIME_NOTIFY, [this](myTimeEvent& e) {
      EXPECT_EQ(e.GetId(), 1016);
      EXPECT_EQ(e.GetEventObject(), time);
      // One lambda serves both kinds: the lost-focus flag tells a change made on leaving from a
      // change made by a key.
      heard.seen.push_back(e.GetLostFocus() ? "time lost" : "time key");
    });
    // Records the JD field's value at the moment of the event rather than the event's string, so
    // each entry shows what the field holds after a step.
    panel->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { heard.seen.push_back("enter " + jd->GetValue().ToStdString()); EXPECT_EQ(e.GetId(), 1190); });
    panel->Bind(myEVT_STAR_VALIDATE, [this](myStarEvent& e) {
      EXPECT_TRUE(e.IsValid());
      EXPECT_EQ(e.GetId(), 1018);
      heard.seen.push_back("validate " + e.GetName().ToStdString() + "|" + e.GetText().ToStdString());
    });
    panel->Bind(myEVT_STAR_NOTIFY, [this](myStarEvent& e) {
      EXPECT_TRUE(e.IsValid());
      heard.seen.push_back("notify " + e.GetName().ToStdString() + "|" + e.GetText().ToStdString());
    });
    m_frame->Show();
    m_frame->Raise();
    // Without a window manager the keys go to the window under the
    // pointer.
    m_sim.MouseMove(m_frame->GetScreenRect().GetTopLeft() + wxPoint(300, 200));
    // Once active, the window no longer moves the focus on its own.
    for (int i = 0; i < 200 && !m_frame->IsActive(); ++i) Settle();
    Settle();
  }
  void TearDown() override {
    wxEvtHandler::RemoveFilter(&m_releases);
    // Destroy only schedules the deletion; the Settle after it lets the frame and its fields
    // actually go before the base TearDown runs.
    m_frame->Destroy();
    Settle();
    GuiTest::TearDown();
  }

  // Lets the pending events and the deferred calls run.
  static void Settle() {
    // Five rounds of yield and a 5 ms sleep, about 25 ms in all, let events posted by handlers
    // during one round run in a later one.
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
  }
  // One key pressed and released, with its handling finished.
  void Key(int key, int modifiers = wxMOD_NONE) {
    // Key-up counts are compared instead of waiting a fixed time, since the X server delivers the
    // simulated keys asynchronously.
    const int before = m_releases.count;
    m_sim.Char(key, modifiers);
    // Waits at most 400 rounds of 5 ms, about two seconds, for the release.
    for (int i = 0; i < 400 && m_releases.count == before; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
    // An ASSERT in a helper only returns from Key; the test goes on but is marked failed.
    ASSERT_GT(m_releases.count, before) << "key " << key << " never arrived";
    Settle();
  }
  void Type(const char* keys) {
    // Goes through unsigned char so that a byte above 127 becomes a positive key code rather than
    // a negative one.
    for (const char* k = keys; *k; ++k) Key((unsigned char)*k);
  }
  void Focus(wxWindow* window) {
    window->SetFocus();
    Settle();
  }
  std::pair<long, long> Selection(wxTextCtrl* field) {
    long from, to;
    field->GetSelection(&from, &to);
    return {from, to};
  }
  std::string DateText() { return date->GetTextCtrl()->GetValue().ToStdString(); }
  // The parsed date as y-m-d without leading zeros, so the text "2003._1.17" reads as 2003-1-17.
  std::string Date() {
    int y, m, d;
    date->GetDate(y, m, d);
    return wxString::Format("%d-%d-%d", y, m, d).ToStdString();
  }
  std::string Time() {
    int h, m, s;
    time->GetTime(h, m, s);
    return wxString::Format("%d:%d:%d", h, m, s).ToStdString();
  }

  wxDateCtrl* date = nullptr;
  wxTimeCtrl* time = nullptr;
  myJdEditCtrl* jd = nullptr;
  myStarCtrl* star = nullptr;
  wxTextCtrl* other = nullptr;
  Notifications heard;
  wxDbObs m_obs;
  wxDbStars m_stars;
  wxFrame* m_frame = nullptr;
  wxUIActionSimulator m_sim;

 private:
  KeyReleases m_releases;
};

// The keys of the date field, typed: each change of the text is one
// text-changed notification under the date field's id; moving between
// complete parts and refused keys send none.
TEST_F(EntryControls, DateTypedPartByPart) {
  date->SetDate(2003, 5, 17);
  Focus(date->GetTextCtrl());
  // In "2003.05.17" the year is characters 0 to 4, the month 5 to 7 and the day 8 to 10; these
  // ranges recur through the tests.
  EXPECT_EQ(Selection(date->GetTextCtrl()), std::make_pair(0L, 4L)) << "the year is highlighted";
  heard.Clear();

  Key(WXK_RIGHT);
  EXPECT_EQ(Selection(date->GetTextCtrl()), std::make_pair(5L, 7L)) << "the month";
  // A first digit that can begin a month waits for the second one; the gap is shown as '_'.
  Key('1');
  EXPECT_EQ(DateText(), "2003._1.17");
  EXPECT_EQ(Date(), "2003-1-17") << "a month being typed counts as 1";
  Key('2');
  EXPECT_EQ(DateText(), "2003.12.17");
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"text 2003._1.17", "text 2003.12.17"}));

  heard.Clear();
  Type("7");
  EXPECT_EQ(DateText(), "2003.12.17") << "no month begins with 7";
  // Each of these keys is refused or consumed by the field, Tab included, so the month stays
  // highlighted and heard stays empty.
  Key(WXK_BACK);
  Key(WXK_DELETE);
  Key(WXK_TAB);
  Key('a');
  Key('1', wxMOD_SHIFT);
  Key('v', wxMOD_CONTROL);
  Key(WXK_LEFT, wxMOD_SHIFT);
  Key(WXK_END, wxMOD_CONTROL);
  Key(WXK_UP, wxMOD_ALT);
  EXPECT_EQ(DateText(), "2003.12.17") << "none of these keys edits the date";
  EXPECT_TRUE(heard.seen.empty()) << heard.seen.front();
  EXPECT_EQ(wxWindow::FindFocus(), date->GetTextCtrl()) << "Tab does not leave the field";
  // Parts are numbered 0 for the year, 1 for the month and 2 for the day.
  EXPECT_EQ(date->GetTextCtrl()->GetPart(), 1);

  Key(WXK_UP);
  EXPECT_EQ(DateText(), "2003.01.17") << "December up is January";
  Key(' ');
  EXPECT_EQ(Selection(date->GetTextCtrl()), std::make_pair(8L, 10L)) << "Space highlights the day";
  // Home goes to the year, End to the day and Left back one part, so 2004, 02 and 29 land in their
  // parts; 2004 is a leap year, so 29 February stands.
  Key(WXK_HOME);
  Type("2004");
  Key(WXK_END);
  Key(WXK_LEFT);
  Type("02");
  Key(' ');
  Type("29");
  EXPECT_EQ(DateText(), "2004.02.29");
  // 2100 is not a leap year, so after its '2' the day's '9' is refused and the day stays
  // unfinished at "_2".
  Key(WXK_HOME);
  Type("2100");
  Key(WXK_END);
  Type("29");
  EXPECT_EQ(DateText(), "2100.02._2") << "2100 has no February 29";
  Key(WXK_DOWN);
  EXPECT_EQ(DateText(), "2100.02.01") << "down from the 2 typed";
  Key(WXK_DOWN);
  EXPECT_EQ(DateText(), "2100.02.28") << "the 1st down is the month's last day";
}

TEST_F(EntryControls, DateUnfinishedPartsAreCompleted) {
  date->SetDate(2003, 5, 17);
  Focus(date->GetTextCtrl());
  Key(WXK_RIGHT);
  heard.Clear();
  // '0' alone is no month, so leaving the part with Space turns it into 01; the four text events
  // trace "_0", its completion, the day's "_1" and the 01 written when the focus leaves.
  Key('0');
  Key(' ');
  EXPECT_EQ(DateText(), "2003.01.17") << "an unfinished month becomes 01 when left";
  EXPECT_EQ(date->GetTextCtrl()->GetPart(), 2);
  Type("1");
  Focus(other);
  EXPECT_EQ(DateText(), "2003.01.01") << "and when the field is left";
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"text 2003._0.17", "text 2003.01.17", "text 2003.01._1",
                                                  "text 2003.01.01"}));
  heard.Clear();
  // Focus given to the composite passes on to its text control, which highlights the day, the part
  // used last.
  Focus(date);
  EXPECT_EQ(wxWindow::FindFocus(), date->GetTextCtrl());
  EXPECT_EQ(Selection(date->GetTextCtrl()), std::make_pair(8L, 10L)) << "the part last used";
  Focus(other);
  EXPECT_TRUE(heard.seen.empty()) << "leaving a complete date changes nothing";
}

TEST_F(EntryControls, DateClickChoosesThePart) {
  date->SetDate(2003, 5, 17);
  Focus(date->GetTextCtrl());
  struct Case {
    long caret;
    std::pair<long, long> highlighted;
  } cases[] = {{1, {0, 4}}, {4, {0, 4}}, {5, {5, 7}}, {7, {5, 7}}, {8, {8, 10}}, {10, {8, 10}}};
  for (const Case& c : cases) {
    date->GetTextCtrl()->SetInsertionPoint(c.caret);
    // A synthetic left-button release sent straight to the text control, with the caret already
    // placed, stands in for a click.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(date->GetTextCtrl());
    date->GetTextCtrl()->ProcessWindowEvent(up);
    Settle();
    EXPECT_EQ(Selection(date->GetTextCtrl()), c.highlighted) << "caret at " << c.caret;
  }
}

// The calendar opens with Alt+Down and the button; a day picked shows in
// the field.
TEST_F(EntryControls, DateCalendar) {
  date->SetDate(2003, 5, 17);
  Focus(date->GetTextCtrl());
  // Screen rectangle of the whole date control; the popup must open at its left edge and below its
  // top.
  const wxRect field = date->GetScreenRect();
  {
    // The lambda is handed the popup in place of the observer; it sends a selection change to 20
    // May, which the popup takes as a pick, and returns the popup's own return code.
    wxTEST_DIALOG(Key(WXK_DOWN, wxMOD_ALT), wxExpectDialog<dcCalendarDlg>([&](dcCalendarDlg* popup) {
                    EXPECT_TRUE(popup->GetCalendar()->GetDate().IsSameDate(wxDateTime(17, wxDateTime::May, 2003)));
                    EXPECT_EQ(popup->GetScreenPosition().x, field.GetLeft());
                    EXPECT_GT(popup->GetScreenPosition().y, field.GetTop());
                    wxCalendarEvent pick(popup->GetCalendar(), wxDateTime(20, wxDateTime::May, 2003),
                                         wxEVT_CALENDAR_SEL_CHANGED);
                    popup->GetCalendar()->ProcessWindowEvent(pick);
                    return popup->GetReturnCode();
                  }));
  }
  EXPECT_EQ(DateText(), "2003.05.20");
  EXPECT_EQ(wxWindow::FindFocus(), date->GetTextCtrl());

  // A shown year of 1000 or 3000 starts at today; a day beyond the month
  // at the month's last day.
  struct Case {
    int y, m, d;
    wxDateTime start;
  } cases[] = {{1000, 5, 17, wxDateTime::Today()},
               {3000, 5, 17, wxDateTime::Today()},
               {2003, 2, 31, wxDateTime(28, wxDateTime::Feb, 2003)}};
  for (const Case& c : cases) {
    date->SetDate(c.y, c.m, c.d);
    // A button event with the calendar button's id, processed directly, opens the popup as a click
    // would.
    wxCommandEvent click(wxEVT_BUTTON, ID_CALENDAR_BUTTON);
    click.SetEventObject(date->GetButton());
    wxTEST_DIALOG(date->GetButton()->ProcessWindowEvent(click),
                  wxExpectDialog<dcCalendarDlg>([&](dcCalendarDlg* popup) {
                    EXPECT_TRUE(popup->GetCalendar()->GetDate().IsSameDate(c.start)) << c.y;
                    // Cancelled, so the date set before must come back untouched.
                    return wxID_CANCEL;
                  }));
    int y, m, d;
    date->GetDate(y, m, d);
    EXPECT_EQ(wxString::Format("%d-%d-%d", y, m, d), wxString::Format("%d-%d-%d", c.y, c.m, c.d))
        << "nothing picked, nothing changed";
  }
}

// The popup itself: a new day of the shown month is a pick, a new month
// is not; and, on the screen, a click on a day picks it while a click
// outside closes it without a date.
TEST_F(EntryControls, CalendarPopup) {
  const wxRect field = date->GetScreenRect();
  {
    // Built on the stack and never shown, so only its event handling is exercised; the popup
    // starts on 17 May 2003.
    dcCalendarDlg popup(date->GetParent(), field, wxDateTime(17, wxDateTime::May, 2003));
    wxCalendarEvent month(popup.GetCalendar(), wxDateTime(17, wxDateTime::Jun, 2003), wxEVT_CALENDAR_SEL_CHANGED);
    popup.GetCalendar()->ProcessWindowEvent(month);
    EXPECT_FALSE(popup.GetPicked().IsValid()) << "another month only turns the page";
    // With June now shown, 3 June is a day of the shown month and counts as a pick with wxID_OK.
    wxCalendarEvent day(popup.GetCalendar(), wxDateTime(3, wxDateTime::Jun, 2003), wxEVT_CALENDAR_SEL_CHANGED);
    popup.GetCalendar()->ProcessWindowEvent(day);
    EXPECT_TRUE(popup.GetPicked().IsSameDate(wxDateTime(3, wxDateTime::Jun, 2003)));
    EXPECT_EQ(popup.GetReturnCode(), wxID_OK);
  }
  // Runs twice on the screen: once clicking the 20th, once clicking 40 pixels beyond the popup's
  // lower right corner.
  for (bool outside : {false, true}) {
    dcCalendarDlg popup(date->GetParent(), field, wxDateTime(17, wxDateTime::May, 2003));
    popup.Show();
    Settle();
    EXPECT_TRUE(popup.HasCapture()) << "the popup holds the mouse";
    wxPoint target = popup.GetScreenRect().GetBottomRight() + wxPoint(40, 40);
    if (!outside) {
      // The screen position of the 20th.
      wxGenericCalendarCtrl* calendar = popup.GetCalendar();
      bool found = false;
      // Scans the calendar in 5-pixel steps until HitTest reports a day cell holding the 20th,
      // then clicks 2 pixels further in from that point.
      for (int y = 0; y < calendar->GetSize().y && !found; y += 5)
        for (int x = 0; x < calendar->GetSize().x && !found; x += 5) {
          wxDateTime at;
          if (calendar->HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY && at.GetDay() == 20) {
            target = calendar->ClientToScreen(wxPoint(x + 2, y + 2));
            found = true;
          }
        }
      ASSERT_TRUE(found);
    }
    m_sim.MouseMove(target);
    Settle();
    m_sim.MouseClick();
    // Waits at most 100 rounds until the popup hides or gets a nonzero return code.
    for (int i = 0; i < 100 && popup.IsShown() && !popup.GetReturnCode(); ++i) Settle();
    if (outside) {
      EXPECT_EQ(popup.GetReturnCode(), wxID_CANCEL) << "a click outside closes it";
      EXPECT_FALSE(popup.GetPicked().IsValid());
    } else {
      EXPECT_EQ(popup.GetReturnCode(), wxID_OK) << "a click on a day picks it";
      EXPECT_TRUE(popup.GetPicked().IsSameDate(wxDateTime(20, wxDateTime::May, 2003)));
    }
    // Whether picked or closed, the popup must release the mouse capture it took on showing.
    EXPECT_FALSE(popup.HasCapture());
    popup.Hide();
  }
  // Keys go to the window under the pointer, so the pointer returns over the frame before the next
  // test.
  m_sim.MouseMove(m_frame->GetScreenRect().GetTopLeft() + wxPoint(300, 200));
  Settle();
}

TEST_F(EntryControls, DateAndJd) {
  // POSIX zone string: a zone named +01, one hour east of UT, since this form inverts the sign.
  ScopedTZ zone("<+01>-1");
  // Rebuilt so that the field's construction can be checked for notifications.
  date->Destroy();
  heard.Clear();
  date = new wxDateCtrl(other->GetParent(), 1015, wxPoint(10, 10));
  EXPECT_TRUE(heard.seen.empty()) << "no notification while the owner builds the field";
  date->SetDate(2000, 1, 1);
  // JD 2451545.0 is noon UT on 2000-01-01, so a date set alone reads as its noon.
  EXPECT_DOUBLE_EQ(date->GetJD(), 2451545.0) << "noon UT";
  date->m_localTime = true;
  EXPECT_NEAR(date->GetJD(), 2451545.0 - 1.0 / 24, 1e-9) << "local noon, an hour earlier in UT";
  // 1999-12-31 23:31 UT is 2000-01-01 00:31 in this zone.
  date->SetDate(2451544.48);
  EXPECT_EQ(DateText(), "2000.01.01");
  date->m_localTime = false;
  date->SetDate(2451544.48);
  EXPECT_EQ(DateText(), "1999.12.31");
  // A JD far beyond either end is clamped to the field's last day, and below to its first.
  date->SetDate(1e300);
  EXPECT_EQ(DateText(), "9999.12.31") << "beyond the field's years: its last day";
  date->SetDate(-1e300);
  EXPECT_EQ(DateText(), "0001.01.01");
}

TEST_F(EntryControls, DateDisabled) {
  // Disabling the composite disables both its text control and its calendar button.
  date->Enable(false);
  EXPECT_FALSE(date->GetTextCtrl()->IsEnabled());
  EXPECT_FALSE(date->GetButton()->IsEnabled());
  date->Enable(true);
  // IsThisEnabled reads each child's own flag rather than one inherited from the parent, so this
  // checks that Enable(true) reached both children.
  EXPECT_TRUE(date->GetTextCtrl()->IsThisEnabled());
  EXPECT_TRUE(date->GetButton()->IsThisEnabled());
}

// One myTimeEvent for every accepted key, none for moving between
// complete parts, one with lost-focus on leaving.
TEST_F(EntryControls, TimeTypedPartByPart) {
  // In "23:59:00" the hour is characters 0 to 2, the minute 3 to 5 and the second 6 to 8.
  time->SetTime(23, 59, 0);
  Focus(time);
  EXPECT_EQ(Selection(time), std::make_pair(0L, 2L));
  heard.Clear();
  struct Step {
    int key;
    int modifiers;
    const char* text;
    std::pair<long, long> highlighted;
    size_t events;  // myTimeEvents sent by the key
    const char* why;
  } steps[] = {
      {WXK_UP, 0, "00:59:00", {0, 2}, 1, "23 up is 00"},
      {WXK_RIGHT, 0, "00:59:00", {3, 5}, 0, "to the minutes"},
      {WXK_DOWN, 0, "00:58:00", {3, 5}, 1, "a minute down"},
      {WXK_RIGHT, 0, "00:58:00", {6, 8}, 0, "to the seconds"},
      {WXK_RIGHT, 0, "00:58:00", {6, 8}, 0, "nothing beyond"},
      {WXK_HOME, 0, "00:58:00", {0, 2}, 0, "Home"},
      {'2', 0, " 2:58:00", {0, 2}, 1, "a new hour begins"},
      {'5', 0, " 2:58:00", {0, 2}, 0, "no hour 25"},
      {WXK_TAB, 0, " 2:58:00", {0, 2}, 0, "Tab is consumed"},
      {'x', 0, " 2:58:00", {0, 2}, 0, "a letter"},
      {WXK_RIGHT, 0, "02:58:00", {3, 5}, 1, "leaving the unfinished hour"},
      {'4', 0, "02: 4:00", {3, 5}, 1, "a minute"},
      {'5', 0, "02:45:00", {3, 5}, 1, "completed"},
      {' ', 0, "02:45:00", {6, 8}, 0, "Space between complete parts"},
      {WXK_LEFT, wxMOD_SHIFT, "02:45:00", {3, 5}, 0, "no modifier is looked at"},
      {WXK_DOWN, wxMOD_CONTROL, "02:44:00", {3, 5}, 1, "nor here"},
  };
  // Each step presses one real key and checks the text, the highlighted part, the number of
  // notifications added and that no lost-focus event came while the field kept the focus.
  for (const Step& s : steps) {
    const size_t before = heard.seen.size();
    Key(s.key, s.modifiers);
    EXPECT_EQ(time->GetValue(), s.text) << s.why;
    EXPECT_EQ(Selection(time), s.highlighted) << s.why;
    EXPECT_EQ(heard.seen.size() - before, s.events) << s.why;
    EXPECT_EQ(heard.Count("time lost"), 0u) << s.why;
  }
  // Time() drops leading zeros, so 02:44:00 reads 2:44:0.
  EXPECT_EQ(Time(), "2:44:0");
  Focus(other);
  EXPECT_EQ(heard.seen.back(), "time lost");
  EXPECT_EQ(heard.Count("time lost"), 1u);
  Focus(time);
  EXPECT_EQ(Selection(time), std::make_pair(3L, 5L)) << "the part last used";
  Key('2');
  Focus(other);
  // The minute was left unfinished at " 2" and is completed as 02 on leaving.
  EXPECT_EQ(time->GetValue(), "02:02:00") << "an unfinished part shows its value when left";
  EXPECT_EQ(heard.Count("time lost"), 2u);
}

TEST_F(EntryControls, TimeClickChoosesThePart) {
  time->SetTime(10, 30, 0);
  Focus(time);
  for (long caret : {0L, 4L, 7L, 8L}) {
    time->SetInsertionPoint(caret);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(time);
    time->ProcessWindowEvent(up);
    Settle();
    // Parts start every 3 characters and there are three, so the expected start is 3 times
    // min(caret / 3, 2): caret 0 gives 0, 4 gives 3, and both 7 and 8 give 6.
    const long start = 3 * (caret / 3 > 2 ? 2 : caret / 3);
    EXPECT_EQ(Selection(time), std::make_pair(start, start + 2)) << "caret at " << caret;
  }
}

TEST_F(EntryControls, AltShortcutsPassThroughTheDateAndTimeFields) {
  // The fields keep every other key to themselves; Alt with a letter or a
  // digit is a button's shortcut and goes on to the dialog. Alt+Down
  // stays the date field's own (its calendar).
  for (wxWindow* field : {static_cast<wxWindow*>(time), static_cast<wxWindow*>(date->GetTextCtrl())}) {
    for (int code : {(int)'C', (int)'7'}) {
      wxKeyEvent key(wxEVT_KEY_DOWN);
      key.m_keyCode = code;
      key.m_altDown = true;
      key.SetEventObject(field);
      // ProcessWindowEvent returns false when the field's handler let the key go on, as Alt with a
      // letter or digit must for button shortcuts.
      EXPECT_FALSE(field->ProcessWindowEvent(key)) << code;
      key.m_altDown = false;
      key.m_controlDown = true;
      // The same key with Ctrl is handled by the field itself, and the call returns true.
      EXPECT_TRUE(field->ProcessWindowEvent(key)) << "Ctrl+" << code << " is the field's";
    }
  }
}

TEST_F(EntryControls, JdSteppedAndTyped) {
  jd->ChangeValue("2452345.64");
  Focus(jd);
  heard.Clear();
  // Up and Down step a tenth of a day, PageUp and PageDown a whole day, and the field shows one
  // decimal: 2452345.64 up gives 2452345.7, PageDown 2452344.7, PageUp back to 2452345.7, Down
  // 2452345.6; each step sends one enter event.
  Key(WXK_UP);
  EXPECT_EQ(jd->GetValue(), "2452345.7");
  Key(WXK_PAGEDOWN);
  EXPECT_EQ(jd->GetValue(), "2452344.7");
  Key(WXK_PAGEUP);
  Key(WXK_DOWN);
  EXPECT_EQ(jd->GetValue(), "2452345.6");
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"enter 2452345.7", "enter 2452344.7", "enter 2452345.7",
                                                  "enter 2452345.6"}));
  // With everything selected, refused keys must not replace the selection, so the value stays as
  // it was.
  jd->SelectAll();
  Key('a');
  Key('+');
  EXPECT_EQ(jd->GetValue(), "2452345.6") << "refused, and the selection was not lost";
  jd->SetInsertionPointEnd();
  Type("4,");
  EXPECT_EQ(jd->GetValue(), "2452345.64,") << "digits and a comma are typed";
  // Backspace drops the comma, Home moves before the first digit and Delete removes the leading 2.
  Key(WXK_BACK);
  Key(WXK_HOME);
  Key(WXK_DELETE);
  EXPECT_EQ(jd->GetValue(), "452345.64") << "the editing keys work";
  heard.Clear();
  Focus(other);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"enter 452345.64"})) << "leaving tells the owner";
  jd->SetJd(2452345.64);
  EXPECT_EQ(jd->GetValue(), "2452345.6");
  // A character beyond the single-byte range is refused like any letter;
  // a control character gets the field's own handling.
  for (int code : {0x151, 0x1F600, (int)'a', (int)'5', 8}) {
    // A key event built by hand and processed directly; for codes above 255 only the Unicode
    // character is set.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code < 256 ? code : WXK_NONE;
    key.m_uniChar = (wxChar)code;
    key.SetEventObject(jd);
    // True means the field swallowed the key; only the digit 5 and Backspace (8) are let through.
    const bool refused = jd->ProcessWindowEvent(key);
    EXPECT_EQ(refused, code != '5' && code != 8) << code;
  }
}

// Adds one observation and one star record, both named R CYG, the star with Harvard designation
// 2035+50, to the tables handed to the star field.
class StarField : public EntryControls {
 protected:
  void SetUp() override {
    EntryControls::SetUp();
    TObs_data o;
    // Zeroed first so that fields not copied into are empty strings.
    memset(&o, 0, sizeof o);
    pelk::CopyField(o.variable, sizeof o.variable, "R CYG");
    m_obs.Insert(&o);
    TStar_data s;
    memset(&s, 0, sizeof s);
    pelk::CopyField(s.name, sizeof s.name, "R CYG");
    pelk::CopyField(s.harvard, sizeof s.harvard, "2035+50");
    m_stars.Insert(&s);
  }
};

TEST_F(StarField, CompletedWhileTyped) {
  Focus(star);
  // One letter is completed from the tables to "R CYG" with the rest selected, so typing on
  // replaces the completion.
  Key('r');
  EXPECT_EQ(star->GetValue(), "R CYG");
  EXPECT_EQ(Selection(star), std::make_pair(1L, 5L)) << "the completed rest is selected";
  Key('x');
  EXPECT_EQ(star->GetValue(), "Rx") << "typed over the rest; no name begins with rx";
  EXPECT_EQ(Selection(star), std::make_pair(2L, 2L));
  EXPECT_FALSE(star->IsModified());
  Key(WXK_BACK);
  Key('-');
  EXPECT_EQ(star->GetValue(), "R-") << "Backspace and punctuation as in any field";
  EXPECT_TRUE(heard.seen.empty());

  heard.Clear();
  Focus(other);
  // Leaving sends validate, then notify; the text after '|' is empty since "R-" is no known star.
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"validate R-|", "notify R-|"}));
  EXPECT_EQ(star->GetValue(), "R-") << "the field keeps what was typed";

  star->ChangeValue("  r  cyg ");
  heard.Clear();
  Focus(star);
  Focus(other);
  // The name keeps its blanks and case; validate carries the designation 2035+50 found for it,
  // notify only the name.
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"validate   r  cyg |2035+50", "notify   r  cyg |"}))
      << "the designation of the name as the table keeps it";

  star->ChangeValue("R CYG");
  star->SetInsertionPoint(1);
  Focus(star);
  EXPECT_EQ(Selection(star), std::make_pair(0L, 5L)) << "taking the focus, the toolkit highlights it all";
  star->SetSelection(2, 2);
  // A synthetic focus event with the caret at 2 shows the field's own rule, selecting from the
  // caret to the end: 2 to 5.
  wxFocusEvent focus(wxEVT_SET_FOCUS, star->GetId());
  star->GetEventHandler()->ProcessEvent(focus);
  Settle();
  EXPECT_EQ(Selection(star), std::make_pair(2L, 5L)) << "from the caret to the end";

  star->ChangeValue("");
  heard.Clear();
  Focus(star);
  Focus(other);
  EXPECT_TRUE(heard.seen.empty()) << "an empty field sends nothing";
}

// Keys outside the single-byte range and a text longer than any name are
// typed as in any field, without completion or harm.
TEST_F(StarField, UnusualKeysAndLongTexts) {
  Focus(star);
  // 0xE9 fits in one byte; 0x151 and 0x1F600 do not and are sent as Unicode characters only.
  for (int code : {0xE9, 0x151, 0x1F600}) {
    star->ChangeValue("r");
    star->SetInsertionPointEnd();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code < 256 ? code : WXK_NONE;
    key.m_uniChar = (wxChar)code;
    key.SetEventObject(star);
    star->ProcessWindowEvent(key);
    Settle();
    EXPECT_EQ(star->GetValue(), "r") << "no completion for " << code;
  }
  // Far longer than any stored name; a real 'c' is still appended, and both notifications carry
  // the whole text.
  star->ChangeValue(wxString('r', 5000));
  star->SetInsertionPointEnd();
  Key('c');
  EXPECT_EQ(star->GetValue(), wxString('r', 5000) + "c");
  heard.Clear();
  Focus(other);
  // Exactly validate and notify; the first carries all 5001 characters and no designation.
  ASSERT_EQ(heard.seen.size(), 2u);
  EXPECT_EQ(heard.seen[0], "validate " + std::string(5000, 'r') + "c|");
}

}  // namespace
