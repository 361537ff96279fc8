// Each in-game dialog drawn over a black page with the program folder's own pictures and button sheets and
// the headless fixed-metric font, compared with its reference picture pixel for pixel.
#include "core/data/MachineOptions.h"
#include "media/FrameDump.h"
#include "media/Sounds.h"
#include "platform/RegistryStore.h"
#include "tests/support/FrameReference.h"
#include "tests/ui/UiFixture.h"
#include "ui/dialogs/DCDlgDead.h"
#include "ui/dialogs/DCDlgGameMenu.h"
#include "ui/dialogs/DCDlgHighScores.h"
#include "ui/dialogs/DCDlgLoadSave.h"
#include "ui/dialogs/DCDlgOptions.h"

#include <filesystem>

namespace {

// Set-up copies the pictures, loads the interface bitmaps, and installs an in-memory registry
// store, default machine options and headless sounds. TearDown removes the sounds and the store
// and resets the options before the base tear-down, so later tests start from defaults.
class Game_Dialog_Frames : public TUi_Test {
protected:
    void SetUp() override {
        TUi_Test::SetUp();
        // Only the pictures the dialogs use, copied from the program folder the build assembles, so nothing
        // a dialog writes (slots, scores) lands there.
        std::vector<std::string> pictures = {"Dlg_GameMenu.bmp", "Dlg_LoadSave.bmp", "Dlg_HighScores.bmp",
                                             "Dlg_Dead.bmp"};
        // The button sheets named by Interface_File_Names are copied along with the four dialog
        // backgrounds.
        for (const char* sheet : Interface_File_Names) pictures.push_back(sheet);
        std::filesystem::create_directories(Folder.File("Pictures/SysPics"));
        for (const std::string& picture : pictures)
            std::filesystem::copy_file(std::string(MURK_RUNTIME_DIR) + "/Pictures/SysPics/" + picture,
                                       Folder.File("Pictures/SysPics/" + picture));
        // The bitmaps are loaded only after every copy is in the folder.
        Make_Display().Load_Interface_Bitmaps();
        plat::Install_Registry_Store(std::make_unique<plat::TMemory_Registry_Store>());
        Machine_Options() = TMachine_Options{};
        Install_Sounds(std::make_shared<TSounds>(std::make_shared<plat::THeadless_Audio_Backend>()));
    }
    void TearDown() override {
        Install_Sounds(nullptr);
        plat::Install_Registry_Store(nullptr);
        Machine_Options() = TMachine_Options{};
        TUi_Test::TearDown();
    }
    ::testing::AssertionResult Frame_Matches(TDisplay_Class& dialog, const std::string& name) {
        // The dialog is centred under its name, made visible and drawn alone onto a cleared page
        // 0. That buffer is then read back and compared with the reference of the same name. An
        // unreadable buffer fails with "no page".
        dialog.Center_On_Screen(name, true);
        dialog.Set_Visible(true);
        Clear_Page();
        dialog.Draw(0);
        TFrame frame;
        if (!Read_Buffer_Frame(0, frame)) return ::testing::AssertionFailure() << "no page";
        return Matches_Reference(frame, name);
    }
};

TEST_F(Game_Dialog_Frames, EachDialogMatchesItsReference) {
    {
        TDC_Dlg_Game_Menu menu;
        EXPECT_TRUE(Frame_Matches(menu, "game_menu"));
    }
    {
        // The options are set before the dialog is built, so its toggles and speed text show
        // 5-minute autosave on and the speed at 10 percent.
        Machine_Options().Autosave_Every_5_Minutes = true;
        Machine_Options().Dont_Autosave = false;
        Machine_Options().Game_Speed_Modified_Percent = 10;
        TDC_Dlg_Options options;
        EXPECT_TRUE(Frame_Matches(options, "options"));
    }
    {
        TDC_Dlg_Load_Save box;
        // Save mode with text in slot 2 and that slot clicked puts a named, chosen slot in the
        // picture.
        box.Set_Save_Mode();
        box.Slot_Field(2).Text = "Before the barrow";
        box.Slot_Click("Opt 2");
        EXPECT_TRUE(Frame_Matches(box, "load_save"));
    }
    {
        TDC_Dlg_HighScores table;
        // The list is reset before the two entries are added, so the table holds only them.
        table.Scores = THigh_Scores_List{};
        table.Scores.Add("Brann", "Fighter", 12, 1234567);
        table.Scores.Add("Ysolde", "Mage", 4, 950);
        EXPECT_TRUE(Frame_Matches(table, "high_scores"));
    }
    {
        TDC_Dlg_Dead dead;
        dead.Character_Name = "Ayla";
        dead.Level = 5;
        dead.Experience = 12345;
        dead.Killer_Name = "Barrow King";
        dead.Killer_Level = 7;
        EXPECT_TRUE(Frame_Matches(dead, "death"));
    }
    // After all five dialogs no message may be logged. The first one is printed only when this
    // check fails.
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;
}

} // namespace
