// The program's own words for input, the same in every layer: the mouse buttons, the bits of the shift state
// that come with every mouse event and key, and the virtual-key codes of the keys the game reads (a letter's
// code is its capital, a digit's its character). The real backend translates SDL's events into them; the
// headless driver and the tests give them directly.
#pragma once

#include <cstdint>

namespace plat {

constexpr int32_t Mouse_Button_Left = 0, Mouse_Button_Right = 1, Mouse_Button_Middle = 2;

constexpr int32_t Shift_Key = 1, Shift_Alt = 2, Shift_Ctrl = 4;
constexpr int32_t Shift_Left = 8, Shift_Right = 16, Shift_Middle = 32; // that button is down
constexpr int32_t Shift_Double = 64;                                   // a double click

constexpr uint16_t Vk_Back = 8, Vk_Escape = 27, Vk_Space = 32;
constexpr uint16_t Vk_Left = 37, Vk_Up = 38, Vk_Right = 39, Vk_Down = 40;
constexpr uint16_t Vk_0 = '0', Vk_1 = '1', Vk_5 = '5';
constexpr uint16_t Vk_A = 'A', Vk_B = 'B', Vk_C = 'C', Vk_G = 'G', Vk_I = 'I', Vk_M = 'M', Vk_Q = 'Q',
                   Vk_R = 'R', Vk_S = 'S', Vk_T = 'T';
constexpr uint16_t Vk_F1 = 112, Vk_F3 = 114, Vk_F4 = 115, Vk_F10 = 121, Vk_F11 = 122, Vk_F12 = 123;
constexpr uint16_t Vk_Comma = 188, Vk_Period = 190;

} // namespace plat
