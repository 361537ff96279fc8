/*
 * Measures how a generated map can be walked and how its dug cell grid is shaped. Walk_From runs a
 * breadth-first walk over the eight neighbours of each square. It uses Walkable_Square to decide
 * what can be entered, and a key ring that gathers keys as squares are reached so locked squares
 * can be opened one at a time. Way_To reads a route back through the walk's From links. Layout_Of
 * turns the dig grid into tile sizes, which Cell_Of_Square and Cell_Is_Room use to map squares to
 * cells and test for rooms. Layout_Figures and Way_Figures build counts from these pieces.
 */
#include "tools/seedcatalog/MapWays.h"

#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "generation/RndClassTile.h"
#include "generation/RndDigTileMap.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace {

// Number of squares on the map; Steps and From are sized to it.
constexpr int32_t Squares = Map_Width * Map_Height;

// Map coordinates are 1-based and include Map_Width and Map_Height themselves.
bool Inside(int32_t x, int32_t y) {
    return x >= 1 && x <= Map_Width && y >= 1 && y <= Map_Height;
}

// The terrain a square turns into when its next-terrain action runs, found by data id in the map's
// terrain list.
const TTerrain* Opened_Terrain(const TMap& map, const TTerrain& terrain) {
    return map.Terrain_List.Terrain(map.Terrain_List.Find_By_Data_Id(terrain.Next_Terrain_Id_1));
}

// The keys a walk finds as it reaches squares: each item is counted once, wherever it is seen from.
class TKey_Ring {
public:
    // Keeps a reference, so the map must outlive the ring.
    explicit TKey_Ring(const TMap& map) : Map_(map) {}

    // Gathers keys reachable from a square: items lying on it (a pile or a single item id), the
    // inventory of a monster standing on it, and the contents of unlocked chests in the 3x3 block
    // around it.
    void Look_Around(int32_t x, int32_t y) {
        const TMap_Square& square = *Map_.Get_Square(x, y);
        if (square.Is_Pile()) {
            if (const TItem_Collection* pile = Map_.Get_Item_Pile(square.Item_Field))
                for (int32_t n = 1; n <= pile->Count(); ++n) Take(pile->Id(n));
        } else if (square.Item_Field != 0) {
            Take(square.Item_Field);
        }
        if (const TMonster* creature = Map_.Monster_On(square))
            for (int32_t n = 1; n <= creature->Inventory.Count(); ++n)
                Take(creature->Inventory.Contents().Id(n));
        // A chest is opened from beside it; a locked one is left alone.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t cx = x + dx, cy = y + dy;
                std::string lock;
                // A square is marked seen before the chest test. Each neighbouring square is
                // therefore tried once over the whole walk, and a chest that is locked when first
                // seen is never retried.
                if (!Inside(cx, cy) || !Chests_Seen_.insert(TMap_Walk::Index(cx, cy)).second) continue;
                const TWordList* chest = Map_.Get_Chest(cx, cy);
                if (!chest || Map_.Get_Lock(cx, cy, lock)) continue;
                for (int32_t n = 1; n <= chest->Count(); ++n) Take(chest->Get(n));
            }
    }
    // Uses a key of the group; false when none has been found.
    bool Use(const std::string& group) {
        const auto found = Keys_.find(group);
        // A used group stays in the map with a count of zero.
        if (found == Keys_.end() || found->second == 0) return false;
        --found->second;
        return true;
    }
    bool Has(const std::string& group) const {
        const auto found = Keys_.find(group);
        return found != Keys_.end() && found->second > 0;
    }

private:
    void Take(uint16_t id) {
        const TItem* item = Map_.Item_List.Item(id);
        // Only items with a key group count. The id set stops an item from being counted twice
        // when it is seen again from another square.
        if (item && !item->Key_Group.empty() && Items_Seen_.insert(id).second) ++Keys_[item->Key_Group];
    }
    const TMap& Map_;
    std::map<std::string, int32_t> Keys_;
    std::set<uint16_t> Items_Seen_;
    std::set<size_t> Chests_Seen_;
};

} // namespace

// Row-major 0-based index, e.g. (1,1) gives 0 and (3,2) gives Map_Width + 2.
size_t TMap_Walk::Index(int32_t x, int32_t y) {
    return static_cast<size_t>((y - 1) * Map_Width + (x - 1));
}

int32_t TMap_Walk::At(int32_t x, int32_t y) const {
    // Gives -1 for off-map squares and for a walk whose Steps is empty. Otherwise it gives the
    // step count, which is -1 when the square is unreached.
    return Inside(x, y) && !Steps.empty() ? Steps[Index(x, y)] : -1;
}

int32_t TMap_Walk::Reached() const {
    return static_cast<int32_t>(std::count_if(Steps.begin(), Steps.end(), [](int32_t s) { return s >= 0; }));
}

// Counts only squares reached in strictly fewer steps, so an argument of 0 gives 0.
int32_t TMap_Walk::Nearer_Than(int32_t steps) const {
    return static_cast<int32_t>(
        std::count_if(Steps.begin(), Steps.end(), [steps](int32_t s) { return s >= 0 && s < steps; }));
}

// A square is walkable if land movement is allowed, or if it is a door whose opened terrain allows
// it. Secret doors count only under Through_Secret_Doors. Locks are not checked here.
bool Walkable_Square(const TMap& map, int32_t x, int32_t y, const TWalk_Rules& rules) {
    const TMap_Square* square = map.Get_Square(x, y);
    const TTerrain* terrain = square ? map.Terrain_Of(*square) : nullptr;
    if (!terrain) return false;
    if (terrain->Allows_Movement(Movement_Land)) return true;
    const bool opens = terrain->Next_Terrain_Action == Action_Open ||
                       (rules.Through_Secret_Doors && terrain->Next_Terrain_Action == Action_Open_Secret);
    const TTerrain* opened = opens ? Opened_Terrain(map, *terrain) : nullptr;
    return opened && opened->Allows_Movement(Movement_Land);
}

// Every one of the eight moves costs one step, diagonals included. An off-map start returns a walk
// with every square at -1.
TMap_Walk Walk_From(const TMap& map, int32_t x, int32_t y, const TWalk_Rules& rules) {
    TMap_Walk walk;
    walk.Steps.assign(Squares, -1);
    walk.From.assign(Squares, -1);
    if (!Inside(x, y)) return walk;
    TKey_Ring keys(map);
    std::vector<std::pair<int32_t, int32_t>> locked; // locked squares met, in the order met
    std::deque<std::pair<int32_t, int32_t>> open{{x, y}};
    // From stays -1 at the start, which is where Way_To stops.
    walk.Steps[TMap_Walk::Index(x, y)] = 0;
    for (;;) {
        while (!open.empty()) {
            const auto [cx, cy] = open.front();
            open.pop_front();
            // Keys are picked up as each square leaves the queue, so keys behind a locked square
            // count only once it is opened.
            keys.Look_Around(cx, cy);
            const size_t here = TMap_Walk::Index(cx, cy);
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = cx + dx, ny = cy + dy;
                    if (!Inside(nx, ny) || walk.Steps[TMap_Walk::Index(nx, ny)] >= 0 ||
                        !Walkable_Square(map, nx, ny, rules))
                        continue;
                    std::string key;
                    // A locked square is recorded once but not entered, even if its key is already
                    // held. Keys are spent only after the queue empties.
                    if (map.Get_Lock(nx, ny, key)) {
                        if (std::find(locked.begin(), locked.end(), std::make_pair(nx, ny)) == locked.end())
                            locked.emplace_back(nx, ny);
                        continue;
                    }
                    // Because the walk is breadth-first, the first time a square is reached in a
                    // round gives its fewest steps in that round.
                    walk.Steps[TMap_Walk::Index(nx, ny)] = walk.Steps[here] + 1;
                    walk.From[TMap_Walk::Index(nx, ny)] = static_cast<int32_t>(here);
                    open.emplace_back(nx, ny);
                }
        }
        // Without With_Keys, locked squares stay shut.
        if (!rules.With_Keys) break;
        // The first lock met whose key has been found opens; the walk goes on from behind it.
        bool opened = false;
        for (auto door = locked.begin(); door != locked.end() && !opened; ++door) {
            std::string group;
            map.Get_Lock(door->first, door->second, group);
            // The Steps test comes first, so no key is spent on a square already opened. Each
            // opening consumes one key of the lock's group.
            if (walk.Steps[TMap_Walk::Index(door->first, door->second)] >= 0 || !keys.Use(group)) continue;
            // Picks the reached neighbour with the fewest steps. One always exists, since the lock
            // was met from a reached square.
            int32_t best = -1;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t s = walk.At(door->first + dx, door->second + dy);
                    if (s >= 0 && (best < 0 || s < walk.Steps[static_cast<size_t>(best)]))
                        best = static_cast<int32_t>(TMap_Walk::Index(door->first + dx, door->second + dy));
                }
            const size_t at = TMap_Walk::Index(door->first, door->second);
            // The door counts one step past that neighbour, and squares beyond it count from the
            // door. Squares reached earlier keep their counts.
            walk.Steps[at] = walk.Steps[static_cast<size_t>(best)] + 1;
            walk.From[at] = best;
            walk.Keys_Used.push_back(group);
            // The walk resumes from the door. Only one door opens per round, so keys found behind
            // it can open later locks.
            open.emplace_back(door->first, door->second);
            opened = true;
        }
        if (!opened) break;
    }
    return walk;
}

// Follows From links from the target back to the start's -1. The result is reversed so the start
// comes first and the target last. It is empty when the target is unreached.
std::vector<std::pair<int32_t, int32_t>> Way_To(const TMap_Walk& walk, int32_t x, int32_t y) {
    std::vector<std::pair<int32_t, int32_t>> way;
    if (walk.At(x, y) < 0) return way;
    for (int32_t at = static_cast<int32_t>(TMap_Walk::Index(x, y)); at >= 0;
         at = walk.From[static_cast<size_t>(at)])
        way.emplace_back(at % Map_Width + 1, at / Map_Width + 1);
    std::reverse(way.begin(), way.end());
    return way;
}

TLayout Layout_Of(const TDig_Context& dig) {
    TLayout layout;
    layout.Dig = &dig;
    // The width left after an X0 margin on each side is split evenly. For example, a width of 80,
    // X0 of 2 and 4 cells gives 76 / 4 = 19; any remainder belongs to no cell. A count of zero
    // leaves the size untouched.
    if (dig.Cells_Across > 0) layout.Tile_Width = (Map_Width - 2 * dig.X0) / dig.Cells_Across;
    if (dig.Cells_Down > 0) layout.Tile_Height = (Map_Height - 2 * dig.Y0) / dig.Cells_Down;
    return layout;
}

std::pair<int32_t, int32_t> Cell_Of_Square(const TLayout& layout, int32_t x, int32_t y) {
    if (!layout.Dig || layout.Tile_Width <= 0 || layout.Tile_Height <= 0) return {0, 0};
    const int32_t dx = x - layout.Dig->X0, dy = y - layout.Dig->Y0;
    if (dx < 0 || dy < 0) return {0, 0};
    // With X0 2 and tile width 19, x = 20 gives dx 18 and cell 1, while x = 21 gives cell 2. A
    // result outside the grid gives {0,0}, which callers treat as no cell.
    const int32_t cx = dx / layout.Tile_Width + 1, cy = dy / layout.Tile_Height + 1;
    return layout.Dig->In_Grid(cx, cy) ? std::make_pair(cx, cy) : std::make_pair(0, 0);
}

// A room is an occupied cell holding a 4x4 block of squares walkable under default rules.
bool Cell_Is_Room(const TMap& map, const TLayout& layout, int32_t cell_x, int32_t cell_y) {
    if (!layout.Dig || !layout.Dig->Occupied(cell_x, cell_y)) return false;
    constexpr int32_t Block = 4;
    const int32_t left = layout.Dig->X0 + (cell_x - 1) * layout.Tile_Width;
    const int32_t top = layout.Dig->Y0 + (cell_y - 1) * layout.Tile_Height;
    const TWalk_Rules plain;
    // Runs of walkable squares ending at each column, row by row; a block is Block rows of runs >= Block.
    std::vector<int32_t> rows_of_runs(static_cast<size_t>(layout.Tile_Width), 0);
    for (int32_t j = 0; j < layout.Tile_Height; ++j) {
        int32_t run = 0;
        for (int32_t i = 0; i < layout.Tile_Width; ++i) {
            run = Walkable_Square(map, left + i, top + j, plain) ? run + 1 : 0;
            int32_t& rows = rows_of_runs[static_cast<size_t>(i)];
            // Counts consecutive rows whose run ending at column i is at least 4. Reaching 4 means
            // columns i-3 to i are walkable in four rows in a row.
            rows = run >= Block ? rows + 1 : 0;
            if (rows >= Block) return true;
        }
    }
    return false;
}

TLayout_Figures Layout_Figures(const TMap& map, const TLayout& layout,
                               const std::vector<std::pair<int32_t, int32_t>>& keep) {
    TLayout_Figures figures;
    if (!layout.Dig) return figures;
    const TDig_Context& dig = *layout.Dig;
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> links;
    for (int32_t x = 1; x <= dig.Cells_Across; ++x)
        for (int32_t y = 1; y <= dig.Cells_Down; ++y) {
            if (!dig.Occupied(x, y)) continue;
            ++figures.Cells;
            figures.Rooms += Cell_Is_Room(map, layout, x, y) ? 1 : 0;
            // operator[] creates an entry for every occupied cell, even one with no links. Such a
            // cell counts as its own part and is later pruned with degree 0.
            auto& own = links[{x, y}];
            for (int32_t side = 1; side <= 4; ++side) {
                const TNeighbour_Cell n = Get_Neighbour_Cell(x, y, side);
                // A link needs both cells to open their sides toward each other; a one-sided
                // opening is ignored.
                if (dig.Occupied(n.X, n.Y) && Side_Flag(dig.Cell(x, y).Sides, side) != 0 &&
                    Side_Flag(dig.Cell(n.X, n.Y).Sides, n.Facing) != 0)
                    own.emplace_back(n.X, n.Y);
            }
            figures.Links += static_cast<int32_t>(own.size());
        }
    figures.Links /= 2; // every link was counted from both ends
    // Parts of the graph, for the count of rings.
    int32_t parts = 0;
    std::set<std::pair<int32_t, int32_t>> seen;
    // Depth-first search over links; each cell not yet seen starts a new part.
    for (const auto& [cell, next] : links) {
        if (!seen.insert(cell).second) continue;
        ++parts;
        std::vector<std::pair<int32_t, int32_t>> stack{cell};
        while (!stack.empty()) {
            const auto c = stack.back();
            stack.pop_back();
            for (const auto& n : links[c])
                if (seen.insert(n).second) stack.push_back(n);
        }
    }
    // Links minus cells plus parts. Four cells in a ring with four links and one part give 4 - 4 +
    // 1 = 1; a tree gives 0.
    figures.Loops = figures.Links - figures.Cells + parts;
    // Counts cells with exactly one link that are not in keep; isolated cells are not counted
    // here.
    for (const auto& [cell, next] : links)
        if (next.size() == 1 && std::find(keep.begin(), keep.end(), cell) == keep.end())
            (Cell_Is_Room(map, layout, cell.first, cell.second) ? figures.Dead_End_Rooms
                                                                : figures.Dead_End_Corridors)++;
    // Pruning: a cell with at most one link left that is not kept leads nowhere; the round in which it
    // goes is the length of the branch it ends.
    std::map<std::pair<int32_t, int32_t>, int32_t> degree, depth;
    for (const auto& [cell, next] : links) degree[cell] = static_cast<int32_t>(next.size());
    std::set<std::pair<int32_t, int32_t>> removed;
    // Repeats rounds until none removes a cell, so whole branches peel away from their tips.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::pair<int32_t, int32_t>> leaves;
        for (const auto& [cell, d] : degree)
            if (!removed.count(cell) && d <= 1 && std::find(keep.begin(), keep.end(), cell) == keep.end())
                leaves.push_back(cell);
        for (const auto& cell : leaves) {
            removed.insert(cell);
            changed = true;
            int32_t longest = 0;
            for (const auto& n : links[cell])
                if (removed.count(n) && n != cell) longest = std::max(longest, depth[n]);
            depth[cell] = longest + 1;
            figures.Longest_Dead_End = std::max(figures.Longest_Dead_End, depth[cell]);
            for (const auto& n : links[cell])
                if (!removed.count(n)) --degree[n];
        }
    }
    // Includes isolated cells and every cell of a part holding no kept cell.
    figures.Dead_End_Cells = static_cast<int32_t>(removed.size());
    return figures;
}

TWay_Figures Way_Figures(const TMap& map, const TLayout& layout, int32_t start_x, int32_t start_y,
                         int32_t goal_x, int32_t goal_y, const TWalk_Rules& rules) {
    TWay_Figures figures;
    const TMap_Walk walk = Walk_From(map, start_x, start_y, rules);
    figures.Reached = walk.Reached();
    figures.Steps = walk.At(goal_x, goal_y);
    // When the goal is unreached, Steps stays -1 and the other route counts keep their defaults.
    if (figures.Steps < 0) return figures;
    figures.Nearer = walk.Nearer_Than(figures.Steps);
    std::set<std::pair<int32_t, int32_t>> cells, lights;
    for (const auto& [x, y] : Way_To(walk, goal_x, goal_y)) {
        const auto cell = Cell_Of_Square(layout, x, y);
        // Each cell is counted once; squares in the margin or outside the grid are skipped.
        if (cell.first != 0 && cells.insert(cell).second)
            figures.Rooms_On_Way += Cell_Is_Room(map, layout, cell.first, cell.second) ? 1 : 0;
        // Checks the 5x5 block around each route square. Light squares go into a set, so one seen
        // from several route squares counts once.
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx) {
                const TMap_Square* square = map.Get_Square(x + dx, y + dy);
                const TTerrain* terrain = square ? map.Terrain_Of(*square) : nullptr;
                if (terrain && terrain->Light_Radius > 0) lights.insert({x + dx, y + dy});
            }
    }
    figures.Cells_On_Way = static_cast<int32_t>(cells.size());
    figures.Braziers_On_Way = static_cast<int32_t>(lights.size());
    return figures;
}
