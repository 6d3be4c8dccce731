// The options page of typing estimates: how the instant is typed, the
// automatic date advance, the automatic scope and chart choices, the chart
// question and fast input. It only reads and writes the settings; the entry
// dialog reads them when it opens and after its own options sheet.
#pragma once

#include "app/PropPage.h"

class wxCheckBox;
class wxRadioButton;

enum {
  ID_SETOBSPROP = 186,
  ID_SETOBSPROP_DATE_BOX = 1247,
  ID_SETOBSPROP_LT = 1173,
  ID_SETOBSPROP_UT = 1174,
  ID_SETOBSPROP_JD = 1175,
  ID_SETOBSPROP_DATE_ADVANCE = 1154,
  ID_SETOBSPROP_AUTO_SCOPE = 1258,
  ID_SETOBSPROP_AUTO_CHART = 1304,
  ID_SETOBSPROP_ASK_CHART = 1305,
  ID_SETOBSPROP_FAST_INPUT = 1163
};

class wxSetobsProp : public myPropPage {
 public:
  explicit wxSetobsProp(wxWindow* parent);

  void OnInit() override;
  void OnOK() override;

  wxRadioButton* LocalTime() const { return m_lt; }
  wxRadioButton* UniversalTime() const { return m_ut; }
  wxRadioButton* JulianDate() const { return m_jd; }
  wxCheckBox* DateAdvance() const { return m_dateAdvance; }
  wxCheckBox* AutoScope() const { return m_autoScope; }
  wxCheckBox* AutoChart() const { return m_autoChart; }
  wxCheckBox* AskChart() const { return m_askChart; }
  wxCheckBox* FastInput() const { return m_fastInput; }

 private:
  wxRadioButton* m_lt = nullptr;
  wxRadioButton* m_ut = nullptr;
  wxRadioButton* m_jd = nullptr;
  wxCheckBox* m_dateAdvance = nullptr;
  wxCheckBox* m_autoScope = nullptr;
  wxCheckBox* m_autoChart = nullptr;
  wxCheckBox* m_askChart = nullptr;
  wxCheckBox* m_fastInput = nullptr;
};
