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
