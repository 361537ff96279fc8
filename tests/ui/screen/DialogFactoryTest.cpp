// The dialog factory over the running headless game: every kind is made as its real dialog of the size its
// kind names, and what the controller gives a dialog and reads back goes through the operations bound to
// the real dialog.
#include "core/data/Path.h"
#include "platform/DisplayBackend.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/dialogs/DCDlgChest.h"
#include "ui/dialogs/DCDlgConversation.h"
#include "ui/dialogs/DCDlgDead.h"
#include "ui/dialogs/DCDlgDifficulty.h"
#include "ui/dialogs/DCDlgGameMenu.h"
#include "ui/dialogs/DCDlgGiveItem.h"
#include "ui/dialogs/DCDlgLoadSave.h"
#include "ui/dialogs/DCDlgProgress.h"
#include "ui/dialogs/DCDlgSelectModule.h"
#include "ui/dialogs/DCDlgStore.h"
#include "ui/dialogs/DCWinInventory.h"
#include "ui/widgets/DCList.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

class DialogFactory : public TGame_Root_Test {
protected:
    void SetUp() override {
        Real_Dialogs = true;
        TGame_Root_Test::SetUp();
        Start_To_Menu();
        ASSERT_NE(Root, nullptr);
    }
    TMade_Dialog Make(TDialog_Kind kind) { return TDialog_Factory().Create(kind); }
};

TEST_F(DialogFactory, EveryKindIsItsRealDialogOfTheSizeItsKindNames) {
    for (const TDialog_Spec& spec : Dialog_Specs()) {
        SCOPED_TRACE(spec.Name);
        const TMade_Dialog made = Make(spec.Kind);
        ASSERT_NE(made.Control, nullptr);
        // The dialog's own class, which names its picture buffer too.
        const TDisplay_Class& control = *made.Control;
        EXPECT_EQ(typeid(control).name(), std::to_string(std::string(spec.Class).size()) + spec.Class);
        // The controller places every kind by the size of its dialog.
        EXPECT_EQ(made.Control->Get_Width(), spec.Width);
        EXPECT_EQ(made.Control->Get_Height(), spec.Height);
    }
    // A test of the screen flow can still answer every dialog itself, and have the kinds it asks for real.
    Stand_Ins->Use_All_Real(false);
    for (const TDialog_Spec& spec : Dialog_Specs())
        EXPECT_NE(dynamic_cast<TDC_Dlg_Stand_In*>(Stand_Ins->Create(spec.Kind).Control.get()), nullptr)
            << spec.Name;
    Stand_Ins->Use_Real(TDialog_Kind::Menu);
    EXPECT_NE(dynamic_cast<TDC_Dlg_Menu*>(Stand_Ins->Create(TDialog_Kind::Menu).Control.get()), nullptr);
}

TEST_F(DialogFactory, DataAndResultsReachTheRealDialogs) {
    for (const bool save : {true, false}) {
        const auto box = Make(TDialog_Kind::Load_Save);
        auto& load_save = dynamic_cast<TDC_Dlg_Load_Save&>(*box.Control);
        box.Ports.Set_Save_Mode(save);
        EXPECT_EQ(load_save.Save_Mode, save);
        EXPECT_EQ(load_save.Load_Mode, !save);
        EXPECT_FALSE(box.Ports.Get_Succeeded());
        load_save.Succeeded = true;
        EXPECT_TRUE(box.Ports.Get_Succeeded());
    }

    // Every percent draws one frame, and only one.
    const auto progress = Make(TDialog_Kind::Progress);
    progress.Ports.Set_Progress_Caption("Loading");
    const int32_t flips = Game->display().Flip_Count;
    progress.Ports.Set_Percent(250);
    EXPECT_EQ(Game->display().Flip_Count, flips + 1);
    EXPECT_EQ(dynamic_cast<TDC_Dlg_Progress&>(*progress.Control).Get_Caption(), "Loading");
    EXPECT_EQ(dynamic_cast<TDC_Dlg_Progress&>(*progress.Control).Get_Percent(), 100);

    const auto dead = Make(TDialog_Kind::Dead);
    TDeath_Details details;
    details.Player_Name = "Bjorn";
    details.Class_Index = 1;
    details.Cause = "Poison";
    details.Level = 7;
    details.Experience = 4200;
    details.Killer_Name = "Wolf";
    details.Killer_Level = 70000;
    dead.Ports.Set_Death(details);
    const auto& death = dynamic_cast<const TDC_Dlg_Dead&>(*dead.Control);
    EXPECT_EQ(death.Character_Name, "Bjorn");
    EXPECT_EQ(death.Class_Number, 1);
    EXPECT_EQ(death.Level, 7);
    EXPECT_EQ(death.Experience, 4200);
    EXPECT_EQ(death.Killer_Name, "Wolf");
    EXPECT_EQ(death.Killer_Level, 65535);
    EXPECT_EQ(death.Effect_Name, "Poison");
    EXPECT_TRUE(std::filesystem::exists(Path_Settings()->Get_High_Scores_File()));

    const auto menu = Make(TDialog_Kind::Game_Menu);
    EXPECT_EQ(menu.Ports.Get_Result(), 0);
    dynamic_cast<TDC_Dlg_Game_Menu&>(*menu.Control).Result = Game_Menu_Export;
    EXPECT_EQ(menu.Ports.Get_Result(), Game_Menu_Export);

    const auto difficulty = Make(TDialog_Kind::Difficulty);
    dynamic_cast<TDC_Dlg_Difficulty&>(*difficulty.Control).Button_Click("Button 3");
    EXPECT_EQ(difficulty.Ports.Get_Result(), 3);

    const auto modules = Make(TDialog_Kind::Select_Module);
    auto& select = dynamic_cast<TDC_Dlg_Select_Module&>(*modules.Control);
    select.Module_List().Set_Selected_Index(2);
    select.Button_Click("Button 1");
    EXPECT_EQ(modules.Ports.Get_Result(), Select_Module_OK);
    EXPECT_EQ(modules.Ports.Get_Module_Name(), "TwoMaps");

    // The creature dialogs: what the controller gives reaches them, and the talk's answers come back.
    const auto talk = Make(TDialog_Kind::Talk);
    talk.Ports.Set_Monster(7);
    EXPECT_EQ(talk.Ports.Get_Monster_Id(), 7);
    EXPECT_EQ(talk.Ports.Get_Result(), 0);
    const auto store = Make(TDialog_Kind::Store);
    store.Ports.Set_Store(2, 9);
    EXPECT_EQ(dynamic_cast<const TDC_Dlg_Store&>(*store.Control).Get_Monster_ID(), 9);
    const auto chest = Make(TDialog_Kind::Chest);
    chest.Ports.Set_Square(12, 34);
    EXPECT_EQ(dynamic_cast<const TDC_Dlg_Chest&>(*chest.Control).Square_X(), 12);
    EXPECT_EQ(dynamic_cast<const TDC_Dlg_Chest&>(*chest.Control).Square_Y(), 34);
    // T turns the inventory window's tab.
    const auto inventory = Make(TDialog_Kind::Win_Inventory);
    inventory.Ports.Next_Tab();
    EXPECT_EQ(dynamic_cast<const TDC_Win_Inventory&>(*inventory.Control).Current_Tab(), 2);
    for (const TDialog_Kind kind : {TDialog_Kind::Conversation, TDialog_Kind::Give_Item}) {
        const auto dialog = Make(kind);
        dialog.Ports.Set_Monster(5);
        const auto* conversation = dynamic_cast<const TDC_Dlg_Conversation*>(dialog.Control.get());
        const auto* give = dynamic_cast<const TDC_Dlg_GiveItem*>(dialog.Control.get());
        EXPECT_EQ(conversation ? conversation->Get_Monster_ID() : give->Get_Monster_ID(), 5);
    }
}

} // namespace
