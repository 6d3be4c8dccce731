// The light-curve window: the estimates of one star as a curve, from the
// open observation database and, when asked, from the observer's other
// files too. Opened modally from the browser (its "Light curve" button and
// a double click on a row) and from the main window's Observations menu,
// which first asks for the star.
#pragma once

#include <functional>
#include <memory>
#include <wx/dialog.h>

#include "curve/LightCurve.h"

class wxCheckBox;
class wxSpinCtrl;
class wxStaticText;
class myCurvePanel;
class myStarCtrl;

enum {
  ID_CURVE_PLOT = 1700,
  ID_CURVE_ARCHIVES,
  ID_CURVE_RESET,
  ID_CURVE_EXPORT,
  ID_CURVE_STATUS,
  ID_CURVE_STAR,
  ID_CURVE_WIDTH,
  ID_CURVE_HEIGHT
};

class wxLightCurve : public wxDialog {
 public:
  // Called with the estimate of the open observation database that the
  // user clicked on the curve.
  using Chooser = std::function<void(const TObs_data&)>;

  wxLightCurve(wxWindow* parent, const wxString& star, Chooser chooser = Chooser());

  // Gathers the curve again, with the archives when the check box says so.
  void Gather();

  const pelk::CurveData& Data() const { return *m_data; }
  myCurvePanel* Plot() const { return m_plot; }
  wxCheckBox* ArchivesBox() const { return m_archives; }
  // What the status line says.
  wxString StatusText() const;

  // Writes the view shown to `path` (PNG, or SVG when `kind` says so) in
  // a picture of `size`; tells the user when it could not be written.
  bool Export(const wxString& path, int kind, const wxSize& size);
  // Exports to the file chosen in the file dialog, of the type its name
  // says (else of the type chosen, whose extension is added), after asking
  // for the size. False when cancelled or not written.
  bool ExportAs(const wxString& chosen, int filterIndex);

 private:
  void OnArchives(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnHover(wxCommandEvent& event);
  void OnChoose(wxCommandEvent& event);
  // The status line: the point under the pointer, else what to do.
  void ShowStatus(int point);

  std::unique_ptr<pelk::CurveData> m_data;
  Chooser m_chooser;
  wxString m_notes;  // what the gathering had to leave out
  myCurvePanel* m_plot = nullptr;
  wxCheckBox* m_archives = nullptr;
  wxStaticText* m_status = nullptr;
};

// Asks for the star of a light curve with the star field of the entry
// dialog, which completes names from the observer's estimates and the star
// table.
class wxCurveStarDialog : public wxDialog {
 public:
  explicit wxCurveStarDialog(wxWindow* parent);
  myStarCtrl* StarField() const { return m_star; }
  // The star typed, without blanks around it.
  wxString GetStar() const;

 private:
  void OnOK(wxCommandEvent& event);
  myStarCtrl* m_star = nullptr;
};

// Asks for the size of an exported picture.
class wxCurveSizeDialog : public wxDialog {
 public:
  wxCurveSizeDialog(wxWindow* parent, const wxSize& size);
  wxSize GetPictureSize() const;
  wxSpinCtrl* WidthField() const { return m_width; }
  wxSpinCtrl* HeightField() const { return m_height; }

 private:
  wxSpinCtrl* m_width = nullptr;
  wxSpinCtrl* m_height = nullptr;
};
