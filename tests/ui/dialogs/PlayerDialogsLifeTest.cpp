// What the six player and module dialogs share: each closes on its close button, Escape and its own letter
// and on no other key, and each outlives the player, who may die under it while the world runs on: a frame,
// clicks everywhere, moves and keys still work, and only closing does anything.
#include "tests/ui/dialogs/PlayerDialogsFixture.h"
#include "ui/CursorTarget.h"
#include "ui/dialogs/DCDlgModuleText.h"
#include "ui/dialogs/DCDlgOverviewMap.h"
#include "ui/dialogs/DCDlgQuests.h"
#include "ui/dialogs/DCDlgSpellsAdd.h"
#include "ui/dialogs/DCDlgSpellsSelect.h"
#include "ui/dialogs/DCDlgStatistics.h"

#include <functional>

namespace {

// One row per dialog: the name the owner records, a factory, its shortcut letter, the close
// button's place and the title expected once the player is gone.
struct TDialog_Case {
    const char* Name;
    std::function<std::unique_ptr<TDC_Dlg_Picture>()> Make;
    uint16_t Letter; // 0: none
    // Offsets of the close button from the dialog's own Left and Top.
    int32_t Close_X, Close_Y;
    const char* Title; // drawn without a player
};

// Built once on the first call and shared by both tests; the module text dialog has neither a
// letter nor a title.
const std::vector<TDialog_Case>& Dialog_Cases() {
    static const std::vector<TDialog_Case> cases = {
        {"Statistics Dlg", [] { return std::make_unique<TDC_Dlg_Statistics>(); }, 'C', 285, 357,
         "Статистика"},
        {"Spells Add Dlg", [] { return std::make_unique<TDC_Dlg_Spells_Add>(); }, 'S', 563, 251,
         "Список умений"},
        {"Spells Select Dlg", [] { return std::make_unique<TDC_Dlg_Spells_Select>(); }, 'B', 256, 393,
         "Выбор умений"},
        {"Quests Dlg", [] { return std::make_unique<TDC_Dlg_Quests>(); }, 'Q', 354, 449, "Задачи"},
        {"Overview Map", [] { return std::make_unique<TDC_Dlg_Overview_Map>(); }, 'M', 406, 462,
         "Barrow Halls"},
        {"Dlg Module Text", [] { return std::make_unique<TDC_Dlg_Module_Text>(); }, 0, 369, 429, nullptr},
    };
    return cases;
}

class Player_Dialogs_Life : public TPlayer_Dialog_Test {
protected:
    // The owner keeps the dialog, so the returned reference is good only until the dialog closes.
    TDC_Dlg_Picture& Open(const TDialog_Case& c) {
        auto dialog = c.Make();
        TDC_Dlg_Picture& opened = *dialog;
        Owner.Place(std::move(dialog), c.Name);
        return opened;
    }
};

TEST_F(Player_Dialogs_Life, EachDialogClosesOnItsButtonEscapeAndItsLetterOnly) {
    // The five dialog letters, G, I, space (32) and Enter (13); the loop below skips the dialog's
    // own letter, so every other key must leave it open.
    const uint16_t letters[] = {'C', 'S', 'B', 'Q', 'M', 'G', 'I', 32, 13};
    for (const TDialog_Case& c : Dialog_Cases()) {
        SCOPED_TRACE(c.Name);
        Owner.Closed.clear();
        TDC_Dlg_Picture& dialog = Open(c);
        ASSERT_NE(dialog.Close_Button(), nullptr);
        EXPECT_EQ(dialog.Close_Button()->Left - dialog.Left, c.Close_X);
        EXPECT_EQ(dialog.Close_Button()->Top - dialog.Top, c.Close_Y);
        for (const uint16_t key : letters)
            if (key != c.Letter) Key(key);
        EXPECT_TRUE(Owner.Closed.empty());
        // The letter closes the dialog, and it is opened again so that Escape has something to
        // close.
        if (c.Letter != 0) {
            Key(c.Letter);
            EXPECT_EQ(Owner.Closed, std::vector<std::string>{c.Name});
            Open(c);
        }
        Key(27);
        // Opened once more for the close button, which is reached through Owner.Dialog, the dialog
        // now open.
        Open(c);
        Click_On(*static_cast<TDC_Dlg_Picture&>(*Owner.Dialog).Close_Button());
        // Letter, Escape and button give three closes; without a letter there are two.
        EXPECT_EQ(Owner.Closed, std::vector<std::string>(c.Letter != 0 ? 3 : 2, c.Name));
        EXPECT_EQ(Owner.Dialog, nullptr);
    }
}

TEST_F(Player_Dialogs_Life, EachDialogOutlivesThePlayer) {
    // A visible quest and the hero's square seen, so the quest and map dialogs have something to
    // draw before the death.
    TModule_Quest quest;
    quest.Description = "Клинок";
    quest.Visible = true;
    Module()->Quests.Quests.push_back(quest);
    Map->Get_Square(100, 100)->Set_Seen(true);
    for (const TDialog_Case& c : Dialog_Cases()) {
        SCOPED_TRACE(c.Name);
        // Each case kills the hero, so a new Fighter is placed at 100, 100 first.
        Renew_Hero();
        Hero->Attribute_Points = 2;
        Hero->Skill_Points = 2;
        Hero->Spells.Set_Spell(Find_Master_Spell_By_Name("Исцеление")->Id, 1, 100);
        Owner.Closed.clear();
        TDC_Dlg_Picture& dialog = Open(c);
        // Whatever was chosen before, the quick-bar slot among it.
        if (auto* select = dynamic_cast<TDC_Dlg_Spells_Select*>(&dialog)) {
            Click_On(select->Right_Arrow);
            Click_On(select->Right_Arrow);
            Click_On(select->Slot_Button(4));
            ASSERT_EQ(select->Chosen_Slot(), 4);
        }
        // One frame with the player alive, so the dialog has drawn his data before he dies.
        Frame();
        Kill_Hero();
        ASSERT_EQ(Player(), nullptr);
        // Drops the text recorded so far, so the next list holds only the frame drawn after the
        // death.
        Shown();
        Frame();
        const std::vector<TShown_Text> shown = Shown();
        // The three dialogs about the player keep only their picture and title.
        if (c.Name == std::string("Statistics Dlg") || c.Name == std::string("Spells Add Dlg") ||
            c.Name == std::string("Spells Select Dlg")) {
            // Only the title is left as text, and every child but the close button is hidden.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Text, c.Title);
            for (int32_t n = 1; n <= dialog.Child_Count(); ++n)
                if (dialog.Child(n) != dialog.Close_Button()) {
                    EXPECT_FALSE(dialog.Child(n)->Visible) << n;
                }
        } else if (c.Title) {
            EXPECT_FALSE(shown.empty());
        }
        // Clicks and moves over the whole dialog, with both buttons, and keys that are not its own.
        for (int32_t y = 0; y < dialog.Get_Height(); y += 13)
            for (int32_t x = 0; x < dialog.Get_Width(); x += 13) {
                // Points on the close button are skipped, so that the dialog stays open.
                if (dialog.Close_Button()->Hit_Test(dialog.Left + x, dialog.Top + y)) continue;
                Owner.MouseMove(0, dialog.Left + x, dialog.Top + y);
                Click_In(x, y, (x + y) % 2 ? plat::Mouse_Button_Right : plat::Mouse_Button_Left);
            }
        EXPECT_TRUE(Owner.Closed.empty());
        Key('A');
        Key(13);
        Frame();
        // After A and Enter, the cursor carries neither a spell nor an item.
        EXPECT_EQ(Cursor_Target().Kind == Cursor_Target_Spell || Cursor_Target().Kind == Cursor_Target_Item,
                  false);
        Key(27);
        EXPECT_EQ(Owner.Closed, std::vector<std::string>{c.Name});
        // A frame after the close, drawn with no dialog open.
        Frame();
    }
}

} // namespace
