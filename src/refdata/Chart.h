// The chart dialog: one chart of a star, an AAVSO chart by its kind, size
// and year, or any other chart by a short description. For a star not
// named yet it asks for the star too, and lets an unknown star be added to
// the validation table.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum {
  ID_CHART = 152,
  ID_CHART_STAR_LABEL = 1283,
  ID_CHART_STAR = 1284,
  ID_CHART_AAVSO = 1291,
  ID_CHART_PRELIMINARY = 1292,
  ID_CHART_SIZE_LABEL = 1293,
  ID_CHART_SIZE = 1294,
  ID_CHART_YEAR_LABEL = 1295,
  ID_CHART_YEAR = 1296,
  ID_CHART_OTHER = 1297,
  ID_CHART_DESCRIPTION = 1299
};

class wxChart : public wxDialog {
 public:
  explicit wxChart(wxWindow* parent);

  // Set before the dialog is shown: the star (empty: the observer names it)
  // and the chart (empty for a new chart).
  void SetStar(const wxString& star) { m_star = star; }
  void SetChart(const wxString& chart) { m_chart = chart; }
  // After OK: the star as the table keeps its name, and the chart's name
  // (SAB1998, PCD2001, #photo).
  const wxString& GetStar() const { return m_star; }
  const wxString& GetChart() const { return m_chart; }

  // 0: an AAVSO chart (kind, size and year usable, the description not);
  // 1: the opposite.
  void EnableControls(int nonAavso);

  wxTextCtrl* StarField() const { return m_starField; }
  wxRadioButton* AavsoRadio() const { return m_aavso; }
  wxRadioButton* OtherRadio() const { return m_other; }
  wxCheckBox* PreliminaryBox() const { return m_preliminary; }
  wxChoice* SizeChoice() const { return m_size; }
  wxTextCtrl* YearField() const { return m_year; }
  wxTextCtrl* DescriptionField() const { return m_description; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnAavso(wxCommandEvent& event);
  void OnNonAavso(wxCommandEvent& event);
  // The chart's name from the controls; false (the observer told why) when
  // they do not make one.
  bool ComposeChart(wxString* chart);

  wxString m_star;
  wxString m_chart;

  wxStaticText* m_starLabel = nullptr;
  wxTextCtrl* m_starField = nullptr;
  wxRadioButton* m_aavso = nullptr;
  wxCheckBox* m_preliminary = nullptr;
  wxStaticText* m_sizeLabel = nullptr;
  wxChoice* m_size = nullptr;
  wxStaticText* m_yearLabel = nullptr;
  wxTextCtrl* m_year = nullptr;
  wxRadioButton* m_other = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxDECLARE_EVENT_TABLE();
};
