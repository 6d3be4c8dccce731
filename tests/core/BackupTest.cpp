// The backup after a report: which estimates each action takes, where the
// archived ones go, and that no estimate is ever lost when an archive
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "DbFixtures.h"
#include "astro/AstroTime.h"
#include "db/ObsIndex.h"
#include "report/Backup.h"
#include "report/ReportRun.h"

using namespace pelk_test;
using pelk::BackupOutcome;

namespace {

const char kCET[] = "CET-1CEST,M3.5.0,M10.5.0/3";

double LocalJd(int y, int mo, int d, int h, int mi = 0) {
  wxAstroTime t;
  t.SetDateTimeLocal(y, mo, d, h, mi, 0);
  double jd = 0;
  t.GetDateTimeJD(&jd);
  return jd;
}

// The file of the tests: a January 2003 report (AAVSO classes) with
// estimates before, in and after it. Each estimate's comment names it.
struct Estimate {
  const char* name;  // the comment
  const char* star;
  double jd;
};
std::vector<Estimate> Estimates() {
  return {
      {"dec-rleo", "R LEO", LocalJd(2002, 12, 15, 21)},
      {"jan-rleo", "R LEO", LocalJd(2003, 1, 10, 22)},
      {"jan-sscyg", "SS CYG", LocalJd(2003, 1, 20, 23)},
      {"jan-algol", "ALGOL", LocalJd(2003, 1, 12, 20)},      // eclipsing: not in the report
      {"feb-rleo", "R LEO", LocalJd(2003, 2, 5, 21)},        // after the report
      {"jun-unknown", "X NEW", LocalJd(2002, 6, 1, 23)},     // not in the star table: class U
      {"first-morning", "R LEO", LocalJd(2003, 1, 1, 8)},    // before noon on the first: December's
      {"noon-first", "SS CYG", LocalJd(2003, 1, 1, 12, 0)},  // noon on the first: January's
  };
}

class Backup : public testing::Test {
 protected:
  void SetUp() override {
    for (const TStar_data& s : {Star("R LEO", "0940+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F'),
                                Star("ALGOL", "0301+38", "EA", 'E')})
      ASSERT_EQ(g_stars.Insert(&s), 0);
    ASSERT_EQ(g_obs.Open(false, 0), 0);
    for (const Estimate& e : Estimates()) {
      TObs_data o = Obs(e.star, e.jd);
      pelk::CopyField(o.comment, sizeof o.comment, e.name);
      ASSERT_GT(g_obs.Insert(&o), 0);
    }
    ASSERT_EQ(g_obs.Save(false), 0);
    g_obs.AbandonChanges();
  }

  // The January report's index, then the backup.
  BackupOutcome Run(int action, bool yearly) {
    double from = 0, to = 0;
    pelk::ReportRange(2003, 1, 0, from, to);
    EXPECT_EQ(index.Create(&g_obs, from, to, "%FU", 1), 1);
    EXPECT_EQ(index.GetCount(), 3);
    return pelk::BackupReported(g_obs, index, action, "%FU", yearly);
  }

  static std::vector<std::string> Comments(wxDbObs& db) {
    std::vector<std::string> out;
    TObs_data o;
    for (int i = 0; db.Get(i, &o) == 1; ++i) out.push_back(Field(o.comment, sizeof o.comment));
    return out;
  }
  // The estimates of a file on disk, by comment, in stored order.
  static std::vector<std::string> FileComments(bool archive, int year) {
    wxDbObs db;
    db.Open(archive, year);
    std::vector<std::string> out = Comments(db);
    db.AbandonChanges();
    db.Close();
    return out;
  }
  // Every estimate of the file before the backup is on disk, in the
  // observation file or in an archive: none was lost.
  static void ExpectNothingLost() {
    std::multiset<std::string> onDisk;
    for (const std::string& c : FileComments(false, 0)) onDisk.insert(c);
    for (const std::string& c : FileComments(true, 0)) onDisk.insert(c);
    for (int year : {2002, 2003})
      for (const std::string& c : FileComments(true, year)) onDisk.insert(c);
    for (const Estimate& e : Estimates()) EXPECT_GE(onDisk.count(e.name), 1u) << e.name << " was lost";
  }

  DbTestSetup setup;
  ScopedTZ zone{kCET};
  wxDbObsIndex index;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Backup, EachActionTakesItsEstimates) {
  struct Case {
    const char* why;
    int action;
    bool yearly;
    Names left;               // in the observation database, stored order
    Names single;             // in the single archive, in report order
    Names y2002, y2003;       // in the yearly archives
  } cases[] = {
      {"(none) leaves everything", pelk::BACKUP_NONE, false,
       {"dec-rleo", "jan-rleo", "jan-sscyg", "jan-algol", "feb-rleo", "jun-unknown", "first-morning", "noon-first"},
       {}, {}, {}},
      {"delete reported: the month's estimates of the report's classes", pelk::BACKUP_DELETE, false,
       {"dec-rleo", "jan-algol", "feb-rleo", "jun-unknown", "first-morning"}, {}, {}, {}},
      {"delete reported and older: every earlier one of those classes too", pelk::BACKUP_DELETE_OLDER, false,
       {"jan-algol", "feb-rleo"}, {}, {}, {}},
      {"archive reported", pelk::BACKUP_ARCHIVE, false,
       {"dec-rleo", "jan-algol", "feb-rleo", "jun-unknown", "first-morning"},
       {"jan-rleo", "noon-first", "jan-sscyg"}, {}, {}},
      {"archive reported and older, by designation then time", pelk::BACKUP_ARCHIVE_OLDER, false,
       {"jan-algol", "feb-rleo"},
       {"dec-rleo", "first-morning", "jan-rleo", "noon-first", "jan-sscyg", "jun-unknown"}, {}, {}},
      {"archive reported and older into the archive of each local year", pelk::BACKUP_ARCHIVE_OLDER, true,
       {"jan-algol", "feb-rleo"}, {},
       {"dec-rleo", "jun-unknown"}, {"first-morning", "jan-rleo", "noon-first", "jan-sscyg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const std::string& f : ListDir(TestDir())) unlink((TestDir() + "/" + f).c_str());
    g_obs.AbandonChanges();
    g_obs.Close();
    g_stars.AbandonChanges();
    g_stars.Close();
    SetUp();

    const BackupOutcome out = Run(c.action, c.yearly);
    EXPECT_FALSE(out.Failed());
    const int taken = (int)(c.action == pelk::BACKUP_NONE ? 0 : Estimates().size() - c.left.size());
    EXPECT_EQ(out.selected, taken);
    EXPECT_EQ(out.deleted, taken);
    EXPECT_EQ(out.kept, 0);
    EXPECT_EQ(Comments(g_obs), c.left);
    EXPECT_EQ(g_obs.IsDirty(), taken > 0);
    // The archives are on disk already; the observation file is the
    // caller's to save.
    EXPECT_EQ(FileComments(true, 0), c.single);
    EXPECT_EQ(FileComments(true, 2002), c.y2002);
    EXPECT_EQ(FileComments(true, 2003), c.y2003);
    size_t parts = !c.single.empty() + !c.y2002.empty() + !c.y2003.empty();
    ASSERT_EQ(out.archived.size(), parts);
    if (c.yearly && parts == 2) {
      EXPECT_EQ(out.archived[0].year, 2002);
      EXPECT_EQ(out.archived[0].count, 2);
      EXPECT_EQ(out.archived[1].path, wxString(TestDir()) + "/ABC2003.arch");
    }
    EXPECT_EQ(FileComments(false, 0).size(), Estimates().size());
  }
}

TEST_F(Backup, ArchivedEstimatesAreNumberedAfterThoseAlreadyThere) {
  {
    wxDbObs archive;
    ASSERT_EQ(archive.Open(true, 0), 0);
    TObs_data o = Obs("R LEO", 2450000);
    pelk::CopyField(o.comment, sizeof o.comment, "old");
    o.number = 0;
    ASSERT_EQ(archive.Insert(&o), 1);
    ASSERT_EQ(archive.Close(), 0);
  }
  ASSERT_FALSE(Run(pelk::BACKUP_ARCHIVE, false).Failed());
  wxDbObs archive;
  ASSERT_EQ(archive.Open(true, 0), 0);
  EXPECT_EQ(Comments(archive), (Names{"old", "jan-rleo", "noon-first", "jan-sscyg"}));
  TObs_data o;
  for (int i = 0; archive.Get(i, &o) == 1; ++i) EXPECT_EQ(o.number, i + 1);
  archive.AbandonChanges();
}

TEST_F(Backup, AnArchiveThatCannotBeWrittenKeepsItsEstimates) {
  // A folder where the archive file should be cannot be replaced, not even
  // by root.
  struct Case {
    const char* why;
    bool yearly;
    const char* blocked;
    Names left;
    Names y2002;
    int deleted, kept;
  } cases[] = {
      {"the single archive", false, "ABC.arch",
       {"dec-rleo", "jan-rleo", "jan-sscyg", "jan-algol", "feb-rleo", "jun-unknown", "first-morning", "noon-first"},
       {}, 0, 6},
      {"the second year's archive: the first year's estimates go, the rest stay", true, "ABC2003.arch",
       {"jan-rleo", "jan-sscyg", "jan-algol", "feb-rleo", "first-morning", "noon-first"},
       {"dec-rleo", "jun-unknown"}, 2, 4},
      {"the first year's archive: nothing goes, the later year is not tried", true, "ABC2002.arch",
       {"dec-rleo", "jan-rleo", "jan-sscyg", "jan-algol", "feb-rleo", "jun-unknown", "first-morning", "noon-first"},
       {}, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const std::string& f : ListDir(TestDir())) {
      const std::string path = TestDir() + "/" + f;
      if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    g_obs.AbandonChanges();
    g_obs.Close();
    g_stars.AbandonChanges();
    g_stars.Close();
    SetUp();
    const std::string blocked = TestDir() + "/" + c.blocked;
    ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);

    const BackupOutcome out = Run(pelk::BACKUP_ARCHIVE_OLDER, c.yearly);
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.failedArchive, wxString(blocked));
    EXPECT_EQ(out.deleted, c.deleted);
    EXPECT_EQ(out.kept, c.kept);
    EXPECT_EQ(Comments(g_obs), c.left);
    EXPECT_EQ(FileComments(true, 2002), c.y2002);
    ASSERT_EQ(g_obs.Save(false), 0);
    ExpectNothingLost();
    EXPECT_EQ(ListDir(blocked), Names{}) << "nothing was put into the folder";
  }
}

TEST_F(Backup, FolderFullHalfWayThroughTheYearlyArchives) {
  // A child process may write no file larger than 700 bytes: the 2002
  // archive (2 estimates, 248 bytes) fits, the 2003 one (3 estimates there
  // already and 4 more, 848 bytes) does not, and the observation file
  // left (6 estimates, 728 bytes) does not either: the user's retry finds
  // it as it was. The parent then reads what is on disk.
  {
    wxDbObs y2003;
    ASSERT_EQ(y2003.Open(true, 2003), 0);
    for (int k = 0; k < 3; ++k) {
      TObs_data o = Obs("R LEO", 2452000 + k);
      pelk::CopyField(o.comment, sizeof o.comment, "archived before");
      ASSERT_GT(y2003.Insert(&o), 0);
    }
    ASSERT_EQ(y2003.Close(), 0);
  }
  const std::string before2003 = ReadFile(TestDir() + "/ABC2003.arch");
  const std::string beforeObs = ReadFile(TestDir() + "/ABC.obs");
  fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {700, 700};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    double from = 0, to = 0;
    pelk::ReportRange(2003, 1, 0, from, to);
    if (index.Create(&g_obs, from, to, "%FU", 1) != 1) _exit(11);
    const BackupOutcome out = pelk::BackupReported(g_obs, index, pelk::BACKUP_ARCHIVE_OLDER, "%FU", true);
    const bool told = out.Failed() && out.failedArchive.EndsWith("/ABC2003.arch") && out.deleted == 2 &&
                      out.kept == 4 && out.archived.size() == 1 && out.archived[0].year == 2002;
    const bool saveFailed = g_obs.Save(false) == -1 && g_obs.IsDirty();
    g_obs.AbandonChanges();
    _exit(told ? (saveFailed ? 0 : 12) : 13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileComments(true, 2002), (Names{"dec-rleo", "jun-unknown"}));
  EXPECT_EQ(ReadFile(TestDir() + "/ABC2003.arch"), before2003) << "the archive that failed is as it was";
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), beforeObs) << "the observation file is as it was";
  ExpectNothingLost();
  EXPECT_EQ(ListDir(TestDir()), (Names{"ABC.obs", "ABC2002.arch", "ABC2003.arch"})) << "no temporary file is left";
}

TEST_F(Backup, AnArchiveViewIsNeverBackedUp) {
  g_obs.AbandonChanges();
  g_obs.Close();
  ASSERT_EQ(rename((TestDir() + "/ABC.obs").c_str(), (TestDir() + "/ABC.arch").c_str()), 0);
  ASSERT_EQ(g_obs.Open(true, 0), 0);
  const BackupOutcome out = Run(pelk::BACKUP_DELETE, false);
  EXPECT_EQ(out.selected, 0);
  EXPECT_EQ(out.deleted, 0);
  EXPECT_FALSE(g_obs.IsDirty());
}
