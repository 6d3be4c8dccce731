// The text table and language files. Language files come from the
// internet: every line is checked on its own and nothing in one can
// overrun the table or smuggle in a format directive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempHome.h"
#include "base/Latin1.h"
#include "config/MyConfig.h"

using namespace pelk_test;

namespace {

const char* const kAlready = "Pelk application is already running.";

class Language : public testing::Test {
 protected:
  ScopedConfig store;
  int Load(const std::string& content, const char* name = "test.lng") {
    WriteTestFile(name, content);
    return config->LoadLanguage(name);
  }
  std::string Text(int id) {
    const char* t = config->get(id);
    return t ? std::string(t) : std::string("<none>");
  }
};

}  // namespace

TEST_F(Language, BuiltInTable) {
  int seen623 = 0;
  for (int i = 0; i < LANG_COUNT; ++i) {
    EXPECT_LT(strlen(default_language[i].text), sizeof(TLang_data::text)) << default_language[i].id;
    if (default_language[i].id == 623) ++seen623;
  }
  EXPECT_EQ(seen623, 2);
  EXPECT_EQ(default_language[0].id, 102);
  // The program's original table ends with 632; only messages added since
  // follow it.
  int last = 0;
  while (last < LANG_COUNT && default_language[last].id != 632) ++last;
  ASSERT_LT(last, LANG_COUNT);
  EXPECT_EQ(default_language[last - 1].id, 631);
  for (int i = last + 1; i < LANG_COUNT; ++i) EXPECT_GT(default_language[i].id, 16631);
  EXPECT_EQ(config->GetText(623), "Language");  // only the first 623 is ever found
  EXPECT_EQ(config->GetText(57344), "Pelk - Variable Star Observations");
  EXPECT_EQ(config->GetText(16622),
            "Database or report folder given by the configuration do not exist.\nPlease, select another folder");
  EXPECT_EQ(config->GetText(18001).Left(20), wxString::FromUTF8("%OBSERVER% észlelése"));
  EXPECT_EQ(config->GetText(99999), "");
  EXPECT_EQ(config->get(99999), nullptr);
}

TEST_F(Language, Lists) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  } cases[] = {
      {"a||b|", {"a", "", "b"}},
      {"a|b", {"a", "b"}},
      {"", {}},
      {"|p|U|", {"", "p", "U"}},
      {"single", {"single"}},
  };
  for (const Case& c : cases) {
    wxArrayString got = wxMyConfig::SplitList(c.text);
    std::vector<std::string> v;
    for (const wxString& s : got) v.push_back(s.ToStdString());
    EXPECT_EQ(v, c.entries) << c.text;
  }
  EXPECT_EQ(config->GetList(16597).size(), 17u);
  EXPECT_EQ(config->GetList(16597)[0], "");
  EXPECT_EQ(config->GetList(16565).size(), 6u);
}

// One line of a language file and what it makes of text 16628.
TEST_F(Language, LineRules) {
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {"{16628,\"x\"}", "x"},
      {"{ 16628 , \"x\"}", "x"},
      {" \t {16628, \"x\"},", "x"},
      {"{16628,\t\"x\"}", "x"},
      {"{99999, \"x\"}", kAlready},
      {"{0, \"x\"}", kAlready},
      {"{-5, \"x\"}", kAlready},
      {"{16628 \"x\"}", kAlready},
      {"{16628, x}", kAlready},
      {"// {16628, \"x\"}", kAlready},
      {"x{16628, \"x\"}", kAlready},
      {"{16628, \"a\\\"b\"}", "a\"b"},
      {"{16628, \"a\\\\b\"}", "a\\b"},
      {"{16628, \"a\\tb\"}", "a\bb"},
      {"{16628, \"a\\qb\"}", "a\\qb"},
      {"{16628, \"a\\nb\"}", "a\nb"},
      {"{16628, \"a\\\\nb\"}", "a\\nb"},
      {"{16628, \"abc\" trailing words}", "abc"},
      {"{16628, \"abc", "abc"},
      {"{16628, \"\"}", ""},
      {"{16628, \"ends in backslash\\", "ends in backslash\\"},
      {"{99999999999999999999, \"x\"}", kAlready},
      {"{16628x, \"x\"}", "x"},
      {"{", kAlready},
      {"{,", kAlready},
      {"{16628,", kAlready},
      {"{16628, \"", ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.line + "\n"), 0) << c.line;
    EXPECT_EQ(Text(16628), c.expected) << c.line;
  }
}

TEST_F(Language, FileRules) {
  // The last line counts without a line end; every line end is accepted.
  EXPECT_EQ(Load("{16628, \"a\"}\r\n{16467, \"b\"}\r{16468, \"c\"}"), 0);
  EXPECT_EQ(Text(16628), "a");
  EXPECT_EQ(Text(16467), "b");
  EXPECT_EQ(Text(16468), "c");

  // The later of two lines wins.
  EXPECT_EQ(Load("{16628, \"first\"}\n{16628, \"second\"}\n"), 0);
  EXPECT_EQ(Text(16628), "second");

  // Loading starts from English: nothing of the previous language stays.
  EXPECT_EQ(Load("{16467, \"only this\"}\n"), 0);
  EXPECT_EQ(Text(16467), "only this");
  EXPECT_EQ(Text(16628), kAlready);
  EXPECT_EQ(Text(16468), "Enter namecode for the new observer");

  // A missing file fails and leaves the table as it was.
  EXPECT_EQ(config->LoadLanguage("missing.lng"), -1);
  EXPECT_EQ(config->LoadLanguage(""), -1);
  EXPECT_EQ(Text(16467), "only this");

  // A text is cut to the 1023 bytes of its slot.
  EXPECT_EQ(Load("{16628, \"" + std::string(5000, 'y') + "\"}"), 0);
  EXPECT_EQ(Text(16628), std::string(1023, 'y'));

  // An empty file, or one with no usable line, is plain English.
  EXPECT_EQ(Load(""), 0);
  EXPECT_EQ(Text(16467), "Add new observer");

  // A file without a byte-order mark is ISO-8859-1, as always: its õ is õ.
  EXPECT_EQ(Load("{16467, \"\xe9szlel\xf5\"}"), 0);
  EXPECT_EQ(config->GetText(16467), wxString::FromUTF8("észlelõ"));

  // A folder named like a language file is no language file.
  ASSERT_EQ(mkdir((TestDir() + "/dir.lng").c_str(), 0700), 0);
  EXPECT_EQ(config->LoadLanguage("dir.lng"), -1);
}

TEST_F(Language, HostileFilesLoadWhatIsUsable) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += (char)((i * 7919) & 0xff);
  std::string withNul = std::string("{16628, \"be\0fore\"}\n", 19) + "{16467, \"after\"}\n";
  std::string hugeLine = "{16628, \"" + std::string(1 << 20, 'z') + "\"}\n{16467, \"next\"}\n";
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "{" + std::to_string(i * 37 - 500) + ", \"n\"}\n";
  manyLines += "{16467, \"last\"}";

  EXPECT_EQ(Load(binary + "\n{16467, \"after binary\"}\n"), 0);
  EXPECT_EQ(Text(16467), "after binary");
  EXPECT_EQ(Load(withNul), 0);
  EXPECT_EQ(Text(16628), "be");
  EXPECT_EQ(Text(16467), "after");
  EXPECT_EQ(Load(hugeLine), 0);
  EXPECT_EQ(Text(16628), std::string(1023, 'z'));
  EXPECT_EQ(Text(16467), "next");
  EXPECT_EQ(Load(manyLines), 0);
  EXPECT_EQ(Text(16467), "last");
}

// A file that begins with the UTF-8 byte-order mark is UTF-8; any other is
// ISO-8859-1. The table holds UTF-8 either way. A line whose text is not
// well-formed UTF-8 is refused like any malformed line: English stays, and
// the other lines of the file still apply.
TEST_F(Language, Encodings) {
  const std::string bom = "\xef\xbb\xbf";
  const std::string next = "\n{16467, \"next\"}\n";
  struct Case {
    std::string file;
    std::string expected;  // text 16628, UTF-8
    const char* why;
  } cases[] = {
      {bom + "{16628, \"Csillagid\xc5\x91 \xc5\xb1 \xc5\x90\xc5\xb0\"}" + next, "Csillagid\xc5\x91 \xc5\xb1 \xc5\x90\xc5\xb0",
       "UTF-8 after the mark, on the mark's own line"},
      {"{16628, \"Csillagid\xf5\"}" + next, "Csillagid\xc3\xb5", "no mark: Latin-1, 0xF5 is \xc3\xb5"},
      {"{16628, \"Csillagid\xc5\x91\"}" + next, "Csillagid\xc3\x85\xc2\x91", "UTF-8 bytes without the mark are Latin-1"},
      {"\n" + bom + "{16628, \"x\"}" + next, kAlready, "the mark counts only at the very start"},
      {bom + "{16628, \"\xe1 Latin-1 after the mark\"}" + next, kAlready, "a Latin-1 byte is no UTF-8"},
      {bom + "{16628, \"cut \xc5\"}" + next, kAlready, "a sequence cut short"},
      {bom + "{16628, \"\xc5\" x\"}" + next, kAlready, "a quote inside a sequence"},
      {bom + "{16628, \"overlong \xc0\xaf\"}" + next, kAlready, "an overlong '/'"},
      {bom + "{16628, \"overlong \xe0\x80\xaf\"}" + next, kAlready, "an overlong '/' of three bytes"},
      {bom + "{16628, \"surrogate \xed\xa0\x80\"}" + next, kAlready, "a UTF-16 surrogate"},
      {bom + "{16628, \"\xf4\x90\x80\x80\"}" + next, kAlready, "above U+10FFFF"},
      {bom + "{16628, \"stray \x80\"}" + next, kAlready, "a continuation byte alone"},
      {bom + "{16628, \"ok\"} \xff trailing" + next, "ok", "what follows the text is ignored, bytes and all"},
      {bom + "{16628, \"\xf0\x9d\x84\x9e\"}\r\n{16467, \"next\"}", "\xf0\x9d\x84\x9e", "four bytes, CR LF"},
      {bom, kAlready, "the mark alone"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.file), 0) << c.why;
    EXPECT_EQ(Text(16628), c.expected) << c.why;
    if (c.file.find("next") != std::string::npos) {
      EXPECT_EQ(Text(16467), "next") << c.why;
    }
  }
  // The window side gets the letters themselves.
  ASSERT_EQ(Load(bom + "{16576, \"Csillagid\xc5\x91\"}\n"), 0);
  EXPECT_EQ(config->GetText(16576), wxString::FromUTF8("Csillagidő"));
}

// A slot holds 1023 bytes of UTF-8. A text that needs more, from either
// kind of file, is cut after the last character that fits whole; the cut
// to 1023 characters comes first, as it always did.
TEST_F(Language, SlotLimitsInUtf8) {
  const std::string bom = "\xef\xbb\xbf";
  auto times = [](const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  struct Case {
    std::string file;
    std::string expected;
    const char* why;
  } cases[] = {
      {"{16628, \"" + std::string(1023, '\xe9') + "\"}", times("\xc3\xa9", 511),
       "1023 Latin-1 letters need 2046 bytes: 511 fit"},
      {"{16628, \"" + std::string(1022, 'a') + "\xe9\"}", std::string(1022, 'a'),
       "the last letter would need bytes 1023 and 1024"},
      {bom + "{16628, \"" + times("\xc5\x91", 600) + "\"}", times("\xc5\x91", 511), "600 letters of two bytes"},
      {bom + "{16628, \"" + times("\xe2\x98\x89", 400) + "\"}", times("\xe2\x98\x89", 341),
       "three-byte characters: 341 fill 1023 bytes"},
      {bom + "{16628, \"" + std::string(1021, 'a') + "\xf0\x9d\x84\x9e\"}", std::string(1021, 'a'),
       "a four-byte character is not split"},
      {bom + "{16628, \"" + std::string(1023, 'a') + "\xc5\x91\"}", std::string(1023, 'a'),
       "the 1024th character is cut first"},
      {bom + "{16628, \"" + std::string(1023, 'a') + "\xff\"}", std::string(1023, 'a'),
       "bytes beyond the 1023rd character do not count"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.file), 0) << c.why;
    const std::string got = Text(16628);
    EXPECT_EQ(got, c.expected) << c.why;
    EXPECT_LE(got.size(), sizeof(TLang_data::text) - 1) << c.why;
    EXPECT_TRUE(pelk::IsValidUtf8(got.data(), got.size())) << c.why;
  }
}

// What a text writes into an ISO-8859-1 file (report headers, the
// diagnostic file, record fields): ő and ű as õ and û, never '?'.
TEST_F(Language, TextsInLatin1Files) {
  ASSERT_EQ(Load("\xef\xbb\xbf{16576, \"Csillagid\xc5\x91 \xc5\xb1 \xc5\x90\xc5\xb0 \xc3\xa9 \xe2\x82\xac \xc4\x8d\"}\n"), 0);
  EXPECT_EQ(pelk::ToLatin1(config->GetText(16576)), "Csillagid\xf5 \xfb \xd5\xdb \xe9 ? ?");
  // A Latin-1 file's õ comes back as the same byte.
  ASSERT_EQ(Load("{16576, \"Csillagid\xf5\"}\n"), 0);
  EXPECT_EQ(pelk::ToLatin1(config->GetText(16576)), "Csillagid\xf5");
}

// Several texts are used as printf formats. A translation whose directives
// differ from the built-in text's is refused; the English text stays.
TEST_F(Language, FormatDirectiveGuard) {
  struct Case {
    int id;
    const char* text;
    bool taken;
  } cases[] = {
      {16466, "%d csillag t\xf6lt\xf5\x64\xf6tt be: '%s'.", true},
      {16466, "'%s': %d csillag", false},  // order swapped
      {16466, "%d csillag", false},        // an argument missing
      {16466, "%s %s", false},             // a number read as a string
      {16466, "%d %s %s", false},          // one argument too many
      {16466, "%5d csillag '%-20s'", true},
      {16466, "%ld csillag '%s'", false},
      {16466, "%n%d '%s'", false},
      {16618, "%d \xe9s %d k\xf6z\xf6tt", true},
      {16618, "%*d %d", false},
      {16618, "%d %d%%", false},
      {16628, "100% sure", false},
      {16628, "100%% biztos", false},
      {16628, "%s%s%s%s%s%s%s%s", false},
      {16628, "m\xe1r fut", true},
      {16628, "trailing %", false},
      {16628, "%1$s", false},
      {18000, "%OBSERVER% megfigyel\xe9sei - %DATE% (%VERSION%)", true},
      {18005, "%OBSERVER% fed\xe9si %s", false},
      // Outside a report template "%E%" is no field: printf reads a double
      // there, and the "%s" after it would take the number as a string.
      {16466, "%E%s%d%s", false},
      {16466, "%5d csillag %E% '%-20s'", false},
      {16628, "%OBSERVER%", false},
      // A width or precision that would fill gigabytes.
      {16466, "%999999999d csillag '%s'", false},
      {16466, "%d csillag '%.99999s'", false},
      {16466, "%123d csillag '%.999s'", true},
      // A directive too long for the toolkit to check against its argument.
      {16466, "%##############################d csillag '%s'", false},
      {16466, "%-+ #0'123.123d csillag '%-#'s'", true},
  };
  for (const Case& c : cases) {
    config->ResetLanguage();
    std::string builtin = Text(c.id);
    std::string line = std::string("{") + std::to_string(c.id) + ", \"" + c.text + "\"}\n";
    ASSERT_EQ(Load(line), 0);
    if (c.taken)
      EXPECT_EQ(Text(c.id), pelk::Latin1ToUtf8(c.text)) << line;
    else
      EXPECT_EQ(Text(c.id), builtin) << line;
  }
  // The built-in templates' fields are no directives at all.
  EXPECT_EQ(pelk::FormatDirectives(config->get(18001)), "");
  EXPECT_EQ(pelk::FormatDirectives(config->get(16509)), "s,s,d,");
  EXPECT_EQ(pelk::FormatDirectives("%E%s", false), "f,s,");
  EXPECT_TRUE(pelk::HasTemplateFields(config->get(18001)));
  EXPECT_FALSE(pelk::HasTemplateFields(config->get(16509)));
  EXPECT_FALSE(pelk::HasTemplateFields("100%%DATE%"));
}

TEST_F(Language, RestoreLanguage) {
  // Nothing stored: English, and the name is written back.
  EXPECT_EQ(config->RestoreLanguage(), 0);
  EXPECT_EQ(config->Read("LanguageFile", ""), "English (default)");

  WriteTestFile("magyar.lng", "{16628, \"A Pelk m\xe1r fut.\"}\n");
  config->Write("LanguageFile", "magyar.lng");
  EXPECT_EQ(config->RestoreLanguage(), 0);
  EXPECT_EQ(Text(16628), "A Pelk m\xc3\xa1r fut.");
  EXPECT_EQ(config->Read("LanguageFile", ""), "magyar.lng");

  // A stored language that cannot be loaded is replaced silently by English.
  config->Write("LanguageFile", "klingon.lng");
  EXPECT_EQ(config->RestoreLanguage(), 0);
  EXPECT_EQ(Text(16628), kAlready);
  EXPECT_EQ(config->Read("LanguageFile", ""), "English (default)");
}

TEST_F(Language, LanguageFilesOffered) {
  wxArrayString names;
  EXPECT_EQ(config->GetLanguageFiles(names), 1);
  EXPECT_EQ(names[0], "default");

  WriteTestFile("magyar.lng", "");
  WriteTestFile("notes.txt", "");
  ASSERT_EQ(mkdir((TestDir() + "/folder.lng").c_str(), 0700), 0);
  EXPECT_EQ(config->GetLanguageFiles(names), 2);
  names.Sort();
  EXPECT_EQ(names[0], "default");
  EXPECT_EQ(names[1], "magyar.lng");

  WriteTestFile("english.lng", "");
  EXPECT_EQ(config->GetLanguageFiles(names), 2);
  EXPECT_EQ(names.Index("default"), wxNOT_FOUND);

  config->SetFolder("/no/such/folder", FOLDER_PROGRAM);
  EXPECT_EQ(config->GetLanguageFiles(names), 1);
}
