// Frames of the front-end dialogs with the shipped pictures, compared with the committed references and
// written under frames/ of the build tree.
#include "core/base/Clock.h"
#include "core/creature/CharClass.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/module/SaveGame.h"
#include "core/module/Struct.h"
#include "core/world/DisplayEffects.h"
#include "platform/PathLayer.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/ui/FrontEndFixture.h"
#include "tests/ui/dialogs/FrontEndData.h"
#include "ui/dialogs/DCDlgDifficulty.h"
#include "ui/dialogs/DCDlgIntro.h"
#include "ui/dialogs/DCDlgMenu.h"
#include "ui/dialogs/DCDlgProgress.h"
#include "ui/dialogs/DCDlgSelectCharacter.h"
#include "ui/dialogs/DCDlgSelectModule.h"
#include "ui/screen/DlgMain.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Front-end dialogs are each opened through the shared front-end fixture and then driven by
// clicks, typed text, control names or set values. Frame() draws them, and Page_Matches compares
// the page with a named reference. Module and character lists come from files written into the
// fixture's Folder before the dialog is opened. The character subclass adds set-up that copies the
// runtime Data folder into that Folder, then loads the global structures and the map buffers
// before any test body runs.
class TFront_End_Frames_Test : public TFront_End_Test {
protected:
    // The base set-up runs first, and only then are the shipped media chosen, so every test here
    // and in the subclass draws with the shipped pictures.
    void SetUp() override {
        TFront_End_Test::SetUp();
        Use_Shipped_Media();
    }
};

TEST_F(TFront_End_Frames_Test, Intro) {
    // The manual clock at 0 holds time still for the intro's single frame. The system clock comes
    // back right after drawing and before the comparison.
    Set_Manual_Clock(0);
    TDC_Dlg_Intro intro;
    Open(intro, "Dlg Intro", false);
    Frame();
    Use_System_Clock();
    EXPECT_TRUE(Page_Matches("intro"));
}

TEST_F(TFront_End_Frames_Test, MenuAndCredits) {
    TDC_Dlg_Menu menu;
    Open(menu, "Dlg Menu");
    Frame();
    EXPECT_TRUE(Page_Matches("menu"));
    // The credits are reached by pressing the control named Menu Button 5 rather than by a click,
    // and the next frame must show them.
    menu.ControlButtonClick("Menu Button 5");
    Frame();
    EXPECT_TRUE(Page_Matches("credits"));
}

TEST_F(TFront_End_Frames_Test, SelectModule) {
    // Two module folders exist before the dialog opens, so its list has two entries to show.
    Folder.Write("Modules/Barrowdeep/Data/ModuleData.txt",
                 Module_Data_File("Деревня стоит у древнего кургана, и по ночам из-под холма слышен стук.",
                                  "Для героев первого уровня.", "Barrowdeep"));
    Folder.Write("Modules/Marsh/Data/ModuleData.txt", Module_Data_File("Болото.", "Трудно.", "Marsh"));
    TDC_Dlg_Select_Module dialog;
    Open(dialog, "Dlg Select Module");
    // Coordinates are relative to the dialog's top-left corner, so the click hits the same spot
    // wherever Open placed the dialog.
    Click(dialog.Left + 75, dialog.Top + 68 + 8);
    Frame();
    EXPECT_TRUE(Page_Matches("select_module"));
}

TEST_F(TFront_End_Frames_Test, Difficulty) {
    TDC_Dlg_Difficulty dialog;
    Open(dialog, "Dlg Difficulty");
    Frame();
    EXPECT_TRUE(Page_Matches("difficulty"));
}

TEST_F(TFront_End_Frames_Test, Progress) {
    TDC_Dlg_Progress box;
    Open(box, "Dlg Progress");
    // Caption and percent are set after Open and before the frame, so the picture shows 40 percent
    // under that caption.
    box.Set_Caption("Создание модуля");
    box.Set_Percent(40);
    Frame();
    EXPECT_TRUE(Page_Matches("progress"));
}

class TCharacter_Frames_Test : public TFront_End_Frames_Test {
protected:
    // As a member it is constructed with the fixture, before SetUp runs.
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TFront_End_Frames_Test::SetUp();
        // The runtime Data folder is copied recursively and overwrites any file already there, so
        // the test folder holds that data before Load_Global_Structs runs.
        std::filesystem::copy(
            std::filesystem::path(MURK_RUNTIME_DIR) / "Data", std::filesystem::path(Folder.Path()) / "Data",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(Load_Global_Structs());
        // The load is only expected, but an empty class table or failed buffer allocation stops
        // the set-up outright.
        ASSERT_GT(Class_Count(), 0);
        ASSERT_TRUE(Display_Object()->Alloc_Map_Buffers());
    }
};

TEST_F(TCharacter_Frames_Test, NewCharacter) {
    TMonster target;
    TDC_Dlg_Select_Character dialog;
    // The dialog fills a local monster. It is declared before the dialog, so it is destroyed after
    // it.
    dialog.Set_Character(&target);
    Open(dialog, "Dlg Select Character");
    Click(dialog.Left + 344 + 38 + 2, dialog.Top + 220 + 2); // portrait 2
    Type("Brom");
    // A second press on the same spot, this time with the left shift held, is sent as MouseDown
    // alone with no release.
    Root.MouseDown(plat::Mouse_Button_Left, plat::Shift_Left, dialog.Left + 344 + 38 + 2,
                   dialog.Top + 220 + 2);
    Frame();
    EXPECT_TRUE(Page_Matches("char_new"));
}

TEST_F(TCharacter_Frames_Test, ExistingCharacter) {
    TMonster stored;
    // A character saved under Characters/ before the dialog opens gives the existing-characters
    // list one entry, Brom, with 1234 gold.
    Make_New_Character(stored, 1, 1, "Brom");
    stored.Gold = 1234;
    ASSERT_TRUE(Save_Character(stored, Folder.Path() + "Characters/Brom.dat"));
    TDC_Dlg_Select_Character dialog;
    Open(dialog, "Dlg Select Character");
    Click(dialog.Left + 175 + 2, dialog.Top + 79 + 2); // "Opt Existing"
    // This click, 148 + 8 below the dialog's top, comes only after the existing choice is on.
    Click(dialog.Left + 75, dialog.Top + 148 + 8);
    Frame();
    EXPECT_TRUE(Page_Matches("char_existing"));
}

} // namespace
