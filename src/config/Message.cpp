/*
 * Message boxes take their caption, and for ShowMessage also the text, from the text table. Both
 * are empty while no config exists. GuiPrompt sends core-code prompts to wxMessageBox over the
 * application's top window. InstallGuiPrompt registers its one static instance through
 * SetUserPrompt.
 */
#include "config/Message.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "config/UserPrompt.h"

int ShowMessageText(const wxString& text, int captionId, long style, wxWindow* parent) {
  wxString caption = config ? config->GetText(captionId) : wxString();
  return wxMessageBox(text, caption, style, parent);
}

int ShowMessage(int textId, int captionId, long style, wxWindow* parent) {
  return ShowMessageText(config ? config->GetText(textId) : wxString(), captionId, style, parent);
}

namespace {
// The program's main window, the parent of a box that has no other.
wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

class GuiPrompt : public wxUserPrompt {
 public:
  int Message(const wxString& text, const wxString& caption, long style) override {
    // Before any top window exists MainWindow gives null, and the box then has no parent.
    return wxMessageBox(text, caption, style, MainWindow());
  }
};
GuiPrompt g_guiPrompt;
}  // namespace

void InstallGuiPrompt() { SetUserPrompt(&g_guiPrompt); }
