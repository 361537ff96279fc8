/*
 * Runs the skill list dialog, where skill points buy spell levels. The constructor makes six
 * toggles for the class's skill groups and caches the group names. Group_Click marks one toggle,
 * and Build_List refills two index-aligned lists: the spell ids of that group, and a 1/0 learnable
 * flag for each. Entry_At maps a page point to a list index through the grid geometry; mouse moves
 * use it to set the cursor target, and clicks with Shift_Left in the shift state use it to learn.
 * Learn stores one more level, spends a point and rebuilds the lists so the flags follow the new
 * state.
 */
#include "ui/dialogs/DCDlgSpellsAdd.h"

#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/seams/SoundSeam.h"
#include "core/world/MapMain.h"
#include "media/DisplayGxFont.h"
#include "media/GfxDevice.h"
#include "ui/CursorTarget.h"

namespace {

// The grid's first cell, from the dialog's corner.
constexpr int32_t Grid_Left = 231, Grid_Top = 52;

} // namespace

TDC_Dlg_Spells_Add::TDC_Dlg_Spells_Add()
    : TDC_Dlg_Picture("TDC_Dlg_Spells_Add", "Dlg_SpellList.bmp", 619, 307, true) {
    Add_Close_Button(563, 251);
    for (int32_t n = 1; n <= Group_Count; ++n) {
        auto toggle = std::make_unique<TDC_Button_Toggle>();
        toggle->Set_Button_Type(1);
        toggle->Set_Frames(8, 9);
        toggle->Name = "Opt " + std::to_string(n);
        toggle->Set_Visible(true);
        toggle->On_Click = [this](const std::string& name) { Group_Click(name); };
        Add_Child_Control(toggle.get());
        Toggles_[static_cast<std::size_t>(n - 1)] = std::move(toggle);
    }
    // The names are read once, so without a player at construction they stay empty for the
    // dialog's life.
    if (const TMonster* player = Player())
        for (int32_t n = 1; n <= Group_Count; ++n)
            Group_Names_[static_cast<std::size_t>(n - 1)] = player->Class_Skill_Name(n);
    // Selects the first group and fills the grid; without a player Group_Click returns at once,
    // leaving Chosen_Group_ at 0 and the grid empty.
    Group_Click("Opt 1");
}

TDC_Dlg_Spells_Add::~TDC_Dlg_Spells_Add() {
    Clear_Cursor_Target();
    // The spells learnt here join the quick bar where it has room; a player who died has no bar.
    if (TMonster* player = Player()) player->Spells.Fill_Quick_Bar(false, true);
}

void TDC_Dlg_Spells_Add::Reposition() {
    TDC_Dlg_Picture::Reposition();
    for (int32_t n = 1; n <= Group_Count; ++n) Toggle(n).Place(Toggle(n).Name, Left + 18, Top + 20 + 29 * n);
}

void TDC_Dlg_Spells_Add::Group_Click(const std::string& name) {
    if (!Player()) return;
    // Matching by name turns on just the clicked toggle; an unknown name turns all six off, and
    // Chosen_Group_ then keeps its previous value.
    for (int32_t n = 1; n <= Group_Count; ++n) Toggle(n).Set_On(Toggle(n).Name == name);
    for (int32_t n = 1; n <= Group_Count; ++n)
        if (Toggle(n).Is_On()) Chosen_Group_ = n;
    Build_List();
}

void TDC_Dlg_Spells_Add::Build_List() {
    Spell_Ids_.Clear();
    Learnable_.Clear();
    const TMonster* player = Player();
    if (!player) return;
    TWordList ids, groups;
    // The two lists run in step: groups.Get(n) is compared against the group chosen for
    // ids.Get(n).
    player->Class_Spells_Of_Skill(ids, groups);
    for (int32_t n = 1; n <= ids.Count(); ++n) {
        if (groups.Get(n) != Chosen_Group_) continue;
        const TSpell* spell = Get_Master_Spell(ids.Get(n));
        // An id without a master spell is dropped from both lists together, which keeps Spell_Ids_
        // and Learnable_ index-aligned.
        if (!spell) continue;
        Spell_Ids_.Add(ids.Get(n));
        Learnable_.Add(player->Can_Learn_Spell(*spell) ? 1 : 0);
    }
}

int32_t TDC_Dlg_Spells_Add::Entry_At(int32_t x, int32_t y) const {
    for (int32_t j = 1; j <= Grid_Rows_Clickable; ++j)
        for (int32_t i = 1; i <= Grid_Columns; ++i) {
            // Cell (i, j) starts Cell_Step*(i-1) past the grid corner, as in Draw_Grid; e.g. i=2,
            // j=1 gives Left+271, Top+52, and the inclusive test covers 33 pixels, leaving a
            // 7-pixel gap to the next cell.
            const int32_t cx = Left + Grid_Left - Cell_Step + Cell_Step * i;
            const int32_t cy = Top + Grid_Top - Cell_Step + Cell_Step * j;
            if (x < cx || x > cx + Cell_Size || y < cy || y > cy + Cell_Size) continue;
            // Cells are numbered row by row: row 2, column 3 gives entry 12. A cell past the
            // list's end gives 0 rather than an index.
            const int32_t entry = (j - 1) * Grid_Columns + i;
            return entry <= Spell_Ids_.Count() ? entry : 0;
        }
    return 0;
}

void TDC_Dlg_Spells_Add::Handle_MouseMove(int32_t, int32_t x, int32_t y) {
    Pointer_X_ = x;
    Pointer_Y_ = y;
    // The pointer is stored even without a player, because Draw_Grid reads it for the hover
    // highlight.
    const int32_t entry = Player() ? Entry_At(x, y) : 0;
    if (entry > 0)
        Set_Cursor_Target_Spell(Spell_Ids_.Get(entry));
    else
        Clear_Cursor_Target();
}

void TDC_Dlg_Spells_Add::Handle_MouseDown(int32_t, int32_t shift, int32_t x, int32_t y) {
    // Only a mouse down with Shift_Left in its shift state can learn; any other press is ignored.
    if (!(shift & plat::Shift_Left)) return;
    if (const int32_t entry = Entry_At(x, y)) Learn(entry);
}

void TDC_Dlg_Spells_Add::Learn(int32_t entry) {
    TMonster* player = Player();
    if (!player || player->Skill_Points <= 0) return;
    const uint16_t id = Spell_Ids_.Get(entry);
    const TSpell* spell = Get_Master_Spell(id);
    if (!spell) return;
    // The level shown, skill-level bonuses included, is held to the maximum; the point buys a stored level.
    if (player->Spells.Spell_Level(id) >= player->Spell_Maximum_Level(*spell) || Learnable_.Get(entry) != 1)
        return;
    // The new level is the stored base level plus one, not the shown level plus one, so
    // skill-level bonuses are never written into storage.
    player->Spells.Set_Spell(id, static_cast<uint16_t>(player->Spells.Base_Spell_Level(id) + 1), 100);
    player->Use_Skill_Point();
    // Rebuilding recomputes the learnable flags, which can change once a level is bought.
    Build_List();
    Sound_Play("button.wav");
}

void TDC_Dlg_Spells_Add::Handle_KeyDown(uint16_t& key, int32_t shift) {
    // S closes the dialog; every other key, Escape included, goes to the base dialog.
    if (key == plat::Vk_S) {
        Close();
        return;
    }
    TDC_Dlg_Picture::Handle_KeyDown(key, shift);
}

void TDC_Dlg_Spells_Add::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    const TMonster* player = Player();
    // The toggles hide as soon as the player is gone and show again when he is back.
    for (int32_t n = 1; n <= Group_Count; ++n) Toggle(n).Set_Visible(player != nullptr);
    Begin_Text(page);
    Set_Title_Style();
    Draw_Text(Left + 307, Top + 32, "Список умений");
    if (player) {
        Set_Font(Font_Small);
        Set_Text_Color(255, 255, 255);
        if (player->Skill_Points > 0)
            Draw_Text(Left + 401, Top + 263,
                      "Доступно " + std::to_string(player->Skill_Points) + ", выберите умения.");
        Set_Font(Font_Text);
        Set_Text_Justify(Justify_Left, Justify_Top);
        for (int32_t i = 1; i <= Group_Count; ++i)
            Draw_Text(Left + 56, Top + 24 + 29 * i, Group_Names_[static_cast<std::size_t>(i - 1)]);
    }
    End_Text(page);
    // The grid is drawn after the text pass has ended, with the graphics calls and not the text
    // ones.
    if (player) Draw_Grid(page);
}

void TDC_Dlg_Spells_Add::Draw_Grid(int32_t page) {
    const TMonster* player = Player();
    for (int32_t b = 1; b <= Spell_Ids_.Count(); ++b) {
        // Entry b sits in column (b-1)%9 and row (b-1)/9; b=10 lands at Left+231, Top+92, the
        // first cell of the second row.
        const int32_t x = Left + Grid_Left + Cell_Step * ((b - 1) % Grid_Columns);
        const int32_t y = Top + Grid_Top + Cell_Step * ((b - 1) / Grid_Columns);
        // The highlight uses the pointer from the last move, and it is filled only when
        // gx_vbopen(page) returns 0.
        if (Mouse_Over && Pointer_X_ >= x && Pointer_X_ <= x + Cell_Size && Pointer_Y_ >= y &&
            Pointer_Y_ <= y + Cell_Size && gx_vbopen(page) == 0) {
            Gx_Set_Color(Gx_Rgb_To_Color(11, 31, 183));
            Gx_Fill_Rect(x, x + Cell_Size - 1, y, y + Cell_Size - 1);
        }
        const uint16_t id = Spell_Ids_.Get(b);
        // The icon is drawn 3 pixels up and left of the cell, with the shown level and the entry's
        // learnable flag.
        if (const TSpell* spell = Get_Master_Spell(id))
            spell->Draw_Icon_With_Number(page, x - 3, player->Spells.Spell_Level(id), Learnable_.Get(b),
                                         y - 3);
    }
}
