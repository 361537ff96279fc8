// The map view drawn for real in the dark: the world model draws through the display object, the terrain,
// creature and item sheets hold the test's own pictures (each pixel its own colour) and the interface
// sheets are coded, so every page pixel tells which picture, or which darkness cell, put it there.
//
// A square's darkness lies on the pixels that square drew (its floor, a layer drawn at its height, the
// item and the creature on it, its sprites) and on nothing else: not on the squares behind it whose
// pictures reach into its cell, not on the page where a square too dark to be drawn shows nothing.
#include "core/creature/Effects.h"
#include "core/creature/Item.h"
#include "core/world/EffectSprites.h"
#include "tests/ui/GameScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t Page_Width = 800, Page_Height = 600, Cell = 54;

// Where the view puts a square: the player's square at 373, 336; a step east moves the cell 26 right and
// 13 up, a step south 26 right and 13 down.
int32_t Cell_Left(int32_t x, int32_t y) {
    return 373 + 26 * (x - 100) + 26 * (y - 100);
}
int32_t Cell_Top(int32_t x, int32_t y) {
    return 336 - 13 * (x - 100) + 13 * (y - 100);
}

// The test's pictures: cell pixel x, y of picture cell n of a sheet has the colour base + 4096 n + 64 y + x
// where the shape holds it, black elsewhere. No such colour is a coded interface pixel.
constexpr uint32_t Terrain_Base = 0x100000, Monster_Base = 0x200000, Item_Base = 0x300000;
constexpr int16_t Floor_Cell = 1, Post_Cell = 3, Block_Cell = 4;

bool Floor_Shape(int32_t x, int32_t y) {
    return std::abs(x + 0.5 - 27.0) / 26.0 + std::abs(y + 0.5 - 40.5) / 13.0 <= 1.0;
}
// A post standing on the floor, reaching far up into the cells of the squares behind.
bool Post_Shape(int32_t x, int32_t y) {
    return x >= 20 && x <= 33 && y <= 44;
}
bool Block_Shape(int32_t, int32_t) {
    return true;
}
// A creature with gaps, wider than the floor's block at its top corners.
bool Creature_Shape(int32_t x, int32_t y) {
    return x >= 4 && x <= 49 && y >= 1 && y <= 46 && (x + y) % 7 != 0;
}
bool Item_Shape(int32_t x, int32_t y) {
    return x >= 4 && x <= 27 && y >= 6 && y <= 25;
}

class Map_View_Darkness : public TGame_Screen_Test {
protected:
    void SetUp() override {
        TGame_Screen_Test::SetUp();
        Install_Display_Sink(std::make_shared<TDisplay_Object_Sink>(*Display_Obj));
        Install_Sprites_List(std::make_unique<TSprites_List>());
        Paint(Display_Obj->Terrain_Sheet, Terrain_Base, Cell, 20, Floor_Cell, Floor_Shape);
        Paint(Display_Obj->Terrain_Sheet, Terrain_Base, Cell, 20, Post_Cell, Post_Shape);
        Paint(Display_Obj->Terrain_Sheet, Terrain_Base, Cell, 20, Block_Cell, Block_Shape);
        for (int16_t n = 0; n < 4; ++n)
            Paint(Display_Obj->Monster_Sheet, Monster_Base, Cell, 20, n, Creature_Shape);
        Paint(Display_Obj->Item_Sheet, Item_Base, 32, 30, 0, Item_Shape);
        Map->Universal_Light = false;
    }
    void TearDown() override {
        Install_Sprites_List(nullptr);
        TGame_Screen_Test::TearDown();
    }

    static void Paint(int32_t sheet, uint32_t base, int32_t side, int32_t per_row, int32_t n,
                      const std::function<bool(int32_t, int32_t)>& shape) {
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                if (shape(x, y))
                    Put_Raw(sheet, side * (n % per_row) + x, side * (n / per_row) + y,
                            base + 4096u * uint32_t(n) + 64u * uint32_t(y) + uint32_t(x));
    }

    uint16_t Add_Layered(const std::string& name, int16_t layer_2, uint8_t hidden_side, uint8_t light) {
        TTerrain terrain;
        terrain.Name = name;
        terrain.Movement_Flags = Movement_Land;
        terrain.Vision_Flags = Vision_Normal;
        terrain.Picture_L1 = "floor.bmp";
        terrain.Picture_Index_L1 = Floor_Cell;
        terrain.Picture_L2 = name + ".bmp";
        terrain.Picture_Index_L2 = layer_2;
        terrain.Sight_Side_Hidden = hidden_side;
        terrain.Sight_Hidden_Layer = 2;
        terrain.Light_Radius = light;
        return Map->Terrain_List.Add(terrain);
    }
    TMonster* Add_Pictured(int32_t x, int32_t y, int16_t cell) {
        TMonster* creature = Add_Creature(x, y, "c");
        creature->Set_Picture_Indexes(cell, cell);
        return creature;
    }
    void Drop_Item(int32_t x, int32_t y) {
        TItem item;
        item.Name = "item";
        item.Picture = "item.bmp";
        item.Quantity = 1;
        TItem* stored = Map->Item_List.Item(Map->Item_List.Add(&item));
        stored->Set_Picture_Index(0);
        ASSERT_TRUE(Map->Get_Square(x, y)->Drop_Item(stored));
    }
};

// One rectangle a square draws: from the sheet at Sx, Sy, W x H, to Ox, Oy of its cell.
struct TPiece {
    int32_t Sheet, Sx, Sy, W, H, Ox, Oy;
};
// An effect sprite on a square and the rectangle it draws.
struct THit {
    int32_t X, Y;
    TPiece Picture;
};

class Map_View_Lamp : public Map_View_Darkness {
protected:
    // Draws the view and compares the page with the frame as the rule paints it: the squares of the
    // window back to front (by their cells' top, then left), each square's pictures (the floor, the
    // fence's post unless the square lies south of the player, the item, the creature, unless the square
    // is too dark to be drawn; then its hits), then its darkness cell over exactly the pixels of those
    // pictures. The differences, by kind, so that a failure says what went wrong.
    void Expect_The_Rules_Frame(uint16_t fence, const std::vector<THit>& hits) {
        Clear_Page();
        Draw_Map_View(0, View);
        std::vector<std::pair<int32_t, int32_t>> squares;
        for (int32_t x = 93; x <= 107; ++x)
            for (int32_t y = 93; y <= 107; ++y) squares.emplace_back(x, y);
        std::sort(squares.begin(), squares.end(), [](const auto& a, const auto& b) {
            const int32_t ta = Cell_Top(a.first, a.second), tb = Cell_Top(b.first, b.second);
            return ta != tb ? ta < tb : Cell_Left(a.first, a.second) < Cell_Left(b.first, b.second);
        });
        std::vector<uint32_t> expected(std::size_t(Page_Width) * Page_Height, 0);
        const int32_t terrain = Display_Obj->Terrain_Sheet, monsters = Display_Obj->Monster_Sheet;
        int32_t levels_drawn[5] = {};
        for (const auto& [x, y] : squares) {
            ASSERT_TRUE(Map->Is_Visible(x - 93, y - 93)) << x << ", " << y;
            const int32_t light = Map->Get_Light_Level(x - 93, y - 93);
            const TMap_Square& square = *Map->Get_Square(x, y);
            std::vector<TPiece> pieces;
            if (light < 4) {
                pieces.push_back({terrain, Cell * Floor_Cell, 0, Cell, Cell, 0, 0});
                if (square.Terrain_Id == fence && y - 100 < 1)
                    pieces.push_back({terrain, Cell * Post_Cell, 0, Cell, Cell, 0, 0});
                if (square.Item_Field != 0) pieces.push_back({Display_Obj->Item_Sheet, 0, 0, 32, 32, 11, 16});
                if (const TMonster* creature = square.Get_Monster())
                    pieces.push_back({monsters, Cell * creature->Picture_Index, 0, Cell, Cell, 0, 0});
                ++levels_drawn[light];
            }
            for (const THit& hit : hits)
                if (hit.X == x && hit.Y == y) pieces.push_back(hit.Picture);
            const int32_t left = Cell_Left(x, y), top = Cell_Top(x, y);
            std::vector<bool> covered(std::size_t(Cell) * Cell, false);
            for (const TPiece& p : pieces)
                for (int32_t j = 0; j < p.H; ++j)
                    for (int32_t i = 0; i < p.W; ++i)
                        if (const uint32_t v = Raw(p.Sheet, p.Sx + i, p.Sy + j) & 0xFFFFFF) {
                            expected[std::size_t(top + p.Oy + j) * Page_Width + left + p.Ox + i] = v;
                            covered[std::size_t(p.Oy + j) * Cell + p.Ox + i] = true;
                        }
            if (light > 0)
                for (int32_t j = 0; j < Cell; ++j)
                    for (int32_t i = 0; i < Cell; ++i)
                        if (covered[std::size_t(j) * Cell + i])
                            expected[std::size_t(top + j) * Page_Width + left + i] =
                                Sheet_Pixel(Sheet_Gen_Tiles, Cell * (light - 1) + i, j);
        }
        for (int32_t l = 0; l < 4; ++l) EXPECT_GT(levels_drawn[l], 0) << "level " << l;

        const uint32_t dark_first = Sheet_Pixel(Sheet_Gen_Tiles, 0, 0);
        const uint32_t dark_last = Sheet_Pixel(Sheet_Gen_Tiles, 323, 53);
        const auto is_dark = [&](uint32_t v) { return v >= dark_first && v <= dark_last; };
        int32_t stray_dark = 0, missing_dark = 0, other = 0;
        std::ostringstream first;
        for (int32_t y = 0; y < Page_Height; ++y)
            for (int32_t x = 0; x < Page_Width; ++x) {
                const uint32_t want = expected[std::size_t(y) * Page_Width + x], got = Page(x, y);
                if (want == got) continue;
                if (is_dark(got) && !is_dark(want))
                    ++stray_dark;
                else if (is_dark(want) && !is_dark(got))
                    ++missing_dark;
                else
                    ++other;
                if (stray_dark + missing_dark + other <= 5)
                    first << " (" << x << ", " << y << ") 0x" << std::hex << got << " for 0x" << want
                          << std::dec;
            }
        EXPECT_EQ(stray_dark, 0) << "darkness on pixels its square did not draw";
        EXPECT_EQ(missing_dark, 0) << "a square's pixels left undarkened";
        EXPECT_EQ(other, 0) << "other pixels";
        EXPECT_EQ(first.str(), "");
    }

    // A lamp under the player lights the room: level 0 on his square, one more level each square away,
    // 4 from four squares on.
    void Light_The_Room() {
        const uint16_t lamp = Add_Terrain("lamp", Vision_Normal, Floor_Cell);
        Map->Terrain_List.Terrain(lamp)->Light_Radius = 3;
        ASSERT_EQ(Map->Terrain_List.Terrain(Floor)->Picture_Index_L1, Floor_Cell);
        Map->Get_Square(100, 100)->Terrain_Id = lamp;
    }
};

TEST_F(Map_View_Lamp, EachSquaresDarknessLiesOnlyOnWhatThatSquareDrew) {
    Light_The_Room();
    // Posts whose layer 2 hides south of the player: drawn high north of him, low (floor only) south.
    const uint16_t fence = Add_Layered("fence", Post_Cell, Side_South, 0);
    const int32_t high_post[] = {101, 98}, low_post[] = {100, 102};
    Map->Get_Square(high_post[0], high_post[1])->Terrain_Id = fence;
    Map->Get_Square(low_post[0], low_post[1])->Terrain_Id = fence;
    Map->Get_Square(97, 101)->Terrain_Id = fence;
    Add_Player(100, 100)->Set_Picture_Indexes(3, 3);
    Add_Pictured(98, 99, 1);
    Add_Pictured(103, 100, 2);
    Add_Pictured(96, 103, 1); // too dark to be drawn
    Drop_Item(101, 101);

    // A hit on a square too dark to draw; then, with it, one on a dimly lit square. The hits are damage
    // effects: cell kind * 3 + frame of that sheet, 32 x 32, at 11, 9 of the square's cell.
    const TCallback_Set none;
    const int32_t hits = Display_Obj->Interface_Sheets[Sheet_Damage_FX];
    const THit dark_hit{104, 100, {hits, 32, 0, 32, 32, 11, 9}};
    const THit dim_hit{99, 101, {hits, 64, 32, 32, 32, 11, 9}};
    Sprites_List()->Add_Static_Sprite(dark_hit.X, dark_hit.Y, none, "", 0, 0, 0, 0, 1, 1, 0);
    {
        SCOPED_TRACE("one hit");
        Expect_The_Rules_Frame(fence, {dark_hit});
    }
    Sprites_List()->Add_Static_Sprite(dim_hit.X, dim_hit.Y, none, "", 0, 0, 0, 0, 1, 2, 1);
    {
        SCOPED_TRACE("two hits");
        Expect_The_Rules_Frame(fence, {dark_hit, dim_hit});
    }

    // The cases the frame is to hold, at the levels the lamp gives them.
    const auto level = [&](int32_t x, int32_t y) { return int32_t{Map->Get_Light_Level(x - 93, y - 93)}; };
    EXPECT_EQ(level(100, 100), 0);
    EXPECT_EQ(level(dark_hit.X, dark_hit.Y), 4);
    EXPECT_EQ(level(96, 103), 4);
    for (const auto& [x, y] : {std::pair{high_post[0], high_post[1]}, std::pair{low_post[0], low_post[1]},
                               std::pair{dim_hit.X, dim_hit.Y}}) {
        EXPECT_GT(level(x, y), 0) << x << ", " << y;
        EXPECT_LT(level(x, y), 4) << x << ", " << y;
    }
}

// Without a work area nothing can tell what a square drew: the squares are drawn and nothing is darkened
// (and nothing is drawn where the work area would have been, at the page's corner).
TEST_F(Map_View_Lamp, WithoutAWorkAreaNothingIsDarkened) {
    Light_The_Room();
    Add_Player(100, 100);
    Sprites_List()->Add_Static_Sprite(104, 100, TCallback_Set(), "", 0, 0, 0, 0, 1, 1, 0);
    TDisplay_Object::Release_Buffer(Display_Obj->Tile_Hit_Buffer);
    Clear_Page();
    Draw_Map_View(0, View);
    const uint32_t dark_first = Sheet_Pixel(Sheet_Gen_Tiles, 0, 0);
    const uint32_t dark_last = Sheet_Pixel(Sheet_Gen_Tiles, 323, 53);
    int32_t dark = 0, floor = 0;
    for (int32_t y = 0; y < Page_Height; ++y)
        for (int32_t x = 0; x < Page_Width; ++x) {
            const uint32_t v = Page(x, y);
            dark += v >= dark_first && v <= dark_last;
            floor += v >= Terrain_Base + 4096 * Floor_Cell && v < Terrain_Base + 4096 * (Floor_Cell + 1);
        }
    EXPECT_EQ(dark, 0);
    EXPECT_GT(floor, 1000);
    for (int32_t y = 0; y < 2 * Cell; ++y)
        for (int32_t x = 0; x < 2 * Cell; ++x) ASSERT_EQ(Page(x, y), 0u) << x << ", " << y;
}

// Detect evil marks creatures on unlit squares within its range, and the marks are drawn once more after
// every cell: a lit block in front of a marked square covers the mark drawn with that square.
TEST_F(Map_View_Darkness, DetectEvilMarksLieOverEveryLaterCell) {
    TMonster* player = Add_Player(100, 100);
    player->Permanent_Effects.Add_Effect(Effect_Detect_Evil, 3, 3);
    ASSERT_EQ(player->Detect_Evil(), 3);
    Map->Get_Square(103, 102)->Terrain_Id = Add_Layered("lit block", Block_Cell, Side_None, 1);
    Add_Creature(103, 101, "near"); // range 3, lit by the block beside it
    Add_Creature(96, 100, "far");   // range 4
    Add_Creature(100, 97, "north"); // range 3, unlit
    struct TCase {
        const char* What;
        int32_t X, Y;
        bool Marked;
    };
    const TCase cases[] = {
        {"creature at range 3 behind a lit block", 103, 101, true},
        {"creature at range 4", 96, 100, false},
        {"creature north at range 3", 100, 97, true},
        {"the player's own square", 100, 100, true},
        {"empty square", 101, 101, false},
    };
    // The mark is the gen sheet's icon at 288, 0, placed 11 right and 13 down in the cell.
    const auto marked = [&](int32_t x, int32_t y) {
        return Page(Cell_Left(x, y) + 11 + 16, Cell_Top(x, y) + 13 + 16) ==
               Sheet_Pixel(Sheet_General, 288 + 16, 16);
    };
    Clear_Page();
    Draw_Map_View(0, View);
    ASSERT_EQ(Map->Get_Light_Level(103 - 93, 101 - 93), 1);
    ASSERT_EQ(Map->Get_Light_Level(103 - 93, 102 - 93), 0);
    // The block covers the middle of the mark of the square behind it.
    const int32_t block_left = Cell_Left(103, 102), block_top = Cell_Top(103, 102);
    const int32_t probe_x = Cell_Left(103, 101) + 27, probe_y = Cell_Top(103, 101) + 29;
    ASSERT_TRUE(probe_x >= block_left && probe_x < block_left + Cell && probe_y >= block_top &&
                probe_y < block_top + Cell);
    for (const TCase& c : cases) EXPECT_EQ(marked(c.X, c.Y), c.Marked) << c.What;
    // Every pixel of a mark lies where a mark centred in a marked square's cell puts it.
    int32_t mark_pixels = 0;
    for (int32_t y = 0; y < Page_Height; ++y)
        for (int32_t x = 0; x < Page_Width; ++x)
            for (int32_t sy = 0; sy < 32; ++sy) {
                const uint32_t row = Sheet_Pixel(Sheet_General, 288, sy), v = Page(x, y);
                if (v < row || v > row + 31) continue;
                ++mark_pixels;
                const int32_t left = x - int32_t(v - row) - 11, top = y - sy - 13;
                EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                                        [&](const TCase& c) {
                                            return c.Marked && Cell_Left(c.X, c.Y) == left &&
                                                   Cell_Top(c.X, c.Y) == top;
                                        }))
                    << x << ", " << y;
            }
    EXPECT_GT(mark_pixels, 3 * 32 * 16);

    // A dead player senses nothing, and the view still draws.
    Set_Player(nullptr);
    Clear_Page();
    Draw_Map_View(0, View);
    for (const TCase& c : cases) EXPECT_FALSE(marked(c.X, c.Y)) << c.What;
    EXPECT_TRUE(Page_Has_Pixels());
}

} // namespace
