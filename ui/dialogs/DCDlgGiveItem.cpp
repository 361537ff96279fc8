/*
 * Shows four slots in one row that can only be filled: a left press on an empty slot moves the
 * held item into it. Shown_ gathers the ids of the items given while the dialog is open, and the
 * destructor passes each of them to Delete_Current_Item.
 */
#include "ui/dialogs/DCDlgGiveItem.h"

#include "core/creature/HeldItem.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/module/Module.h"
#include "core/seams/SoundSeam.h"
#include "core/world/MapMain.h"
#include "media/DisplayGxFont.h"

TDC_Dlg_GiveItem::TDC_Dlg_GiveItem()
    : TDC_Dlg_Item_Slots("TDC_Dlg_GiveItem", "Dlg_GiveItem.bmp", 267, 179, true) {
    Add_Close_Button(213, 125);
}

TDC_Dlg_GiveItem::~TDC_Dlg_GiveItem() {
    // Runs over every id given in this dialog, in the order they were given.
    for (int32_t n = 1; n <= Shown_.Count(); ++n) Delete_Current_Item(Shown_.Get(n));
}

void TDC_Dlg_GiveItem::Slot_Corner(int32_t s, int32_t& x, int32_t& y) const {
    // Slots count from 1, so slot 1 starts at Left + 79 and slot 4 at Left + 199, 40 apart.
    x = Left + 40 * s + 39;
    y = Top + 73;
}

void TDC_Dlg_GiveItem::Handle_MouseDown(int32_t button, int32_t, int32_t x, int32_t y) {
    if (button != plat::Mouse_Button_Left || !Player() || !Is_Holding_Item()) return;
    const int32_t s = Slot_At(x, y);
    // A press outside the slots or on a filled slot does nothing, so a given item stays where it
    // is.
    if (s == 0 || Shown_Id(s) != 0) return;
    // An item handed to a creature that is no longer there would be lost for nothing.
    const TMonster* creature = Creature_By_Id(Monster_Id);
    if (!creature) return;
    TItem* item = Take_Held_Item();
    // The events fire only when both carry an event id; the item is given either way.
    if (item->Event_Id != 0 && creature->Event_Id != 0)
        if (TModule* module = Module())
            module->Events.Fire_Item_Given_To_Monster(item->Event_Id, creature->Event_Id);
    Shown_.Add(item->Id);
    if (TMonster* player = Player()) player->Recalculate_Stats();
    Sound_Play("put_down.wav");
}

void TDC_Dlg_GiveItem::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    if (const TMonster* creature = Creature_By_Id(Monster_Id)) {
        creature->Draw(page, Left + 17, Top + 61);
        Begin_Text(page);
        Set_Title_Style();
        Draw_Text(Left + 130, Top + 36, creature->Name);
        End_Text(page);
    }
    Draw_Items(page);
}
