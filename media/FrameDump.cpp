/*
 * Turns the pixels of a buffer slot, whatever their depth, into a frame of packed B,G,R rows and
 * then into the bytes of a 24-bit BMP file. Read_Buffer_Frame fills the frame from the slot's
 * surface. Frame_Bmp_File passes those rows to the platform BMP writer. Write_Frame_Bmp saves the
 * bytes to disk, and Dump_Buffer runs the read and then the write, stopping at the first failure.
 */
#include "media/FrameDump.h"
#include "media/GfxDevice.h"
#include "platform/BmpWriter.h"

#include <algorithm>
#include <fstream>

bool Read_Buffer_Frame(int32_t handle, TFrame& frame) {
    const plat::TSurface* s = Gx_Buffer_Surface(handle);
    if (!s) return false;
    frame.Width = s->Width;
    frame.Height = s->Height;
    // The multiply is done in size_t so that a large buffer, for example 16384 by 16384 by 3, does
    // not overflow int32.
    frame.Bgr.resize(static_cast<std::size_t>(s->Width) * s->Height * 3);
    uint8_t* out = frame.Bgr.data();
    // Each 16-bit field widened once: red and blue by their five bits, green by five or six.
    const uint32_t red_shift = s->Layout_555 ? 10 : 11, green_mask = s->Layout_555 ? 31 : 63;
    uint8_t five[32], green[64];
    // The blue field has five bits in both layouts, so this one table also widens red.
    for (uint32_t v = 0; v < 32; ++v) five[v] = plat::Unpack_16(v, false).B;
    // Green sits above the five blue bits. In the 555 layout only the first 32 entries are filled
    // and used.
    for (uint32_t v = 0; v <= green_mask; ++v) green[v] = plat::Unpack_16(v << 5, s->Layout_555).G;
    for (int32_t y = 0; y < s->Height; ++y) {
        const uint8_t* row = s->Row(y);
        switch (s->Bits) {
        case 24:
            // Row(y) gives the start of each row, so any padding at the end of a surface row is
            // skipped.
            std::copy(row, row + static_cast<std::size_t>(s->Width) * 3, out);
            out += static_cast<std::size_t>(s->Width) * 3;
            break;
        case 32:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                // Only the first three bytes of each four-byte pixel are kept.
                out[0] = row[4 * x];
                out[1] = row[4 * x + 1];
                out[2] = row[4 * x + 2];
            }
            break;
        case 16:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                // The 16-bit pixel is read as a little-endian word.
                const uint32_t w = row[2 * x] | row[2 * x + 1] << 8;
                out[0] = five[w & 31];
                out[1] = green[(w >> 5) & green_mask];
                // In 565 the red field starts at bit 11. For example, 0xF800 gives (0xF800 >> 11)
                // & 31 = 31. In 555 it starts at bit 10.
                out[2] = five[(w >> red_shift) & 31];
            }
            break;
        default:
            for (int32_t x = 0; x < s->Width; ++x, out += 3) {
                // Any other depth is resolved one pixel at a time, and the result is stored in
                // reverse order as B,G,R.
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
    // The stride is exactly Width * 3 because Bgr holds its rows with no padding.
    return plat::Bmp24_File(frame.Width, frame.Height, frame.Bgr.data(),
                            static_cast<std::size_t>(frame.Width) * 3);
}

bool Write_Frame_Bmp(const TFrame& frame, const std::string& path) {
    const std::vector<uint8_t> bytes = Frame_Bmp_File(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The result is false if the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

bool Dump_Buffer(int32_t handle, const std::string& path) {
    TFrame frame;
    // Because of the short-circuit, no file is created or truncated when the slot is empty.
    return Read_Buffer_Frame(handle, frame) && Write_Frame_Bmp(frame, path);
}
