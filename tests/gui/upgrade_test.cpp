// The upgrade at start-up tells the user once what was brought up to date,
// and names the files it could not convert.
#include <sys/stat.h>

#include "../core/DbFixtures.h"
#include "GuiFixture.h"
#include "config/Settings.h"

using namespace pelk_test;

namespace {

class Upgrade : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    config->Write("Directories/DataPath", wxString(TestDir()) + "/");
    MakeFrame();
    g_stars.Open(wxString());
  }
};

std::string OneEstimate(const char* colour) {
  TObs_data o = Obs("R LEO", 2452777.5);
  o.number = 1;
  pelk::CopyField(o.colour, sizeof o.colour, colour);
  return std::string(reinterpret_cast<const char*>(&o), sizeof o);
}

}  // namespace

TEST_F(Upgrade, TellsOnceAndNamesWhatItCouldNotConvert) {
  WriteTestFile("ABC.obs", OneEstimate("PEP(V)"));
  ASSERT_EQ(mkfifo((TestDir() + "/XYZ.arch").c_str(), 0600), 0);
  pelk::settings::ProgramRelease.Set("2.0.2");
  int rc = -1;
  wxTEST_DIALOG(rc = App().Upgrade(),
                wxExpectMessage(wxString::Format(config->GetText(16780), "\nXYZ.arch")),
                wxExpectMessage("An earlier, 2.0.2 program version found. It was upgraded to the current version 2.1.0."));
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), OneEstimate("V"));
  // The next start has nothing to say.
  rc = App().Upgrade();
  EXPECT_EQ(config->Read("ProgramRelease", ""), "2.1.0");
}

TEST_F(Upgrade, SilentForAFirstRunOrAnUnknownVersion) {
  for (const char* recorded : {"", "3.0.0"}) {
    if (*recorded) pelk::settings::ProgramRelease.Set(recorded);
    App().Upgrade();
    EXPECT_EQ(config->Read("ProgramRelease", ""), "2.1.0") << recorded;
  }
}
