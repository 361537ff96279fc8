// Every dialog and window the game screen opens is made here, by its kind, with the operations the screen
// controller gives it its data and reads its result through, bound to the dialog's own class when it is made.
#pragma once

#include "core/base/SaveStream.h"
#include "core/seams/Callbacks.h"
#include "ui/dialogs/DCDlgMenu.h"
#include "ui/widgets/DisplayClass.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TMonster;
struct TDeath_Details;

enum class TDialog_Kind : int32_t {
    Overview_Map,
    Quests,
    Game_Menu,
    Load_Save,
    Options,
    High_Scores,
    Win_Inventory,
    Win_Stats,
    Intro,
    Menu,
    Select_Module,
    Difficulty,
    Select_Character,
    Statistics,
    Spells_Add,
    Spells_Select,
    MapGen,
    TileGen,
    Progress,
    Module_Text,
    Talk,
    Chest,
    Store,
    Conversation,
    Give_Item,
    Dead,
    Count
};
constexpr int32_t Dialog_Kind_Count = static_cast<int32_t>(TDialog_Kind::Count);

// What names and sizes a kind, and the result Escape gives it.
struct TDialog_Spec {
    TDialog_Kind Kind;
    const char* Name;  // the control's Name, by which its close is reported
    const char* Class; // the dialog's class (the name of its picture buffer)
    int32_t Width, Height;
    int32_t Cancel_Result;
    bool Clicks; // a click inside with a result set closes it (the two windows and the progress box: never)
    bool Keys;   // it hears keys: Escape closes it with the cancel result, letters are typed into it
};
const std::array<TDialog_Spec, Dialog_Kind_Count>& Dialog_Specs();
const TDialog_Spec& Dialog_Spec(TDialog_Kind kind);
// The kind whose dialog has that Name; nothing for another name.
std::optional<TDialog_Kind> Dialog_Kind_Of(const std::string& name);

// The game menu's results.
enum : int32_t {
    Game_Menu_Load = 1,
    Game_Menu_Save = 2,
    Game_Menu_Export = 3,
    Game_Menu_Options = 4,
    Game_Menu_High_Scores = 5,
    Game_Menu_Quit = 6,
};

// What the game screen gives a dialog and reads back from it, bound to the dialog's own class when it is
// made. An operation the kind does not have is empty: giving through it does nothing, reading gives 0, ""
// or false.
struct TDialog_Ports {
    // ---- Data given ----
    std::function<void(TMonster&)> Give_Character;
    std::function<void(bool save)> Give_Save_Mode;
    std::function<void(const std::string&)> Give_Progress_Caption;
    // Draws one whole frame, as the progress box does for every percent.
    std::function<void(int32_t)> Give_Percent;
    std::function<void(const std::string& title, const TString_List& text)> Give_Module_Text;
    std::function<void(uint16_t monster_id)> Give_Monster;
    std::function<void(int32_t store_number, uint16_t monster_id)> Give_Store;
    std::function<void(int32_t x, int32_t y)> Give_Square;
    std::function<void(const TDeath_Details&)> Give_Death;
    // The inventory window reaches the world's callbacks (sounds, messages) through these.
    std::function<void(const TCallback_Set&)> Give_Callbacks;
    // The inventory window turns to its next tab.
    std::function<void()> Turn_Tab;

    // ---- Results read ----
    // The menus' and choices' results, the talk's choice.
    std::function<int32_t()> Read_Result;
    std::function<std::string()> Read_Module_Name;
    // The load/save box: a game was saved or loaded.
    std::function<bool()> Read_Succeeded;
    // The talk's store number and the creature it was with.
    std::function<int32_t()> Read_Store_Number;
    std::function<uint16_t()> Read_Monster_Id;

    void Set_Character(TMonster& character) const {
        if (Give_Character) Give_Character(character);
    }
    void Set_Save_Mode(bool save) const {
        if (Give_Save_Mode) Give_Save_Mode(save);
    }
    void Set_Progress_Caption(const std::string& caption) const {
        if (Give_Progress_Caption) Give_Progress_Caption(caption);
    }
    void Set_Percent(int32_t percent) const {
        if (Give_Percent) Give_Percent(percent);
    }
    void Set_Module_Text(const std::string& title, const TString_List& text) const {
        if (Give_Module_Text) Give_Module_Text(title, text);
    }
    void Set_Monster(uint16_t monster_id) const {
        if (Give_Monster) Give_Monster(monster_id);
    }
    void Set_Store(int32_t store_number, uint16_t monster_id) const {
        if (Give_Store) Give_Store(store_number, monster_id);
    }
    void Set_Square(int32_t x, int32_t y) const {
        if (Give_Square) Give_Square(x, y);
    }
    void Set_Death(const TDeath_Details& details) const {
        if (Give_Death) Give_Death(details);
    }
    void Set_Callbacks(const TCallback_Set& callbacks) const {
        if (Give_Callbacks) Give_Callbacks(callbacks);
    }
    void Next_Tab() const {
        if (Turn_Tab) Turn_Tab();
    }
    int32_t Get_Result() const { return Read_Result ? Read_Result() : 0; }
    std::string Get_Module_Name() const { return Read_Module_Name ? Read_Module_Name() : std::string(); }
    bool Get_Succeeded() const { return Read_Succeeded && Read_Succeeded(); }
    int32_t Get_Store_Number() const { return Read_Store_Number ? Read_Store_Number() : 0; }
    uint16_t Get_Monster_Id() const { return Read_Monster_Id ? Read_Monster_Id() : 0; }
};

// A dialog as it is made: the control, not yet placed, shown or added, and its operations.
struct TMade_Dialog {
    std::unique_ptr<TDisplay_Class> Control;
    TDialog_Ports Ports;
};

// The real dialog of the kind with its operations.
TMade_Dialog Make_Real_Dialog(TDialog_Kind kind);

class TDialog_Factory {
public:
    virtual ~TDialog_Factory() = default;
    // A new dialog of the kind: the real one.
    virtual TMade_Dialog Create(TDialog_Kind kind) { return Make_Real_Dialog(kind); }
};
