/*
 * Reworks the terrain of the current map after tiles are stamped: borders along walls that face
 * ceiling, generic walls replaced by shaped ones, and doors turned to match their wall. Each step
 * marks its categories over the whole map into grids through Marked. Neighbour_Mask then reads a
 * square's eight neighbours from those grids into a direction mask, which becomes a border type, a
 * shape name or a door choice. TStyled_Terrain_Finder picks the replacement terrain, caching per
 * terrain id the candidates that carry the required categories and the square's own other
 * categories.
 */
#include "generation/RndDigFinish.h"

#include "core/data/GlobalFuncs.h"
#include "core/world/MapMain.h"
#include "generation/RndClassTile.h"
#include "generation/RndTileStamp.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

// The eight neighbours in the order of the direction bits.
struct TNeighbour_Offset {
    int32_t Dx, Dy;
    // The single bit this offset sets in a neighbour mask.
    uint8_t Dir;
};
// N is y - 1 and E is x + 1, so y grows southward; each entry must pair with its own Dir bit.
constexpr std::array<TNeighbour_Offset, 8> Neighbours = {{{0, -1, Dir_N},
                                                          {1, -1, Dir_NE},
                                                          {1, 0, Dir_E},
                                                          {1, 1, Dir_SE},
                                                          {0, 1, Dir_S},
                                                          {-1, 1, Dir_SW},
                                                          {-1, 0, Dir_W},
                                                          {-1, -1, Dir_NW}}};

// The black border rules in the order they are tried: every direction of the mask must be ceiling.
struct TBorder_Rule {
    uint8_t Mask;
    uint8_t Type;
};
constexpr uint8_t All_Eight = 0xFF;
// Order matters because the masks overlap: All_Eight comes first, then three-direction corners and
// diagonal pairs, then single directions. Example: ceiling at W, SW and S and nowhere else matches
// the second rule and gives 6 before the single-W rule with 15 is reached.
constexpr std::array<TBorder_Rule, 15> Border_Rules = {{{All_Eight, 12},
                                                        {Dir_W | Dir_SW | Dir_S, 6},
                                                        {Dir_NW | Dir_N | Dir_W, 13},
                                                        {Dir_N | Dir_NE | Dir_E, 10},
                                                        {Dir_E | Dir_S | Dir_SE, 9},
                                                        {Dir_NE | Dir_SW, 11},
                                                        {Dir_NW | Dir_SE, 7},
                                                        {Dir_W, 15},
                                                        {Dir_E, 8},
                                                        {Dir_N, 14},
                                                        {Dir_S, 5},
                                                        {Dir_NW, 4},
                                                        {Dir_NE, 1},
                                                        {Dir_SW, 3},
                                                        {Dir_SE, 2}}};

// The side bits of the four plain sides, which decide wall shapes and door directions.
constexpr uint8_t Side_Bits = Dir_N | Dir_E | Dir_S | Dir_W;

// Exact, case-sensitive comparison.
bool Holds(const TString_List& list, const std::string& name) {
    for (const std::string& entry : list)
        if (entry == name) return true;
    return false;
}

TString_List Lower_All(TString_List names) {
    for (std::string& name : names) name = Ascii_Lower(name);
    return names;
}

using TGrids = std::array<TTerrain_Mark_Grid, 4>;

// The grids of the step, marked for the names as the map stands now.
std::unique_ptr<TGrids> Marked(const std::array<std::string, 4>& names) {
    auto grids = std::make_unique<TGrids>();
    Mark_Terrain_Grids(names, *grids);
    return grids;
}

// The direction bits of the neighbours of x, y that the test accepts.
template <typename TTest> uint8_t Neighbour_Mask(int32_t x, int32_t y, TTest test) {
    // Example: a test that is true only at x, y - 1 and x + 1, y gives Dir_N | Dir_E.
    uint8_t mask = 0;
    for (const TNeighbour_Offset& n : Neighbours)
        if (test(x + n.Dx, y + n.Dy)) mask |= n.Dir;
    return mask;
}

} // namespace

// Each of the eight directions has a single-direction rule, so any non-zero mask matches some rule
// and 0 comes only from an empty mask.
uint8_t Black_Border_Type(uint8_t ceiling_neighbours) {
    for (const TBorder_Rule& rule : Border_Rules)
        if ((ceiling_neighbours & rule.Mask) == rule.Mask) return rule.Type;
    return 0;
}

const char* Wall_Shape_Name(uint8_t wall_sides) {
    // Diagonal bits are dropped first, so the switch sees only the 16 side combinations; each
    // non-empty one has a case and 0 falls to the default.
    switch (wall_sides & Side_Bits) {
    case Dir_N | Dir_E | Dir_S | Dir_W: return "nesw";
    case Dir_N | Dir_W | Dir_E: return "new";
    case Dir_W | Dir_E | Dir_S: return "esw";
    case Dir_N | Dir_W | Dir_S: return "nsw";
    case Dir_N | Dir_E | Dir_S: return "nes";
    case Dir_N | Dir_S: return "ns";
    case Dir_W | Dir_E: return "ew";
    case Dir_E | Dir_S: return "es";
    case Dir_W | Dir_S: return "sw";
    case Dir_N | Dir_E: return "ne";
    case Dir_N | Dir_W: return "nw";
    // A wall end carries the letter of the side it is open to.
    case Dir_S: return "n";
    case Dir_W: return "e";
    case Dir_E: return "w";
    case Dir_N: return "s";
    default: return "";
    }
}

// Both lists are lowered once here, so Find compares categories against lower-case names.
TStyled_Terrain_Finder::TStyled_Terrain_Finder(TString_List required, TString_List excluded)
    : Required_(Lower_All(std::move(required))), Excluded_(Lower_All(std::move(excluded))) {}

uint16_t TStyled_Terrain_Finder::Find(uint16_t terrain_id) {
    // The cache grows on demand to cover the id asked for; new slots start null.
    if (terrain_id >= Candidates_.size()) Candidates_.resize(static_cast<size_t>(terrain_id) + 1, nullptr);
    // A reference to the slot, so the lookup below stores its result in the cache.
    const std::vector<uint16_t>*& candidates = Candidates_[terrain_id];
    if (!candidates) {
        TString_List wanted;
        // Empty required names are left out of the search; Wall_Shape_Name yields "" for a mask
        // with no sides.
        for (const std::string& name : Required_)
            if (!name.empty()) wanted.push_back(name);
        const TMap* map = Current_Map();
        // Without a current map or a known terrain, only the required names are searched.
        if (const TTerrain* terrain = map ? map->Terrain_List.Terrain(terrain_id) : nullptr)
            for (const std::string& category : terrain->Categories)
                if (!Holds(Required_, category) && !Holds(Excluded_, category)) wanted.push_back(category);
        // The finder keeps only this pointer, which refers to a vector held by the terrain tables;
        // for as long as the finder lives, each terrain id resolves to the same candidates.
        candidates = &Terrain_Symbol_Candidates(wanted);
    }
    if (candidates->empty()) return 0;
    // Each call draws again, so two squares of the same terrain may get different candidates.
    // Example: with 3 candidates, a draw of 2 takes element 1.
    const int32_t pick = Random_Range(1, static_cast<int32_t>(candidates->size()));
    return (*candidates)[static_cast<size_t>(pick) - 1];
}

uint16_t Find_Styled_Terrain(int32_t x, int32_t y, const TString_List& required,
                             const TString_List& excluded) {
    const TMap* map = Current_Map();
    const TMap_Square* square = map ? map->Get_Square(x, y) : nullptr;
    if (!square) return 0;
    // A new finder on each call, so nothing is cached between calls.
    return TStyled_Terrain_Finder(required, excluded).Find(square->Terrain_Id);
}

void Add_Black_Border_To_Walls() {
    const TTile_Class_Info* info = Tile_Classes().Info.get();
    TMap* map = Current_Map();
    // Only the first category of each list is marked and read.
    if (!map || !info || info->Black_Border_Ceiling_Categories.empty() ||
        info->Black_Border_Wall_Categories.empty())
        return;
    const auto grids = Marked(
        {info->Black_Border_Ceiling_Categories.front(), info->Black_Border_Wall_Categories.front(), "", ""});
    const TTerrain_Mark_Grid& ceiling = (*grids)[0];
    const TTerrain_Mark_Grid& wall = (*grids)[1];
    // Every square is written, so a square that no longer qualifies is reset to 0 rather than
    // keeping an old type.
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            uint8_t type = 0;
            if (wall.Get(x, y) && !ceiling.Get(x, y))
                type = Black_Border_Type(Neighbour_Mask(
                    x, y, [&ceiling](int32_t nx, int32_t ny) { return ceiling.Get(nx, ny) != 0; }));
            map->Get_Square(x, y)->Border_Type = type;
        }
}

void Change_Generic_Walls_To_Specific() {
    TMap* map = Current_Map();
    if (!map) return;
    const auto grids = Marked({"ceiling", "wall", "generic", "door"});
    const TTerrain_Mark_Grid& ceiling = (*grids)[0];
    const TTerrain_Mark_Grid& wall = (*grids)[1];
    const TTerrain_Mark_Grid& generic = (*grids)[2];
    const TTerrain_Mark_Grid& door = (*grids)[3];
    // Element 0 is the solid wall; element m the shape of the side mask m.
    std::vector<TStyled_Terrain_Finder> finders;
    finders.emplace_back(TString_List{"wall", "ceiling"}, TString_List{"generic"});
    // Masks that carry diagonal bits also get finders, but they are never picked, since sides
    // holds only side bits.
    for (uint8_t mask = 1; mask <= Side_Bits; ++mask)
        finders.emplace_back(TString_List{"wall", Wall_Shape_Name(mask)}, TString_List{"generic"});

    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            // Only generic wall squares that are not ceiling are reshaped.
            if (!wall.Get(x, y) || !generic.Get(x, y) || ceiling.Get(x, y)) continue;
            // A ceiling square counts as ceiling, not as wall; only walls and doors count as wall.
            const auto counts_as_wall = [&](int32_t nx, int32_t ny) {
                return !ceiling.Get(nx, ny) && (wall.Get(nx, ny) || door.Get(nx, ny));
            };
            // The square itself is a wall that is not ceiling, so it always counts.
            const uint8_t mask = Neighbour_Mask(x, y, counts_as_wall);
            // Example: walls at N and S only give sides Dir_N | Dir_S and the "ns" shape; all
            // eight neighbours counting gives the solid wall.
            const bool solid = mask == All_Eight;
            const uint8_t sides = mask & Side_Bits;
            // A wall whose counting neighbours are all diagonal keeps its terrain.
            if (!solid && sides == 0) continue;
            TMap_Square& square = *map->Get_Square(x, y);
            const uint16_t terrain = finders[solid ? 0 : sides].Find(square.Terrain_Id);
            // 0 means no styled terrain carries the categories, and the square keeps its terrain.
            if (terrain != 0) square.Terrain_Id = terrain;
        }
}

void Change_Door_Directions() {
    TMap* map = Current_Map();
    if (!map) return;
    const auto grids = Marked({"door", "wall", "", ""});
    const TTerrain_Mark_Grid& door = (*grids)[0];
    const TTerrain_Mark_Grid& wall = (*grids)[1];
    // The finders live for the whole pass, so the candidates of each terrain are looked up only
    // once.
    TStyled_Terrain_Finder solid_wall({"wall", "ceiling"}, {"generic"});
    TStyled_Terrain_Finder door_ns({"door", "ns"}, {"generic", "ew"});
    TStyled_Terrain_Finder door_ew({"door", "ew"}, {"generic", "ns"});

    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            if (!door.Get(x, y)) continue;
            const uint8_t mask =
                Neighbour_Mask(x, y, [&wall](int32_t nx, int32_t ny) { return wall.Get(nx, ny) != 0; });
            // Only a door square that is itself marked wall and has wall on all eight sides
            // becomes solid wall.
            const bool self = wall.Get(x, y) != 0;
            TMap_Square& square = *map->Get_Square(x, y);
            uint16_t terrain = 0;
            const uint8_t sides = mask & Side_Bits;
            // The sides must be exactly W and E, or exactly N and S; a door with three wall sides
            // or none is left as it is. Example: walls at W, E and NE give sides W | E and the
            // "ns" door.
            if (mask == All_Eight && self)
                terrain = solid_wall.Find(square.Terrain_Id);
            else if (sides == (Dir_W | Dir_E))
                terrain = door_ns.Find(square.Terrain_Id);
            else if (sides == (Dir_N | Dir_S))
                terrain = door_ew.Find(square.Terrain_Id);
            if (terrain != 0) square.Terrain_Id = terrain;
        }
}
