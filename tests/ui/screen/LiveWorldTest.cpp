// The world as the shipped program runs it: the real start-up (with the seams it installs, nothing of the
// test's own), the shipped module Barrowdeep, a new game through the real dialogs and a player's clicks.
// A trapped square in the barrow goes off under the right click, the barrow's king summons his wolves with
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
#include "ui/dialogs/CharacterChoice.h"
#include "ui/widgets/DCButton.h"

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

TEST_F(TLive_World_Test, ATrappedSquareOfTheBarrowGoesOffUnderTheRightClick) {
    Prepare_Barrowdeep(1);
    Start_New_Fighter();
    Run("explore entrance 1\napproach entrance 1\nrun 1000\n");
    ASSERT_EQ(Module()->Current_Map, 2);
    // The barrow's trapped squares (loose slabs, strongboxes, coffins), nearest to the stairs first, of those
    // with no creature near, whose blows would blur what the trap did. A fighter's eye for traps (10) sees
    // through one roll in ten, so he walks beside one after the other and right-clicks it until one strikes;
    // each one he acts on is gone from its square either way.
    TMap& map = *Current_Map();
    struct TTrapped {
        int32_t X, Y, Range;
    };
    std::vector<TTrapped> floors;
    for (int32_t n = 1; n <= map.Trap_Xs().Count(); ++n) {
        const int32_t x = map.Trap_Xs().Get(n), y = map.Trap_Ys().Get(n);
        bool quiet = true;
        for (int32_t id = 1; id <= map.Monster_List.Get_Count(); ++id)
            if (const TMonster* creature = map.Monster_List.Get_Monster(id);
                creature && creature != Player() && TMap::Get_Range(creature->X, creature->Y, x, y) <= 6)
                quiet = false;
        if (quiet) floors.push_back({x, y, TMap::Get_Range(Player()->X, Player()->Y, x, y)});
    }
    std::sort(floors.begin(), floors.end(),
              [](const TTrapped& a, const TTrapped& b) { return a.Range < b.Range; });
    ASSERT_FALSE(floors.empty());
    bool struck = false;
    for (const TTrapped& floor : floors) {
        if (struck || !Player()) break;
        std::string trap;
        ASSERT_TRUE(map.Get_Trap(floor.X, floor.Y, trap));
        EXPECT_EQ(trap, "Barrow Traps");
        // A free square beside it to stand on.
        int32_t sx = 0, sy = 0;
        for (int32_t dx = -1; dx <= 1 && sx == 0; ++dx)
            for (int32_t dy = -1; dy <= 1 && sx == 0; ++dy) {
                const TMap_Square* square = map.Get_Square(floor.X + dx, floor.Y + dy);
                if ((dx || dy) && square && !square->Is_Trapped() &&
                    map.Is_Free_Here(*square, Movement_Land)) {
                    sx = floor.X + dx;
                    sy = floor.Y + dy;
                }
            }
        if (sx == 0) continue;
        // The player goes only over squares he has seen: he explores until the square beside it shows.
        const std::string square = "square " + std::to_string(sx) + " " + std::to_string(sy);
        std::string error;
        if (!Game->Run_Script("explore " + square + "\napproach " + square + "\n", "", error) || !Player() ||
            Player()->X != sx || Player()->Y != sy) {
            continue;
        }
        Run("run 3000\n");
        if (!Player()) break;
        const double life = Player()->Life;
        const size_t sounds = Game->sounds().size();
        Run("act square " + std::to_string(floor.X) + " " + std::to_string(floor.Y) + "\nrun 1500\n");
        SCOPED_TRACE("trap at " + std::to_string(floor.X) + "," + std::to_string(floor.Y));
        // The trap is gone from the square and the map's list whether it struck or not.
        EXPECT_FALSE(map.Get_Square(floor.X, floor.Y)->Is_Trapped());
        EXPECT_FALSE(map.Get_Trap(floor.X, floor.Y, trap));
        const std::vector<std::string> loaded = Sounds_Loaded_Since(sounds);
        // A trap that strikes deals its damage (at least 2 of every trap type's range, after the fighter's
        // resistances) and sounds its hit.
        ASSERT_NE(Player(), nullptr);
        struck = Player()->Life <= life - 2;
        if (struck) {
            EXPECT_FALSE(loaded.empty());
        }
    }
    EXPECT_TRUE(struck);
}

TEST_F(TLive_World_Test, TheBarrowKingSummonsWolvesThatFollowHimWithTheirPictureLoaded) {
    Prepare_Barrowdeep(1);
    Start_Veteran();
    Run("explore entrance 1\napproach entrance 1\nrun 1000\n");
    const TMonster* king = Creature_Named(King);
    ASSERT_NE(king, nullptr);
    // A creature acts only within thirty squares of the player. Some ten squares from the king, out of his
    // reach, the player is his target: he walks toward him and now and then casts, and his summoning needs
    // no line to the target. The player walks only over squares he has seen: he explores until the square
    // he goes to has shown.
    ASSERT_EQ(Count_Named(Wolf), 0);
    const TMap& barrow = *Current_Map();
    bool near = false;
    for (int32_t range = 10; range <= 14 && !near; ++range)
        for (int32_t dx = -range; dx <= range && !near; ++dx)
            for (int32_t dy = -range; dy <= range && !near; ++dy) {
                const int32_t x = king->X + dx, y = king->Y + dy;
                const TMap_Square* square = barrow.Get_Square(x, y);
                if (TMap::Get_Range(x, y, king->X, king->Y) != range || !square ||
                    !barrow.Is_Free_Here(*square, Movement_Land))
                    continue;
                const std::string target = "square " + std::to_string(x) + " " + std::to_string(y);
                std::string error;
                near = Game->Run_Script("explore " + target + "\napproach " + target + "\n", "", error) &&
                       Player() && TMap::Get_Range(Player()->X, Player()->Y, king->X, king->Y) <= 14;
            }
    ASSERT_TRUE(near);
    for (int32_t second = 0; second < 60 && Count_Named(Wolf) == 0 && Player(); ++second) Game->run(1000);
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
    Run("explore entrance 1\napproach entrance 1\nrun 1000\n");
    const TMonster_List& creatures = Current_Map()->Monster_List;
    const auto living = [&creatures] {
        int32_t count = 0;
        for (int32_t id = 1; id <= creatures.Get_Count(); ++id) count += creatures.Get_Monster(id) ? 1 : 0;
        return count;
    };
    const int32_t before = living();
    // Tick by tick through the fights: no tick ends holding a creature that died in it.
    // The player fights what he sees: he explores until a hostile creature is in sight.
    for (int32_t round = 0; round < 3; ++round) {
        Run("explore hostile\nfight hostile\n");
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(creatures.Released_Count(), 0);
    }
    EXPECT_LT(living(), before);
    EXPECT_EQ(creatures.Released_Count(), 0);
}

} // namespace
