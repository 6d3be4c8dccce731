// Replacing a file whole: the old content or the new, never a mixture,
// never a stray temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TempHome.h"
#include "base/AtomicFile.h"
#include "db/Db.h"

using namespace pelk_test;

namespace {

// The ways a file is next touched after a save of it was interrupted.
struct NextTouch {
  const char* what;
  std::function<void(const std::string& path)> touch;
  bool writes;  // the file then holds kNewContent
};

const std::string kNewContent = "the new content";

std::vector<NextTouch> NextTouches() {
  return {
      {"a write",
       [](const std::string& path) {
         EXPECT_TRUE(pelk::AtomicWriteFile(path, kNewContent.data(), kNewContent.size()));
       },
       true},
      {"a write piece by piece",
       [](const std::string& path) {
         bool given = false;
         EXPECT_TRUE(pelk::AtomicWriteFileChunks(path, [&](std::string& chunk) {
           if (!given) chunk = kNewContent;
           given = true;
         }));
       },
       true},
      {"opening it as a record file",
       [](const std::string& path) {
         wxMemDb db(120, 4, true);
         db.Setup(path, 0, 0, true);
         EXPECT_EQ(db.Open(), 0);
         db.AbandonChanges();
       },
       false},
  };
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Names of the temporary files the writer has made for `name`.
std::vector<std::string> TemporariesOf(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& entry : ListDir(folder))
    if (entry.size() == name.size() + 12 && entry.compare(0, name.size() + 4, name + ".tmp") == 0)
      found.push_back(entry);
  return found;
}

}  // namespace

TEST(AtomicFile, ReplacesKeepsModeAndFollowsLinks) {
  std::string path = WriteTestFile("data.obs", "old");
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(pelk::AtomicWriteFile(path, "new content", 11));
  EXPECT_EQ(ReadFile(path), "new content");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A link is followed: the file it points at is replaced, the link stays.
  std::string link = TestDir() + "/link.obs";
  ASSERT_EQ(symlink("data.obs", link.c_str()), 0);
  ASSERT_TRUE(pelk::AtomicWriteFile(link, "via link", 8));
  EXPECT_EQ(ReadFile(path), "via link");
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  // A new file gets 0666 less the umask.
  mode_t old = umask(022);
  std::string fresh = TestDir() + "/fresh.obs";
  ASSERT_TRUE(pelk::AtomicWriteFile(fresh, "", 0));
  umask(old);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(st.st_size, 0);
}

TEST(AtomicFile, FailureLeavesOldFileAndNoTemporary) {
  std::string path = WriteTestFile("data.obs", "the old records");
  std::string big(100000, 'x');
  int err = 0;
  pelk::AtomicWriteFailAfterForTests(5000);
  EXPECT_FALSE(pelk::AtomicWriteFile(path, big.data(), big.size(), &err));
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(err, ENOSPC);
  EXPECT_EQ(ReadFile(path), "the old records");
  EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{"data.obs"});

  // A folder that does not exist, and a folder standing where the file
  // should be.
  EXPECT_FALSE(pelk::AtomicWriteFile(TestDir() + "/no/such/file", "x", 1, &err));
  EXPECT_EQ(err, ENOENT);
  ASSERT_EQ(mkdir((TestDir() + "/dir.obs").c_str(), 0700), 0);
  EXPECT_FALSE(pelk::AtomicWriteFile(TestDir() + "/dir.obs", "x", 1, &err));
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"data.obs", "dir.obs"}));
}

// A copy that must never go over a file of the user's.
TEST(AtomicFile, CreateNeverReplaces) {
  mode_t old = umask(022);
  const std::string path = TestDir() + "/stars.db";
  ASSERT_TRUE(pelk::AtomicCreateFile(path, "copied", 6));
  umask(old);
  EXPECT_EQ(ReadFile(path), "copied");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // There now: the second copy is refused and the file stays as it is,
  // with no temporary file left beside it.
  int err = 0;
  EXPECT_FALSE(pelk::AtomicCreateFile(path, "another copy", 12, &err));
  EXPECT_EQ(err, EEXIST);
  EXPECT_EQ(ReadFile(path), "copied");
  // A link to a file of the user's counts as that file.
  const std::string link = TestDir() + "/chart.db";
  ASSERT_EQ(symlink("stars.db", link.c_str()), 0);
  EXPECT_FALSE(pelk::AtomicCreateFile(link, "x", 1, &err));
  EXPECT_EQ(err, EEXIST);
  EXPECT_EQ(ReadFile(path), "copied");
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"chart.db", "stars.db"}));

  // A failed write leaves nothing at all.
  pelk::AtomicWriteFailAfterForTests(2);
  EXPECT_FALSE(pelk::AtomicCreateFile(TestDir() + "/new.db", "abcdef", 6, &err));
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(err, ENOSPC);
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"chart.db", "stars.db"}));
}

TEST(AtomicFile, ContentMadePieceByPiece) {
  std::string path = WriteTestFile("report.aavso", "the old report");
  // Ten pieces of 1000 bytes each, then the end.
  auto pieces = [](int* made) {
    return [made](std::string& chunk) {
      if (*made < 10) chunk.append(1000, (char)('0' + (*made)++));
    };
  };
  int made = 0;
  ASSERT_TRUE(pelk::AtomicWriteFileChunks(path, pieces(&made)));
  EXPECT_EQ(made, 10);
  const std::string whole = ReadFile(path);
  ASSERT_EQ(whole.size(), 10000u);
  EXPECT_EQ(whole.substr(0, 1000), std::string(1000, '0'));
  EXPECT_EQ(whole.substr(9000), std::string(1000, '9'));

  // The disk fills up in the fourth piece: the complete old file stays.
  made = 0;
  int err = 0;
  pelk::AtomicWriteFailAfterForTests(3500);
  EXPECT_FALSE(pelk::AtomicWriteFileChunks(path, pieces(&made), &err));
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(err, ENOSPC);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(ReadFile(path), whole);
  EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{"report.aavso"});
}

// ---------------------------------------------------------------------------
// What interrupted saves leave behind

TEST(StaleTemporaries, OnlyOursForThisFileGoAtAWriteAndAtAnOpen) {
  enum Kind { FILE_, FOLDER, LINK };
  struct Leftover {
    const char* name;
    Kind kind;
    bool goes;
    const char* why;
  } leftovers[] = {
      {"data.obs.tmp0123abcd", FILE_, true, "ours for this file"},
      {"data.obs.tmp9f00e1ff", FILE_, true, "another of ours for this file"},
      {"other.obs.tmp0123abcd", FILE_, false, "ours for another file"},
      {"data.obs.tmp", FILE_, false, "the user's, with a similar name"},
      {"data.obs.tmp-backup", FILE_, false, "the user's, with a similar name"},
      {"data.obs.tmp0123abc", FILE_, false, "one digit short"},
      {"data.obs.tmp0123abcde", FILE_, false, "one digit more"},
      {"data.obs.tmp0123ABCD", FILE_, false, "upper-case digits: never ours"},
      {"data.obs.tmp0123abcd.old", FILE_, false, "more after our name"},
      {"xdata.obs.tmp0123abcd", FILE_, false, "ours for a file whose name ends like this one"},
      {"data.obs.tmp0123abce", FOLDER, false, "a folder"},
      {"data.obs.tmp0123abcf", LINK, false, "a link to a file of the user's"},
  };
  for (bool exists : {true, false}) {
    for (const NextTouch& next : NextTouches()) {
      SCOPED_TRACE(std::string(next.what) + (exists ? "" : ", before the file exists"));
      const std::string folder = TestDir() + "/" + next.what + (exists ? "" : " new");
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      const std::string path = folder + "/data.obs";
      std::vector<std::string> staying = {"user.txt"};
      if (exists || next.writes) staying.push_back("data.obs");
      if (exists) Put(path, "the old content");
      Put(folder + "/user.txt", "the user's");
      for (const Leftover& l : leftovers) {
        const std::string at = folder + "/" + l.name;
        switch (l.kind) {
          case FILE_:
            Put(at, "half a save");
            break;
          case FOLDER:
            ASSERT_EQ(mkdir(at.c_str(), 0700), 0);
            break;
          case LINK:
            ASSERT_EQ(symlink("user.txt", at.c_str()), 0);
            break;
        }
        if (!l.goes) staying.push_back(l.name);
      }
      std::sort(staying.begin(), staying.end());

      next.touch(path);
      EXPECT_EQ(ListDir(folder), staying);
      for (const Leftover& l : leftovers)
        EXPECT_EQ(FileExists(folder + "/" + l.name), !l.goes) << l.name << ": " << l.why;
      if (exists || next.writes) {
        EXPECT_EQ(ReadFile(path), next.writes ? kNewContent : "the old content");
      }
      EXPECT_EQ(ReadFile(folder + "/user.txt"), "the user's");
    }
  }
}

TEST(StaleTemporaries, ThoseOfALinkedFileLieBesideItsTarget) {
  // The writer follows a link and makes its temporary file beside the
  // file the link leads to: that is where the leftovers are looked for.
  ASSERT_EQ(mkdir((TestDir() + "/real").c_str(), 0700), 0);
  for (const NextTouch& next : NextTouches()) {
    SCOPED_TRACE(next.what);
    const std::string target = WriteTestFile("real/data.obs", "the old content");
    WriteTestFile("real/data.obs.tmp0123abcd", "half a save");
    const std::string link = TestDir() + "/link.obs";
    unlink(link.c_str());
    ASSERT_EQ(symlink("real/data.obs", link.c_str()), 0);

    next.touch(link);
    EXPECT_EQ(ListDir(TestDir() + "/real"), std::vector<std::string>{"data.obs"});
    EXPECT_EQ(ReadFile(target), next.writes ? kNewContent : "the old content");
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
}

TEST(StaleTemporaries, ASaveKilledHalfWayLeavesNothingAfterTheNextWriteOrOpen) {
  // A child saves a large file piece by piece and is killed when it is
  // four megabytes into it; then the file is touched again.
  const std::string old = std::string("/OBS:V2\0", 8) + std::string(120 * 100, 'o');
  const int kPieces = 4;
  const size_t kPiece = 1 << 20;
  for (const NextTouch& next : NextTouches()) {
    SCOPED_TRACE(next.what);
    const std::string path = WriteTestFile("killed.obs", old);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      int made = 0;
      pelk::AtomicWriteFileChunks(path, [&](std::string& chunk) {
        if (made == kPieces) {
          // Everything so far is in the temporary file: say so and wait
          // for the end.
          if (write(ready[1], "w", 1) != 1) _exit(2);
          for (;;) pause();
        }
        chunk.assign(kPiece, 'n');
        ++made;
      });
      _exit(1);
    }
    close(ready[1]);
    char c = 0;
    const bool halfWay = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(halfWay);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::vector<std::string> left = TemporariesOf(TestDir(), "killed.obs");
    ASSERT_EQ(left.size(), 1u);
    struct stat st;
    ASSERT_EQ(stat((TestDir() + "/" + left[0]).c_str(), &st), 0);
    EXPECT_EQ((size_t)st.st_size, kPieces * kPiece);
    EXPECT_EQ(ReadFile(path), old);

    next.touch(path);
    EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{"killed.obs"});
    EXPECT_EQ(ReadFile(path), next.writes ? kNewContent : old);
  }
}
