// The scripts that make the project's pictures, cursors and sounds
// reproduce what is committed: a fresh run of each writes every file it
// makes byte for byte as data/ (or framework/) holds it, and the scripts
// that write a block of data/QEL.txt write the committed block.  The
// scripts run side by side, then each one's output is compared.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/TestSteps.h"

namespace fs = std::filesystem;

namespace {

const char kPython[] = "/usr/bin/python3";  // the Debian packages install their modules for it
const std::string kData = QEL_DATA_DIR;

// The lines from "pictures: begin" to "pictures: end" of the resource file.
std::string CommittedPictureBlock() {
  const std::string text = qeltest::ReadFile(kData + "/QEL.txt");
  const std::string begin = "// --- pictures: begin", end = "// --- pictures: end ---\n";
  size_t from = text.find(begin), to = text.find(end);
  if (from == std::string::npos || to == std::string::npos) return "";
  return text.substr(from, to + end.size() - from);
}

// Why the picture scripts cannot run here (their Debian packages are
// missing), or "".
std::string MissingArtTools() {
  std::string probe = std::string(kPython) + " -c 'import PIL, numpy' >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0) return "needs python3-pil and python3-numpy";
  for (const char* font : {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"})
    if (!fs::exists(fs::path("/usr/share/fonts/truetype/dejavu") / font))
      return "needs fonts-dejavu-core and fonts-dejavu-extra";
  return "";
}

// Expects every file of `made` whose name ends in `extension` (every file
// when empty) to equal the file of that name in `committed`; answers how
// many there are.
int ExpectCommitted(const std::string& made, const std::string& committed, const std::string& extension) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(made)) {
    const std::string name = entry.path().filename();
    if (!extension.empty() && entry.path().extension() != extension) continue;
    ++files;
    EXPECT_TRUE(fs::exists(committed + "/" + name)) << name << " is made but not committed";
    EXPECT_TRUE(qeltest::ReadFile(entry.path()) == qeltest::ReadFile(committed + "/" + name))
        << name << " differs from a fresh run";
  }
  return files;
}

// One script: how it is run in its own folder (`out`), and what its output
// must be.
struct Script {
  const char* name;
  bool art;  // needs the picture tools (MissingArtTools)
  std::string (*arguments)(const std::string& out);
  void (*check)(const std::string& out);
};

// The dialog and help scripts write their pictures and their block of the
// resource file, into a copy of it that must stay as committed.
std::string IntoPixmapsAndResourceCopy(const std::string& out) {
  qeltest::WriteFile(out + "/QEL.txt", qeltest::ReadFile(kData + "/QEL.txt"));
  return "'" + out + "/pixmaps' '" + out + "/QEL.txt'";
}
void ExpectResourceCopyKept(const std::string& out) {
  EXPECT_TRUE(qeltest::ReadFile(out + "/QEL.txt") == qeltest::ReadFile(kData + "/QEL.txt"))
      << "the block written into data/QEL.txt differs from the committed one";
}

const Script kScripts[] = {
    // Every card, back, table and button picture, and the list of them all.
    {"tools/art/make_art.py", true, [](const std::string& out) { return "'" + out + "' '" + out + "/pictures.txt'"; },
     [](const std::string& out) {
       EXPECT_TRUE(qeltest::ReadFile(out + "/pictures.txt") == CommittedPictureBlock())
           << "the picture block of QEL.txt differs";
       EXPECT_GT(ExpectCommitted(out, kData + "/pixmaps", ".xpm"), 0);
     }},
    // The frame pictures (the window icon).
    {"tools/art/make_shell_art.py", true, [](const std::string& out) { return "'" + out + "'"; },
     [](const std::string& out) { EXPECT_GT(ExpectCommitted(out, kData + "/pixmaps", ""), 0); }},
    // A title per game type, three result pictures and six end messages.
    {"tools/art/make_dialog_art.py", true, IntoPixmapsAndResourceCopy,
     [](const std::string& out) {
       ExpectResourceCopyKept(out);
       EXPECT_EQ(ExpectCommitted(out + "/pixmaps", kData + "/pixmaps", ""), 23 + 3 + 6);
     }},
    // The pictures of the backgrounds and display dialogs.
    {"tools/art/make_bgdialog_art.py", true, [](const std::string& out) { return "'" + out + "'"; },
     [](const std::string& out) { EXPECT_EQ(ExpectCommitted(out, kData + "/pixmaps", ""), 8); }},
    // A help screen per game type, four topic screens, five topic pictures
    // and the heading.
    {"tools/art/make_help_art.py", true, IntoPixmapsAndResourceCopy,
     [](const std::string& out) {
       ExpectResourceCopyKept(out);
       EXPECT_EQ(ExpectCommitted(out + "/pixmaps", kData + "/pixmaps", ""), 23 + 4 + 5 + 1);
     }},
    // The cursors' bitmaps, as source code.
    {"tools/make_cursors.py", false, [](const std::string& out) { return "'" + out + "/WIBCursorData.cpp'"; },
     [](const std::string& out) {
       EXPECT_TRUE(qeltest::ReadFile(out + "/WIBCursorData.cpp") ==
                   qeltest::ReadFile(QEL_SOURCE_DIR "/framework/WIBCursorData.cpp"))
           << "framework/WIBCursorData.cpp differs from a fresh run";
     }},
    // Every sample of data/sounds.
    {"tools/make_sounds.py", false, [](const std::string& out) { return "--out '" + out + "'"; },
     [](const std::string& out) {
       ExpectCommitted(out, kData + "/sounds", "");
       for (const auto& entry : fs::directory_iterator(kData + "/sounds")) {
         if (entry.path().extension() != ".wav") continue;
         EXPECT_TRUE(fs::exists(out + "/" + entry.path().filename().string()))
             << entry.path() << " is not made by the script";
       }
     }},
};

// How long one script may take: a few seconds on a quiet machine, a few
// times that on a busy one; past it the script is stopped and fails with a
// word, well before the test's own time is up.
constexpr int kScriptSeconds = 90;

// The end of what a script wrote, for a failure's message.
std::string Tail(const std::string& path) {
  const std::string text = qeltest::ReadFile(path);
  return text.size() > 2000 ? "..." + text.substr(text.size() - 2000) : text;
}

TEST(ArtScript, ReproducesTheCommittedPicturesAndTheirList) {
  if (std::system((std::string(kPython) + " --version >/dev/null 2>&1").c_str()) != 0) GTEST_SKIP() << "no python3";
  const std::string missing = MissingArtTools();
  // The scripts' folders go whatever ends the test.
  struct Folder {
    const std::string path = qeltest::MakeTempDir("scripts");
    ~Folder() { qeltest::RemoveTree(path); }
  } folder;
  struct Run {
    const Script* script;
    std::string out;
    int status = -1;
  };
  std::vector<Run> runs;
  for (const Script& script : kScripts)
    if (!script.art || missing.empty()) runs.push_back({&script, folder.path + "/" + std::to_string(runs.size())});
  std::vector<std::thread> threads;
  for (Run& run : runs) {
    fs::create_directories(run.out);
    const std::string command = "timeout -k 5 " + std::to_string(kScriptSeconds) + " " + kPython + " '" +
                                QEL_SOURCE_DIR "/" + run.script->name + "' " + run.script->arguments(run.out) +
                                " >'" + run.out + ".log' 2>&1";
    threads.emplace_back([&run, command] { run.status = std::system(command.c_str()); });
  }
  {
    const qeltest::Step step("running the picture scripts, each stopped after " + std::to_string(kScriptSeconds) +
                             " s");
    for (std::thread& thread : threads) thread.join();
  }
  for (const Run& run : runs) {
    SCOPED_TRACE(run.script->name);
    // timeout answers 124 when it stopped the script, 137 when it had to kill it.
    const bool stopped = WIFEXITED(run.status) && (WEXITSTATUS(run.status) == 124 || WEXITSTATUS(run.status) == 137);
    if (stopped) {
      ADD_FAILURE() << "the script did not finish within " << kScriptSeconds << " s";
    } else if (run.status != 0) {
      ADD_FAILURE() << "the script failed (status " << run.status << "):\n" << Tail(run.out + ".log");
    } else {
      run.script->check(run.out);
    }
  }
  if (!missing.empty()) GTEST_SKIP() << "the picture scripts " << missing;
}

}  // namespace
