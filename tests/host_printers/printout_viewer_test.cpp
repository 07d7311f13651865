// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's viewer for printouts, played by a small script: it gets the
// path as its one argument, whatever the path holds; the host does not wait
// for it; a viewer that fails or is missing is told.
#include "host/window/printout_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

// Writes its arguments, one a line, then waits for `go` and ends with the
// status it finds there.
void WriteViewer(const fs::path& script, const fs::path& said, const fs::path& go) {
  WriteWholeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + said.string() + ".part'\nmv '" +
                             said.string() + ".part' '" + said.string() + "'\nwhile [ ! -f '" + go.string() +
                             "' ]; do sleep 0.01; done\nexit $(cat '" + go.string() + "')\n");
  chmod(script.c_str(), 0755);
}

// Waits (a bounded while) for `done`.
template <typename Done>
bool Eventually(Done done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(PrintoutViewer, GetsThePathAsOneArgumentAndRunsOnItsOwn) {
  TempDirectory dir("viewer");
  const fs::path script = dir.path / "viewer", said = dir.path / "said", go = dir.path / "go";
  WriteViewer(script, said, go);
  struct Case {
    const char* name;
    std::string status;
    bool fails;
  };
  const Case cases[] = {{"a job's pdf; $(touch x) 'q' \"d\" *.pdf", "0", false}, {"plain.pdf", "4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(said);
    fs::remove(go);
    PrintoutViewer viewer(script.string());
    const std::string path = (dir.path / c.name).string();
    std::string error;
    ASSERT_TRUE(viewer.Open(path, &error)) << error;
    // Open came back while the viewer still waits for its go.
    ASSERT_TRUE(Eventually([&] { return fs::exists(said); }));
    EXPECT_EQ(ReadWholeFile(said), "1\n" + path + "\n");
    EXPECT_TRUE(viewer.Reap().empty());
    EXPECT_EQ(viewer.Running(), 1u);
    EXPECT_FALSE(fs::exists(dir.path / "x")) << "no shell ran the path";

    WriteWholeFile(go, c.status);
    std::vector<std::string> failures;
    ASSERT_TRUE(Eventually([&] {
      for (const std::string& f : viewer.Reap()) failures.push_back(f);
      return viewer.Running() == 0;
    }));
    if (c.fails) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0], script.string() + " could not show " + path + " (it ended with status 4)");
    } else {
      EXPECT_TRUE(failures.empty());
    }
  }
}

TEST(PrintoutViewer, MissingViewerIsTold) {
  PrintoutViewer viewer("tintamo-no-such-viewer");
  std::string error;
  if (viewer.Open("/tmp/x.pdf", &error)) {
    // Where the exec fails only after the fork, the status tells it.
    std::vector<std::string> failures;
    ASSERT_TRUE(Eventually([&] {
      for (const std::string& f : viewer.Reap()) failures.push_back(f);
      return viewer.Running() == 0;
    }));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("was not found"), std::string::npos) << failures[0];
  } else {
    EXPECT_EQ(error, "cannot run tintamo-no-such-viewer: No such file or directory");
  }
}
