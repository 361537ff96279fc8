// The world as the shipped program runs it: the real start-up (with the seams it installs, nothing of the
// test's own), the shipped module Barrowdeep, a new game through the real dialogs and a player's clicks.
// A trapped floor in the barrow goes off under the right click, the barrow's king summons his wolves with
// their pictures, the HUD buttons show what waits for the player, and a creature killed in play is freed
// by the end of the tick.
#include "core/creature/Monster.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/world/MapMain.h"
#include "core/world/Terrain.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/CharacterChoice.h"
#include "ui/DCButton.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string King = "Курганный король";
const std::string Wolf = "Призрачный волк";

// The first creature of that name on the current map; null when there is none.
const TMonster* Creature_Named(const std::string& name) {
    const TMap* map = Current_Map();
    for (int32_t id = 1; map && id <= map->Monster_List.Get_Count(); ++id) {
        const TMonster* creature = map->Monster_List.Get_Monster(id);
        if (creature && creature->Name == name) return creature;
    }
    return nullptr;
}

int32_t Count_Named(const std::string& name) {
    int32_t count = 0;
    const TMap* map = Current_Map();
    for (int32_t id = 1; map && id <= map->Monster_List.Get_Count(); ++id) {
        const TMonster* creature = map->Monster_List.Get_Monster(id);
        count += creature && creature->Name == name ? 1 : 0;
    }
    return count;
}

class TLive_World_Test : public TGame_Root_Test {
protected:
    // A new game on the shipped module with the shipped settings (sound on, a debug log).
    void Prepare_Barrowdeep(uint64_t seed) {
        Module_Name = "Barrowdeep";
        Real_Dialogs = true;
        Seed = seed;
        Prepare();
        std::filesystem::copy_file(std::filesystem::path(MURK_SHIPPED_DATA_DIR) / "Data/Settings.txt",
                                   Folder->File("Data/Settings.txt"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void Run(const std::string& script) {
        std::string error;
        ASSERT_TRUE(Game->Run_Script(script, "", error)) << error;
    }
    // From the intro to the game screen with a new fighter, "hero", on "Лёгкий".
    void Start_New_Fighter() {
        Run("start\nrun 5200\nclick 400 247\nclick 150 122\nclick 407 499\nclick 395 209\n"
            "click 110 210\nclick 415 287\ntype hero\nclick 407 499\nkey 27\n");
    }
    // The same with a fighter of level 20, whom the barrow's creatures can not kill in a minute, stored
    // before the game starts (after the adjustment) and chosen from the stored characters.
    void Start_Veteran(const std::function<void(TMonster&)>& adjust = {}) {
        Run("start\nrun 5200\n");
        TMonster veteran;
        Make_New_Character(veteran, 1, 1, "veteran");
        veteran.Level = 20;
        veteran.Base_Strength += 200;
        veteran.Base_Dexterity += 200;
        veteran.Base_Constitution += 600;
        veteran.Recalculate_Stats();
        veteran.Life = veteran.Max_Life;
        if (adjust) adjust(veteran);
        const auto path = Character_File_Path(veteran.Name);
        ASSERT_TRUE(path);
        ASSERT_TRUE(Save_Character(veteran, *path));
        Run("click 400 247\nclick 150 122\nclick 407 499\nclick 395 209\nclick 238 138\nclick 110 210\n"
            "click 407 499\nkey 27\n");
    }
    // The sound device's loads since the mark, by file name.
    std::vector<std::string> Sounds_Loaded_Since(size_t mark) const {
        std::vector<std::string> names;
        for (size_t i = mark; i < Game->sounds().size(); ++i)
            if (const std::string& call = Game->sounds()[i]; call.rfind("load ", 0) == 0)
                names.push_back(call.substr(call.find_last_of("/\\") + 1));
        return names;
    }
};

TEST_F(TLive_World_Test, ATrappedFloorOfTheBarrowGoesOffUnderTheRightClick) {
    Prepare_Barrowdeep(1);
    Start_New_Fighter();
    Run("approach entrance 1\nrun 1000\n");
    ASSERT_EQ(Module()->Current_Map, 2);
    // On this seed the barrow's loose slabs at 40,173, fourteen squares south of the stairs, hide a trap of
    // the map's group; a fighter's eye for traps (10) misses it on this roll.
    TMap& map = *Current_Map();
    std::string trap;
    ASSERT_TRUE(map.Get_Trap(40, 173, trap));
    EXPECT_EQ(trap, "Barrow Traps");
    EXPECT_TRUE(map.Get_Square(40, 173)->Is_Trapped());
    Run("approach square 39 172\n");
    ASSERT_NE(Player(), nullptr);
    ASSERT_EQ(Player()->X, 39);
    ASSERT_EQ(Player()->Y, 172);
    const double life = Player()->Life;
    const size_t sounds = Game->sounds().size();
    Run("run 500\nact square 40 173\nrun 1500\n");

    // The trap is gone from the square and the map's list whether it struck or not.
    EXPECT_FALSE(map.Get_Square(40, 173)->Is_Trapped());
    EXPECT_FALSE(map.Get_Trap(40, 173, trap));
    // It struck: the trap of this roll is the fire burst, no blow of its own and 4..8 fire, less the
    // fighter's resistance and his regeneration in those two seconds.
    ASSERT_NE(Player(), nullptr);
    EXPECT_LE(Player()->Life, life - 2);
    const std::vector<std::string> loaded = Sounds_Loaded_Since(sounds);
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const std::string& name) {
        return name.rfind("fire_", 0) == 0;
    })) << ::testing::PrintToString(loaded);
}

TEST_F(TLive_World_Test, TheBarrowKingSummonsWolvesThatFollowHimWithTheirPictureLoaded) {
    Prepare_Barrowdeep(1);
    Start_Veteran();
    Run("approach entrance 1\nrun 1000\n");
    const TMonster* king = Creature_Named(King);
    ASSERT_NE(king, nullptr);
    // Ten squares south of the king he walks toward the player, casting now and then; beside the player he
    // would only strike. On this seed he summons within a few seconds.
    const int32_t x = king->X - 1, y = king->Y + 10;
    Run("approach square " + std::to_string(x) + " " + std::to_string(y) + "\n");
    ASSERT_EQ(Count_Named(Wolf), 0);
    for (int32_t second = 0; second < 20 && Count_Named(Wolf) == 0; ++second) Game->run(1000);
    king = Creature_Named(King);
    ASSERT_NE(king, nullptr);
    ASSERT_GE(Count_Named(Wolf), 1);

    const TDisplay_Object* display = Display_Object();
    ASSERT_NE(display, nullptr);
    const plat::TSurface* sheet = Gx_Buffer_Surface(display->Monster_Sheet);
    ASSERT_NE(sheet, nullptr);
    const TMap& map = *Current_Map();
    for (int32_t id = 1; id <= map.Monster_List.Get_Count(); ++id) {
        const TMonster* wolf = map.Monster_List.Get_Monster(id);
        if (!wolf || wolf->Name != Wolf) continue;
        SCOPED_TRACE("wolf " + std::to_string(id));
        // It guards the king within three squares.
        EXPECT_EQ(wolf->Leader_Id, king->Id);
        EXPECT_EQ(wolf->Movement_Strategy, 10);
        EXPECT_EQ(wolf->Guard_Range, 3);
        EXPECT_LE(TMap::Get_Range(wolf->X, wolf->Y, king->X, king->Y), 10);
        // Its picture is a cell of the monster sheet that holds the wolf's picture, loaded: not black.
        EXPECT_EQ(wolf->Picture, "Summoned_Wolf.bmp");
        ASSERT_GE(wolf->Picture_Index, 0);
        ASSERT_LT(static_cast<size_t>(wolf->Picture_Index), display->Monster_Bitmap_Names.size());
        EXPECT_EQ(display->Monster_Bitmap_Names[static_cast<size_t>(wolf->Picture_Index)],
                  "Summoned_Wolf.bmp");
        EXPECT_EQ(wolf->Attack_Picture_Index, wolf->Picture_Index);
        const int32_t left = 54 * (wolf->Picture_Index % 20), top = 54 * (wolf->Picture_Index / 20);
        const int32_t bytes = plat::Bytes_Per_Pixel(sheet->Bits);
        bool drawn = false;
        for (int32_t row = top; row < top + 54 && !drawn; ++row)
            for (int32_t b = left * bytes; b < (left + 54) * bytes && !drawn; ++b)
                drawn = sheet->Row(row)[b] != 0;
        EXPECT_TRUE(drawn);
    }
}

TEST_F(TLive_World_Test, TheHudButtonsShowWhatWaitsForThePlayer) {
    struct TButtons {
        int32_t Quests, Statistics, Spells; // images of buttons 2, 4 and 5
        bool operator==(const TButtons&) const = default;
    };
    const auto shown = [this] {
        Game->frame();
        const auto image = [this](int32_t n) {
            const auto* button =
                dynamic_cast<const TDC_Button*>(Game->find("Main Control Button " + std::to_string(n)));
            return button ? button->Image_Index : -1;
        };
        return TButtons{image(2), image(4), image(5)};
    };
    // A new fighter: nothing waits.
    Prepare_Barrowdeep(1);
    Start_New_Fighter();
    EXPECT_EQ(shown(), (TButtons{1, 3, 4}));
    // The elder's quest changes the journal; reading it puts the picture back.
    Run("approach creature Староста Годвин\nact creature Староста Годвин\nclick 628 309\nclick 195 245\n"
        "click 611 411\nrun 200\nkey 27\n");
    ASSERT_TRUE(Module()->Quests.Get_Quest(1)->Visible);
    EXPECT_EQ(shown(), (TButtons{7, 3, 4}));
    Run("key 81\nkey 81\n");
    EXPECT_EQ(shown(), (TButtons{1, 3, 4}));

    // A character stored with points left to spend.
    Prepare_Barrowdeep(1);
    Start_Veteran([](TMonster& veteran) {
        veteran.Attribute_Points = 15;
        veteran.Skill_Points = 2;
    });
    EXPECT_EQ(shown(), (TButtons{1, 5, 6}));
}

TEST_F(TLive_World_Test, ACreatureKilledInPlayIsFreedByTheEndOfItsTick) {
    Prepare_Barrowdeep(1);
    Start_Veteran();
    Run("approach entrance 1\nrun 1000\n");
    const TMonster_List& creatures = Current_Map()->Monster_List;
    const auto living = [&creatures] {
        int32_t count = 0;
        for (int32_t id = 1; id <= creatures.Get_Count(); ++id) count += creatures.Get_Monster(id) ? 1 : 0;
        return count;
    };
    const int32_t before = living();
    // Tick by tick through the fights: no tick ends holding a creature that died in it.
    for (int32_t round = 0; round < 3; ++round) {
        Run("fight hostile\n");
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(creatures.Released_Count(), 0);
    }
    EXPECT_LT(living(), before);
    EXPECT_EQ(creatures.Released_Count(), 0);
}

} // namespace
