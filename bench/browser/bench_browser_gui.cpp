// The browser as the observer meets it: from the main window's Browse
// command to the table's first screen drawn, under a real X server (run it
// under Xvfb, as run.sh does). The observer's files, written beforehand by
// make_browser_data, are loaded once, untimed; each run times the command:
// the dialog built, the index of the stored interval made, the window
// shown and the table painted with its first rows.
//
//   bench_browser_gui HOME PROGRAM-FOLDER [benchmark options]
//
// Target: under 1 s for 1,000,000 estimates over a 2,000,000-star table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "app/PelkFrm.h"
#include "browse/ObsBrowser.h"
#include "config/MyConfig.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/DbStars.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

Clock::time_point g_shown;
long g_rows = 0;

// Ends the browser once its table has painted for the first time.
class EndAtFirstPaint : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    wxObsBrowser* browser = dynamic_cast<wxObsBrowser*>(dialog);
    if (!browser) return wxID_NONE;
    // The table's rows are drawn by its largest child; its header is the
    // other one.
    wxWindow* rows = nullptr;
    for (wxWindow* child : browser->List()->GetChildren())
      if (!rows || child->GetSize().GetHeight() > rows->GetSize().GetHeight()) rows = child;
    if (!rows) return wxID_NONE;
    bool* ending = new bool(false);
    rows->Bind(wxEVT_PAINT, [browser, ending](wxPaintEvent& event) {
      event.Skip();
      if (*ending) return;
      *ending = true;
      // After the painting itself: the next turn of the event loop.
      browser->CallAfter([browser, ending] {
        g_shown = Clock::now();
        g_rows = browser->List()->GetItemCount();
        delete ending;
        browser->EndModal(wxID_CLOSE);
      });
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

wxObsFrame* g_frame = nullptr;

void BM_BrowseCommand(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    wxCommandEvent command(wxEVT_MENU, ID_BROWSE);
    g_frame->ProcessWindowEvent(command);
    state.SetIterationTime(std::chrono::duration<double>(g_shown - start).count());
  }
  state.counters["rows"] = (double)g_rows;
}
BENCHMARK(BM_BrowseCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s HOME PROGRAM-FOLDER [benchmark options]\n", argv[0]);
    return 2;
  }
  wxSetEnv("HOME", argv[1]);
  const wxString program = argv[2];
  wxApp::SetInstance(new BenchApp);
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) return 2;
  wxLog::EnableLogging(false);

  config = new wxMyConfig("Pelk");
  config->DiscardChanges();
  config->SetFolder(program, FOLDER_PROGRAM);
  config->RestoreLanguage();
  g_observer = config->Read("User/LastUsed", "ABC");
  if (g_stars.Open(wxString()) != 0 || g_scope.Open() != 0 || g_obs.Open(false, 0) != 0) {
    fprintf(stderr, "could not open the observer's files\n");
    return 1;
  }
  printf("%d estimates over a table of %d stars\n", g_obs.GetCount(), g_stars.GetCount());
  g_frame = new wxObsFrame(config->GetText(57344), wxPoint(50, 50), wxSize(510, 360));
  myMainFrame = g_frame;
  g_frame->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);

  EndAtFirstPaint hook;
  hook.Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hook.Unregister();

  g_obs.AbandonChanges();
  g_stars.AbandonChanges();
  g_scope.AbandonChanges();
  g_frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
