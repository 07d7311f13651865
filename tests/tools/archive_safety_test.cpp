// SPDX-License-Identifier: GPL-3.0-or-later
// `archive create` and `archive extract` on a disk that fills (a file-size
// limit): the archive or file that was there stays whole.
#include <gtest/gtest.h>

#include <string>

#include "resources/archive_format.h"
#include "tool_fixture.h"

namespace {

TEST_F(ToolTest, ArchiveWritesReplaceWholeOrNotAtAll) {
  const std::string big(5000, 'b');
  Write("BIG.DSC", big);
  Write("old.cmb", "the old archive");
  Result r = Tool("archive create " + Path("old.cmb") + " " + Path("BIG.DSC"), /*fileSizeLimitKiB=*/2);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
  EXPECT_EQ(Read("old.cmb"),
            Bytes({'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'}));
  EXPECT_FALSE(fs::exists(dir / "old.cmb.tmp"));

  ASSERT_EQ(Tool("archive create " + Path("new.cmb") + " " + Path("BIG.DSC")).status, 0);
  fs::create_directories(dir / "out");
  Write("out/BIG.DSC", "kept");
  r = Tool("archive extract " + Path("new.cmb") + " -C " + Path("out"), /*fileSizeLimitKiB=*/2);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Read("out/BIG.DSC"), Bytes({'k', 'e', 'p', 't'}));
  r = Tool("archive extract " + Path("new.cmb") + " -C " + Path("out"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Read("out/BIG.DSC"), Bytes(big.begin(), big.end()));
}

// A name that is there twice: the first member, which the program reads,
// is extracted.
TEST_F(ToolTest, ArchiveExtractTakesTheFirstOfTwoMembersOfOneName) {
  std::vector<uint8_t> archive;
  std::string error;
  ASSERT_TRUE(BuildArchive({{"A.DSC", {'1'}}, {"a.dsc", {'2'}}}, &archive, &error)) << error;
  Write("two.cmb", archive);
  const Result r = Tool("archive extract " + Path("two.cmb") + " -C " + Path("out"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("is there twice"), std::string::npos) << r.out;
  EXPECT_EQ(Read("out/A.DSC"), Bytes({'1'}));
}

}  // namespace
