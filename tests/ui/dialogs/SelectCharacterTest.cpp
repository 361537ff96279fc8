// The character choice alone under a root control, driven by clicks and typed keys: the checks of a new
// character in order, the portraits of a class, stored characters shown, refused, taken up and deleted.
#include "core/creature/CharClass.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/GameOptions.h"
#include "core/data/Path.h"
#include "core/module/SaveGame.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/ui/FrontEndFixture.h"
#include "tests/ui/dialogs/FrontEndData.h"
#include "ui/dialogs/DCDlgMessage.h"
#include "ui/dialogs/DCDlgSelectCharacter.h"
#include "ui/widgets/DCButton.h"
#include "ui/widgets/DCEditText.h"
#include "ui/widgets/DCList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TSelect_Character_Test : public TFront_End_Test {
protected:
    // It is built before SetUp runs. Members are destroyed in reverse order of declaration, so
    // Target below goes first and this scope goes last.
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TFront_End_Test::SetUp();
        // Both files must be in the folder before Load_Master_Spells and Load_Class_Info run at
        // the end of SetUp.
        Folder.Write("Data/Classes.txt", Front_Classes_File());
        Folder.Write("Data/Spells.txt", Front_Spells_File());
        // Every portrait but the Mage's second has a picture of its own colour.
        for (const auto& [name, colour] :
             std::vector<std::pair<std::string, uint32_t>>{{"Fighter_1.bmp", 0x102030},
                                                           {"Fighter_2.bmp", 0x203040},
                                                           {"Fighter_3.bmp", 0x304050},
                                                           {"Mage_1.bmp", 0x405060}})
            Write_Picture("Pictures/Monsters/" + name, 54, 54, [colour](int32_t, int32_t) { return colour; });
        // A fatal failure here ends SetUp, and googletest then skips the test body.
        ASSERT_TRUE(Load_Master_Spells());
        ASSERT_TRUE(Load_Class_Info());
        ASSERT_TRUE(Display_Object()->Alloc_Map_Buffers());
        // Store saves into this folder, and tests that store nothing still open the dialog with
        // the folder present but empty.
        std::filesystem::create_directories(Folder.Path() + "Characters");
    }

    // A stored character of the Fighter class.
    void Store(const std::string& file_name, uint8_t state, int32_t gold, int32_t experience,
               const std::string& data_set = "") {
        TMonster character;
        // The character is named after the file up to its first dot, so "anna.DAT" gives "anna". A
        // name with no dot is taken whole, because find returns npos and substr then keeps
        // everything.
        Make_New_Character(character, 1, 2, file_name.substr(0, file_name.find('.')));
        // These fields are set after creation, so they override what Make_New_Character gave the
        // character.
        character.Gold = gold;
        character.Experience = experience;
        character.Character_State = state;
        character.Module_Name = data_set;
        // Inside this void helper a failed ASSERT returns only from Store, and the calling test
        // goes on.
        ASSERT_TRUE(Save_Character(character, Folder.Path() + "Characters/" + file_name));
    }

    // The character is handed over before Open, so Target is what the dialog fills when OK takes a
    // new or stored character.
    void Open_Dialog(TDC_Dlg_Select_Character& dialog) {
        dialog.Set_Character(&Target);
        Open(dialog, "Dlg Select Character");
    }
    // The click lands one pixel inside the OK button's corner, 255,432 from the dialog's corner.
    // With the dialog at 52,48 that is screen point 308,481. Delete sits on the same row at x 33.
    void Click_OK(TDC_Dlg_Select_Character& d) { Click(d.Left + 255 + 1, d.Top + 432 + 1); }
    // Portrait buttons form rows of eight on a 38-pixel pitch from 344,220 and are clicked 2
    // pixels in. Button 9 is column 0 of row 1, at Left+346, Top+260. Button 40 is column 7 of row
    // 4, at Left+612, Top+374.
    void Click_Portrait(TDC_Dlg_Select_Character& d, int32_t i) {
        Click(d.Left + 344 + 38 * ((i - 1) % 8) + 2, d.Top + 220 + 38 * ((i - 1) / 8) + 2);
    }
    void Click_Line(TDC_Dlg_Select_Character& d, int32_t n) {
        Click(d.Left + 35 + 40, d.Top + 148 + 16 * (n - 1) + 8);
    }
    // The Existing option sits 27 pixels right of the New option, on the same row.
    void Click_Existing(TDC_Dlg_Select_Character& d) { Click(d.Left + 175 + 2, d.Top + 79 + 2); }
    void Click_New(TDC_Dlg_Select_Character& d) { Click(d.Left + 148 + 2, d.Top + 79 + 2); }
    void Click_Delete(TDC_Dlg_Select_Character& d) { Click(d.Left + 33 + 1, d.Top + 432 + 1); }
    // The caption and text of the open message box; empty without one.
    static std::string Message_Caption(const TDC_Dlg_Select_Character& d) {
        // Checking Message_Box first lets tests compare against an empty string instead of
        // following a null pointer when no box is open.
        return d.Message_Box() ? d.Message_Box()->Caption : std::string();
    }
    static std::string Message_Text(const TDC_Dlg_Select_Character& d) {
        return d.Message_Box() ? d.Message_Box()->Text : std::string();
    }

    // As a fixture member it outlives every dialog a test body creates. StoredCharacterStates
    // needs a fresh character each round and uses a local one instead.
    TMonster Target;
};

TEST_F(TSelect_Character_Test, NewCharacterChecksByClicksAndKeys) {
    // The file holds only "x"; its name alone is what makes "bob" a duplicate, so the name check
    // ignores case.
    Folder.Write("Characters/Bob.dat", "x");
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    EXPECT_EQ(dialog.Left, 52);
    EXPECT_EQ(dialog.Top, 48);
    EXPECT_EQ(dialog.Selected_Class(), 1); // class line 1 is selected at creation

    // A class is already selected, so OK's first refusal is the missing portrait, then the missing
    // name, then the name already taken.
    Click_OK(dialog);
    EXPECT_EQ(Message_Caption(dialog), "Портрет персонажа");
    EXPECT_EQ(Message_Text(dialog), "Выберите портрет вашего персонажа.");
    Key(27); // closes the box, not the dialog
    EXPECT_EQ(dialog.Message_Box(), nullptr);
    EXPECT_FALSE(dialog.Kill);

    Click_Portrait(dialog, 3);
    EXPECT_EQ(dialog.Selected_Portrait(), 3);
    Click_OK(dialog);
    EXPECT_EQ(Message_Caption(dialog), "Имя персонажа");
    EXPECT_EQ(Message_Text(dialog), "Введите имя вашего персонажа.");
    Key(27);

    // With the box closed, typed keys reach the name field.
    Type("bob");
    EXPECT_EQ(dialog.Name_Field().Text, "bob");
    Click_OK(dialog);
    // Bob.dat exists, so "bob" is refused. The box keeps the name caption, which is the text the
    // drawn check below finds.
    EXPECT_EQ(Message_Text(dialog), "Персонаж с таким именем уже существует.");
    Frame();
    EXPECT_NE(Drawn("Имя персонажа"), nullptr); // the box is drawn, over the dialog
    // While the box is open it takes every key: the name does not change.
    Type("x");
    EXPECT_EQ(dialog.Name_Field().Text, "bob");
    Key(27);

    // "by" is appended to the kept text, giving "bobby", for which no file exists.
    Type("by");
    Click_OK(dialog);
    EXPECT_EQ(dialog.Message_Box(), nullptr);
    EXPECT_TRUE(dialog.Kill);
    EXPECT_EQ(dialog.Get_Result(), Select_Character_New);
    EXPECT_EQ(Target.Name, "bobby");
    EXPECT_EQ(Target.Class_Name, "Fighter");
    EXPECT_EQ(Target.Picture, "Fighter_3.bmp");
    EXPECT_EQ(Target.Gold, 7);
    EXPECT_EQ(Target.Level, 1);
    EXPECT_EQ(Target.Spells.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "Characters/bobby.dat")); // nothing written yet
}

TEST_F(TSelect_Character_Test, WithoutClassesOKAsksForAClassAndEscapeTwiceCancels) {
    // Freeing the class table before the dialog opens leaves the class list empty and the selected
    // class at 0.
    Free_Class_Info();
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    EXPECT_EQ(dialog.Class_List().Line_Count(), 0);
    EXPECT_EQ(dialog.Selected_Class(), 0);
    Frame(); // no class, no portraits: nothing to draw and nothing breaks
    // Without a class there are no portraits, so a click on button 1 selects nothing.
    Click_Portrait(dialog, 1);
    EXPECT_EQ(dialog.Selected_Portrait(), 0);
    // With no class, OK refuses first for the class, before the portrait.
    Click_OK(dialog);
    EXPECT_EQ(Message_Caption(dialog), "Класс персонажа");
    EXPECT_EQ(Message_Text(dialog), "Выберите класс персонажа из списка.");
    // The first Escape closes the box and leaves the dialog open. The second, with no box open,
    // closes the dialog as Cancel.
    Key(27);
    EXPECT_FALSE(dialog.Kill);
    Key(27);
    EXPECT_TRUE(dialog.Kill);
    EXPECT_EQ(dialog.Get_Result(), Select_Character_Cancel);
}

TEST_F(TSelect_Character_Test, PortraitsOfAClass) {
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    struct TCase {
        int32_t click, selected;
    };
    // The Fighter has three portraits: buttons past them select nothing and keep the choice.
    const std::vector<TCase> cases = {{4, 0}, {40, 0}, {2, 2}, {9, 2}, {3, 3}, {1, 1}};
    // After each click only the selected button shows image 1 and every other shows image 0. With
    // nothing selected, as after the first click on button 4, all 40 show 0. A click on button 9
    // after button 2 keeps 2.
    for (const TCase& c : cases) {
        Click_Portrait(dialog, c.click);
        EXPECT_EQ(dialog.Selected_Portrait(), c.selected) << c.click;
        for (int32_t i = 1; i <= 40; ++i)
            EXPECT_EQ(dialog.Portrait_Button(i).Image_Index, i == c.selected ? 1 : 0) << c.click << " " << i;
    }
    // Another class clears the choice.
    Click_Line(dialog, 2);
    EXPECT_EQ(dialog.Selected_Class(), 2);
    EXPECT_EQ(dialog.Selected_Portrait(), 0);
    EXPECT_EQ(dialog.Portrait_Button(1).Image_Index, 0);
}

TEST_F(TSelect_Character_Test, PortraitPicturesAreDrawnOnlyForTheClassPortraits) {
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    const TPortrait_Map& map = dialog.Portrait_Map();
    // The Fighter has three portraits and the Mage two. Picture_Cell gives 0 or more for a
    // portrait with a picture and -1 past the class's portraits.
    EXPECT_EQ(map.Portrait_Count(1), 3);
    EXPECT_EQ(map.Portrait_Count(2), 2);
    EXPECT_GE(map.Picture_Cell(1, 1), 0);
    EXPECT_EQ(map.Picture_Cell(1, 4), -1);
    Frame();
    // Each portrait's picture fills its button's middle; button 4 shows only the button's own face.
    const uint32_t face = Gx_Rgb_To_Color(71, 71, 71);
    // This samples the centre pixel of button i in the first row only, 19 pixels into its 38-pixel
    // pitch. Button 3 is at Left+439, Top+239.
    const auto middle = [&](int32_t i) {
        return Raw(0, dialog.Left + 344 + 38 * (i - 1) + 19, dialog.Top + 220 + 19);
    };
    EXPECT_EQ(middle(1), Gx_Rgb_To_Color(0x10, 0x20, 0x30));
    EXPECT_EQ(middle(3), Gx_Rgb_To_Color(0x30, 0x40, 0x50));
    EXPECT_EQ(middle(4), face);
    Click_Line(dialog, 2);
    Frame(); // the Mage's second portrait has no picture file: nothing is drawn for it
    // After the class change, button 1 shows Mage_1.bmp's colour and buttons 2 and 3 show the
    // plain face.
    EXPECT_EQ(middle(1), Gx_Rgb_To_Color(0x40, 0x50, 0x60));
    EXPECT_EQ(middle(2), face);
    EXPECT_EQ(middle(3), face);
}

TEST_F(TSelect_Character_Test, NewModeTexts) {
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    Frame();
    const auto* title = Drawn("Класс персонажа");
    const auto* detail = Drawn("Детализация");
    const auto* name_label = Drawn("Имя персонажа:");
    const auto* portrait_label = Drawn("Выберите портрет:");
    ASSERT_TRUE(title && detail && name_label && portrait_label);
    EXPECT_EQ(Centre_X(*title), dialog.Left + 174);
    EXPECT_EQ(Centre_Y(*title), dialog.Top + 127);
    EXPECT_EQ(Centre_X(*detail), dialog.Left + 496);
    EXPECT_EQ(name_label->X, dialog.Left + 344);
    EXPECT_EQ(Bottom_Y(*name_label), dialog.Top + 180);
    EXPECT_EQ(Bottom_Y(*portrait_label), dialog.Top + 219);
    const auto* description = Drawn("Fighter ");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->X, dialog.Left + 335);
    EXPECT_EQ(description->Rgb, 0xC8C8C8u);
    // The stored characters' title belongs to the Existing mode and is not drawn in New mode.
    EXPECT_EQ(Drawn("Имена персонажей"), nullptr);
}

TEST_F(TSelect_Character_Test, StoredCharactersAreListedWithoutTheirEnding) {
    // The files are stored with endings of different case. The list sorts ignoring case, so "anna"
    // comes before "Zed" even though 'Z' sorts before 'a' by byte, and both endings are cut.
    Store("Zed.dat", Character_Available, 5, 0);
    Store("anna.DAT", Character_Available, 5, 0);
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    // The file list is hidden while the dialog is in New mode, as it opens.
    EXPECT_FALSE(dialog.File_List().Visible);
    Click_Existing(dialog);
    EXPECT_FALSE(dialog.New_Mode());
    EXPECT_TRUE(dialog.File_List().Visible);
    EXPECT_FALSE(dialog.Class_List().Visible);
    EXPECT_FALSE(dialog.Portrait_Button(1).Visible);
    ASSERT_EQ(dialog.File_List().Line_Count(), 2);
    EXPECT_EQ(dialog.File_List().Lines[0], "anna");
    EXPECT_EQ(dialog.File_List().Lines[1], "Zed");
    // There is no preview until a line is clicked.
    EXPECT_EQ(dialog.Preview(), nullptr);
    // OK with no line asks for one.
    Click_OK(dialog);
    EXPECT_EQ(Message_Caption(dialog), "Select Character");
    Key(27);
    // Clicking "Opt Existing" again keeps the mode; "Opt New" goes back.
    Click_Existing(dialog);
    EXPECT_FALSE(dialog.New_Mode());
    Click_New(dialog);
    EXPECT_TRUE(dialog.New_Mode());
    EXPECT_TRUE(dialog.Class_List().Visible);
    EXPECT_FALSE(dialog.File_List().Visible);
}

TEST_F(TSelect_Character_Test, StoredCharacterStates) {
    struct TCase {
        uint8_t state;
        bool taken;
        int32_t gold, experience;
    };
    // Each round saves one file with 7 gold and 90 experience. An In_Use character is refused. A
    // Dead one is taken up with 3 gold and 0 experience, an Available one with its stored values.
    // Each taken character comes back Available.
    const std::vector<TCase> cases = {
        {Character_In_Use, false, 0, 0},
        {Character_Dead, true, 3, 0},
        {Character_Available, true, 7, 90},
    };
    for (const TCase& c : cases) {
        // Each round overwrites Ann.dat and uses a fresh target and dialog.
        Store("Ann.dat", c.state, 7, 90);
        TMonster target;
        TDC_Dlg_Select_Character dialog;
        dialog.Set_Character(&target);
        Open(dialog, "Dlg Select Character");
        Click_Existing(dialog);
        Click_Line(dialog, 1);
        ASSERT_NE(dialog.Preview(), nullptr);
        EXPECT_EQ(dialog.Preview()->Name, "Ann");
        Click_OK(dialog);
        EXPECT_EQ(dialog.Kill, c.taken) << int{c.state};
        if (c.taken) {
            EXPECT_EQ(dialog.Get_Result(), Select_Character_Existing);
            EXPECT_EQ(target.Name, "Ann");
            EXPECT_EQ(target.Gold, c.gold);
            EXPECT_EQ(target.Experience, c.experience);
            EXPECT_EQ(target.Character_State, Character_Available);
        } else {
            EXPECT_EQ(Message_Caption(dialog), "Character Unavailable");
            EXPECT_EQ(target.Name, "");
        }
        // The dialog is detached from the root before it leaves scope at the end of the round, so
        // the root holds no pointer to it when the next round opens another.
        if (dialog.Parent) dialog.Parent->Remove_Child_Control(&dialog);
    }
}

TEST_F(TSelect_Character_Test, StoredCharacterPreview) {
    // The character is Dead and was saved for the data set "Other", while the options name
    // "Barrow". The preview still shows it and OK still takes it.
    Store("Ann.dat", Character_Dead, 12345, 2500, "Other");
    Game_Options()->Character_Data_Set = "Barrow";
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    Click_Existing(dialog);
    Click_Line(dialog, 1);
    Frame();
    // This is the origin of the preview area, and each value below is placed relative to it. For
    // example, the name's left edge is at x+58 and the gold's right edge at x+174.
    const int32_t x = dialog.Left + 330, y = dialog.Top + 68;
    const auto* title = Drawn("Имена персонажей");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Centre_X(*title), dialog.Left + 174);
    const auto* name = Drawn("Ann");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->X, x + 58);
    EXPECT_EQ(Bottom_Y(*name), y + 28);
    const auto* class_name = Drawn("Fighter");
    ASSERT_NE(class_name, nullptr);
    EXPECT_EQ(Bottom_Y(*class_name), y + 44);
    EXPECT_EQ(class_name->Rgb, 0x969696u);
    const auto* gold = Drawn(Int_To_Str_Grouped(12345));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(Right_X(*gold), x + 174);
    EXPECT_EQ(Bottom_Y(*gold), y + 154);
    const TMonster& preview = *dialog.Preview();
    // The life text is built from the preview's own values, so the check covers its place and its
    // "a / b" form without depending on how life is computed.
    const auto* life =
        Drawn(std::to_string(static_cast<int32_t>(preview.Life)) + " / " + std::to_string(preview.Max_Life));
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(Right_X(*life), x + 318);
    EXPECT_EQ(Bottom_Y(*life), y + 135);
    const auto* fire = Drawn(std::to_string(preview.Fire_Resist) + "%");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(Bottom_Y(*fire), y + 186);
    // The other data set only informs.
    const auto* note = Drawn("Персонаж ");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->X, dialog.Left + 337);
    EXPECT_NE(Drawn("набора "), nullptr);
    Click_OK(dialog);
    EXPECT_EQ(dialog.Get_Result(), Select_Character_Existing);
}

TEST_F(TSelect_Character_Test, DeleteLeavesNoSelectionAndNoPreview) {
    Store("Ann.dat", Character_Available, 5, 0);
    Store("Bea.dat", Character_Available, 5, 0);
    TDC_Dlg_Select_Character dialog;
    Open_Dialog(dialog);
    Click_Existing(dialog);
    Click_Line(dialog, 1);
    ASSERT_NE(dialog.Preview(), nullptr);
    // Delete removes the selected character's file, keeps the other file, drops its line and
    // clears the preview.
    Click_Delete(dialog);
    EXPECT_FALSE(dialog.Kill); // the delete button shares OK's name but not its handler
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "Characters/Ann.dat"));
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() + "Characters/Bea.dat"));
    EXPECT_EQ(dialog.File_List().Line_Count(), 1);
    // Index 0 here is the no-selection state the test's name refers to.
    EXPECT_EQ(dialog.File_List().Get_Selected_Index(), 0);
    EXPECT_EQ(dialog.Preview(), nullptr);
    Click_Delete(dialog); // nothing selected: nothing deleted
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() + "Characters/Bea.dat"));
}

} // namespace
