// The "Report" page of the program options: how report files are written
// (Julian Date decimals, the observer's header, the AAVSO's file format)
// and how a mailed report travels (attachment or body).
#pragma once

#include "app/PropPage.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

enum {
  ID_REPORTPROP_PAGE = 185,  // the tab's title text
  ID_REPORTPROP_AUTOJD = 1145,
  ID_REPORTPROP_DECIMALS_LABEL = 1155,
  ID_REPORTPROP_DECIMALS = 1146,
  ID_REPORTPROP_ATTACHMENT = 1277,
  ID_REPORTPROP_HEADER = 1312,
  ID_REPORTPROP_VISUAL = 16711,  // also its label's text; its tooltip is text 16712
};

class wxReportProp : public myPropPage {
 public:
  explicit wxReportProp(wxWindow* parent);

  void OnInit() override;
  void OnOK() override;

 private:
  // The fixed number of decimals matters only while the automatic choice
  // is off.
  void OnAutojd(wxCommandEvent& event);

  wxCheckBox* m_autoJD = nullptr;
  wxStaticText* m_decimalsLabel = nullptr;
  wxChoice* m_decimals = nullptr;
  wxCheckBox* m_attachment = nullptr;
  wxCheckBox* m_header = nullptr;
  wxCheckBox* m_visual = nullptr;
  wxDECLARE_EVENT_TABLE();
};
