// The whole game screen with the game's own pictures: the interface picture, a room of the barrow around
// the hero with items and creatures, the status panel of a wounded, poisoned hero with a potion in his
// left hand, a creature described in the information panel and the pause text. Compared with its
// reference pixel for pixel; see FrameReference.h for looking at a new frame and rebaselining.
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/data/GameOptions.h"
#include "core/world/DisplayEffects.h"
#include "media/DisplayFont.h"
#include "tests/media/DisplayFixture.h"
#include "tests/support/FrameReference.h"
#include "ui/screen/DCGameScreen.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace {

class Game_Screen_Frame : public TDisplay_Test {
protected:
    std::string Program_Folder() const override { return MURK_RUNTIME_DIR; }
    void TearDown() override {
        TDisplay_Object::Release_Buffer(View.Screen_Buffer);
        Free_Game_Options();
        Free_External_Resources();
        TDisplay_Test::TearDown();
    }

    uint16_t Kind(const std::string& name) {
        for (int32_t id = 1; id <= Map->Terrain_List.Count(); ++id)
            if (const TTerrain* t = Map->Terrain_List.Terrain(id); t && t->Name == name)
                return static_cast<uint16_t>(id);
        ADD_FAILURE() << "no terrain " << name;
        return 0;
    }
    TItem* New_Item(const std::string& name, const std::string& picture, uint16_t quantity) {
        TItem item;
        item.Name = name;
        item.Picture = picture;
        item.Quantity = quantity;
        return Map->Item_List.Item(Map->Item_List.Add(&item));
    }
    TMonster* Creature(int32_t x, int32_t y, const std::string& name, const std::string& picture) {
        TMonster creature;
        creature.Name = name;
        creature.Set_Pictures(picture, "");
        creature.Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        TMonster* stored = Map->Monster_List.Add_Monster(creature);
        Map->Place_Monster(*stored);
        return stored;
    }

    void Build_Map() {
        Install_Current_Map(std::make_unique<TMap>());
        Map = Current_Map();
        Map->Universal_Light = true;
        ASSERT_TRUE(Map->Terrain_List.Load_From_File(std::string(MURK_RUNTIME_DIR) +
                                                     "/Modules/Barrowdeep/Tiles/Barrow_Terrain.txt"));
        for (int32_t x = 86; x <= 114; ++x)
            for (int32_t y = 86; y <= 114; ++y)
                Map->Get_Square(x, y)->Terrain_Id =
                    Kind((x * y) % 7 == 0 ? "Замшелые плиты" : "Плиточный пол");
        for (int32_t k = 96; k <= 104; ++k) {
            Map->Get_Square(k, 96)->Terrain_Id = Kind("Стена из тёсаного камня (восток-запад)");
            Map->Get_Square(96, k)->Terrain_Id = Kind("Стена из тёсаного камня (север-юг)");
        }
        Map->Get_Square(96, 96)->Terrain_Id = Kind("Стена из тёсаного камня (угол: восток-юг)");
        Map->Get_Square(100, 96)->Terrain_Id = Kind("Деревянная дверь (С-Ю, открыта)");
        Map->Get_Square(101, 102)->Drop_Item(New_Item("Gold", "Gold_Medium.bmp", 40));
        Map->Get_Square(98, 101)->Drop_Item(New_Item("Sword", "Long_Sword.bmp", 1));

        Hero = Creature(100, 100, "Bjorn", "HumanFighter1.bmp");
        Set_Player(Hero);
        Hero->Class_Name = "Fighter";
        Hero->Level = 4;
        Hero->Experience = 5230;
        Hero->Gold = 1250;
        Hero->Life = 27;
        Hero->Max_Life = 40;
        Hero->Mana = 8;
        Hero->Max_Mana = 20;
        Hero->Food = 700;
        Hero->Max_Food = 1000;
        Hero->Weight = 35;
        Hero->Max_Weight = 120;
        Hero->Status = Status_Poisoned;
        ASSERT_TRUE(Hero->Inventory.Put_In_Slot(New_Item("Healing Potion", "Health_Potion.bmp", 3), 6));
        TMonster* skeleton = Creature(102, 101, "Скелет", "Skeleton.bmp");
        skeleton->Description = "Древние кости покрыты инеем.";
        skeleton->Level = 6;
        skeleton->Life = 14;
        skeleton->Max_Life = 22;
        Creature(99, 98, "Крыса", "Barrow_Rat.bmp");
        View.Subject.Kind = 2;
        View.Subject.Creature_Id = skeleton->Id;
    }

    // Loads everything the screen draws with and builds the room.
    void Prepare() {
        Start(32);
        ASSERT_TRUE(Load_Display_Effects());
        Load_External_Resources();
        Create_Game_Options();
        TDisplay_Object& display = Make_Display();
        display.Load_Graphics();
        Build_Map();
        ASSERT_TRUE(display.Load_Map_Bitmaps(*Map));
        ASSERT_TRUE(display.Load_Picture_Buffer("TDC_Main", Path_Settings()->Get_MainUI_Bitmap(), 800, 600,
                                                View.Screen_Buffer));
    }

    // The page, also written where a person can look at it.
    TFrame Page(const std::string& name) {
        TFrame frame;
        EXPECT_TRUE(Read_Buffer_Frame(0, frame));
        std::filesystem::create_directories(MURK_BUILD_FRAMES_DIR);
        Write_Frame_Bmp(frame, std::string(MURK_BUILD_FRAMES_DIR) + "/" + name + ".bmp");
        return frame;
    }

    // The part of a frame from (x, y), w x h.
    static TFrame Crop(const TFrame& from, int32_t x, int32_t y, int32_t w, int32_t h) {
        TFrame part;
        part.Width = w;
        part.Height = h;
        for (int32_t row = y; row < y + h; ++row)
            part.Bgr.insert(part.Bgr.end(), from.Bgr.begin() + (row * from.Width + x) * 3,
                            from.Bgr.begin() + (row * from.Width + x + w) * 3);
        return part;
    }

    TMap* Map = nullptr;
    TMonster* Hero = nullptr;
    TGame_Screen_View View;
};

TEST_F(Game_Screen_Frame, MatchesItsReference) {
    Start(32);
    ASSERT_TRUE(Load_Display_Effects());
    Load_External_Resources();
    Create_Game_Options();
    TDisplay_Object& display = Make_Display();
    display.Load_Graphics();
    Build_Map();
    ASSERT_TRUE(display.Load_Map_Bitmaps(*Map));
    ASSERT_TRUE(display.Load_Picture_Buffer("TDC_Main", Path_Settings()->Get_MainUI_Bitmap(), 800, 600,
                                            View.Screen_Buffer));
    View.User_Pause = View.Blink = true;
    Draw_Game_Screen(0, View);
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;
    TFrame frame;
    ASSERT_TRUE(Read_Buffer_Frame(0, frame));
    EXPECT_TRUE(Matches_Reference(frame, "game_screen"));
}

// The held item over an equipment slot that refuses it: the slot's refused marker, the item hanging on the
// pointer as the main window draws it, and the information panel describing it with its unmet requirement.
TEST_F(Game_Screen_Frame, AHeldItemOverARefusedSlotMatchesItsReference) {
    Start(32);
    ASSERT_TRUE(Load_Display_Effects());
    Load_External_Resources();
    Create_Game_Options();
    TDisplay_Object& display = Make_Display();
    display.Load_Graphics();
    Build_Map();
    TItem* sword = New_Item("Двуручный меч", "Long_Sword.bmp", 1);
    sword->Damage.Min = 9;
    sword->Damage.Max = 21;
    sword->Requirements.Types.Add(Requirement_Strength);
    sword->Requirements.Amounts.Add(60);
    sword->Requirements.Per_Level_Kinds.Add(Amount_Number);
    sword->Requirements.Per_Level_Amounts.Add(0);
    // In the map's item list before its pictures are loaded, as every held item is.
    ASSERT_TRUE(display.Load_Map_Bitmaps(*Map));
    ASSERT_TRUE(display.Load_Picture_Buffer("TDC_Main", Path_Settings()->Get_MainUI_Bitmap(), 800, 600,
                                            View.Screen_Buffer));
    const int32_t slot = 3;
    View.Invalid_Slot = slot;
    View.Subject.Kind = 1;
    View.Subject.Item_Id = sword->Id;
    Draw_Game_Screen(0, View);
    int32_t x = 0, y = 0;
    Get_Equipment_Slot_Position(slot, x, y);
    sword->Draw(0, x + 4, false, y + 4);
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;
    TFrame frame;
    ASSERT_TRUE(Read_Buffer_Frame(0, frame));
    EXPECT_TRUE(Matches_Reference(frame, "game_input"));
}

// A rectangle of the frame, inclusive.
struct TArea {
    int32_t Left, Top, Right, Bottom;
};

uint8_t* Pixel(TFrame& f, int32_t x, int32_t y) {
    return f.Bgr.data() + (std::size_t(y) * f.Width + x) * 3;
}

// The area's pixels shifted by dx, dy over the frame (clipped at its edges).
void Move(TFrame& f, TArea a, int32_t dx, int32_t dy) {
    const TFrame before = f;
    for (int32_t y = a.Top; y <= a.Bottom; ++y)
        for (int32_t x = a.Left; x <= a.Right; ++x)
            if (x + dx >= 0 && x + dx < f.Width && y + dy >= 0 && y + dy < f.Height)
                std::copy_n(before.Bgr.data() + (std::size_t(y) * f.Width + x) * 3, 3,
                            Pixel(f, x + dx, y + dy));
}

void Fill(TFrame& f, TArea a, uint8_t r, uint8_t g, uint8_t b) {
    for (int32_t y = a.Top; y <= a.Bottom; ++y)
        for (int32_t x = a.Left; x <= a.Right; ++x) {
            uint8_t* p = Pixel(f, x, y);
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
}

// Layout faults a person would see at once, each applied to the game screen's reference: each must fail
// its check. The areas are those of the interface picture and the status panel's drawing.
TEST(Game_Screen_Layout, EachVisibleFaultFailsTheCheck) {
    TFrame reference;
    ASSERT_TRUE(Read_Reference("game_screen", reference));
    constexpr int32_t Bar_Tops[] = {15, 42, 69, 96};
    const std::pair<const char*, std::function<void(TFrame&)>> faults[] = {
        {"hud_buttons_moved",
         [](TFrame& f) {
             Move(f, {8, 536, 266, 594}, 40, 0);
         }},
        {"life_bar_green",
         [](TFrame& f) {
             for (int32_t y = 15; y <= 27; ++y)
                 for (int32_t x = 400; x <= 500; ++x)
                     if (uint8_t* p = Pixel(f, x, y); p[2] == 255 && p[1] == 0 && p[0] == 0) {
                         p[1] = 255;
                         p[2] = 0;
                     }
         }},
        {"bars_gone",
         [&](TFrame& f) {
             for (int32_t top : Bar_Tops) Fill(f, {400, top, 500, top + 12}, 28, 26, 25);
         }},
        {"info_panel_blank",
         [](TFrame& f) {
             Fill(f, {515, 5, 795, 188}, 28, 26, 25);
         }},
        {"quick_bar_lower",
         [](TFrame& f) {
             Move(f, {590, 508, 795, 594}, 0, 9);
         }},
        {"equipment_mirrored",
         [](TFrame& f) {
             const TFrame before = f;
             for (int32_t y = 0; y <= 230; ++y)
                 for (int32_t x = 0; x <= 175; ++x)
                     std::copy_n(before.Bgr.data() + (std::size_t(y) * f.Width + 175 - x) * 3, 3,
                                 Pixel(f, x, y));
         }},
        {"portrait_lower",
         [](TFrame& f) {
             Move(f, {180, 8, 217, 45}, 0, 20);
         }},
        {"red_block",
         [](TFrame& f) {
             Fill(f, {600, 280, 659, 299}, 255, 0, 0);
         }},
    };
    EXPECT_TRUE(Matches_Frame(reference, reference, "game_screen_unchanged"));
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        TFrame changed = reference;
        fault(changed);
        const std::string picture = std::string("game_screen_") + name;
        std::filesystem::remove(Failure_Picture_Folder() + "/" + picture + ".diff.bmp");
        EXPECT_FALSE(Matches_Frame(changed, reference, picture));
        // A failure keeps its pictures for a person to look at.
        EXPECT_TRUE(std::filesystem::exists(Failure_Picture_Folder() + "/" + picture + ".diff.bmp"));
    }
}

} // namespace

namespace {

// The barrow without daylight: a brazier beside the hero and glowing fungus by the open door of the
// room's south wall light the squares round them, level by level, toward the dark east (every level 0..4
// is in sight). The near walls (south and west) and the open door in the south wall are drawn low; the
// stairs up stand by the north wall. Each square's darkness lies only on what that square drew:
// no bands where the walls and creatures of the squares behind reach into a darker square's cell, no
// dark blocks over the near walls, the door and the stairs; a square too dark to draw leaves the view's
// background as it is.
TEST_F(Game_Screen_Frame, TheBarrowInTheDarkMatchesItsReference) {
    Prepare();
    Map->Universal_Light = false;
    const auto put = [&](int32_t x, int32_t y, const std::string& kind) {
        Map->Get_Square(x, y)->Terrain_Id = Kind(kind);
    };
    for (int32_t k = 90; k <= 110; ++k)
        for (int32_t j : {92, 93, 94, 95, 105, 106, 107, 108}) {
            put(k, j, "Скала");
            put(j, k, "Скала");
        }
    for (int32_t j = 105; j <= 108; ++j) put(100, j, "Плиточный пол"); // the passage out of the door
    for (int32_t k = 97; k <= 103; ++k) {
        put(k, 104, "Стена из тёсаного камня (восток-запад)");
        put(104, k, "Стена из тёсаного камня (север-юг)");
        Map->Get_Square(k, 97)->Border_Type = 1;
        Map->Get_Square(97, k)->Border_Type = 4;
    }
    put(104, 96, "Стена из тёсаного камня (угол: юг-запад)");
    put(96, 104, "Стена из тёсаного камня (угол: север-восток)");
    put(104, 104, "Стена из тёсаного камня (угол: север-запад)");
    put(100, 104, "Деревянная дверь (С-Ю, открыта)");
    put(99, 99, "Жаровня");
    put(101, 103, "Светящиеся грибы");
    put(101, 97, "Лестница наверх");
    ASSERT_TRUE(Display_Object()->Load_Map_Bitmaps(*Map));
    View.Subject.Kind = 0;
    Draw_Game_Screen(0, View);
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;

    // What the frame is to show: every level in sight, the door and the stairs lit.
    const auto level = [&](int32_t x, int32_t y) { return int32_t{Map->Get_Light_Level(x - 93, y - 93)}; };
    bool levels_in_sight[5] = {};
    for (int32_t x = 93; x <= 107; ++x)
        for (int32_t y = 93; y <= 107; ++y)
            if (Map->Is_Visible(x - 93, y - 93)) levels_in_sight[level(x, y)] = true;
    for (int32_t l = 0; l <= 4; ++l) EXPECT_TRUE(levels_in_sight[l]) << "level " << l;
    for (const auto& [x, y] : {std::pair{100, 104}, std::pair{101, 97}}) {
        EXPECT_TRUE(Map->Is_Visible(x - 93, y - 93)) << x << ", " << y;
        EXPECT_LT(level(x, y), 4) << x << ", " << y;
    }
    EXPECT_TRUE(Matches_Reference(Page("barrow_dark"), "barrow_dark"));
}

// The status panel draws the hero's 54 x 54 picture at (173, 1) under the 38 x 38 frame at (180, 8): every
// hero's portrait stays within the frame, so the panel round the frame shows the interface picture
// untouched (the rows below the frame down to the level line, and the columns on either side of it, short
// of the hero's name).
TEST_F(Game_Screen_Frame, EveryHerosPortraitStaysInTheStatusPanelsFrame) {
    Prepare();
    TFrame screen;
    ASSERT_TRUE(Read_Buffer_Frame(View.Screen_Buffer, screen));
    const std::string portraits[] = {"HumanFighter1.bmp", "HumanFighter2.bmp", "HumanFighter3.bmp",
                                     "HumanMage1.bmp",    "HumanMage2.bmp",    "HumanMage3.bmp",
                                     "HumanRogue1.bmp",   "HumanRogue2.bmp",   "HumanRogue3.bmp"};
    for (const std::string& picture : portraits) {
        SCOPED_TRACE(picture);
        Hero->Set_Pictures(picture, "");
        ASSERT_TRUE(Display_Object()->Load_Map_Bitmaps(*Map));
        Draw_Game_Screen(0, View);
        TFrame page;
        ASSERT_TRUE(Read_Buffer_Frame(0, page));
        int32_t changed = 0;
        for (int32_t y = 1; y < 56; ++y)
            for (int32_t x = 173; x < 224; ++x) {
                const bool in_frame = x >= 180 && x < 218 && y >= 8 && y < 46;
                const std::size_t at = (std::size_t(y) * page.Width + x) * 3;
                if (!in_frame &&
                    !std::equal(page.Bgr.begin() + at, page.Bgr.begin() + at + 3, screen.Bgr.begin() + at))
                    ++changed;
            }
        EXPECT_EQ(changed, 0);
        if (picture == "HumanMage1.bmp") {
            EXPECT_TRUE(Matches_Reference(Crop(Page("status_panel"), 170, 0, 340, 152), "status_panel"));
        }
    }
}

} // namespace
