/*
 * Checks rendered frames against gzip-compressed 24-bit BMP references. Matches_Reference either
 * writes the frame as its reference when rebaselining is switched on, or reads the reference
 * through Read_Gzip_File and Read_Frame_Bmp and passes it to Matches_Frame. On a mismatch,
 * Matches_Frame uses Compare_Frames to build the message and writes the frame, the reference and a
 * difference picture to the failure folder. Write_Gzip_File writes to a ".part" file beside the
 * target and then renames it over the target.
 */
#include "tests/support/FrameReference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <zlib.h>

namespace {

// The buffer length must also equal width x height x 3, so the pixel loops can walk both buffers
// without running past either; a frame whose buffer is short counts as a different size.
bool Same_Size(const TFrame& a, const TFrame& b) {
    return a.Width == b.Width && a.Height == b.Height &&
           a.Bgr.size() == static_cast<std::size_t>(a.Width) * a.Height * 3 && b.Bgr.size() == a.Bgr.size();
}

// Little-endian. The top byte is widened to uint32_t before its shift, because a byte promotes to
// int and 255 << 24 does not fit in an int.
uint32_t Read_32(const std::vector<uint8_t>& d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t{d[at + 3]} << 24;
}

std::filesystem::path Reference_Path(const std::string& name) {
    return std::filesystem::path(MURK_REFERENCE_DIR) / (name + ".bmp.gz");
}

// Only the exact text "1" switches rebaselining on; "true", "yes" or an empty value leave it off.
bool Rebaselining() {
    const char* value = std::getenv("MURK_REBASELINE");
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

TFrame_Comparison Compare_Frames(const TFrame& actual, const TFrame& expected) {
    TFrame_Comparison result;
    result.Same_Size = Same_Size(actual, expected);
    if (!result.Same_Size) return result;
    result.Pixels = int64_t{actual.Width} * actual.Height;
    // Left and Top start past the last column and row so that the first difference sets them
    // through std::min.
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
    // With no difference, Left and Top are reset to 0 while Right and Bottom stay at -1, which
    // gives the empty rectangle.
    if (result.Pixels_Differing == 0) result.Left = result.Top = 0;
    // Two 0 x 0 frames are the same size but never pass.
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
        // Index i + 2 is red in BGR order. For example, a pixel whose blue differs by 1 becomes
        // (1, 0, 255) and shows up clearly.
        if (differs) diff.Bgr[i + 2] = 255;
    }
    return diff;
}

bool Read_Frame_Bmp(const std::vector<uint8_t>& bytes, TFrame& frame) {
    // Accepts only this layout: pixel data at offset 54, a 40-byte info header, 24 bits per pixel
    // and no compression.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Read_32(bytes, 10) != 54 ||
        Read_32(bytes, 14) != 40 || (bytes[28] | bytes[29] << 8) != 24 || Read_32(bytes, 30) != 0)
        return false;
    const auto width = static_cast<int32_t>(Read_32(bytes, 18)),
               height = static_cast<int32_t>(Read_32(bytes, 22));
    // The 16384 bound keeps row * height well within size_t, so the length check below cannot
    // overflow.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    // Rows are padded to a multiple of 4 bytes. For example, width 5 gives 15 data bytes and a
    // 16-byte row.
    const std::size_t data = std::size_t(width) * 3, row = (data + 3) & ~std::size_t{3};
    if (bytes.size() < 54 + row * height) return false;
    frame.Width = width;
    frame.Height = height;
    frame.Bgr.resize(data * height);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(frame.Bgr.data() + data * y, bytes.data() + 54 + row * (height - 1 - y), data);
    return true;
}

bool Read_Gzip_File(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t piece[1 << 16];
    int n = 0;
    while ((n = gzread(file, piece, sizeof(piece))) > 0) bytes.insert(bytes.end(), piece, piece + n);
    // A damaged or truncated stream shows as a read error or as a failed close (the trailer's check).
    const bool read = n == 0;
    return gzclose(file) == Z_OK && read;
}

bool Write_Gzip_File(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Written beside and renamed over the file, so a test reading it meanwhile sees the old or the new one.
    const std::string part = path + ".part";
    // The best compression: references are committed and read far more often than written.
    gzFile file = gzopen(part.c_str(), "wb9");
    if (!file) return false;
    // An empty buffer counts as written without calling gzwrite.
    const bool written = bytes.empty() || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                              static_cast<int>(bytes.size());
    std::error_code error;
    if (gzclose(file) == Z_OK && written)
        std::filesystem::rename(part, path, error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (!error) return true;
    // After any failure the ".part" file is removed; the result of the removal does not change the
    // false return.
    std::filesystem::remove(part, error);
    return false;
}

std::string Failure_Picture_Folder() {
    return MURK_TEST_LOG_DIR;
}

bool Read_Reference(const std::string& name, TFrame& frame) {
    std::vector<uint8_t> bytes;
    return Read_Gzip_File(Reference_Path(name).string(), bytes) && Read_Frame_Bmp(bytes, frame);
}

testing::AssertionResult Matches_Frame(const TFrame& frame, const TFrame& expected, const std::string& name) {
    const TFrame_Comparison result = Compare_Frames(frame, expected);
    if (result.Passed) return testing::AssertionSuccess();

    // A difference picture is written only for frames of equal size, because Difference_Frame
    // returns an empty frame otherwise.
    const std::filesystem::path folder = Failure_Picture_Folder();
    std::filesystem::create_directories(folder);
    Write_Frame_Bmp(frame, (folder / (name + ".frame.bmp")).string());
    Write_Frame_Bmp(expected, (folder / (name + ".reference.bmp")).string());
    if (result.Same_Size)
        Write_Frame_Bmp(Difference_Frame(frame, expected), (folder / (name + ".diff.bmp")).string());
    testing::AssertionResult failure = testing::AssertionFailure();
    if (result.Same_Size)
        failure << name << ": " << result.Pixels_Differing << " of " << result.Pixels
                << " pixels differ, by up to " << result.Largest_Difference << ", within x " << result.Left
                << ".." << result.Right << ", y " << result.Top << ".." << result.Bottom;
    else
        failure << name << ": the frame is " << frame.Width << " x " << frame.Height << ", the reference "
                << expected.Width << " x " << expected.Height;
    return failure << "; the frame, reference and difference are in " << folder;
}

testing::AssertionResult Matches_Reference(const TFrame& frame, const std::string& name) {
    const std::filesystem::path reference = Reference_Path(name);
    // Rebaselining writes the frame as the reference and passes without comparing it to anything.
    if (Rebaselining()) {
        std::filesystem::create_directories(reference.parent_path());
        if (!Write_Gzip_File(reference.string(), Frame_Bmp_File(frame)))
            return testing::AssertionFailure() << "cannot write " << reference;
        return testing::AssertionSuccess() << "rebaselined " << reference;
    }
    TFrame expected;
    if (!Read_Reference(name, expected))
        return testing::AssertionFailure()
               << "no readable reference " << reference << " (run with MURK_REBASELINE=1 to make it)";
    return Matches_Frame(frame, expected, name);
}
