// Frames out of the graphics library: any buffer as a picture, written as a 24-bit BMP, and the comparison
// of two frames, pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture: rows top-down, three bytes per pixel in the order B, G, R.
struct TFrame {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Bgr;
};

// The buffer of the slot, whatever buffer is active; false when the slot is empty.
bool Read_Buffer_Frame(int32_t handle, TFrame& frame);
std::vector<uint8_t> Frame_Bmp_File(const TFrame& frame);
bool Write_Frame_Bmp(const TFrame& frame, const std::string& path);
// The slot as a 24-bit BMP file; false when the slot is empty or the file cannot be written.
bool Dump_Buffer(int32_t handle, const std::string& path);

// Frames are drawn deterministically (the headless text raster has fixed metrics, and no step depends on
// the clock or the machine), so two frames match only when every pixel is equal: a button moved by one
// pixel, a bar of another colour or a panel left blank fails. Frames of different sizes never match.
struct TFrame_Comparison {
    bool Same_Size = false;
    int64_t Pixels = 0;
    int64_t Pixels_Differing = 0;
    int32_t Largest_Difference = 0; // over the channels of every pixel
    // The smallest rectangle (inclusive) holding every differing pixel; empty (Right < Left) when none.
    int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Passed = false;
};

TFrame_Comparison Compare_Frames(const TFrame& actual, const TFrame& expected);
// Per pixel the absolute difference of each channel, with the red channel of every differing pixel at 255,
// so that a difference of one level shows too.
TFrame Difference_Frame(const TFrame& actual, const TFrame& expected);
