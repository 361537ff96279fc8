// The text styles and justification codes of every text drawn, in the graphics layer's windows and in the
// world model's drawing through its display seam alike.
#pragma once

#include <cstdint>

// The six text styles: one face, regular, in the point size each names.
constexpr int32_t Font_Text = 1;    // 10 pt: running text, lists, values
constexpr int32_t Font_Small = 2;   // 9 pt: hints and small print
constexpr int32_t Font_Large = 3;   // 12 pt: message bodies, fields, numbers on icons
constexpr int32_t Font_Caption = 4; // 18 pt: text buttons' captions
constexpr int32_t Font_Heading = 5; // 16 pt: the big heading of the death box
constexpr int32_t Font_Title = 6;   // 12 pt: dialog titles
constexpr int32_t Text_Style_Count = 6;

// The justification codes of Set_Text_Justify: horizontal left, centre, right; vertical centre (the same
// code as horizontal centre), bottom at y, top at y.
constexpr int32_t Justify_Left = 1;
constexpr int32_t Justify_Centre = 2;
constexpr int32_t Justify_Right = 3;
constexpr int32_t Justify_Bottom = 4;
constexpr int32_t Justify_Top = 5;
