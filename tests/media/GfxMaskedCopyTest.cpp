// Masked copies: a keyed copy that lands only where a third buffer, the mask, holds a pixel at the same
// place within the rectangle. Clipped to the source, the target and the mask, at every depth, with every
// pixel landing where it would unclipped and reading the mask pixel it would read unclipped.
#include "tests/media/GfxFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr uint32_t Sentinel = 0x5A5A5A5A;
// Rows of up to 20 pixels take the wide steps of the 16- and 32-bit rows more than once.
constexpr int32_t Source_Side = 24, Target_Side = 32, Mask_Width = 20, Mask_Height = 10;

class TGfx_Masked_Copy : public TGfx_Test, public testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        TGfx_Test::SetUp();
        Start(GetParam());
        Source = gx_vballoc(Source_Side, Source_Side);
        Target = gx_vballoc(Target_Side, Target_Side);
        Mask_Buffer = gx_vballoc(Mask_Width, Mask_Height);
        for (int32_t y = 0; y < Source_Side; ++y)
            for (int32_t x = 0; x < Source_Side; ++x) Put_Raw(Source, x, y, Pattern(x, y));
        for (int32_t y = 0; y < Mask_Height; ++y)
            for (int32_t x = 0; x < Mask_Width; ++x) Put_Raw(Mask_Buffer, x, y, Mask_Pixel(x, y));
    }
    // The low bytes of a pixel at this depth (a 32-bit pixel's top byte is no colour).
    uint32_t Bits() const {
        switch (GetParam()) {
        case 8: return 0xFF;
        case 16: return 0xFFFF;
        default: return 0x00FFFFFF;
        }
    }
    // The bytes of a pixel that hold its colour (a 32-bit pixel's top byte does not).
    int32_t Bytes() const { return std::min(plat::Bytes_Per_Pixel(GetParam()), 3); }
    // Source pixels with their own values, some with a single byte set (so that each byte counts), and a
    // few black ones the copy must skip.
    uint32_t Pattern(int32_t x, int32_t y) const {
        if ((x * y) % 5 == 1) return 0;
        const uint32_t one_byte = (uint32_t(x + y) % 7 + 1) << (8 * (y % Bytes()));
        return ((x + y) % 3 == 0 ? one_byte : (uint32_t(x) + 1) << 8 | (uint32_t(y) + 1)) & Bits();
    }
    static bool Drawn(int32_t i, int32_t j) { return (i + 2 * j) % 3 != 0; }
    // A drawn mask pixel has one byte set, in turn each byte of the pixel.
    uint32_t Mask_Pixel(int32_t i, int32_t j) const {
        return Drawn(i, j) ? 1u << (8 * ((i + j) % Bytes())) : 0;
    }
    void Reset_Target() {
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) Put_Raw(Target, x, y, Sentinel & Bits());
    }
    int32_t Source = 0, Target = 0, Mask_Buffer = 0;
};

TEST_P(TGfx_Masked_Copy, LandsWhereTheMaskHoldsAPixelAndNowhereElse) {
    struct TCase {
        const char* Name;
        int32_t X1, X2, Y1, Y2, X, Y;
    } cases[] = {
        {"inside, larger than the mask", 0, 23, 0, 15, 4, 23},
        {"within the mask", 2, 19, 1, 8, 4, 12},
        {"past the right and the bottom", 0, 23, 0, 15, 20, 35},
        {"past the left", 0, 23, 0, 15, -4, 15},
        {"past the top", 0, 15, 0, 15, 3, 5},
        {"source partly negative", -3, 20, -2, 13, 5, 20},
        {"source past its buffer", 8, 31, 8, 23, 0, 15},
        {"clipped beyond the mask's width", 0, 23, 0, 15, -20, 15},
        {"clipped beyond the mask's height", 0, 15, 0, 15, 0, 5},
        {"right of the target", 0, 15, 0, 15, 32, 15},
        {"reversed columns", 15, 0, 0, 15, 0, 15},
        {"extreme columns", INT_MIN, INT_MAX, 0, 0, 0, 0},
        {"extreme target", 0, 15, 0, 15, INT_MAX, INT_MAX},
        {"extreme negative target", 0, 15, 0, 15, INT_MIN, INT_MIN},
    };
    int32_t copied = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset_Target();
        EXPECT_EQ(Gx_Copy_Rect_Masked(c.X1, c.X2, c.Y1, c.Y2, c.X, c.Y, Source, Target, Mask_Buffer), 0);
        const int64_t top = int64_t{c.Y} - (int64_t{c.Y2} - c.Y1);
        const int64_t width = int64_t{c.X2} - c.X1 + 1, height = int64_t{c.Y2} - c.Y1 + 1;
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) {
                // The rectangle's pixel i, j lands at X + i, top + j and reads mask pixel i, j.
                const int64_t i = x - int64_t{c.X}, j = y - top;
                const int64_t sx = c.X1 + i, sy = c.Y1 + j;
                const bool lands = i >= 0 && i < width && j >= 0 && j < height && sx >= 0 &&
                                   sx < Source_Side && sy >= 0 && sy < Source_Side && i < Mask_Width &&
                                   j < Mask_Height && Drawn(int32_t(i), int32_t(j)) &&
                                   Pattern(int32_t(sx), int32_t(sy)) != 0;
                copied += lands;
                ASSERT_EQ(Raw(Target, x, y), lands ? Pattern(int32_t(sx), int32_t(sy)) : Sentinel & Bits())
                    << x << "," << y;
            }
    }
    EXPECT_GT(copied, 100); // the cases do copy something
}

TEST_P(TGfx_Masked_Copy, AMissingMaskCopiesNothing) {
    const int32_t freed = gx_vballoc(8, 8);
    ASSERT_GE(freed, 1);
    Gx_Free_Buffer(freed);
    for (const int32_t mask : {-1, 256, freed}) {
        SCOPED_TRACE(mask);
        Reset_Target();
        EXPECT_EQ(Gx_Copy_Rect_Masked(0, 15, 0, 15, 8, 23, Source, Target, mask), 0);
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) ASSERT_EQ(Raw(Target, x, y), Sentinel & Bits());
    }
}

// The buffers may be one another: each pixel is read as it was before the copy, also where the copy has
// landed on it already. Pixel i, j of the rectangle (columns 0..15, rows 0..15 of the source) lands on
// x = 2 + i, y = 1 + j.
TEST_P(TGfx_Masked_Copy, BuffersThatAreOneAnotherAreReadAsTheyWere) {
    struct TCase {
        const char* Name;
        bool Source_Is_Target, Mask_Is_Target, Mask_Is_Page;
    } cases[] = {
        {"the target is its own mask", false, true, false},
        {"the source lies in the target", true, false, false},
        {"the page is the mask", false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) {
                Put_Raw(Target, x, y, (x + y) % 4 == 0 ? 0 : Pattern(x % Source_Side, (x + y) % Source_Side));
                Put_Raw(0, x, y, Mask_Pixel(x % Mask_Width, y % Mask_Height));
            }
        std::vector<uint32_t> before;
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) before.push_back(Raw(Target, x, y));
        const auto was = [&](int32_t x, int32_t y) { return before[std::size_t(y * Target_Side + x)]; };
        const int32_t source = c.Source_Is_Target ? Target : Source;
        const int32_t mask = c.Mask_Is_Target ? Target : c.Mask_Is_Page ? 0 : Mask_Buffer;
        Gx_Copy_Rect_Masked(0, 15, 0, 15, 2, 16, source, Target, mask);
        for (int32_t y = 0; y < Target_Side; ++y)
            for (int32_t x = 0; x < Target_Side; ++x) {
                const int32_t i = x - 2, j = y - 1;
                bool lands = i >= 0 && i < 16 && j >= 0 && j < 16;
                uint32_t from = 0;
                if (lands) {
                    from = c.Source_Is_Target ? was(i, j) : Pattern(i, j);
                    const uint32_t held = c.Mask_Is_Target ? was(i, j)
                                          : c.Mask_Is_Page ? Mask_Pixel(i % Mask_Width, j % Mask_Height)
                                          : i < Mask_Width && j < Mask_Height ? Mask_Pixel(i, j)
                                                                              : 0;
                    lands = from != 0 && held != 0;
                }
                ASSERT_EQ(Raw(Target, x, y), lands ? from : was(x, y)) << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, TGfx_Masked_Copy, testing::Values(8, 16, 24, 32));

// At 32 bits the top byte is no colour: a mask pixel with only the top byte set is black, and a copied
// pixel is written with its top byte cleared.
TEST_F(TGfx_Test, AMaskedCopyAt32BitsLooksAtTheColourBytesOnly) {
    Start(32);
    const int32_t source = gx_vballoc(4, 1), target = gx_vballoc(4, 1), mask = gx_vballoc(4, 1);
    const uint32_t source_pixels[4] = {0xFF123456, 0xFF000000, 0x00ABCDEF, 0x01020304};
    const uint32_t mask_pixels[4] = {0x00000001, 0xFFFFFFFF, 0xFF000000, 0x00FFFFFF};
    for (int32_t x = 0; x < 4; ++x) {
        Put_Raw(source, x, 0, source_pixels[x]);
        Put_Raw(mask, x, 0, mask_pixels[x]);
        Put_Raw(target, x, 0, 0x00777777);
    }
    Gx_Copy_Rect_Masked(0, 3, 0, 0, 0, 0, source, target, mask);
    const uint32_t expected[4] = {0x00123456, 0x00777777, 0x00777777, 0x00020304};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(Raw(target, x, 0), expected[x]) << x;
}

} // namespace
