// SPDX-License-Identifier: GPL-3.0-or-later
// Whole print jobs run from the setup record: the pages of each printing
// option in order, the text pages, and the faults a job must report.
#include <cstring>
#include <functional>

#include "print/text_pages.h"
#include "print_fixture.h"
#include "resources/archive_format.h"

namespace {

const std::string kFeed = "\r\n\r\n\r\n\r\n\r\n\r\n";

class PrintJobTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // A small drawing in the picture area: a frame and a diagonal.
    for (int x = 30; x < 290; ++x) Dot(x, 40, 0), Dot(x, 150, 0);
    for (int y = 40; y <= 150; ++y) Dot(30, y, 0), Dot(289, y, 0), Dot(30 + (y - 40) * 2, y, 0);
    setupParams.printerProfile = 3;
    setupParams.printerPort = kPortLpt2;
  }
  // What a part of the job sends on its own, taken from the job's port.
  Bytes Alone(const std::function<void()>& part) {
    const Bytes saved = host.printerBytes[kPortLpt2];
    host.printerBytes[kPortLpt2].clear();
    part();
    Bytes out = host.printerBytes[kPortLpt2];
    host.printerBytes[kPortLpt2] = saved;
    return out;
  }
  Bytes Graphics(int16_t orientation) {
    return Alone([&] {
      PrintGraphics(orientation, kPrintTop, kPrintBottom, kPrintLeft, kPrintRight, setupParams.bannerText,
                    int16_t(3 - setupParams.bannerSize), setupParams.printerProfile, setupParams.printerPort);
    });
  }
  static Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(PrintJobTest, EachOptionSendsItsPagesInOrder) {
  std::strcpy(setupParams.bannerText, "Hi Mum");
  setupParams.bannerSize = 1;
  WriteBookFile("desc/CAT.dsc", "A cat.\r\n\x1a");
  WriteBookFile("message.txt", "Love!\r\n\x1a");
  const Bytes upright = Graphics(0), sideways = Graphics(1), banner = Graphics(-1);
  const Bytes calendar = Alone([] { WriteCalendarPage(kPortLpt2, 2, 1990); });
  const Bytes description = Text("\r\n          A cat.\r\r\n          \f");
  const Bytes message = Text("\r\n          Love!\r\r\n          \f");
  const Bytes expected[] = {
      Join({Text(kFeed), upright}),
      Join({Text(kFeed), upright, calendar}),
      Join({Text(kFeed), upright, description}),
      Join({Text(kFeed), upright, message}),
      Join({Text(kFeed), sideways}),
      Join({Text(kFeed), sideways, Text("\r\n\r\n"), banner, sideways}),
      Text(kFeed),  // any other option: the paper feed alone
  };
  for (int option = 0; option < 7; ++option) {
    host.printerBytes[kPortLpt2].clear();
    setupParams.printOption = int16_t(option);
    ASSERT_EQ(RunPrintJob(), kPrintDone) << option;
    EXPECT_TRUE(Port(kPortLpt2) == expected[option]) << "option " << option;
    EXPECT_EQ(host.printJobs, option + 1);
    EXPECT_EQ(host.lastJobProfile, 3);
  }
  for (int other : {kPortLpt1, kPortCom1, kPortCom2, kPortPrn}) EXPECT_TRUE(Port(other).empty());
}

TEST_F(PrintJobTest, EscapeInTheFirstSidewaysPictureEndsTheBannerJob) {
  setupParams.printOption = 5;
  PressKeys("\x1b");
  EXPECT_EQ(RunPrintJob(), kPrintStopped);
  // One band (count 603, margin 165, 438 columns, line end), then jobEnd.
  const Bytes band = Join({BandStart(3, 603), Repeat(0, 165)});
  StreamReader r(Port(kPortLpt2));
  ASSERT_TRUE(r.Expect(Text(kFeed)));
  ASSERT_TRUE(r.Expect(Init(3)));
  ASSERT_TRUE(r.Expect(band));
  r.Take(438);
  ASSERT_TRUE(r.Expect(LineEnd(3)));
  ASSERT_TRUE(r.Expect(JobEnd(3)));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(host.printJobs, 1);
}

TEST_F(PrintJobTest, TextModeEndsTheJobAfterThePaperFeed) {
  setupParams.printOption = 1;
  BiosSetVideoMode(0x03);
  EXPECT_EQ(RunPrintJob(), kPrintModeBase + 3);
  EXPECT_EQ(Port(kPortLpt2), Text(kFeed));
}

// The message page: every line indented by ten columns, carriage returns
// copied as they are, the file's last byte left out.
TEST_F(PrintJobTest, MessagePageIndentation) {
  setupParams.printOption = 3;
  const struct {
    std::string file;
    std::string page;
  } cases[] = {
      {"one\r\ntwo\r\nthree\r\n", "\r\n          one\r\r\n          two\r\r\n          three\r\f"},
      {"", "\r\n          \f"},
      {"x", "\r\n          \f"},
      {"no line end\x1a", "\r\n          no line end\f"},
  };
  for (const auto& c : cases) {
    WriteBookFile("message.txt", c.file);
    host.printerBytes[kPortLpt2].clear();
    ASSERT_EQ(RunPrintJob(), kPrintDone);
    const Bytes& out = Port(kPortLpt2);
    const Bytes page = Text(c.page);
    ASSERT_GE(out.size(), page.size());
    EXPECT_EQ(Bytes(out.end() - long(page.size()), out.end()), page) << c.file;
  }
}

// The description is "desc\NAME.dsc", or the member NAME.dsc of the
// archive that the picture list names; the plain mode is restored after.
TEST_F(PrintJobTest, DescriptionComesFromTheArchiveWhenOneIsNamed) {
  setupParams.printOption = 2;
  pictureCatalog.fileName[0] = "BARN";
  WriteBookFile("desc/BARN.dsc", "plain\r\n\x1a");
  std::vector<uint8_t> archive;
  std::string error;
  ASSERT_TRUE(BuildArchive({{"BARN.dsc", Text("member\r\n\x1a")}}, &archive, &error)) << error;
  WriteBookFile("book.arc", std::string(archive.begin(), archive.end()));
  // The job's last bytes: the page of the description.
  const auto pageEnd = [&](size_t n) {
    host.printerBytes[kPortLpt2].clear();
    EXPECT_EQ(RunPrintJob(), kPrintDone);
    const Bytes& out = Port(kPortLpt2);
    return std::string(out.end() - long(std::min(n, out.size())), out.end());
  };
  const std::string plain = "\r\r\n          plain\r\r\n          \f";
  EXPECT_EQ(pageEnd(plain.size()), plain);
  std::strcpy(pictureCatalog.archiveFileName, "book.arc");
  const std::string member = "\r\r\n          member\r\r\n          \f";
  EXPECT_EQ(pageEnd(member.size()), member);
  EXPECT_EQ(archiveMode, 0);
}

// A picture without a description prints alone with the description
// option, plain or from an archive that lacks the member, and so does a
// book without message.txt with the message option; the missing file does
// not end the program.
TEST_F(PrintJobTest, MissingTextFilePrintsThePictureAlone) {
  // A fatal message would wait for a key that never comes.
  host.onWait = [n = 0](machine::Machine&) mutable {
    if (++n > 100000) throw std::runtime_error("the job waits for a key after a fatal message");
  };
  std::vector<uint8_t> archive;
  std::string error;
  ASSERT_TRUE(BuildArchive({{"OTHER.dsc", Text("x\r\n\x1a")}}, &archive, &error)) << error;
  WriteBookFile("book.arc", std::string(archive.begin(), archive.end()));
  struct Case {
    int16_t option;
    const char* archive;
  } cases[] = {{3, ""}, {2, ""}, {2, "book.arc"}};
  const Bytes upright = Graphics(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    setupParams.printOption = c.option;
    std::strcpy(pictureCatalog.archiveFileName, c.archive);
    host.printerBytes[kPortLpt2].clear();
    ASSERT_EQ(RunPrintJob(), kPrintDone);
    EXPECT_TRUE(Port(kPortLpt2) == Join({Text(kFeed), upright}));
    EXPECT_EQ(archiveMode, 0);
  }
}

// A banner text that fills its 37 bytes without a terminator prints its
// first 36 characters.
TEST_F(PrintJobTest, UnterminatedBannerTextIsCutAt36) {
  setupParams.printOption = 5;
  std::memset(setupParams.bannerText, 'W', sizeof setupParams.bannerText);
  const Bytes banner =
      Alone([] { PrintGraphics(-1, 0, 0, 0, 0, std::string(36, 'W').c_str(), 3, 3, kPortLpt2); });
  ASSERT_EQ(RunPrintJob(), kPrintDone);
  const Bytes sideways = Graphics(1);
  EXPECT_TRUE(Port(kPortLpt2) == Join({Text(kFeed), sideways, Text("\r\n\r\n"), banner, sideways}));
}

// Text pages go through the DOS device of the chosen port and reach only
// that port.
TEST_F(PrintJobTest, TextPagesReachTheDeviceOfTheirPort) {
  for (int port = 0; port < 5; ++port) {
    for (auto& p : host.printerBytes) p.clear();
    ASSERT_TRUE(WriteLineFeeds(int16_t(port), 2));
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(Port(other), other == port ? Text("\r\n\r\n") : Bytes{}) << port << " " << other;
  }
}

struct RefusedJob {
  const char* name;
  int16_t profile, port, option, month, year;
  int16_t result;
};

class RefusedJobTest : public PrintJobTest, public ::testing::WithParamInterface<RefusedJob> {};

// Settings that cannot print are refused before the paper feed: nothing is
// sent and no printout is left behind.
TEST_P(RefusedJobTest, NothingIsSent) {
  const RefusedJob& c = GetParam();
  setupParams.printerProfile = c.profile;
  setupParams.printerPort = c.port;
  setupParams.printOption = c.option;
  setupParams.calendarMonth = c.month;
  setupParams.calendarYear = c.year;
  EXPECT_EQ(RunPrintJob(), c.result);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(host.printJobs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedJobTest,
    ::testing::Values(RefusedJob{"ProfileZero", 0, 0, 0, 2, 1990, 24},
                      RefusedJob{"ProfilePastTheLast", kPrinterProfileCount + 1, 0, 4, 2, 1990, 24},
                      RefusedJob{"PortFive", 1, 5, 0, 2, 1990, 23},
                      RefusedJob{"PortNegative", 1, -1, 5, 2, 1990, 23},
                      RefusedJob{"MonthZero", 1, 0, 1, 0, 1990, 26},
                      RefusedJob{"MonthThirteen", 1, 0, 1, 13, 1990, 26},
                      RefusedJob{"NegativeYear", 1, 0, 1, 5, -3, 26}),
    [](const ::testing::TestParamInfo<RefusedJob>& info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, CalendarSettingsMatterOnlyForTheCalendarOption) {
  setupParams.printOption = 0;
  setupParams.calendarMonth = 13;
  EXPECT_EQ(RunPrintJob(), kPrintDone);
}

// A printer sink that fails is reported, the job still ends, and the host
// is told that the job is over.
TEST_F(PrintJobTest, FailingSinkIsReported) {
  for (int option : {0, 1, 5}) {
    host.failPrinter = true;
    host.printJobs = 0;
    setupParams.printOption = int16_t(option);
    EXPECT_EQ(RunPrintJob(), kPrintSinkFailed) << option;
    EXPECT_EQ(host.printJobs, 1) << option;
  }
  host.failPrinter = false;
  EXPECT_EQ(RunPrintJob(), kPrintDone);
}

}  // namespace
