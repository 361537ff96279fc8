#include "media/FrameDump.h"
#include "media/GfxDevice.h"
#include "platform/BmpWriter.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

bool Same_Size(const TFrame& a, const TFrame& b) {
    return a.Width == b.Width && a.Height == b.Height &&
           a.Bgr.size() == static_cast<std::size_t>(a.Width) * a.Height * 3 && b.Bgr.size() == a.Bgr.size();
}

} // namespace

bool Read_Buffer_Frame(int32_t handle, TFrame& frame) {
    const plat::TSurface* s = Gx_Buffer_Surface(handle);
    if (!s) return false;
    frame.Width = s->Width;
    frame.Height = s->Height;
    frame.Bgr.resize(static_cast<std::size_t>(s->Width) * s->Height * 3);
    uint8_t* out = frame.Bgr.data();
    // Each 16-bit field widened once: red and blue by their five bits, green by five or six.
    const uint32_t red_shift = s->Layout_555 ? 10 : 11, green_mask = s->Layout_555 ? 31 : 63;
    uint8_t five[32], green[64];
    for (uint32_t v = 0; v < 32; ++v) five[v] = plat::Unpack_16(v, false).B;
    for (uint32_t v = 0; v <= green_mask; ++v) green[v] = plat::Unpack_16(v << 5, s->Layout_555).G;
    for (int32_t y = 0; y < s->Height; ++y) {
        const uint8_t* row = s->Row(y);
        switch (s->Bits) {
        case 24:
            std::copy(row, row + static_cast<std::size_t>(s->Width) * 3, out);
            out += static_cast<std::size_t>(s->Width) * 3;
            break;
        case 32:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                out[0] = row[4 * x];
                out[1] = row[4 * x + 1];
                out[2] = row[4 * x + 2];
            }
            break;
        case 16:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                const uint32_t w = row[2 * x] | row[2 * x + 1] << 8;
                out[0] = five[w & 31];
                out[1] = green[(w >> 5) & green_mask];
                out[2] = five[(w >> red_shift) & 31];
            }
            break;
        default:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                const plat::TRgb8 c = plat::Pixel_Rgb(*s, x, y);
                out[0] = c.B;
                out[1] = c.G;
                out[2] = c.R;
            }
        }
    }
    return true;
}

std::vector<uint8_t> Frame_Bmp_File(const TFrame& frame) {
    return plat::Bmp24_File(frame.Width, frame.Height, frame.Bgr.data(),
                            static_cast<std::size_t>(frame.Width) * 3);
}

bool Write_Frame_Bmp(const TFrame& frame, const std::string& path) {
    const std::vector<uint8_t> bytes = Frame_Bmp_File(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Dump_Buffer(int32_t handle, const std::string& path) {
    TFrame frame;
    return Read_Buffer_Frame(handle, frame) && Write_Frame_Bmp(frame, path);
}

TFrame_Comparison Compare_Frames(const TFrame& actual, const TFrame& expected) {
    TFrame_Comparison result;
    result.Same_Size = Same_Size(actual, expected);
    if (!result.Same_Size) return result;
    result.Pixels = int64_t{actual.Width} * actual.Height;
    result.Left = actual.Width;
    result.Top = actual.Height;
    const uint8_t *a = actual.Bgr.data(), *e = expected.Bgr.data();
    for (int32_t y = 0; y < actual.Height; ++y)
        for (int32_t x = 0; x < actual.Width; ++x, a += 3, e += 3) {
            if (a[0] == e[0] && a[1] == e[1] && a[2] == e[2]) continue;
            result.Pixels_Differing++;
            for (int c = 0; c < 3; ++c)
                result.Largest_Difference =
                    std::max(result.Largest_Difference, std::abs(int32_t{a[c]} - e[c]));
            result.Left = std::min(result.Left, x);
            result.Right = std::max(result.Right, x);
            result.Top = std::min(result.Top, y);
            result.Bottom = std::max(result.Bottom, y);
        }
    if (result.Pixels_Differing == 0) result.Left = result.Top = 0;
    result.Passed = result.Pixels > 0 && result.Pixels_Differing == 0;
    return result;
}

TFrame Difference_Frame(const TFrame& actual, const TFrame& expected) {
    TFrame diff;
    if (!Same_Size(actual, expected)) return diff;
    diff = actual;
    for (std::size_t i = 0; i < diff.Bgr.size(); i += 3) {
        bool differs = false;
        for (std::size_t c = 0; c < 3; ++c) {
            diff.Bgr[i + c] =
                static_cast<uint8_t>(std::abs(int32_t{actual.Bgr[i + c]} - expected.Bgr[i + c]));
            differs |= diff.Bgr[i + c] != 0;
        }
        if (differs) diff.Bgr[i + 2] = 255;
    }
    return diff;
}
