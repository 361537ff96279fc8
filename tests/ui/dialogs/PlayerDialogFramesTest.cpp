// The six player and module dialogs drawn over a black page with the shipped pictures, button and spell
// sheets and the headless fixed-metric font, each compared with its reference picture pixel for pixel and
// written to the build's frames folder for a person to look at.
#include "core/base/Clock.h"
#include "media/FrameDump.h"
#include "tests/support/FrameReference.h"
#include "tests/ui/dialogs/PlayerDialogsFixture.h"
#include "ui/dialogs/DCDlgModuleText.h"
#include "ui/dialogs/DCDlgOverviewMap.h"
#include "ui/dialogs/DCDlgQuests.h"
#include "ui/dialogs/DCDlgSpellsAdd.h"
#include "ui/dialogs/DCDlgSpellsSelect.h"
#include "ui/dialogs/DCDlgStatistics.h"

#include <filesystem>

namespace {

// Same fixture as the other dialog tests, but with the shipped button and spell sheets, so each
// frame can be compared with a picture made from the real artwork.
class Player_Dialog_Frames : public TPlayer_Dialog_Test {
protected:
    // SetUp reads this to copy the shipped interface sheets instead of writing coded ones; SetUp
    // runs after construction, so this override is the one it sees.
    bool Shipped_Sheets() const override { return true; }

    ::testing::AssertionResult Frame_Matches(const std::string& name) {
        // Clears the page and draws the main window with the open dialog on it.
        Frame();
        TFrame frame;
        // Buffer 0 is the page that Frame just drew; if it can't be read, there is nothing to
        // write or compare.
        if (!Read_Buffer_Frame(0, frame)) return ::testing::AssertionFailure() << "no page";
        std::filesystem::create_directories(MURK_BUILD_FRAMES_DIR);
        // The frame is written before it is compared, so a mismatched frame is still on disk to
        // look at.
        Write_Frame_Bmp(frame, std::string(MURK_BUILD_FRAMES_DIR) + "/" + name + ".bmp");
        return Matches_Reference(frame, name);
    }
};

TEST_F(Player_Dialog_Frames, EachDialogMatchesItsReference) {
    // The points and spells are set before any dialog opens, so the statistics and spell dialogs
    // show them; quick slot 1 gets one of the two learnt spells.
    Hero->Attribute_Points = 3;
    Hero->Skill_Points = 2;
    Hero->Spells.Set_Spell(Find_Master_Spell_By_Name("Исцеление")->Id, 2, 100);
    Hero->Spells.Set_Spell(Find_Master_Spell_By_Name("Очищение от яда")->Id, 1, 100);
    Hero->Spells.Set_Quick_Slot(1, Quick_Slot_Spell, Find_Master_Spell_By_Name("Исцеление")->Id);
    {
        Owner.Open<TDC_Dlg_Statistics>("Statistics Dlg");
        EXPECT_TRUE(Frame_Matches("statistics"));
        // Escape closes the dialog through the owner's Kill_Child_Control, which frees it before
        // the next block opens another.
        Key(27);
    }
    {
        auto& dialog = Owner.Open<TDC_Dlg_Spells_Add>("Spells Add Dlg");
        // The frame is taken after this click, so the reference holds the toggled state.
        Click_On(dialog.Toggle(3));
        EXPECT_TRUE(Frame_Matches("spells_add"));
        Key(27);
    }
    {
        auto& dialog = Owner.Open<TDC_Dlg_Spells_Select>("Spells Select Dlg");
        // Two pages to the right, then slot button 2, so the frame shows the dialog after that
        // choice.
        Click_On(dialog.Right_Arrow);
        Click_On(dialog.Right_Arrow);
        Click_On(dialog.Slot_Button(2));
        EXPECT_TRUE(Frame_Matches("spells_select"));
        Key(27);
    }
    {
        // Two visible quests, one open and one completed, are added before the quest dialog opens,
        // so both states are drawn.
        for (const auto& [text, completed] : std::vector<std::pair<std::string, bool>>{
                 {"Найти пропавший клинок кузнеца в старом кургане.", false},
                 {"Прогнать волков с северной дороги.", true}}) {
            TModule_Quest quest;
            quest.Description = text;
            quest.Visible = true;
            quest.Completed = completed;
            Module()->Quests.Quests.push_back(quest);
        }
        Owner.Open<TDC_Dlg_Quests>("Quests Dlg");
        EXPECT_TRUE(Frame_Matches("quests"));
        Key(27);
    }
    {
        // Squares 70 to 130 by 80 to 115 around the hero at 100, 100 are marked seen: a block of
        // 61 by 36 squares; the rest of the map stays unseen.
        for (int32_t x = 70; x <= 130; ++x)
            for (int32_t y = 80; y <= 115; ++y) Map->Get_Square(x, y)->Set_Seen(true);
        Owner.Open<TDC_Dlg_Overview_Map>("Overview Map");
        // The mark is on after the first half second.
        Frame();
        // The clock is manual, so only this call moves it: the second frame is drawn 501 ms after
        // the first.
        Advance_Manual_Clock(501);
        Frame();
        EXPECT_TRUE(Frame_Matches("overview_map"));
        Key(27);
    }
    {
        // Built by hand so its title and two paragraphs are set first; Place then centres it,
        // shows it and takes ownership.
        auto dialog = std::make_unique<TDC_Dlg_Module_Text>();
        dialog->Set_Text("Курган у реки",
                         {"Давным-давно над рекой стоял курган, и люди обходили его стороной.",
                          "Теперь из кургана по ночам выходят мертвецы, и деревня просит о помощи."});
        Owner.Place(std::move(dialog), "Dlg Module Text");
        EXPECT_TRUE(Frame_Matches("module_text"));
        Key(27);
    }
    // Google Test evaluates the streamed text only when the check fails, and then the list has at
    // least one message.
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;
}

} // namespace
