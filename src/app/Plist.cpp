/*
 * Shows pairs of strings as two rows-and-columns cells in a dialog with one Close button. The
 * caller builds it with an optional header line, then calls SetParams and AddItem before showing
 * it. OnInitDialog reads those stored values: it looks up the title and tooltip by text id, sizes
 * both columns to fit the widest texts, and fills the rows. Closing by the button or Escape ends
 * the dialog with wxID_CLOSE.
 */
#include "app/Plist.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "config/DialogEnd.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

wxBEGIN_EVENT_TABLE(wxPlist, wxDialog)
  EVT_INIT_DIALOG(wxPlist::OnInitDialog)
  EVT_BUTTON(wxID_CLOSE, wxPlist::OnClose)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {0, 0, wxID_CLOSE, 0};
// Room for a cell's margins and the column's edge.
static const int kCellMargin = 16;

wxPlist::wxPlist(wxWindow* parent, const wxString& title, const wxString& header)
    : wxDialog(parent, ID_PLIST_DIALOG, title, wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  if (!header.empty()) top->Add(new wxStaticText(this, ID_PLIST_HEADER, header), 0, wxALL, 8);
  m_list = new wxListCtrl(this, ID_PLIST_LIST, wxDefaultPosition, wxSize(226, 162),
                          wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES |
                              wxBORDER_SIMPLE);
  // With no header above, the list needs its own top margin; otherwise the header's wxALL margin
  // already gives the gap.
  top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | (header.empty() ? wxTOP : 0), 8);
  wxButton* close = new wxButton(this, wxID_CLOSE, config->GetText(kTextCloseButton));
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
  close->SetDefault();
  SetEscapeId(wxID_CLOSE);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

// These are read only in OnInitDialog, so they must be set before the dialog is shown.
void wxPlist::SetParams(int titleId, int tooltipId, int firstColumnWidth) {
  m_titleId = titleId;
  m_tooltipId = tooltipId;
  m_firstWidth = firstColumnWidth;
}

// Both texts go into parallel arrays at the same index, which later becomes the row number.
void wxPlist::AddItem(const wxString& first, const wxString& second) {
  m_first.Add(first);
  m_second.Add(second);
}

void wxPlist::OnInitDialog(wxInitDialogEvent& event) {
  SetTitle(config->GetText(m_titleId));
  m_list->SetToolTip(config->GetText(m_tooltipId));
  // Removes earlier columns and rows, so running the init again does not add them twice.
  m_list->ClearAll();
  const int clientWidth = m_list->GetClientSize().GetWidth();
  // The widths asked for are the least the columns get: a text that is
  // wider in the font in use widens its column, and the dialog with it, so
  // that no figure is cut.
  int first = m_firstWidth, second = clientWidth - m_firstWidth - 4;
  for (size_t i = 0; i < m_first.size(); ++i) {
    first = std::max(first, m_list->GetTextExtent(m_first[i]).GetWidth() + kCellMargin);
    second = std::max(second, m_list->GetTextExtent(m_second[i]).GetWidth() + kCellMargin);
  }
  // The widened list is never made wider than 90% of the screen, e.g. 1728 pixels on a 1920-wide
  // display.
  const int widest = wxGetDisplaySize().GetWidth() * 9 / 10;
  if (first + second + 4 > clientWidth) {
    // The border outside the client area is added back, because SetMinSize takes the control's
    // outer width.
    const int frame = m_list->GetSize().GetWidth() - clientWidth;
    m_list->SetMinSize(wxSize(std::min(first + second + 4 + frame, widest), m_list->GetMinSize().GetHeight()));
    Fit();
    CentreOnParent();
  }
  m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, first);
  m_list->InsertColumn(1, wxString(), wxLIST_FORMAT_LEFT, second);
  for (size_t i = 0; i < m_first.size(); ++i) {
    long row = m_list->InsertItem((long)i, m_first[i]);
    m_list->SetItem(row, 1, m_second[i]);
  }
  // Lets the default dialog initialisation run as well.
  event.Skip();
}

void wxPlist::OnClose(wxCommandEvent&) { EndDialogWith(this, wxID_CLOSE); }
