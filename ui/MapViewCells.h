// The cells of the isometric map view: 31 rows of 15 diamond cells, each drawn in a 54 x 54 picture box.
// The game screen, its controller and the developer screens place and hit-test the view through these.
#pragma once

#include <cstdint>

// The view window is 15 x 15 squares; the player stands in its middle, 7 squares from its origin.
constexpr int32_t Game_View_Rows = 31;
constexpr int32_t Game_View_Columns = 15;

// The square shown by column i (1..15) of row n (1..31) for a window at origin x, y; false when it lies
// off the 200 x 200 map.
bool View_Cell_To_Map(int32_t i, int32_t n, int32_t origin_x, int32_t origin_y, int32_t& map_x,
                      int32_t& map_y);
// The top-left corner of the cell of column i, row n on the page.
void View_Cell_Position(int32_t i, int32_t n, int32_t& left, int32_t& top);
