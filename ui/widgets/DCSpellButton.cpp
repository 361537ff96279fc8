/*
 * One quick-bar slot. Set_Spell fills the style, kind and content that every handler reads. Moving
 * the mouse sets the cursor target from the slot's item, spell or hint; a release over the slot
 * clicks like a button. Drawing goes through the display seam: the container cell first, then the
 * item or the spell icon on top.
 */
#include "ui/widgets/DCSpellButton.h"

#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/seams/DisplaySeam.h"
#include "core/seams/SoundSeam.h"
#include "core/world/MapMain.h"
#include "ui/CursorTarget.h"

void TDC_Spell_Button::Set_Spell(int32_t style, int32_t kind, int32_t content) {
    Container_Style = style;
    Content_Kind = kind;
    Content = content;
}

TItem* TDC_Spell_Button::Slot_Item() const {
    const TMonster* player = Player();
    // The range check comes before any inventory lookup.
    if (!player || Content < First_Equipment_Slot || Content > Last_Backpack_Slot) return nullptr;
    return player->Inventory.Item_In_Slot(Content);
}

void TDC_Spell_Button::Handle_MouseMove(int32_t, int32_t, int32_t) {
    if (Content_Kind == Spell_Button_Item) {
        if (const TItem* item = Slot_Item()) Set_Cursor_Target_Item(item->Id);
    } else if (Content < 1) {
        if (Hint > 0) Set_Cursor_Target_Button(Hint);
    } else if (Get_Master_Spell(Content)) {
        Set_Cursor_Target_Spell(static_cast<uint16_t>(Content));
    }
}

void TDC_Spell_Button::Handle_MouseUp(int32_t, int32_t, int32_t x, int32_t y, bool outside) {
    if (outside || !Hit_Test(x, y) || !On_Click) return;
    Sound_Play("button.wav");
    On_Click(Name);
}

void TDC_Spell_Button::Handle_DrawPage(int32_t page) {
    // Through the display seam, as the items and spells draw themselves.
    TDisplay_Sink& display = Display_Sink();
    // Disabled wins over pressed, and pressed wins over hover: 3, 2, 1, 0.
    const int32_t state = !Enabled ? 3 : Pressed ? 2 : Mouse_Over ? 1 : 0;
    display.Draw_Spell_Container(page, Left, Top, state, Container_Style);
    if (Content_Kind == Spell_Button_Item) {
        // A pressed item is drawn 2 pixels right and down.
        const int32_t shift = state == 2 ? 2 : 0;
        if (const TItem* item = Slot_Item()) item->Draw(page, Left + 3 + shift, false, Top + 3 + shift);
    } else if (const TSpell* spell = Get_Master_Spell(Content)) {
        // Picture ids count from 1 but icon cells from 0, so a picture id below 1 draws no icon.
        if (spell->Picture_Id >= 1) display.Draw_Spell_Icon(page, Left, Top, state, spell->Picture_Id - 1);
    }
}

void Place_Spell_Button(TDC_Spell_Button& button, const std::string& name, int32_t x, int32_t y) {
    // The size is fixed at Spell_Button_Size on both sides.
    button.Set_Position(name, x, y, Spell_Button_Size, Spell_Button_Size, false);
}
