// The ways through a dug map as a player walks them, and figures of its layout: how far the way from one
// square to another is, how much of the map lies nearer than the goal (what a player who explores evenly
// has to see first), which rooms the way passes, and how many cells of the layout lead nowhere.
//
// A walk moves as the game's path finding does: eight ways, every step 1, corners may be cut. A square is
// walked onto when its terrain lets land movement through, or when it opens (its terrain's action is
// "Open") into terrain that does; a creature is no obstacle (they move). A locked square opens only with a
// key of its group that the walk has already reached: one lying on a reached square, in a chest beside
// one that is not locked itself, or carried by a creature standing on one; a key opens one lock. A secret
// door ("Open Secret") is walked through only when the rules say so: a player who has not found it does
// not know it is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMap;
struct TDig_Context;

struct TWalk_Rules {
    bool Through_Secret_Doors = false;
    bool With_Keys = true;
};

// Steps from the start to every square of the map, square (x, y) at Index(x, y); -1 where no walk reaches.
struct TMap_Walk {
    std::vector<int32_t> Steps;
    std::vector<int32_t> From;                 // the square each reached square was entered from; -1 none
    std::vector<std::string> Keys_Used;        // the key group of each lock opened, in the order opened
    static size_t Index(int32_t x, int32_t y); // x, y within 1..200
    int32_t At(int32_t x, int32_t y) const;    // -1 outside the map
    int32_t Reached() const;                   // squares reached, the start included
    int32_t Nearer_Than(int32_t steps) const;  // squares reached in fewer steps
};

TMap_Walk Walk_From(const TMap& map, int32_t x, int32_t y, const TWalk_Rules& rules = {});

// Whether a walker may step onto the square at all (without regard to locks and keys): walkable ground,
// a door that opens, or a secret door when the rules let the walk through it.
bool Walkable_Square(const TMap& map, int32_t x, int32_t y, const TWalk_Rules& rules);

// The squares of the way from the walk's start to x, y, start first; empty when x, y was not reached.
std::vector<std::pair<int32_t, int32_t>> Way_To(const TMap_Walk& walk, int32_t x, int32_t y);

// The layout's cells as a graph: two occupied neighbouring cells are linked when both are open on the
// side between them. A room is a cell whose squares hold a walkable block of 4 x 4 (a passage is 3 wide).
struct TLayout {
    const TDig_Context* Dig = nullptr;
    int32_t Tile_Width = 0, Tile_Height = 0;
};
// The layout the dig left: the grid is centred on the map, so the tiles' size follows from its margin.
TLayout Layout_Of(const TDig_Context& dig);
struct TLayout_Figures {
    int32_t Cells = 0, Links = 0, Rooms = 0;
    int32_t Loops = 0;          // links - cells + parts: the independent rings of the layout
    int32_t Dead_End_Cells = 0; // cells off every way between the kept cells: what leaves leave when pruned
    int32_t Dead_End_Rooms = 0, Dead_End_Corridors = 0; // leaves (one link) that are rooms, and the others
    int32_t Longest_Dead_End = 0;                       // cells of the longest branch that leads nowhere
};

// keep: the cells (x, y of the layout grid) that count as ends of the ways (the start and the goals): they
// are never pruned.
TLayout_Figures Layout_Figures(const TMap& map, const TLayout& layout,
                               const std::vector<std::pair<int32_t, int32_t>>& keep);
bool Cell_Is_Room(const TMap& map, const TLayout& layout, int32_t cell_x, int32_t cell_y);
// The cell of the layout holding square x, y; 0, 0 when the square lies outside every cell.
std::pair<int32_t, int32_t> Cell_Of_Square(const TLayout& layout, int32_t x, int32_t y);

// The way from the start to the goal and what it passes.
struct TWay_Figures {
    int32_t Steps = -1;  // -1: the goal is not reached
    int32_t Reached = 0; // squares reached from the start
    int32_t Nearer = 0;  // of those, the squares nearer than the goal
    int32_t Cells_On_Way = 0, Rooms_On_Way = 0;
    int32_t Braziers_On_Way = 0; // squares within 2 of the way whose terrain gives light
};

TWay_Figures Way_Figures(const TMap& map, const TLayout& layout, int32_t start_x, int32_t start_y,
                         int32_t goal_x, int32_t goal_y, const TWalk_Rules& rules = {});
