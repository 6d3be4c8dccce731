// The help books as the program opens them: every page a dialog asks for
// is in both books, every contents and index entry leads to a page, and the
// Help button finds the book of the language in use.
#include <regex>
#include <set>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include "GuiFixture.h"

using namespace pelk_test;

namespace {

const char* const kLanguages[] = {"en", "hu"};

// The pages named in the program's sources: every "mn_....html" and
// "index.html" (the page of a property page without one of its own) that
// a dialog hands to DisplayHelp or SetHelpPage.
std::set<std::string> PagesInSources() {
  std::set<std::string> pages;
  wxArrayString files;
  wxDir::GetAllFiles(wxString(PELK_DATA) + "/../src", &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
  const std::regex page("\"((mn_[A-Za-z0-9_]+|index)\\.html)\"");
  for (const wxString& f : files) {
    if (!f.EndsWith(".cpp") && !f.EndsWith(".h")) continue;
    const std::string text = ReadFile(f.ToStdString());
    for (std::sregex_iterator m(text.begin(), text.end(), page), end; m != end; ++m) pages.insert((*m)[1]);
  }
  return pages;
}

// The pages of features whose dialogs name these pages: they must be in
// the books before the dialogs arrive.
const char* const kAgreedPages[] = {"mn_visualformat.html", "mn_lightcurve.html", "mn_import.html",
                                    "mn_firstnight.html", "mn_index.html"};

wxString BookPath(const char* lang) {
  return wxFileName(wxString(PELK_BINARY)).GetPath() + "/pelk_" + lang + ".zip";
}

void NeedZipHandler() {
  if (!wxFileSystem::HasHandlerForPath("book.zip#zip:page.html")) wxFileSystem::AddHandler(new wxZipFSHandler);
}

bool Opens(const wxString& location) {
  wxFileSystem fs;
  std::unique_ptr<wxFSFile> f(fs.OpenFile(location));
  return f != nullptr;
}

// The HTML pages of a book, by name.
std::set<std::string> PagesInBook(const wxString& zip) {
  std::set<std::string> pages;
  wxFileSystem fs;
  for (wxString f = fs.FindFirst(zip + "#zip:*.html", wxFILE); !f.empty(); f = fs.FindNext())
    pages.insert(f.AfterLast(':').AfterLast('/').ToStdString());
  return pages;
}

class HelpBook : public GuiTest {
 protected:
  void SetUp() override { NeedZipHandler(); }
};

}  // namespace

TEST_F(HelpBook, EveryPageTheProgramAsksForIsInBothBooks) {
  std::set<std::string> wanted = PagesInSources();
  // The scan itself must work: a dialog's page and the property pages' default.
  ASSERT_TRUE(wanted.count("mn_newobs.html")) << "no page name found in the sources";
  ASSERT_TRUE(wanted.count("index.html"));
  for (const char* p : kAgreedPages) wanted.insert(p);

  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    const wxString zip = BookPath(lang);
    ASSERT_TRUE(wxFileExists(zip)) << zip << " was not built";
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(zip)) << zip << " is no help book the toolkit can read";
    for (const std::string& page : wanted) {
      EXPECT_FALSE(data.FindPageByName(page).empty()) << page << " is missing from " << zip;
      EXPECT_TRUE(Opens(zip + "#zip:" + page)) << page << " cannot be opened in " << zip;
    }
  }
}

TEST_F(HelpBook, ContentsAndIndexLeadToPages) {
  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(BookPath(lang)));
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    const wxHtmlHelpDataItems& index = data.GetIndexArray();
    // More than the book's own entry: the .hhc and .hhk were read at all.
    EXPECT_GT(contents.size(), 20u);
    EXPECT_GT(index.size(), 40u);
    for (const wxHtmlHelpDataItems* items : {&contents, &index})
      for (size_t i = 0; i < items->size(); ++i) {
        const wxHtmlHelpDataItem& item = (*items)[i];
        if (item.page.empty()) continue;  // the book's own entry
        EXPECT_TRUE(Opens(item.GetFullPath())) << "'" << item.name << "' leads to " << item.GetFullPath();
      }
  }
}

TEST_F(HelpBook, BothLanguagesHaveTheSamePages) {
  const std::set<std::string> en = PagesInBook(BookPath("en"));
  ASSERT_FALSE(en.empty());
  EXPECT_EQ(en, PagesInBook(BookPath("hu")));
}

// A dialog's Help button shows its page from the book that text 102 names,
// and after the switch to Hungarian from the Hungarian book: the book is
// bound again when the language changes.
TEST_F(HelpBook, HelpFollowsTheLanguage) {
  MakeConfig();
  for (const char* lang : kLanguages) {
    wxFileName book(BookPath(lang));
    ASSERT_TRUE(wxCopyFile(book.GetFullPath(), wxString(TestDir()) + "/" + book.GetFullName()));
  }
  WriteTestFile("magyar.lng", ReadFile(std::string(PELK_DATA) + "/magyar.lng"));

  struct Case {
    const char* language;  // language file loaded first, or none
    const char* book;
    const char* title;     // the page's title in that book
  };
  const Case cases[] = {
      {nullptr, "pelk_en.zip", "Making a report"},
      {"magyar.lng", "pelk_hu.zip", "Jelentés készítése"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    if (c.language) {
      ASSERT_EQ(config->LoadLanguage(c.language), 0);
      config->InitHelp();
    }
    config->DisplayHelp("mn_report.html");
    wxHtmlHelpFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* f = dynamic_cast<wxHtmlHelpFrame*>(w)) frame = f;
    ASSERT_NE(frame, nullptr) << "no help window";
    wxHtmlWindow* html = frame->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(html->GetOpenedPage().EndsWith(wxString(c.book) + "#zip:mn_report.html")) << html->GetOpenedPage();
    EXPECT_EQ(html->GetOpenedPageTitle(), wxString::FromUTF8(c.title));
  }
}
