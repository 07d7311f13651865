// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the renderer writes into video memory in each display mode.
#include "graphics/display_mode.h"
#include "picture/picture_renderer.h"
#include "picture_fixture.h"
#include "platform/memory.h"

namespace {

// Checks the bytes that drawing a packed picture leaves in video memory on MCGA, CGA, Tandy and
// EGA screens. Picture builds a file from strip bytes, Render prepares the machine, enters the
// mode, plants marker bytes and draws, and At reads single bytes back. One test compares
// hand-worked bytes from a table; the other looks at the colours of the finished frame to find the
// picture's edges.
class RendererTest : public PictureTest {
 protected:
  // A picture whose every strip byte is `rest`, except the listed ones of
  // row 0.
  static std::vector<uint8_t> Picture(PictureKind kind, uint8_t rest,
                                      std::vector<std::pair<int, uint8_t>> row0) {
    std::vector<uint8_t> strips(size_t(UnpackedBytes(kind)), rest);
    // Strips lie one after another, each holding its kPictureRows bytes from top to bottom, so
    // strip 17 starts at byte 17 * 144 = 2448.
    for (auto [strip, b] : row0) strips[size_t(strip * kPictureRows)] = b;
    return BuildPictureFile(kind, strips);
  }
  void Render(PictureKind kind, DisplayMode mode, const std::vector<uint8_t>& file,
              const std::vector<std::pair<uint32_t, uint8_t>>& sentinels) {
    machine::MachineConfig config;
    config.adapter = mode == TANDY16 ? machine::AdapterKind::kTandy1000 : machine::AdapterKind::kVga;
    Reconfigure(config);
    modeDescriptor.displayMode = mode;
    EnterGraphicsMode();
    // Markers go in after the mode is entered and before drawing, so one that still reads 0x55
    // afterwards shows that the renderer skipped its byte.
    for (auto [offset, value] : sentinels) PokeByte(videoBase.segment, uint16_t(offset), value);
    WritePicture("P", kind, file);
    LoadPicture(0);
    // Both are called for either kind, so the expected bytes hold only if the call for the other
    // kind leaves them alone.
    RenderQuarterPicture();
    RenderFullPicture();
  }
  // One byte of video memory; in EGA16 the byte of one plane.
  uint8_t At(DisplayMode mode, uint32_t offset, int plane) {
    // The four EGA planes share one address, so the plane is picked directly instead of through a
    // memory read.
    if (mode == EGA16) return machine->video.Plane(plane)[offset];
    return PeekByte(videoBase.segment, uint16_t(offset));
  }
};

TEST_F(RendererTest, BytesOfEachMode) {
  // Row 24 is the picture's top row. CGA splits even and odd rows into two banks, making it row 12
  // of the first; Tandy has four banks, making it row 6. MCGA and EGA rows simply follow one
  // another.
  constexpr uint32_t kRow24Cga = 12 * 80, kRow24Tandy = 6 * 160, kRow24Mcga = 24 * 320, kRow24Ega = 24 * 40;
  struct Expect {
    uint32_t offset;
    int plane;  // EGA16 only
    uint8_t value;
  };
  // The picture starts at column 20: byte 20 in MCGA, 10 in Tandy, 5 in CGA and the low half of
  // byte 2 in EGA. A .8pa bit makes one pixel, a .4pa bit two. With CGA's two bits a pixel, 0x5A
  // in a .8pa becomes 0x33 0xCC.
  struct Case {
    const char* what;
    PictureKind kind;
    DisplayMode mode;
    std::vector<std::pair<int, uint8_t>> row0;
    std::vector<std::pair<uint32_t, uint8_t>> sentinels;
    std::vector<Expect> expect;
  } cases[] = {
      {"MCGA .8pa 0x81",
       kFullPicture,
       MCGA256,
       {{0, 0x81}},
       {{kRow24Mcga + 19, 0x55}},
       {{kRow24Mcga + 19, 0, 0x55},
        {kRow24Mcga + 20, 0, 0x77},
        {kRow24Mcga + 21, 0, 0},
        {kRow24Mcga + 26, 0, 0},
        {kRow24Mcga + 27, 0, 0x77}}},
      // The spare bits of the last .4pa strip land on columns 300 to 307.
      {"MCGA .4pa spare bits",
       kQuarterPicture,
       MCGA256,
       {{17, 0xF0}},
       {{kRow24Mcga + 300, 0x55}, {kRow24Mcga + 308, 0x55}},
       {{kRow24Mcga + 299, 0, 0x77},
        {kRow24Mcga + 300, 0, 0},
        {kRow24Mcga + 307, 0, 0},
        {kRow24Mcga + 308, 0, 0x55},
        {kRow24Mcga + 20, 0, 0x77}}},
      {"CGA .4pa 0xC0 at strip 1",
       kQuarterPicture,
       CGA4,
       {{1, 0xC0}},
       {},
       {{kRow24Cga + 9, 0, 0xFF}, {kRow24Cga + 10, 0, 0}, {kRow24Cga + 12, 0, 0}, {kRow24Cga + 5, 0, 0xFF}}},
      {"CGA .8pa bit doubling",
       kFullPicture,
       CGA4,
       {{0, 0x5A}},
       {{kRow24Cga + 4, 0x55}},
       {{kRow24Cga + 4, 0, 0x55},
        {kRow24Cga + 5, 0, 0x33},
        {kRow24Cga + 6, 0, 0xCC},
        {kRow24Cga + 0x2000 + 5, 0, 0xFF}}},
      {"Tandy .4pa paper is 7",
       kQuarterPicture,
       TANDY16,
       {{0, 0x80}},
       {},
       {{kRow24Tandy + 10, 0, 0x77}, {kRow24Tandy + 11, 0, 0}, {kRow24Tandy + 17, 0, 0}}},
      {"Tandy .8pa paper is 15",
       kFullPicture,
       TANDY16,
       {{0, 0x9C}},
       {},
       {{kRow24Tandy + 10, 0, 0xF0},
        {kRow24Tandy + 11, 0, 0x0F},
        {kRow24Tandy + 12, 0, 0xFF},
        {kRow24Tandy + 13, 0, 0}}},
      {"EGA .8pa 0xF0",
       kFullPicture,
       EGA16,
       {{0, 0xF0}},
       {},
       {{kRow24Ega + 2, 0, 0x0F},
        {kRow24Ega + 2, 2, 0x0F},
        {kRow24Ega + 2, 3, 0x00},
        {kRow24Ega + 3, 0, 0x0F},
        {kRow24Ega + 3, 1, 0x0F},
        {kRow24Ega + 1, 0, 0x00}}},
      {"EGA .4pa 0x9C",
       kQuarterPicture,
       EGA16,
       {{0, 0x9C}},
       {},  // 1001 1100 doubled from column 20: 1100 0011 1111 0000, then strip 1
       {{kRow24Ega + 2, 0, 0x0C},
        {kRow24Ega + 3, 1, 0x3F},
        {kRow24Ega + 4, 2, 0x0F},
        {kRow24Ega + 4, 3, 0x00},
        {kRow24Ega + 3, 3, 0x00}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Render(c.kind, c.mode, Picture(c.kind, 0xFF, c.row0), c.sentinels);
    for (const Expect& e : c.expect)
      EXPECT_EQ(At(c.mode, e.offset, e.plane), e.value) << "offset " << e.offset << " plane " << e.plane;
  }
}

TEST_F(RendererTest, RowsOutsideThePictureAreaAreNotTouched) {
  for (DisplayMode mode : {EGA16, CGA4, TANDY16, MCGA256}) {
    SCOPED_TRACE(int(mode));
    // The picture is all paper, so a row or column drawn too far would differ from the background.
    Render(kFullPicture, mode, Picture(kFullPicture, 0xFF, {}), {});
    std::vector<uint8_t> after(320 * 200 * 3);
    machine->video.RenderFrame(after.data());
    // Rows 23 and 168 keep the mode's background; rows 24 and 167 are paper.
    auto pixel = [&](int x, int y) {
      const uint8_t* p = &after[size_t((y * 320 + x) * 3)];
      return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    const auto background = pixel(0, 0);
    for (int x = 0; x < 320; ++x) {
      EXPECT_EQ(pixel(x, 23), background) << x;
      EXPECT_EQ(pixel(x, 168), background) << x;
    }
    EXPECT_NE(pixel(20, 24), background);
    EXPECT_NE(pixel(299, 167), background);
    // The picture is 280 pixels wide, columns 20 to 299, so these are the nearest columns outside
    // it.
    EXPECT_EQ(pixel(19, 100), background);
    EXPECT_EQ(pixel(300, 100), background);
  }
}

}  // namespace
