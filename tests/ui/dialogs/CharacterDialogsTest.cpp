// The statistics, the skill list and the quick-bar editor over a new shipped Fighter (three skill groups:
// Оружие with Sword Mastery and Archery, Стойкость with Toughness and Stone Skin, Магия with Heal and Cure
// Poison), driven by clicks as the player would, the player's record checked after.
#include "core/creature/Effects.h"
#include "tests/ui/dialogs/PlayerDialogsFixture.h"
#include "ui/CursorTarget.h"
#include "ui/dialogs/DCDlgSpellsAdd.h"
#include "ui/dialogs/DCDlgSpellsSelect.h"
#include "ui/dialogs/DCDlgStatistics.h"

#include <algorithm>
#include <functional>

namespace {

// The comparison covers the whole shown text, its place and its drawing values, so a right text at
// a wrong place counts as missing.
bool Contains(const std::vector<TShown_Text>& shown, const TShown_Text& text) {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// TWordList counts from 1; the copy lets EXPECT_EQ compare and print the lists.
std::vector<int> Words(const TWordList& list) {
    std::vector<int> out;
    for (int32_t n = 1; n <= list.Count(); ++n) out.push_back(list.Get(n));
    return out;
}

// The fixture supplies Hero, Owner, Map and the helpers that draw frames, send input and report
// what was shown and played.
class Character_Dialogs : public TPlayer_Dialog_Test {};

// ---------------------------------------------------------------------------------------------------------
// Statistics

TEST_F(Character_Dialogs, StatisticsShowThePlayersValuesAtTheirPlaces) {
    Hero->Attribute_Points = 3;
    // 41.9 is shown as 41: the life pair expects the fraction dropped.
    Hero->Life = 41.9;
    Hero->Status = Status_Poisoned;
    auto& dialog = Owner.Open<TDC_Dlg_Statistics>("Statistics Dlg");
    Frame();
    const std::vector<TShown_Text> shown = Shown();
    // Every place is an offset from the dialog's corner, so the check holds wherever the dialog
    // opens.
    const int32_t l = dialog.Left, t = dialog.Top;
    constexpr uint32_t Peach = 0xFFCB97, White = 0xFFFFFF;
    const TMonster& h = *Hero;
    // Pairs are written as "value / maximum".
    const auto pair = [](int64_t a, int64_t b) { return std::to_string(a) + " / " + std::to_string(b); };
    // Each entry is a text, its place and drawing values; the status text at the end comes from
    // Status_Poisoned, and the available-points line from the three points set above.
    const std::vector<TShown_Text> expected = {
        At("Статистика", l + 167, t + 34, 2, 2, 6, 0),
        At("Доступно 3, выберите параметры.", l + 152, t + 370, 2, 2, 2, White),
        At(std::to_string(h.Strength), l + 209, t + 76, 3, 4, 2, Peach),
        At(std::to_string(h.Intelligence), l + 209, t + 101, 3, 4, 2, Peach),
        At(std::to_string(h.Dexterity), l + 209, t + 126, 3, 4, 2, Peach),
        At(std::to_string(h.Constitution), l + 209, t + 151, 3, 4, 2, Peach),
        At(pair(41, h.Max_Life), l + 148, t + 192, 3, 4, 2, Peach),
        At(pair(static_cast<int64_t>(h.Mana), h.Max_Mana), l + 148, t + 217, 3, 4, 2, Peach),
        At(pair(h.Food, h.Max_Food), l + 148, t + 242, 3, 4, 2, Peach),
        At(pair(h.Weight, h.Max_Weight), l + 148, t + 267, 3, 4, 2, Peach),
        At(std::to_string(h.Attack), l + 80, t + 292, 3, 4, 2, Peach),
        At(std::to_string(h.Defense), l + 80, t + 317, 3, 4, 2, Peach),
        At(h.Hit_Chance_Text(), l + 122, t + 292, 2, 4, 2, Peach),
        At(h.Miss_Chance_Text(), l + 122, t + 317, 2, 4, 2, Peach),
        At(h.Damage_Text(), l + 148, t + 342, 3, 4, 2, Peach),
        At(std::to_string(h.Fire_Resist) + "%", l + 295, t + 192, 3, 4, 2, Peach),
        At(std::to_string(h.Cold_Resist) + "%", l + 295, t + 217, 3, 4, 2, Peach),
        At(std::to_string(h.Lightning_Resist) + "%", l + 295, t + 242, 3, 4, 2, Peach),
        At(std::to_string(h.Magic_Resist) + "%", l + 295, t + 267, 3, 4, 2, Peach),
        At(std::to_string(h.Poison_Resist) + "%", l + 295, t + 292, 3, 4, 2, Peach),
        At("Отравление", l + 196, t + 317, 1, 4, 2, Peach),
    };
    for (const TShown_Text& text : expected) EXPECT_TRUE(Contains(shown, text)) << text;
    // The Fighter's cold and poison resistances are 5: the two are told apart only by their places.
    EXPECT_EQ(h.Cold_Resist, 5);
    // Cold and poison resistance give equal texts at different places, so all expected entries
    // differ; with each found and the counts equal, the dialog shows exactly these texts and
    // nothing else.
    EXPECT_EQ(shown.size(), expected.size());
}

// Each button is clicked three times from two points: the first click keeps all four buttons, the
// second spends the last point and hides them, and the third lands where the button was and
// changes nothing.
TEST_F(Character_Dialogs, EachPlusButtonSpendsAPointOnItsAttributeUntilNoneIsLeft) {
    using TBase = std::function<int16_t(const TMonster&)>;
    struct TCase {
        int32_t Button;
        TBase Raised;
    };
    // Button n raises the n-th attribute in the order strength, intelligence, dexterity,
    // constitution, the same order bases returns, so others[n - 1] is the one that grows.
    const TCase cases[] = {
        {1, [](const TMonster& m) { return m.Base_Strength; }},
        {2, [](const TMonster& m) { return m.Base_Intelligence; }},
        {3, [](const TMonster& m) { return m.Base_Dexterity; }},
        {4, [](const TMonster& m) { return m.Base_Constitution; }},
    };
    const auto bases = [](const TMonster& m) {
        return std::vector<int>{m.Base_Strength, m.Base_Intelligence, m.Base_Dexterity, m.Base_Constitution};
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        Hero->Attribute_Points = 2;
        auto& dialog = Owner.Open<TDC_Dlg_Statistics>("Statistics Dlg");
        const int16_t before = c.Raised(*Hero);
        std::vector<int> others = bases(*Hero);
        Click_On(dialog.Plus_Button(c.Button));
        EXPECT_EQ(c.Raised(*Hero), before + 1);
        EXPECT_EQ(Hero->Attribute_Points, 1);
        for (int32_t n = 1; n <= 4; ++n) EXPECT_TRUE(dialog.Plus_Button(n).Visible);
        Click_On(dialog.Plus_Button(c.Button));
        EXPECT_EQ(c.Raised(*Hero), before + 2);
        EXPECT_EQ(Hero->Attribute_Points, 0);
        // The last point hides all four at once; a click where they were raises nothing more.
        for (int32_t n = 1; n <= 4; ++n) EXPECT_FALSE(dialog.Plus_Button(n).Visible) << n;
        Click_On(dialog.Plus_Button(c.Button));
        EXPECT_EQ(c.Raised(*Hero), before + 2);
        // Only the raised attribute may move, by exactly 2; the other three must keep their
        // values.
        others[static_cast<std::size_t>(c.Button - 1)] += 2;
        EXPECT_EQ(bases(*Hero), others);
        Frame();
        // With no points left the available-points line is no longer drawn.
        for (const TShown_Text& text : Shown()) EXPECT_EQ(text.Text.find("Доступно"), std::string::npos);
        // Key 27 is sent before the next case opens a new dialog on the same hero with two fresh
        // points.
        Key(27);
    }
    // The raise reaches the effective value the dialog shows.
    EXPECT_EQ(Hero->Strength, 18);
}

TEST_F(Character_Dialogs, StatisticsWithoutPointsHideThePlusButtons) {
    Hero->Attribute_Points = 0;
    auto& dialog = Owner.Open<TDC_Dlg_Statistics>("Statistics Dlg");
    for (int32_t n = 1; n <= 4; ++n) EXPECT_FALSE(dialog.Plus_Button(n).Visible);
    // Points gained while it is open (a level up) show the buttons at the next frame.
    Hero->Attribute_Points = 5;
    Frame();
    for (int32_t n = 1; n <= 4; ++n) EXPECT_TRUE(dialog.Plus_Button(n).Visible);
    EXPECT_EQ(dialog.Plus_Button(3).Left, dialog.Left + 220);
    EXPECT_EQ(dialog.Plus_Button(3).Top, dialog.Top + 105);
}

// ---------------------------------------------------------------------------------------------------------
// The skill list

TEST_F(Character_Dialogs, TheSkillListShowsTheChosenGroupsSpellsWithTheirMarks) {
    // Each toggle click shows its group's spells and their marks, 1 for learnable and 0 not;
    // groups 4 to 6 hold no Fighter spells, so their lists are empty.
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Add>("Spells Add Dlg");
    const uint16_t sword = Spell_Id("Владение мечом"), archery = Spell_Id("Стрельба из лука"),
                   toughness = Spell_Id("Закалка"), stone = Spell_Id("Каменная кожа"),
                   heal = Spell_Id("Исцеление"), cure = Spell_Id("Очищение от яда");
    struct TCase {
        const char* Toggle;
        std::vector<int> Spells, Marks;
    };
    // Cure Poison comes at level 3 and Heal at 6: the level-1 Fighter cannot learn them.
    const TCase cases[] = {
        {"Opt 1", {sword, archery}, {1, 1}},   {"Opt 2", {toughness, stone}, {1, 1}},
        {"Opt 3", {heal, cure}, {0, 0}},       {"Opt 6", {}, {}},
        {"Opt 2", {toughness, stone}, {1, 1}}, {"Opt 5", {}, {}},
    };
    // The dialog opens on group 1. Toggle n stands 18 across and 20 + 29 * n down, 49 for the
    // first and 194 for the sixth, as wide as the close button.
    EXPECT_EQ(dialog.Chosen_Group(), 1);
    // The six toggles are small square buttons down the left side, under their names.
    for (int32_t n = 1; n <= TDC_Dlg_Spells_Add::Group_Count; ++n)
        EXPECT_EQ(std::vector<int>({dialog.Toggle(n).Left - dialog.Left, dialog.Toggle(n).Top - dialog.Top,
                                    dialog.Toggle(n).Button_Type, dialog.Toggle(n).Width}),
                  std::vector<int>({18, 20 + 29 * n, 1, dialog.Close_Button()->Width}))
            << n;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Toggle);
        // The group number is the digit at index 4 of "Opt n", so this reads only one-digit
        // groups.
        const int32_t n = c.Toggle[4] - '0';
        Click_On(dialog.Toggle(n));
        EXPECT_EQ(dialog.Chosen_Group(), n);
        // Exactly one toggle is on, the one last clicked.
        for (int32_t k = 1; k <= TDC_Dlg_Spells_Add::Group_Count; ++k)
            EXPECT_EQ(dialog.Toggle(k).Is_On(), k == n);
        EXPECT_EQ(Words(dialog.Shown_Spells()), c.Spells);
        EXPECT_EQ(Words(dialog.Learnable()), c.Marks);
    }
    // A second click on the chosen toggle keeps it chosen.
    Click_On(dialog.Toggle(5));
    EXPECT_TRUE(dialog.Toggle(5).Is_On());

    Click_On(dialog.Toggle(1));
    // Points given after the dialog opened must appear at the next frame.
    Hero->Skill_Points = 2;
    // This call's result is dropped; the texts compared are those of the frame drawn after the
    // points change.
    Shown();
    Frame();
    const std::vector<TShown_Text> shown = Shown();
    const int32_t l = dialog.Left, t = dialog.Top;
    // Cells are 40 apart across, 231 and 271 for the first two; the level stands at -3 + 37 across
    // and -3 + 40 down from the cell's corner.
    for (const TShown_Text& text : {
             At("Список умений", l + 307, t + 32, 2, 2, 6, 0),
             At("Доступно 2, выберите умения.", l + 401, t + 263, 2, 2, 2, 0xFFFFFF),
             At("Оружие", l + 56, t + 53, 1, 5, 1, 0xFFFFFF),
             At("Стойкость", l + 56, t + 82, 1, 5, 1, 0xFFFFFF),
             At("Магия", l + 56, t + 111, 1, 5, 1, 0xFFFFFF),
             // Each picture carries the player's level at its lower right: 1 in Sword Mastery, 0 in Archery.
             At("1", l + 231 - 3 + 37, t + 52 - 3 + 40, 3, 4, 3, 0xFFFFFF),
             At("0", l + 271 - 3 + 37, t + 52 - 3 + 40, 3, 4, 3, 0xFFFFFF),
         })
        EXPECT_TRUE(Contains(shown, text)) << text;
}

// Each case starts from a fresh hero, opens the list on a group and clicks the middle of a cell in
// the first row; learning costs one point, raises the stored level by one and plays one sound.
// Refused: no points, too low a level, a stored or bonus-raised level already at 10, the right
// button, and a click beside the grid.
TEST_F(Character_Dialogs, ALeftClickLearnsASkillOnlyWhenAllowed) {
    const uint16_t sword = Spell_Id("Владение мечом"), archery = Spell_Id("Стрельба из лука"),
                   heal = Spell_Id("Исцеление");
    struct TCase {
        const char* What;
        int32_t Group, Column; // the entry clicked: column of the first row
        int32_t Points;
        std::function<void(TMonster&)> Prepare;
        int32_t Button;
        uint16_t Spell;
        int32_t Stored_After, Points_After;
    };
    // A preparation that leaves the hero as renewed.
    const auto none = [](TMonster&) {};
    // clang-format off
    const TCase cases[] = {
        {"a known skill", 1, 1, 1, none, plat::Mouse_Button_Left, sword, 2, 0},
        {"a new skill", 1, 2, 2, none, plat::Mouse_Button_Left, archery, 1, 1},
        {"no points", 1, 1, 0, none, plat::Mouse_Button_Left, sword, 1, 0},
        {"not learnable yet", 3, 1, 1, none, plat::Mouse_Button_Left, heal, 0, 1},
        {"at its maximum", 1, 1, 1, [=](TMonster& m) { m.Spells.Set_Spell(sword, 10, 100); }, plat::Mouse_Button_Left,
         sword, 10, 1},
        // The bonus of "Skill Levels" brings the shown level to the maximum: the stored 9 stays.
        {"at its maximum with a bonus", 1, 1, 1,
         [=](TMonster& m) { m.Spells.Set_Spell(sword, 9, 100); m.Add_Permanent_Effect(Effect_Skill_Levels, 1, 1); },
         plat::Mouse_Button_Left, sword, 9, 1},
        {"below it with a bonus", 1, 1, 1,
         [=](TMonster& m) { m.Spells.Set_Spell(sword, 8, 100); m.Add_Permanent_Effect(Effect_Skill_Levels, 1, 1); },
         plat::Mouse_Button_Left, sword, 9, 0},
        {"the right button", 1, 1, 1, none, plat::Mouse_Button_Right, sword, 1, 1},
        {"beside the cell", 1, 10, 1, none, plat::Mouse_Button_Left, sword, 1, 1},
    };
    // clang-format on
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh hero per case keeps one case's learning out of the next.
        Renew_Hero();
        Hero->Skill_Points = static_cast<int16_t>(c.Points);
        c.Prepare(*Hero);
        auto& dialog = Owner.Open<TDC_Dlg_Spells_Add>("Spells Add Dlg");
        Click_On(dialog.Toggle(c.Group));
        // Called here so the sounds compared after the click are only the click's.
        Played();
        // Cell corners are 40 apart from 231 across, the first row at 52, and +16 is the cell's
        // middle; column 10 gives 607, past the ninth and last column.
        Click_In(231 + 40 * (c.Column - 1) + 16, 52 + 16, c.Button);
        EXPECT_EQ(Hero->Spells.Base_Spell_Level(c.Spell), c.Stored_After);
        EXPECT_EQ(Hero->Skill_Points, c.Points_After);
        // A drop in points is taken as the sign that something was learnt; only then must
        // button.wav be played.
        const bool learnt = c.Points_After < c.Points;
        EXPECT_EQ(Played(), learnt ? std::vector<std::string>{"button.wav"} : std::vector<std::string>{});
        // The list is built again: the level and the mark are those after learning.
        if (learnt) {
            // The list is searched again for the spell, since its mark must agree with
            // Can_Learn_Spell after the level rose.
            const int32_t index = dialog.Shown_Spells().IndexOf(c.Spell);
            EXPECT_EQ(dialog.Learnable().Get(index),
                      Hero->Can_Learn_Spell(*Get_Master_Spell(c.Spell)) ? 1 : 0);
        }
        Key(27);
    }
}

TEST_F(Character_Dialogs, OnlyTheFirstFiveRowsOfTheGridTakeClicks) {
    // Fifty entries in the first group, all Sword Mastery: rows 6 and beyond are drawn but cannot be chosen.
    TClass_Info& fighter = *Get_Class(Fighter);
    // The four lists run in parallel, one entry per spell, so each gets one value per added name;
    // 48 more make 50 with the group's two.
    for (int32_t n = 0; n < 48; ++n) {
        fighter.Spell_Names.push_back("Владение мечом");
        fighter.Spell_Groups.Add(1);
        fighter.Spell_Available_Levels.Add(1);
        fighter.Spell_Starting_Levels.Add(0);
    }
    Hero->Skill_Points = 5;
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Add>("Spells Add Dlg");
    ASSERT_EQ(dialog.Shown_Spells().Count(), 50);
    const uint16_t sword = Spell_Id("Владение мечом");
    struct TCase {
        int32_t X, Y; // from the dialog's corner
        int32_t Entry;
    };
    // A cell takes its corner through corner + 32 and cells are 40 apart both ways; the grid is 9
    // wide, so row 5, column 1 is entry (5 - 1) * 9 + 1 = 37 and ends at 212 + 32 = 244. Row 6
    // starts at 252, where no entry is found; 231 + 353 = 584 is just past the ninth column's last
    // pixel, 583.
    const TCase cases[] = {
        {231, 52, 1},       {263, 84, 1},   {264, 52, 0},        {230, 52, 0},  {231 + 320, 52, 9},
        {231 + 353, 52, 0}, {231, 212, 37}, {231 + 40, 244, 38}, {231, 252, 0}, {231 + 40, 260, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(dialog.Entry_At(dialog.Left + c.X, dialog.Top + c.Y), c.Entry);
    }
    // A click in row 6 spends nothing; one in row 5 spends a point on its Sword Mastery entry.
    Click_In(231 + 10, 252 + 10);
    EXPECT_EQ(Hero->Skill_Points, 5);
    Click_In(231 + 10, 212 + 10);
    EXPECT_EQ(Hero->Skill_Points, 4);
    // The Fighter starts with Sword Mastery at level 1, as the learning test shows, so one learnt
    // level gives 2.
    EXPECT_EQ(Hero->Spells.Base_Spell_Level(sword), 2);
}

TEST_F(Character_Dialogs, TheSkillListPointsAtItsSpellsAndFillsTheQuickBarOnClosing) {
    // Level 3 makes Cure Poison learnable, and the one point pays for it.
    Hero->Level = 3;
    Hero->Skill_Points = 1;
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Add>("Spells Add Dlg");
    Click_On(dialog.Toggle(3));
    // Cure Poison is the second entry of group 3, so its cell starts at 271 across; +5 puts the
    // pointer inside.
    const int32_t x = dialog.Left + 271 + 5, y = dialog.Top + 52 + 5;
    // Moving over an entry names its spell as the cursor target; moving to an empty part clears
    // it.
    Owner.MouseMove(0, x, y);
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_Spell);
    EXPECT_EQ(Cursor_Target().Spell_Id, Spell_Id("Очищение от яда"));
    Owner.MouseMove(0, dialog.Left + 400, dialog.Top + 200);
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_None);
    Click(x, y);
    ASSERT_EQ(Hero->Spells.Spell_Level(Spell_Id("Очищение от яда")), 1);
    // The starting Stone Skin holds the first slot; the second is empty.
    uint8_t kind = 0;
    uint16_t value = 0;
    Hero->Spells.Get_Quick_Slot(1, kind, value);
    EXPECT_EQ(std::vector<int>({kind, value}),
              std::vector<int>({Quick_Slot_Spell, Spell_Id("Каменная кожа")}));
    Hero->Spells.Get_Quick_Slot(2, kind, value);
    EXPECT_EQ(kind, Quick_Slot_Empty);
    // The pointer goes back over the spell first, so the None read after closing comes from the
    // closing and not from the pointer's place.
    Owner.MouseMove(0, x, y);
    // S closes the skill list, and closing fills the quick bar.
    Key(plat::Vk_S);
    EXPECT_EQ(Owner.Closed, std::vector<std::string>{"Spells Add Dlg"});
    // The new castable spell joins the quick bar; the pointer no longer names it.
    Hero->Spells.Get_Quick_Slot(2, kind, value);
    // The new spell lands in slot 2, the one left empty.
    EXPECT_EQ(std::vector<int>({kind, value}),
              std::vector<int>({Quick_Slot_Spell, Spell_Id("Очищение от яда")}));
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_None);
}

// ---------------------------------------------------------------------------------------------------------
// The quick-bar editor

TEST_F(Character_Dialogs, ThreeSkillGroupsGiveFourPagesTheLastOfScrolls) {
    // Heal and Stone Skin must be known to be listed; the scroll in backpack slot 30 fills the
    // last page.
    Hero->Spells.Set_Spell(Spell_Id("Исцеление"), 2, 100);
    Hero->Spells.Set_Spell(Spell_Id("Каменная кожа"), 1, 100);
    Give_Scroll(30, "Scroll of Light");
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Select>("Spells Select Dlg");
    // One page per skill group, three, and one of scrolls.
    EXPECT_EQ(dialog.Page_Count(), 4);
    struct TCase {
        int32_t Page;
        const char* Title;
        int32_t Kind;
        std::vector<int> Entries;
        bool Left_On, Right_On;
    };
    // Sword Mastery (page 1) and Toughness (page 2) are passive and never listed.
    const TCase cases[] = {
        {1, "Оружие", 1, {}, false, true},
        {2, "Стойкость", 1, {Spell_Id("Каменная кожа")}, true, true},
        {3, "Магия", 1, {Spell_Id("Исцеление")}, true, true},
        {4, "Свитки", 2, {30}, true, false},
    };
    // Each page after the first is reached by one right arrow click; skill pages list spell ids
    // with kind 1, the scroll page lists backpack slots with kind 2, and the title is drawn at
    // 146, 366.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page);
        if (c.Page > 1) Click_On(dialog.Right_Arrow);
        EXPECT_EQ(dialog.Page(), c.Page);
        EXPECT_EQ(dialog.Content_Kind(), c.Kind);
        EXPECT_EQ(Words(dialog.Entries()), c.Entries);
        EXPECT_EQ(dialog.Left_Arrow.Enabled, c.Left_On);
        EXPECT_EQ(dialog.Right_Arrow.Enabled, c.Right_On);
        // Dropped so only the following frame's texts are searched.
        Shown();
        Frame();
        EXPECT_TRUE(Contains(Shown(), At(c.Title, dialog.Left + 146, dialog.Top + 366, 2, 2, 2, 0xFFFFFF)));
    }
    // The disabled right arrow turns no further; the left one goes back.
    Click_On(dialog.Right_Arrow);
    EXPECT_EQ(dialog.Page(), 4);
    Click_On(dialog.Left_Arrow);
    EXPECT_EQ(dialog.Page(), 3);
    // Heal's level 2 is listed beside its entry on page 3.
    EXPECT_EQ(Words(dialog.Levels()), std::vector<int>{2});
}

// Twelve cells fill a sub-page, so thirteen scrolls need two; the right marker offers the second,
// the left one the way back.
TEST_F(Character_Dialogs, ThirteenEntriesAreShownOnTwoSubPages) {
    // Scrolls in thirteen slots, the first an equipment slot and the last the last backpack slot.
    const std::vector<int> slots = {5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 90};
    for (const int slot : slots) Give_Scroll(slot, "Scroll " + std::to_string(slot));
    // The weapon is an item but not a scroll, and its slot 40 does not appear among the entries.
    TItem weapon;
    weapon.Name = "Sword";
    weapon.Item_Type = 6;
    // The value Add returns is passed to Item, and the pointer it gives goes into backpack slot
    // 40.
    Hero->Inventory.Put_In_Slot(Map->Item_List.Item(Map->Item_List.Add(&weapon)), 40);
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Select>("Spells Select Dlg");
    // Three clicks reach page 4, the scrolls.
    for (int32_t n = 1; n < 4; ++n) Click_On(dialog.Right_Arrow);
    EXPECT_EQ(Words(dialog.Entries()), slots);
    // Scrolls have no level, so each shows 0.
    EXPECT_EQ(Words(dialog.Levels()), std::vector<int>(13, 0));
    EXPECT_FALSE(dialog.Page_Marker_Left.Visible);
    EXPECT_TRUE(dialog.Page_Marker_Right.Visible);
    // The twelfth cell shows slot 21, the thirteenth entry waits on the next sub-page.
    int32_t x = 0, y = 0;
    TDC_Dlg_Spells_Select::Entry_Cell(12, x, y);
    // +38 from the cell's corner still falls on that cell.
    EXPECT_EQ(dialog.Entry_At(dialog.Left + x + 38, dialog.Top + y + 38), 12);
    Click_On(dialog.Page_Marker_Right);
    EXPECT_EQ(dialog.Sub_Page(), 2);
    EXPECT_TRUE(dialog.Page_Marker_Left.Visible);
    EXPECT_FALSE(dialog.Page_Marker_Right.Visible);
    TDC_Dlg_Spells_Select::Entry_Cell(1, x, y);
    // On the second sub-page cell 1 is entry 13 and cell 2 holds nothing.
    EXPECT_EQ(dialog.Entry_At(dialog.Left + x, dialog.Top + y), 13);
    TDC_Dlg_Spells_Select::Entry_Cell(2, x, y);
    EXPECT_EQ(dialog.Entry_At(dialog.Left + x, dialog.Top + y), 0);
    Click_On(dialog.Page_Marker_Left);
    EXPECT_EQ(dialog.Sub_Page(), 1);
    // Turning the page starts the next one at its first sub-page.
    Click_On(dialog.Page_Marker_Right);
    // Page 3 has too few entries for markers, so both stay hidden.
    Click_On(dialog.Left_Arrow);
    EXPECT_EQ(dialog.Sub_Page(), 1);
    EXPECT_FALSE(dialog.Page_Marker_Left.Visible);
    EXPECT_FALSE(dialog.Page_Marker_Right.Visible);
}

TEST_F(Character_Dialogs, TheEntryCellsLieWhereThePictureShowsThem) {
    // The twelve cells stand in two blocks of three rows: within a pair the second is 42 to the
    // right, the left block's pairs 7 lower on their right and the right block's 7 lower on their
    // left; rows are 41 apart.
    const int xs[] = {54, 96, 54, 96, 54, 96, 161, 203, 161, 203, 161, 203};
    const int ys[] = {176, 183, 217, 224, 258, 265, 183, 176, 224, 217, 265, 258};
    for (int32_t k = 1; k <= 12; ++k) {
        int32_t x = 0, y = 0;
        TDC_Dlg_Spells_Select::Entry_Cell(k, x, y);
        EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({xs[k - 1], ys[k - 1]})) << k;
    }
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Select>("Spells Select Dlg");
    // Slot buttons 1 to 5 run along 74 down and 6 to 10 along 114, 40 apart from 49 across.
    const std::vector<std::pair<int, int>> slots = {{49, 74},  {89, 74},  {129, 74},  {169, 74},  {209, 74},
                                                    {49, 114}, {89, 114}, {129, 114}, {169, 114}, {209, 114}};
    for (int32_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(dialog.Slot_Button(n).Name, "Spell Button " + std::to_string(n));
        EXPECT_EQ(
            std::make_pair(dialog.Slot_Button(n).Left - dialog.Left, dialog.Slot_Button(n).Top - dialog.Top),
            slots[static_cast<std::size_t>(n - 1)]);
    }
}

TEST_F(Character_Dialogs, AChosenSlotTakesTheEntryClickedWithAnyButton) {
    const uint16_t heal = Spell_Id("Исцеление");
    // Level 1 in Heal puts it on the Магия page; the scroll sits in backpack slot 33.
    Hero->Spells.Set_Spell(heal, 1, 100);
    TItem* scroll = Give_Scroll(33, "Scroll of Light");
    auto& dialog = Owner.Open<TDC_Dlg_Spells_Select>("Spells Select Dlg");
    // Two right arrow clicks reach page 3, whose first cell holds Heal.
    Click_On(dialog.Right_Arrow);
    Click_On(dialog.Right_Arrow);
    int32_t x = 0, y = 0;
    TDC_Dlg_Spells_Select::Entry_Cell(1, x, y);
    const auto slot = [this](int32_t n) {
        uint8_t kind = 0;
        uint16_t value = 0;
        Hero->Spells.Get_Quick_Slot(n, kind, value);
        return std::vector<int>{kind, value};
    };
    // Before a slot is chosen, a click on Heal changes nothing.
    std::vector<std::vector<int>> before;
    for (int32_t n = 1; n <= 10; ++n) before.push_back(slot(n));
    // Without a chosen slot a click on an entry changes none of the ten.
    Click_In(x + 5, y + 5);
    for (int32_t n = 1; n <= 10; ++n) EXPECT_EQ(slot(n), before[static_cast<size_t>(n - 1)]) << n;
    Owner.MouseMove(0, dialog.Left + x + 5, dialog.Top + y + 5);
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_Spell);
    EXPECT_EQ(Cursor_Target().Spell_Id, heal);

    // Choosing a slot marks it with container style 2; the others keep 1.
    Click_On(dialog.Slot_Button(10));
    EXPECT_EQ(dialog.Chosen_Slot(), 10);
    EXPECT_EQ(dialog.Slot_Button(10).Container_Style, 2);
    EXPECT_EQ(dialog.Slot_Button(1).Container_Style, 1);
    // Any button places the entry: the right one does here, and the quick bar and the slot button
    // both show Heal.
    Click_In(x + 5, y + 5, plat::Mouse_Button_Right);
    EXPECT_EQ(slot(10), std::vector<int>({Quick_Slot_Spell, heal}));
    EXPECT_EQ(dialog.Slot_Button(10).Content, heal);

    // Slot 10, then the scroll: the quick bar names its backpack slot.
    Click_On(dialog.Right_Arrow);
    // Page 4's first cell holds the scroll; the click at +38 still lands in it and replaces Heal
    // in slot 10.
    Click_In(x + 38, y + 38);
    // The quick bar stores the backpack slot, 33, while the pointer reports the item's own id.
    EXPECT_EQ(slot(10), std::vector<int>({Quick_Slot_Scroll, 33}));
    EXPECT_EQ(dialog.Slot_Button(10).Content_Kind, Spell_Button_Item);
    EXPECT_EQ(dialog.Slot_Button(10).Content, 33);
    Owner.MouseMove(0, dialog.Left + x + 5, dialog.Top + y + 5);
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_Item);
    EXPECT_EQ(Cursor_Target().Item_Id, scroll->Id);
    Owner.MouseMove(0, dialog.Left + 150, dialog.Top + 20);
    EXPECT_EQ(Cursor_Target().Kind, Cursor_Target_None);

    // Another slot takes the mark; the chosen one stays until the dialog closes.
    Click_On(dialog.Slot_Button(3));
    EXPECT_EQ(dialog.Slot_Button(10).Container_Style, 1);
    EXPECT_EQ(dialog.Slot_Button(3).Container_Style, 2);
    // This point is outside every cell, so slot 3 stays kind 0, value 0.
    Click_In(x + 50, y - 20);
    EXPECT_EQ(slot(3), std::vector<int>({0, 0}));
    // B closes the editor.
    Key(plat::Vk_B);
    EXPECT_EQ(Owner.Closed, std::vector<std::string>{"Spells Select Dlg"});
}

} // namespace
