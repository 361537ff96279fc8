/*
 * Keeps a table of the game's dialogs, one row per kind, giving each one's control name, class
 * name, picture size, a further number and two flags. Dialog_Spec finds a row by kind and
 * Dialog_Kind_Of finds one by control name. Make_Real_Dialog builds the dialog object for a kind
 * and returns it as a TMade_Dialog, which owns the control. Its Ports hold closures bound to that
 * dialog, which hand it data or read its result. Rows are found by position, so the table's order
 * must follow the values of TDialog_Kind.
 */
#include "ui/screen/DialogFactory.h"

#include "ui/devtools/DCDlgMapGen.h"
#include "ui/devtools/DCDlgTileGen.h"
#include "ui/dialogs/DCDlgChest.h"
#include "ui/dialogs/DCDlgConversation.h"
#include "ui/dialogs/DCDlgDead.h"
#include "ui/dialogs/DCDlgDifficulty.h"
#include "ui/dialogs/DCDlgGameMenu.h"
#include "ui/dialogs/DCDlgGiveItem.h"
#include "ui/dialogs/DCDlgHighScores.h"
#include "ui/dialogs/DCDlgIntro.h"
#include "ui/dialogs/DCDlgLoadSave.h"
#include "ui/dialogs/DCDlgModuleText.h"
#include "ui/dialogs/DCDlgOptions.h"
#include "ui/dialogs/DCDlgOverviewMap.h"
#include "ui/dialogs/DCDlgProgress.h"
#include "ui/dialogs/DCDlgQuests.h"
#include "ui/dialogs/DCDlgSelectCharacter.h"
#include "ui/dialogs/DCDlgSelectModule.h"
#include "ui/dialogs/DCDlgSpellsAdd.h"
#include "ui/dialogs/DCDlgSpellsSelect.h"
#include "ui/dialogs/DCDlgStatistics.h"
#include "ui/dialogs/DCDlgStore.h"
#include "ui/dialogs/DCDlgTalk.h"
#include "ui/dialogs/DCWinInventory.h"
#include "ui/dialogs/DCWinStats.h"
#include "ui/screen/DCMainTick.h"

#include <algorithm>

namespace {

// The death screen's levels are words; a level out of their range shows as the nearest one.
uint16_t Clamped_Word(int32_t value) {
    // The value is clamped before the cast so that large levels do not wrap around: 70000 shows as
    // 65535 (a plain cast would give 4464), and -3 shows as 0.
    return static_cast<uint16_t>(std::clamp(value, 0, 65535));
}

// Sizes of the dialogs' pictures; the two windows of the game screen have no picture of their own size.
const std::array<TDialog_Spec, Dialog_Kind_Count> Specs = {{
    {TDialog_Kind::Overview_Map, "Overview Map", "TDC_Dlg_Overview_Map", 459, 515, 0, true, true},
    {TDialog_Kind::Quests, "Quests Dlg", "TDC_Dlg_Quests", 427, 515, 0, true, true},
    {TDialog_Kind::Game_Menu, "Game Menu", "TDC_Dlg_Game_Menu", 307, 410, 0, true, true},
    {TDialog_Kind::Load_Save, "Save Game Dlg", "TDC_Dlg_Load_Save", 307, 410, 0, true, true},
    {TDialog_Kind::Options, "Options Dlg", "TDC_Dlg_Options", 307, 410, 0, true, true},
    {TDialog_Kind::High_Scores, "High Scores Dlg", "TDC_Dlg_HighScores", 696, 552, 0, true, true},
    {TDialog_Kind::Win_Inventory, "Win Inventory", "TDC_Win_Inventory", 189, 281, 0, false, false},
    {TDialog_Kind::Win_Stats, "Win Stats", "TDC_Win_Stats", 304, 172, 0, false, false},
    {TDialog_Kind::Intro, "Dlg Intro", "TDC_Dlg_Intro", 266, 200, 0, true, false},
    {TDialog_Kind::Menu, "Dlg Menu", "TDC_Dlg_Menu", 270, 560, 0, true, false},
    {TDialog_Kind::Select_Module, "Dlg Select Module", "TDC_Dlg_Select_Module", 696, 504, 2, true, true},
    {TDialog_Kind::Difficulty, "Dlg Difficulty", "TDC_Dlg_Difficulty", 266, 354, 5, true, true},
    {TDialog_Kind::Select_Character, "Dlg Select Character", "TDC_Dlg_Select_Character", 696, 504, 3, true,
     true},
    {TDialog_Kind::Statistics, "Statistics Dlg", "TDC_Dlg_Statistics", 338, 410, 0, true, true},
    {TDialog_Kind::Spells_Add, "Spells Add Dlg", "TDC_Dlg_Spells_Add", 619, 307, 0, true, true},
    {TDialog_Kind::Spells_Select, "Spells Select Dlg", "TDC_Dlg_Spells_Select", 307, 450, 0, true, true},
    {TDialog_Kind::MapGen, "Dlg MapGen", "TDC_Dlg_MapGen", 800, 600, 0, true, true},
    {TDialog_Kind::TileGen, "Dlg TileGen", "TDC_Dlg_TileGen", 800, 600, 0, true, true},
    {TDialog_Kind::Progress, "Dlg Progress", "TDC_Dlg_Progress", 333, 134, 0, false, false},
    {TDialog_Kind::Module_Text, "Dlg Module Text", "TDC_Dlg_Module_Text", 448, 504, 0, true, true},
    {TDialog_Kind::Talk, "Dlg Talk", "TDC_Dlg_Talk", 267, 179, 0, true, true},
    {TDialog_Kind::Chest, "Dlg Chest", "TDC_Dlg_Chest", 313, 299, 0, true, true},
    {TDialog_Kind::Store, "Dlg Store", "TDC_Dlg_Store", 619, 307, 0, true, true},
    {TDialog_Kind::Conversation, "Dlg Conversation", "TDC_Dlg_Conversation", 507, 307, 0, true, true},
    {TDialog_Kind::Give_Item, "Dlg GiveItem", "TDC_Dlg_GiveItem", 267, 179, 0, true, true},
    {TDialog_Kind::Dead, "Dlg Dead", "TDC_Dlg_Dead", 460, 572, 0, true, true},
}};

// A real dialog of the class, and its operations bound to it.
template <class T> struct TBinder {
    // Made owns the dialog through Control, and Dialog points into it; the port closures capture
    // this pointer, so they may be called only while Control keeps the dialog alive.
    TMade_Dialog Made;
    T* Dialog;
    TBinder() {
        auto dialog = std::make_unique<T>();
        // The raw pointer is taken before the unique_ptr is moved into Made; moving the unique_ptr
        // does not move the object, so the pointer stays valid afterwards.
        Dialog = dialog.get();
        Made.Control = std::move(dialog);
    }
};

} // namespace

// Gives the whole table, with rows in TDialog_Kind order, for callers that walk every kind.
const std::array<TDialog_Spec, Dialog_Kind_Count>& Dialog_Specs() {
    return Specs;
}

// Uses the kind's value as the row index without a check, so kind must be a real dialog kind below
// Dialog_Kind_Count.
const TDialog_Spec& Dialog_Spec(TDialog_Kind kind) {
    return Specs[static_cast<size_t>(kind)];
}

// Searches the rows in order with an exact, case-sensitive match on the control name: "Dlg Chest"
// gives Chest, while "dlg chest" or an unknown name gives nullopt.
std::optional<TDialog_Kind> Dialog_Kind_Of(const std::string& name) {
    for (const TDialog_Spec& spec : Specs)
        if (name == spec.Name) return spec.Kind;
    return std::nullopt;
}

// Kinds that need no ports return the Made of a temporary binder, which can be moved from
// directly. A named binder b needs std::move(b.Made), because a member of a local is not moved
// implicitly on return.
TMade_Dialog Make_Real_Dialog(TDialog_Kind kind) {
    switch (kind) {
    case TDialog_Kind::Intro: return TBinder<TDC_Dlg_Intro>().Made;
    case TDialog_Kind::Menu: {
        TBinder<TDC_Dlg_Menu> b;
        // The menu's result is read through its own getter, while most other dialogs expose
        // Get_Result; either way, Read_Result is the single name callers use.
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Menu_Result(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Select_Module: {
        TBinder<TDC_Dlg_Select_Module> b;
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Result(); };
        b.Made.Ports.Read_Module_Name = [d = b.Dialog] { return d->Get_Module_Name(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Difficulty: {
        TBinder<TDC_Dlg_Difficulty> b;
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Result(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Select_Character: {
        TBinder<TDC_Dlg_Select_Character> b;
        // The character is taken by reference, so the dialog is always given the address of a real
        // object and never null.
        b.Made.Ports.Give_Character = [d = b.Dialog](TMonster& character) { d->Set_Character(&character); };
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Result(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Progress: {
        TBinder<TDC_Dlg_Progress> b;
        b.Made.Ports.Give_Progress_Caption = [d = b.Dialog](const std::string& caption) {
            d->Set_Caption(caption);
        };
        b.Made.Ports.Give_Percent = [d = b.Dialog](int32_t percent) { d->Set_Percent(percent); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Game_Menu: {
        TBinder<TDC_Dlg_Game_Menu> b;
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Result(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Load_Save: {
        TBinder<TDC_Dlg_Load_Save> b;
        // One boolean port chooses the mode: true calls Set_Save_Mode, false calls Set_Load_Mode.
        b.Made.Ports.Give_Save_Mode = [d = b.Dialog](bool save) {
            if (save)
                d->Set_Save_Mode();
            else
                d->Set_Load_Mode();
        };
        // Read_Succeeded is kept apart from Read_Result, so the caller can ask whether the load or
        // save went through.
        b.Made.Ports.Read_Succeeded = [d = b.Dialog] { return d->Get_Succeeded(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Options: return TBinder<TDC_Dlg_Options>().Made;
    case TDialog_Kind::High_Scores: return TBinder<TDC_Dlg_HighScores>().Made;
    case TDialog_Kind::Dead: {
        TBinder<TDC_Dlg_Dead> b;
        // An empty cause means a creature killed the player.
        b.Made.Ports.Give_Death = [d = b.Dialog](const TDeath_Details& details) {
            // The arguments follow Set_Death_Info's order, not the struct's: level comes before
            // experience, and the killer's name comes before the killer's level. Experience is
            // passed through unclamped, while both levels go through Clamped_Word.
            d->Set_Death_Info(details.Player_Name, details.Class_Index, Clamped_Word(details.Level),
                              details.Experience, details.Killer_Name, Clamped_Word(details.Killer_Level),
                              details.Cause);
        };
        return std::move(b.Made);
    }
    case TDialog_Kind::Talk: {
        TBinder<TDC_Dlg_Talk> b;
        b.Made.Ports.Give_Monster = [d = b.Dialog](uint16_t monster_id) { d->Set_Monster(monster_id); };
        // Besides the choice, the talk dialog reports a store number and the creature's id, which
        // are the two values the Store dialog's Give_Store port takes.
        b.Made.Ports.Read_Result = [d = b.Dialog] { return d->Get_Choice(); };
        b.Made.Ports.Read_Store_Number = [d = b.Dialog] { return d->Get_Store_Number(); };
        b.Made.Ports.Read_Monster_Id = [d = b.Dialog] { return d->Get_Monster_ID(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Store: {
        TBinder<TDC_Dlg_Store> b;
        b.Made.Ports.Give_Store = [d = b.Dialog](int32_t store_number, uint16_t monster_id) {
            d->Set_Store(store_number, monster_id);
        };
        return std::move(b.Made);
    }
    case TDialog_Kind::Conversation: {
        TBinder<TDC_Dlg_Conversation> b;
        // Conversation and Give_Item take only a creature id, through the same Give_Monster port
        // that Talk uses.
        b.Made.Ports.Give_Monster = [d = b.Dialog](uint16_t monster_id) { d->Set_Monster(monster_id); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Chest: {
        TBinder<TDC_Dlg_Chest> b;
        // The chest is named by its map square, the same x and y that TDC_Main_Tick::Open_Chest
        // passes to the host.
        b.Made.Ports.Give_Square = [d = b.Dialog](int32_t x, int32_t y) { d->Set_Location(x, y); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Give_Item: {
        TBinder<TDC_Dlg_GiveItem> b;
        b.Made.Ports.Give_Monster = [d = b.Dialog](uint16_t monster_id) { d->Set_Monster(monster_id); };
        return std::move(b.Made);
    }
    case TDialog_Kind::MapGen: return TBinder<TDC_Dlg_MapGen>().Made;
    case TDialog_Kind::Statistics: return TBinder<TDC_Dlg_Statistics>().Made;
    case TDialog_Kind::Spells_Add: return TBinder<TDC_Dlg_Spells_Add>().Made;
    case TDialog_Kind::Spells_Select: return TBinder<TDC_Dlg_Spells_Select>().Made;
    case TDialog_Kind::Quests: return TBinder<TDC_Dlg_Quests>().Made;
    case TDialog_Kind::Overview_Map: return TBinder<TDC_Dlg_Overview_Map>().Made;
    case TDialog_Kind::Module_Text: {
        TBinder<TDC_Dlg_Module_Text> b;
        b.Made.Ports.Give_Module_Text = [d = b.Dialog](const std::string& title, const TString_List& text) {
            d->Set_Text(title, text);
        };
        return std::move(b.Made);
    }
    case TDialog_Kind::Win_Inventory: {
        TBinder<TDC_Win_Inventory> b;
        // This takes a TCallback_Set, the type that TDC_Main_Tick::Callbacks() returns, so the
        // inventory window can use the same world notifications as the tick.
        b.Made.Ports.Give_Callbacks = [d = b.Dialog](const TCallback_Set& callbacks) {
            d->Set_Callbacks(callbacks);
        };
        // Turn_Tab advances the inventory window to its next tab.
        b.Made.Ports.Turn_Tab = [d = b.Dialog] { d->Next_Tab(); };
        return std::move(b.Made);
    }
    case TDialog_Kind::Win_Stats: return TBinder<TDC_Win_Stats>().Made;
    case TDialog_Kind::TileGen: return TBinder<TDC_Dlg_TileGen>().Made;
    // Count does not name a dialog; it, and any value outside the enum, leaves the switch and
    // returns an empty TMade_Dialog whose Control holds nothing.
    case TDialog_Kind::Count: break;
    }
    return {};
}
