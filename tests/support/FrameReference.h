// Frames checked against reference pictures kept in tests/reference/, pixel for pixel (see FrameDump.h).
// A reference is the 24-bit BMP the program writes, gzip-compressed: tests/reference/NAME.bmp.gz.
//
// Rebaselining: run the tests with MURK_REBASELINE=1 in the environment; every checked frame is then
// written as its reference and the check passes. A failed check writes NAME.frame.bmp, NAME.reference.bmp
// and NAME.diff.bmp (every differing pixel red) beside the test log (build/<preset>/Testing/Temporary/).
#pragma once

#include "media/FrameDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

testing::AssertionResult Matches_Reference(const TFrame& frame, const std::string& name);
// The comparison behind it, with a reference already read; the pictures of a failure are named after name.
testing::AssertionResult Matches_Frame(const TFrame& frame, const TFrame& expected, const std::string& name);
// Where a failed check writes its pictures.
std::string Failure_Picture_Folder();
// The reference picture of the name; false when it is missing or damaged.
bool Read_Reference(const std::string& name, TFrame& frame);

// Reads a 24-bit BMP of exactly the layout the program writes (54-byte header, bottom-up rows).
bool Read_Frame_Bmp(const std::vector<uint8_t>& bytes, TFrame& frame);
// A whole gzip file; false when it cannot be read or its stream is damaged or cut short.
bool Read_Gzip_File(const std::string& path, std::vector<uint8_t>& bytes);
bool Write_Gzip_File(const std::string& path, const std::vector<uint8_t>& bytes);
