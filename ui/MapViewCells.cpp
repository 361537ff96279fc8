/*
 * Turns a view cell's column and row into its map square and its corner on the page.
 */
#include "ui/MapViewCells.h"

#include "core/world/MapMain.h"

bool View_Cell_To_Map(int32_t i, int32_t n, int32_t origin_x, int32_t origin_y, int32_t& map_x,
                      int32_t& map_y) {
    // Column 1, row 1 at origin 10, 10 gives square 18, 2.
    map_x = i + origin_x - (n - 1) / 2 + 7;
    map_y = i + origin_y + n / 2 - 9;
    return map_x >= 1 && map_x <= Map_Width && map_y >= 1 && map_y <= Map_Height;
}

void View_Cell_Position(int32_t i, int32_t n, int32_t& left, int32_t& top) {
    left = 52 * i + (n % 2 == 0 ? 26 : 0) - 43;
    top = 13 * n + 115;
}
