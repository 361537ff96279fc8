// The ways through a map as the catalog and the shipped-barrow checks count them: steps as the player walks
// (eight ways, doors open on the way), locks that only a key already reached opens (each key once), secret
// doors that only a walk told of them passes, and the layout's rings and dead ends.
#include "tools/seedcatalog/MapWays.h"
#include "generation/RndDigTileMap.h"
#include "tests/core/MapFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MapWays : public TMap_Fixture {
protected:
    void SetUp() override {
        TMap_Fixture::SetUp();
        Fill(Wall);
        Opened = Add_Terrain("opened", Movement_Land, Vision_Normal);
        Door = Add_Door("door", Action_Open);
        Secret = Add_Door("secret", Action_Open_Secret);
        TTerrain chest;
        chest.Display_Chest_Window = true;
        Chest = Map->Terrain_List.Add(chest);
    }
    uint16_t Add_Door(const std::string& name, uint8_t action) {
        TTerrain door;
        door.Name = name;
        door.Next_Terrain_Action = action;
        door.Next_Terrain_Id_1 = 500; // a data id, not a list position
        const uint16_t id = Map->Terrain_List.Add(door);
        Map->Terrain_List.Terrain(Opened)->Data_Id = 500;
        return id;
    }
    // Draws the rows from square (10, 10): '#' wall, '.' floor, 'D' door, 'L' door locked with "bronze",
    // 'H' secret door, 'C' chest holding a bronze key, 'c' the same chest locked, 'k' a bronze key on the
    // floor, 'g' a creature carrying one, 'S' the start, 'K' the start with a key on it, 'G' the goal.
    void Draw(const std::vector<std::string>& rows) {
        for (size_t j = 0; j < rows.size(); ++j)
            for (size_t i = 0; i < rows[j].size(); ++i) {
                const int x = 10 + static_cast<int>(i), y = 10 + static_cast<int>(j);
                const char c = rows[j][i];
                Set_Terrain(x, y,
                            c == '#'               ? Wall
                            : c == 'D' || c == 'L' ? Door
                            : c == 'H'             ? Secret
                            : c == 'C' || c == 'c' ? Chest
                                                   : Floor);
                if (c == 'L' || c == 'c') Map->Set_Lock("bronze", x, y, true);
                if (c == 'C' || c == 'c') {
                    TWordList ids;
                    ids.Add(Key()->Id);
                    Map->Add_Chest(ids, x, y);
                }
                if (c == 'k' || c == 'K') Map->Get_Square(x, y)->Drop_Item(Key());
                if (c == 'g') Add_Creature(x, y, "ghoul")->Add_Item(Key());
                if (c == 'S' || c == 'K') Start = {x, y};
                if (c == 'G') Goal = {x, y};
            }
    }
    TItem* Key() {
        TItem* key = Add_Item("bronze key");
        key->Key_Group = "bronze";
        return key;
    }

    uint16_t Opened = 0, Door = 0, Secret = 0, Chest = 0;
    std::pair<int, int> Start, Goal;
};

TEST_F(MapWays, StepsLocksKeysAndSecretDoors) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Rows;
        bool Secret_Doors;
        int Steps; // -1: the goal is not reached
        int Keys_Used;
    };
    const std::vector<TCase> cases = {
        {"a straight hall", {"S....G"}, false, 5, 0},
        {"corners are cut", {"S##", "#.#", "##G"}, false, 2, 0},
        {"a door opens on the way", {"S.D.G"}, false, 4, 0},
        {"a locked door with no key", {"S.L.G"}, false, -1, 0},
        {"its key lies before it", {"Sk.L.G"}, false, 5, 1},
        {"its key lies behind it", {"S.Lk.G"}, false, -1, 0},
        {"one key opens one lock", {"Sk.L.L.G"}, false, -1, 1},
        {"a key for each", {"Skk.L.L.G"}, false, 8, 2},
        {"a key in a chest beside the way", {"#C##", "S..L.G"}, false, 5, 1},
        {"a key in a locked chest stays shut", {"#c##", "S..L.G"}, false, -1, 0},
        {"a key a creature carries", {"Sg.L.G"}, false, 5, 1},
        {"a secret door unknown", {"S.H.G"}, false, -1, 0},
        {"a secret door known", {"S.H.G"}, true, 4, 0},
        {"the way round is taken", {"S.L.G", "#...#"}, false, 4, 0},
        {"a lock met from the east", {"G.L.kS"}, false, 5, 1},
        {"a lock met from the south", {"G", ".", "L", "k", "S"}, false, 4, 1},
        {"a key on the start, the lock beside it", {"KL.G"}, false, 3, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Map->Clear(false);
        Fill(Wall);
        Draw(c.Rows);
        TWalk_Rules rules;
        rules.Through_Secret_Doors = c.Secret_Doors;
        const TMap_Walk walk = Walk_From(*Map, Start.first, Start.second, rules);
        EXPECT_EQ(walk.At(Goal.first, Goal.second), c.Steps);
        EXPECT_EQ(static_cast<int>(walk.Keys_Used.size()), c.Keys_Used);
        if (c.Steps >= 0) {
            const auto way = Way_To(walk, Goal.first, Goal.second);
            ASSERT_EQ(static_cast<int>(way.size()), c.Steps + 1);
            EXPECT_EQ(way.front(), Start);
            EXPECT_EQ(way.back(), Goal);
            for (size_t n = 1; n < way.size(); ++n)
                EXPECT_EQ(TMap::Get_Range(way[n - 1].first, way[n - 1].second, way[n].first, way[n].second),
                          1);
        }
        // The way to the start is the start alone; to a square not reached there is none.
        EXPECT_EQ(Way_To(walk, Start.first, Start.second),
                  (std::vector<std::pair<int32_t, int32_t>>{{Start.first, Start.second}}));
        EXPECT_TRUE(Way_To(walk, 5, 5).empty());
    }
}

TEST_F(MapWays, NearerCountsTheSquaresReachedInFewerSteps) {
    Draw({"...", ".S.", "...", "..G"});
    const TMap_Walk walk = Walk_From(*Map, Start.first, Start.second);
    EXPECT_EQ(walk.Reached(), 12);
    EXPECT_EQ(walk.At(Goal.first, Goal.second), 2);
    EXPECT_EQ(walk.Nearer_Than(2), 9); // the start and its eight neighbours
    EXPECT_EQ(walk.Nearer_Than(0), 0);
    EXPECT_EQ(walk.At(0, 5), -1);
}

// A 4 x 3 grid of 5-square cells from square 1, 1: a ring of four, a branch of two off it, and one lone
// cell; the cell at 1, 1 holds an open 4 x 4 floor (a room), the others a 3-wide passage.
TEST_F(MapWays, TheLayoutCountsRingsDeadEndsAndRooms) {
    TDig_Context dig;
    dig.Reset_Grid(4, 3);
    dig.X0 = 1;
    dig.Y0 = 1;
    const auto cell = [&dig](int x, int y, const char* sides) {
        TSide_Set set{};
        for (const char* s = sides; *s; ++s) set[std::string("NESW").find(*s)] = 1;
        dig.Cell(x, y).Tile = 1;
        dig.Cell(x, y).Sides = set;
    };
    cell(1, 1, "ES");
    cell(2, 1, "SW");
    cell(1, 2, "NE");
    cell(2, 2, "NEW");
    cell(3, 2, "EW");
    cell(4, 2, "W");
    cell(4, 1, "S"); // open towards its neighbour, which is closed towards it: no link
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 15; ++y) Set_Terrain(x, y, Wall);
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y) Set_Terrain(x, y, Floor);
    for (int x = 6; x <= 8; ++x) Set_Terrain(x, 2, Floor);
    const TLayout layout{&dig, 5, 5};
    EXPECT_TRUE(Cell_Is_Room(*Map, layout, 1, 1));
    EXPECT_FALSE(Cell_Is_Room(*Map, layout, 2, 1));
    EXPECT_FALSE(Cell_Is_Room(*Map, layout, 3, 3)); // empty
    EXPECT_EQ(Cell_Of_Square(layout, 1, 1), std::make_pair(1, 1));
    EXPECT_EQ(Cell_Of_Square(layout, 20, 15), std::make_pair(4, 3));
    EXPECT_EQ(Cell_Of_Square(layout, 21, 2), std::make_pair(0, 0));

    struct TCase {
        std::vector<std::pair<int32_t, int32_t>> Keep;
        int Dead_End_Cells, Longest, Rooms_At_Ends, Corridors_At_Ends;
    };
    for (const TCase& c : std::vector<TCase>{{{{1, 1}}, 3, 2, 0, 1}, {{{1, 1}, {4, 2}}, 1, 1, 0, 0}}) {
        const TLayout_Figures figures = Layout_Figures(*Map, layout, c.Keep);
        EXPECT_EQ(figures.Cells, 7);
        EXPECT_EQ(figures.Links, 6);
        EXPECT_EQ(figures.Loops, 1);
        EXPECT_EQ(figures.Rooms, 1);
        EXPECT_EQ(figures.Dead_End_Cells, c.Dead_End_Cells);
        EXPECT_EQ(figures.Longest_Dead_End, c.Longest);
        EXPECT_EQ(figures.Dead_End_Rooms, c.Rooms_At_Ends);
        EXPECT_EQ(figures.Dead_End_Corridors, c.Corridors_At_Ends);
    }
}

TEST_F(MapWays, TheLayoutOfADigGivesTheTileSize) {
    TDig_Context dig;
    dig.Reset_Grid(10, 10);
    dig.X0 = 15;
    dig.Y0 = 15;
    const TLayout layout = Layout_Of(dig);
    EXPECT_EQ(layout.Tile_Width, 17);
    EXPECT_EQ(layout.Tile_Height, 17);
    EXPECT_EQ(Cell_Of_Square(layout, 15, 15), std::make_pair(1, 1));
    EXPECT_EQ(Cell_Of_Square(layout, 31, 32), std::make_pair(1, 2));
    EXPECT_EQ(Cell_Of_Square(layout, 14, 100), std::make_pair(0, 0));
}

} // namespace
