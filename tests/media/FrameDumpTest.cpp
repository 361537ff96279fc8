// Frames out of buffers at every depth, the pixel-for-pixel comparison and its difference picture.
#include "tests/media/GfxFixture.h"
#include "tests/support/FrameReference.h"
#include "tests/support/TempFolder.h"

#include "media/FrameDump.h"

#include <fstream>
#include <iterator>

namespace {

using TFrame_Dump = TGfx_Test;

// Each case writes four raw pixels at one depth and expects a 24-bit picture back: a 54-byte
// header and one row of 4 × 3 = 12 bytes, which needs no padding because 12 is a multiple of four.
// Widened 16-bit channels reach 255 at full scale; a 5-5-5 channel of 1 (0x0421) comes back as 8.
// The 32-bit case drops each pixel's top byte (0xFF123456 gives 56 34 12).
TEST_F(TFrame_Dump, AnySlotAtAnyDepthIsWrittenAsTwentyFourBits) {
    struct TCase {
        int32_t Bits;
        bool Layout_555;
        uint32_t Pixels[4];
        // Expected bytes after the header, three per pixel in blue, green, red order, left to
        // right.
        uint8_t Bgr[12];
    } cases[] = {
        {16, false, {0xF800, 0x07E0, 0x001F, 0xFFFF}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}},
        {16, true, {0x7C00, 0x03E0, 0x0421, 0x7FFF}, {0, 0, 255, 0, 255, 0, 8, 8, 8, 255, 255, 255}},
        {24, false, {0x123456, 0, 0xFFFFFF, 0x010203}, {0x56, 0x34, 0x12, 0, 0, 0, 255, 255, 255, 3, 2, 1}},
        {32,
         false,
         {0xFF123456, 0, 0x00FFFFFF, 0x010203},
         {0x56, 0x34, 0x12, 0, 0, 0, 255, 255, 255, 3, 2, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bits);
        // Rebuilding the fixture gives each depth a fresh state before Start selects it.
        TearDown();
        SetUp();
        Start(c.Bits, c.Layout_555);
        const int32_t h = gx_vballoc(3, 1); // four pixels wide
        for (int32_t x = 0; x < 4; ++x) Put_Raw(h, x, 0, c.Pixels[x]);
        TTemp_Folder t;
        ASSERT_TRUE(Dump_Buffer(h, t.File("frame.bmp")));
        const std::string bytes = t.Read("frame.bmp");
        ASSERT_EQ(bytes.size(), 54u + 12u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // Offsets 18, 22 and 28 are the info header's width, height and bit count; only the low
        // byte of each is checked.
        EXPECT_EQ(uint8_t(bytes[18]), 4); // width
        EXPECT_EQ(uint8_t(bytes[22]), 1); // height
        EXPECT_EQ(uint8_t(bytes[28]), 24);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()),
                  std::vector<uint8_t>(c.Bgr, c.Bgr + 12));
    }
    // With a path inside a folder that does not exist, the dump reports failure.
    EXPECT_FALSE(Dump_Buffer(200, "/nonexistent/frame.bmp"));
}

// An 800 x 600 grey frame.
TFrame Grey() {
    TFrame f;
    f.Width = 800;
    f.Height = 600;
    f.Bgr.assign(800 * 600 * 3, 100);
    return f;
}
// Frame rows are packed with no padding, so (799, 599, 2) is byte (599 × 800 + 799) × 3 + 2 =
// 1439999, the last of 1,440,000.
uint8_t& At(TFrame& f, int32_t x, int32_t y, int32_t channel) {
    return f.Bgr[(std::size_t(y) * f.Width + x) * 3 + channel];
}

// Pixels are counted, not channels: two channels changed at (5, 9) count once, with the larger
// change, 155, as the largest difference. The box spans the changed pixels, so (310, 40), (20,
// 500) and (600, 41) give left 20, top 40, right 600, bottom 500. With no change the box is 0, 0,
// -1, -1.
TEST(FrameCompare, EveryPixelMustBeEqual) {
    struct TChange {
        int32_t X, Y, Channel, Amount;
    };
    struct TCase {
        std::vector<TChange> Changes;
        int64_t Differing;
        int32_t Largest, Left, Top, Right, Bottom;
    } cases[] = {
        {{}, 0, 0, 0, 0, -1, -1},
        {{{0, 0, 0, 1}}, 1, 1, 0, 0, 0, 0},
        {{{799, 599, 2, -1}}, 1, 1, 799, 599, 799, 599},
        {{{5, 9, 1, 155}, {5, 9, 2, -100}}, 1, 155, 5, 9, 5, 9},
        {{{310, 40, 1, 2}, {20, 500, 0, -7}, {600, 41, 2, 30}}, 3, 30, 20, 40, 600, 500},
    };
    for (const TCase& c : cases) {
        TFrame f = Grey();
        for (const TChange& change : c.Changes)
            At(f, change.X, change.Y, change.Channel) = uint8_t(100 + change.Amount);
        const TFrame_Comparison r = Compare_Frames(f, Grey());
        SCOPED_TRACE(c.Differing);
        EXPECT_TRUE(r.Same_Size);
        // 800 × 600 = 480000 pixels compared.
        EXPECT_EQ(r.Pixels, 480000);
        EXPECT_EQ(r.Pixels_Differing, c.Differing);
        EXPECT_EQ(r.Largest_Difference, c.Largest);
        EXPECT_EQ(std::vector<int32_t>({r.Left, r.Top, r.Right, r.Bottom}),
                  std::vector<int32_t>({c.Left, c.Top, c.Right, c.Bottom}));
        EXPECT_EQ(r.Passed, c.Differing == 0);
    }

    // A frame eight rows shorter fails and is reported as a different size; two empty frames fail
    // as well.
    TFrame small = Grey();
    small.Height = 592;
    small.Bgr.resize(800 * 592 * 3);
    EXPECT_FALSE(Compare_Frames(small, Grey()).Passed);
    EXPECT_FALSE(Compare_Frames(small, Grey()).Same_Size);
    EXPECT_FALSE(Compare_Frames(TFrame{}, TFrame{}).Passed);
}

TEST(FrameCompare, DifferenceShowsEveryDifferingPixelInRed) {
    TFrame tinted = Grey(); // blue 100, green 120, red 140: each channel is read from its own place
    for (std::size_t i = 0; i < tinted.Bgr.size(); i += 3) {
        tinted.Bgr[i + 1] = 120;
        tinted.Bgr[i + 2] = 140;
    }
    TFrame f = tinted;
    At(f, 3, 0, 1) = 121; // one level of green
    At(f, 5, 0, 0) = 60;  // forty levels of blue; the pixel before it is unchanged and stays unmarked
    const TFrame d = Difference_Frame(f, tinted);
    ASSERT_EQ(d.Bgr.size(), 800u * 600 * 3);
    // Pixels 2 to 6 of the top row: unchanged pixels are black, and a changed pixel carries its
    // blue and green differences in place with red set to 255, so pixel 3 reads (0, 1, 255) and
    // pixel 5 (40, 0, 255).
    EXPECT_EQ(std::vector<uint8_t>(d.Bgr.begin() + 2 * 3, d.Bgr.begin() + 7 * 3),
              std::vector<uint8_t>({0, 0, 0, 0, 1, 255, 0, 0, 0, 40, 0, 255, 0, 0, 0}));
    // Against an empty frame no difference picture is made.
    EXPECT_TRUE(Difference_Frame(f, TFrame{}).Bgr.empty());
}

TEST(FrameCompare, ReferencePicturesReadBackWhatTheWriterWrote) {
    TFrame f;
    f.Width = 3;
    f.Height = 2;
    f.Bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    TFrame back;
    ASSERT_TRUE(Read_Frame_Bmp(Frame_Bmp_File(f), back));
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Height, 2);
    EXPECT_EQ(back.Bgr, f.Bgr);
    // Two bytes are too few to be read as a picture.
    EXPECT_FALSE(Read_Frame_Bmp({'B', 'M'}, back));

    // References are stored gzip-compressed: what is written reads back; a cut or damaged file does not.
    TTemp_Folder t;
    const std::vector<uint8_t> bytes = Frame_Bmp_File(Grey());
    ASSERT_TRUE(Write_Gzip_File(t.File("grey.bmp.gz"), bytes));
    const std::string packed = t.Read("grey.bmp.gz");
    // Every gzip stream starts with these two bytes.
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    // The uniform grey frame packs to under a hundredth of its size.
    EXPECT_LT(packed.size(), bytes.size() / 100);
    std::vector<uint8_t> read;
    ASSERT_TRUE(Read_Gzip_File(t.File("grey.bmp.gz"), read));
    EXPECT_EQ(read, bytes);
    // Six bytes off the end cut into the eight-byte gzip trailer.
    t.Write("cut.bmp.gz", packed.substr(0, packed.size() - 6));
    EXPECT_FALSE(Read_Gzip_File(t.File("cut.bmp.gz"), read));
    std::string damaged = packed;
    // Flipping one bit makes the stored CRC-32 disagree with the unpacked data.
    damaged[packed.size() - 5] ^= 1; // the trailer's check of the content
    t.Write("damaged.bmp.gz", damaged);
    EXPECT_FALSE(Read_Gzip_File(t.File("damaged.bmp.gz"), read));
    EXPECT_FALSE(Read_Gzip_File(t.File("missing.bmp.gz"), read));
}

} // namespace
