/*
 * Builds a date field from a text control and a small bitmap button in one panel, keeping the date
 * as year, month and day and converting it to and from a JD in UT or local time. The button,
 * Alt+Down, or a field key that asks for the calendar opens a modal popup holding a calendar,
 * placed just below the field. The popup grabs the mouse once it is on screen, so a press outside
 * it, Escape, losing the capture, deactivation or closing all cancel it. Each of these ends in
 * Finish, which acts only once and makes a valid date an OK result. The picked date is written
 * back into the text, and the focus returns there.
 */
#include "controls/DateCtrl.h"

#include <algorithm>
#include <cmath>
#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/generic/calctrlg.h>
#include <wx/settings.h>

#include "app/xpmsrc.h"
#include "resources/calendar_btn.xpm"

namespace {

// A bitmap of the button images, painted in the desktop's button colours.
wxBitmap LoadBitmap(const char* const* xpm) {
  // The images' colours keyed "e" and "s" are replaced by the desktop's button face and shadow
  // colours; an empty bitmap results when the source gives no lines.
  XpmSrc src(xpm);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  src.SetRGB("e", face.Red(), face.Green(), face.Blue());
  src.SetRGB("s", shadow.Red(), shadow.Green(), shadow.Blue());
  return src.Lines() ? wxBitmap(src.Lines()) : wxBitmap();
}

// JDs of 0001-01-01 00:00 and 9999-12-31 24:00 UT: the dates the field
// can show.
const double kFirstJd = 1721425.5;
const double kLastJd = 5373484.5;

}  // namespace

// ---------------------------------------------------------------------------
// dcTextCtrl

dcTextCtrl::dcTextCtrl(wxDateCtrl* owner, wxWindowID id, int year, int month, int day) : m_owner(owner) {
  CreateField(owner, id, wxDefaultPosition, wxDefaultSize, 0, "dateText");
  m_field.SetDate(year, month, day);
  // ChangeValue rather than SetValue, so filling the field at construction sends no text event.
  ChangeValue(m_field.GetText());
}

void dcTextCtrl::SetDate(int year, int month, int day) {
  m_field.SetDate(year, month, day);
  DisplayDate();
}

void dcTextCtrl::DisplayDate() {
  ShowText();
  Select(m_field.PartStart(), m_field.PartStart());
}

void dcTextCtrl::SetPos() {
  ShowText();
  // Unlike DisplayDate, which only puts the caret at the current part's start, this selects the
  // whole part.
  Select(m_field.PartStart(), m_field.PartStart() + m_field.PartLength());
}

void dcTextCtrl::OnFieldKey(const pelk::FieldKey& key) {
  switch (m_field.Key(key)) {
    case pelk::FieldChange::NONE:
      break;
    case pelk::FieldChange::TEXT:
      DisplayDate();
      break;
    case pelk::FieldChange::PART:
      SetPos();
      break;
    case pelk::FieldChange::CALENDAR:
      // The field only reports the request; the owner opens the popup, and the picked date comes
      // back through SetDate.
      m_owner->ShowCalendar();
      break;
  }
}

void dcTextCtrl::OnFieldLeft() {
  // The text is put back into its normal form, keeping the caret where it was and dropping any
  // selection.
  m_field.Format();
  ShowText();
  Select(GetInsertionPoint(), GetInsertionPoint());
}

// ---------------------------------------------------------------------------
// wxDateCtrl

wxDateCtrl::wxDateCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

bool wxDateCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name) {
  // wxTAB_TRAVERSAL lets keyboard focus move into the child text.
  if (!wxPanel::Create(parent, id, pos, size, style | wxTAB_TRAVERSAL, name)) return false;
  m_localTime = false;
  int year, month, day, hour, minute, second;
  // The field starts at today's UT date; m_localTime starts false, so GetJD and SetDate work in
  // UT.
  m_time.Now();
  m_time.GetDateTimeUTC(&year, &month, &day, &hour, &minute, &second);
  m_text = new dcTextCtrl(this, GetId(), year, month, day);
  m_button = new wxBitmapButton(this, ID_CALENDAR_BUTTON, LoadBitmap(xpm_btnn), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
  m_button->SetBitmapPressed(LoadBitmap(xpm_btni));
  m_button->SetBitmapDisabled(LoadBitmap(xpm_btnd));
  // A click on the button leaves the focus in the text, where the picked
  // date goes.
  m_button->SetCanFocus(false);
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowCalendar(); });
  Bind(wxEVT_SIZE, &wxDateCtrl::OnSize, this);
  Bind(wxEVT_CHAR, &wxDateCtrl::OnChar, this);
  SetInitialSize(size);
  Layout(GetClientSize());
  return true;
}

wxSize wxDateCtrl::DoGetBestClientSize() const {
  if (!m_text) return wxPanel::DoGetBestClientSize();
  const int height = m_text->GetBestSize().y;
  const int width = m_text->GetSizeFromTextSize(m_text->GetTextExtent("8888.88.88").x).x;
  // The text gets enough width for "8888.88.88", and the button adds a square of the field's
  // height, less the one shared pixel: a height of 24 adds 23.
  return wxSize(width + height - 1, height);
}

void wxDateCtrl::Layout(const wxSize& size) {
  if (!m_text || !m_button) return;
  // The text leaves a square of the field's height for the button at the
  // right edge; their borders overlap by one pixel.
  const int h = size.y;
  // The max calls keep the size and the position non-negative when the panel is narrower than it
  // is high.
  m_text->SetSize(0, 0, std::max(size.x - h + 1, 1), h);
  m_button->SetSize(std::max(size.x - h, 0), 0, h, h);
}

void wxDateCtrl::OnSize(wxSizeEvent& event) {
  Layout(GetClientSize());
  event.Skip();
}

void wxDateCtrl::OnChar(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_DOWN && event.AltDown() && !event.ShiftDown() && !event.ControlDown())
    ShowCalendar();
}

double wxDateCtrl::GetJD() const {
  int year, month, day;
  // The JD is taken at noon of the shown day, so it lies inside that day: 2000.01.01 in UT gives
  // 2451545.0.
  GetDate(year, month, day);
  if (m_localTime)
    m_time.SetDateTimeLocal(year, month, day, 12, 0, 0);
  else
    m_time.SetDateTimeUTC(year, month, day, 12, 0, 0);
  double jd = 0;
  m_time.GetDateTimeJD(&jd);
  return jd;
}

void wxDateCtrl::SetDate(double jd) {
  // NaN leaves the field unchanged.
  if (std::isnan(jd)) return;
  // Clamping to kLastJd - 0.5, noon of 9999.12.31, keeps the date from rolling over into the year
  // 10000.
  m_time.SetDateTimeJD(std::clamp(jd, kFirstJd, kLastJd - 0.5));
  int year, month, day, hour, minute, second;
  if (m_localTime)
    m_time.GetDateTimeLocal(&year, &month, &day, &hour, &minute, &second);
  else
    m_time.GetDateTimeUTC(&year, &month, &day, &hour, &minute, &second);
  SetDate(year, month, day);
}

bool wxDateCtrl::Enable(bool enable) {
  m_button->Enable(enable);
  m_text->Enable(enable);
  return wxPanel::Enable(enable);
}

void wxDateCtrl::ShowCalendar() {
  const wxDateTime today = wxDateTime::Today();
  int year, month, day;
  GetDate(year, month, day);
  wxDateTime start = today;
  // A day beyond the month (2003.02.31) starts at the month's last day.
  if (year > 1000 && year < 3000)
    start = wxDateTime(std::min(day, pelk::DaysInMonth(year, month)), wxDateTime::Month(month - 1), year);
  // The field's screen rectangle tells the popup where to place itself.
  dcCalendarDlg popup(GetParent(), GetScreenRect(), start);
  if (popup.ShowModal() == wxID_OK && popup.GetPicked().IsValid()) {
    const wxDateTime& picked = popup.GetPicked();
    SetDate(picked.GetYear(), (int)picked.GetMonth() + 1, picked.GetDay());
  }
  m_text->SetFocus();
}

// ---------------------------------------------------------------------------
// dcCalendarDlg

dcCalendarDlg::dcCalendarDlg(wxWindow* parent, const wxRect& field, const wxDateTime& start)
    // Placed once its size is known (a position given here would have the
    // toolkit centre the popup on its parent instead).
    : wxDialog(parent, ID_CALENDAR_DIALOG, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN,
               "calDlg") {
  m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, start, wxPoint(1, 1), wxDefaultSize,
                                         wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS | wxCAL_SEQUENTIAL_MONTH_SELECTION,
                                         "CalendarCtrl");
  // m_selected records the day shown at the start, against which OnSelChanged tells a pick from a
  // page turn.
  m_selected = m_calendar->GetDate();
  // The black background shows as a thin frame round the calendar.
  SetBackgroundColour(*wxBLACK);
  const wxSize calendar = m_calendar->GetBestSize();
  m_calendar->SetSize(calendar);
  // The extra 2 pixels with the calendar at (1, 1) leave one pixel of the black background on each
  // side.
  SetClientSize(calendar.x + 2, calendar.y + 2);

  // Placement comes after SetClientSize, so GetSize already gives the final size.
  PlaceBelow(field);

  m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, &dcCalendarDlg::OnSelChanged, this);
  m_calendar->Bind(wxEVT_CALENDAR_DOUBLECLICKED, &dcCalendarDlg::OnDayActivated, this);
  m_calendar->Bind(wxEVT_LEFT_DOWN, &dcCalendarDlg::OnCalendarLeftDown, this);
  // While the popup holds the capture, mouse events come to the dialog itself, so they are bound
  // here and passed on by OnMouse.
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                                                     wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
    Bind(type, &dcCalendarDlg::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &dcCalendarDlg::OnCaptureLost, this);
  Bind(wxEVT_CHAR_HOOK, &dcCalendarDlg::OnCharHook, this);
  Bind(wxEVT_ACTIVATE, &dcCalendarDlg::OnActivate, this);
  Bind(wxEVT_CLOSE_WINDOW, &dcCalendarDlg::OnClose, this);
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    // The grab is deferred until the popup is on screen and its modal loop is running.
    if (event.IsShown()) CallAfter(&dcCalendarDlg::Grab);
    event.Skip();
  });
  m_calendar->SetFocus();
}

void dcCalendarDlg::PlaceBelow(const wxRect& field) {
  // The display holding the field's top-left corner, or display 0 when the point is on none.
  const int displayIndex = wxDisplay::GetFromPoint(field.GetTopLeft());
  const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : (unsigned)displayIndex).GetClientArea();
  const wxSize size = GetSize();
  wxPoint at = field.GetBottomLeft() + wxPoint(0, 1);
  // With a work area ending at 1079, a field bottom at 1000 and a popup 200 high, 1001 + 200
  // exceeds 1080, so the popup goes above the field; the two clamps then keep it inside the area.
  if (at.y + size.y > area.GetBottom() + 1) at.y = field.GetTop() - size.y;
  at.x = std::max(area.GetLeft(), std::min(at.x, area.GetRight() + 1 - size.x));
  at.y = std::max(area.GetTop(), std::min(at.y, area.GetBottom() + 1 - size.y));
  Move(at);
}

dcCalendarDlg::~dcCalendarDlg() {
  // The capture is released here too, for when the popup is destroyed without Finish.
  if (HasCapture()) ReleaseMouse();
}

void dcCalendarDlg::Grab() {
  if (!m_finished && IsShown() && !HasCapture()) CaptureMouse();
}

void dcCalendarDlg::Finish(const wxDateTime& date) {
  // Only the first call counts, so the many ways of ending the popup cannot end it twice.
  if (m_finished) return;
  m_finished = true;
  m_picked = date;
  if (HasCapture()) ReleaseMouse();
  const int code = date.IsValid() ? wxID_OK : wxID_CANCEL;
  // Outside a modal loop there is nothing to end, so only the return code is set.
  if (IsModal())
    EndModal(code);
  else
    SetReturnCode(code);
}

void dcCalendarDlg::OnSelChanged(wxCalendarEvent& event) {
  const wxDateTime date = event.GetDate();
  // Another day of the shown month is a pick; another month only turns
  // the page.
  const bool sameMonth = m_selected.IsValid() && date.GetYear() == m_selected.GetYear() &&
                         date.GetMonth() == m_selected.GetMonth();
  const bool otherDay = !m_selected.IsValid() || date.GetDay() != m_selected.GetDay();
  m_selected = date;
  if (sameMonth && otherDay) Finish(date);
}

void dcCalendarDlg::OnDayActivated(wxCalendarEvent& event) { Finish(event.GetDate()); }

void dcCalendarDlg::OnCalendarLeftDown(wxMouseEvent& event) {
  // A click on the day already selected sends no change: it is a pick all
  // the same.
  wxDateTime day;
  if (m_calendar->HitTest(event.GetPosition(), &day) == wxCAL_HITTEST_DAY && day.IsValid() &&
      day.IsSameDate(m_selected))
    CallAfter([this, day] { Finish(day); });
  event.Skip();
}

void dcCalendarDlg::OnMouse(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  const bool press = event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_RIGHT_DOWN;
  // A left or right press outside the client area cancels.
  if (press && !wxRect(GetClientSize()).Contains(at)) {
    Finish(wxDateTime());
    return;
  }
  // While the popup holds the mouse, the calendar gets what lies over it,
  // in its own coordinates.
  const wxRect calendar = m_calendar->GetRect();
  if (!calendar.Contains(at)) return;
  wxMouseEvent forwarded(event);
  // Dialog coordinates are shifted by the calendar's position, (1, 1), into the calendar's own.
  forwarded.SetPosition(at - calendar.GetPosition());
  forwarded.SetEventObject(m_calendar);
  forwarded.SetId(m_calendar->GetId());
  m_calendar->GetEventHandler()->ProcessEvent(forwarded);
}

void dcCalendarDlg::OnCaptureLost(wxMouseCaptureLostEvent&) { Finish(wxDateTime()); }

void dcCalendarDlg::OnCharHook(wxKeyEvent& event) {
  // Escape cancels; every other key goes on to the calendar.
  if (event.GetKeyCode() == WXK_ESCAPE)
    Finish(wxDateTime());
  else
    event.Skip();
}

void dcCalendarDlg::OnActivate(wxActivateEvent& event) {
  // Another window became active (a click into another program).
  if (event.GetActive())
    m_wasActive = true;
  else if (m_wasActive)
    CallAfter([this] { Finish(wxDateTime()); });
  event.Skip();
}

void dcCalendarDlg::OnClose(wxCloseEvent&) { Finish(wxDateTime()); }
