/*
 * Runs the game screen from the intro to the running game. Each kind of dialog has one slot in
 * Dialogs_: Open_Dialog fills it from the factory, Free_Dialog empties it, and Dialog(kind) tells
 * whether it is open. Kill_Child_Control is where a closing dialog's result picks the next screen:
 * intro, main menu, module, difficulty, character, Start_Module, module text, game. Mouse and key
 * events go to Input_ only while Game_Input() holds, and Input_ calls back for pausing, windows
 * and dialogs. Create_Game_Controls builds the HUD once and Reposition places it; Handle_DrawPage
 * refreshes View from the tick and the cursor target every frame before drawing.
 */
#include "ui/screen/DCMainScreen.h"

#include "core/creature/CharClass.h"
#include "core/creature/HeldItem.h"
#include "core/creature/Monster.h"
#include "core/data/DebugLog.h"
#include "core/data/GameSettings.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/MachineOptions.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/module/SaveSlots.h"
#include "core/world/MapMain.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassItemModifier.h"
#include "generation/RndClassModule.h"
#include "generation/RndClassMonster.h"
#include "generation/RndClassUniqueNames.h"
#include "generation/RndCreateModule.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "media/Sounds.h"
#include "platform/DisplayBackend.h"
#include "platform/PathLayer.h"
#include "ui/CursorTarget.h"
#include "ui/devtools/DCDevScreen.h"
#include "ui/dialogs/CharacterChoice.h"
#include "ui/screen/DCInfoPanel.h"
#include "ui/screen/DlgMain.h"
#include "ui/widgets/DCButton.h"
#include "ui/widgets/DCSpellButton.h"

#include <algorithm>
#include <filesystem>

namespace {

const std::string Unit = "DCMain";

// Whether slot n is one of the save slots and holds a saved game.
bool Slot_Holds_Game(int32_t n) {
    // A slot outside 1..Save_Slot_Count, or no path settings, counts as holding no game.
    TPath_Settings* paths = Path_Settings();
    if (!paths || n < 1 || n > Save_Slot_Count) return false;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(plat::Resolve_Path(paths->Get_Save_Slot_Folder(n) + "game.id"),
                                            error);
}

// Where the talk and chest dialogs open (their top-left corners).
constexpr int32_t Talk_Dialog_X = 500, Talk_Dialog_Y = 280;
constexpr int32_t Chest_Dialog_X = 191, Chest_Dialog_Y = 166;

// The dialogs that do not stop the game: the death screen frees them, they would read the cleared player.
constexpr std::array<TDialog_Kind, 6> Non_Pausing_Dialogs = {
    TDialog_Kind::Overview_Map, TDialog_Kind::Quests,        TDialog_Kind::Statistics,
    TDialog_Kind::Spells_Add,   TDialog_Kind::Spells_Select, TDialog_Kind::Module_Text,
};

} // namespace

// A null factory is replaced by the default one, so Factory_ is never null. The intro opens
// straight away, so the first frames show it.
TDC_Main_Screen::TDC_Main_Screen(std::unique_ptr<TDialog_Factory> factory)
    : Factory_(factory ? std::move(factory) : std::make_unique<TDialog_Factory>()), Tick_(*this) {
    Load_Machine_Options();
    Template_Character_ = std::make_unique<TMonster>();
    Open_Dialog(TDialog_Kind::Intro, false, TPlace::At, 267, 133);
}

TDC_Main_Screen::~TDC_Main_Screen() {
    // Every kind is freed in index order, each slot emptied before its dialog is destroyed, as
    // Free_Dialog does.
    for (int32_t k = 0; k < Dialog_Kind_Count; ++k) Free_Dialog(static_cast<TDialog_Kind>(k));
    // The screen buffer is released only when Create_Game_Controls got one, i.e. a handle above
    // zero.
    if (Screen_Buffer > 0) TDisplay_Object::Release_Buffer(Screen_Buffer);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and freeing

TDisplay_Class* TDC_Main_Screen::Open_Dialog(TDialog_Kind kind, bool modal, TPlace place, int32_t x,
                                             int32_t y,
                                             const std::function<void(const TDialog_Ports&)>& give) {
    TMade_Dialog& field = Dialogs_[static_cast<size_t>(kind)];
    // One dialog per kind: opening a kind that is already open does nothing and returns null, and
    // callers test that result before showing the inventory beside a chest or store.
    if (field.Control) return nullptr;
    TMade_Dialog made = Factory_->Create(kind);
    TDisplay_Class* dialog = made.Control.get();
    const std::string name = Dialog_Spec(kind).Name;
    if (place == TPlace::Centred)
        dialog->Center_On_Screen(name, modal);
    else
        dialog->Set_Position_At(name, x, y, modal);
    // The ports are set before the dialog is visible and before it is stored, so during give
    // Dialog(kind) is still null. The lambdas capture by reference because give runs before
    // Open_Dialog returns.
    if (give) give(made.Ports);
    dialog->Set_Visible(true);
    // Dialogs_ owns the dialog; the child list gets only the raw pointer taken above.
    field = std::move(made);
    Add_Child_Control(dialog);
    return dialog;
}

void TDC_Main_Screen::Free_Dialog(TDialog_Kind kind) {
    // Taken out first, so whatever the dialog's destructor triggers sees it closed.
    TMade_Dialog dialog = std::move(Dialogs_[static_cast<size_t>(kind)]);
    // The moved-from slot is reset explicitly so it reads as closed before the dialog's destructor
    // runs on the next line.
    Dialogs_[static_cast<size_t>(kind)] = {};
    dialog = {};
}

void TDC_Main_Screen::Open_Main_Menu() {
    // Behind the menu the game screen's windows are gone, and no game's item is on the cursor.
    Hide_Game_Windows();
    Forget_Held_Item();
    Open_Dialog(TDialog_Kind::Menu, false);
}

void TDC_Main_Screen::Open_Character_Choice() {
    // A fresh character for every choice: nothing of an earlier game (spells, items, experience) carries
    // over into the next.
    if (Dialog(TDialog_Kind::Select_Character)) return;
    Template_Character_ = std::make_unique<TMonster>();
    Open_Dialog(TDialog_Kind::Select_Character, false, TPlace::Centred, 0, 0,
                [this](const TDialog_Ports& d) { d.Set_Character(*Template_Character_); });
}

void TDC_Main_Screen::Open_Game_Dialog(TDialog_Kind kind) {
    // A kind that is already open is left alone. Only the game menu pauses the game; the others
    // here open modal over the running world. Any other kind opens nothing.
    if (Dialog(kind)) return;
    switch (kind) {
    case TDialog_Kind::Game_Menu:
        Set_Paused(true);
        Open_Dialog(kind, true);
        break;
    case TDialog_Kind::Overview_Map:
    case TDialog_Kind::Quests:
    case TDialog_Kind::Statistics:
    case TDialog_Kind::Spells_Select: Open_Dialog(kind, true); break;
    case TDialog_Kind::Spells_Add: Open_Dialog(kind, true, TPlace::At, 93, 200); break;
    default: break;
    }
}

void TDC_Main_Screen::Open_Load_Save(bool save) {
    if (Dialog(TDialog_Kind::Load_Save)) return;
    // Load_Save_Saving_ tells Load_Save_Closed whether a success means a game was loaded or only
    // saved.
    Set_Paused(true);
    Load_Save_Saving_ = save;
    Open_Dialog(TDialog_Kind::Load_Save, true, TPlace::Centred, 0, 0,
                [this, save](const TDialog_Ports& d) { d.Set_Save_Mode(save); });
}

void TDC_Main_Screen::Open_Module_Text(const std::string& title, const TString_List& paragraphs) {
    Open_Dialog(TDialog_Kind::Module_Text, false, TPlace::Centred, 0, 0,
                [&](const TDialog_Ports& d) { d.Set_Module_Text(title, paragraphs); });
}

void TDC_Main_Screen::Open_Talk_Dialog(uint16_t monster_id) {
    // Right of the map view's middle, where the player stands, so the creature spoken to stays in sight.
    Open_Dialog(TDialog_Kind::Talk, true, TPlace::At, Talk_Dialog_X, Talk_Dialog_Y,
                [&](const TDialog_Ports& d) { d.Set_Monster(monster_id); });
}

void TDC_Main_Screen::Open_Chest_Dialog(int32_t x, int32_t y) {
    // Beside the inventory window that opens with it, so items can be dragged between the two.
    if (Open_Dialog(TDialog_Kind::Chest, false, TPlace::At, Chest_Dialog_X, Chest_Dialog_Y,
                    [&](const TDialog_Ports& d) { d.Set_Square(x, y); }))
        if (TDisplay_Class* inventory = Dialog(TDialog_Kind::Win_Inventory)) inventory->Set_Visible(true);
}

void TDC_Main_Screen::Open_Death_Dialog(const TDeath_Details& details) {
    Open_Dialog(TDialog_Kind::Dead, true, TPlace::Centred, 0, 0,
                [&](const TDialog_Ports& d) { d.Set_Death(details); });
}

void TDC_Main_Screen::Free_Non_Pausing_Dialogs() {
    // The dialogs listed in Non_Pausing_Dialogs are freed; the others stay.
    for (TDialog_Kind kind : Non_Pausing_Dialogs) Free_Dialog(kind);
}

void TDC_Main_Screen::Hide_Game_Windows() {
    // The windows are hidden, not freed, so they keep their state and the HUD toggles can show
    // them again.
    for (TDialog_Kind kind : {TDialog_Kind::Win_Inventory, TDialog_Kind::Win_Stats})
        if (TDisplay_Class* window = Dialog(kind)) window->Set_Visible(false);
}

bool TDC_Main_Screen::Is_Creature_Dialog_Open() const {
    // Unlike Is_Item_Window_Open, the talk dialog counts here; the input uses this one to block
    // hot keys and the other to allow clicks on the equipment panel while paused.
    return Dialog(TDialog_Kind::Talk) || Dialog(TDialog_Kind::Store) || Dialog(TDialog_Kind::Chest) ||
           Dialog(TDialog_Kind::Give_Item);
}

bool TDC_Main_Screen::Mouse_Position(int32_t& x, int32_t& y) const {
    Gx_Mouse_Position(x, y);
    // The position is written even when it lies off the screen; only the result says whether it is
    // usable.
    return x >= 0 && y >= 0 && x < Screen_Width && y < Screen_Height;
}

void TDC_Main_Screen::Set_Paused(bool paused) {
    // Example: Space sets User_Pause and pauses; closing a store later calls Set_Paused(false),
    // which clears User_Pause too, so the game does not stay marked as paused by the player.
    TDC_Main::Set_Paused(paused);
    // Leaving a dialog that stopped time also ends the player's own pause.
    if (!paused) View.User_Pause = false;
}

void TDC_Main_Screen::Play_Music(const std::string& file_name) {
    // Without installed sound, music requests are dropped.
    if (Sounds_Installed()) Sounds().Sound_Start_Music(file_name);
}

void TDC_Main_Screen::Open_Game_Dialog_Named(const std::string& name) {
    // A name that maps to no dialog kind opens nothing.
    if (const std::optional<TDialog_Kind> kind = Dialog_Kind_Of(name)) Open_Game_Dialog(*kind);
}

void TDC_Main_Screen::Toggle_Game_Window(const std::string& name) {
    const std::optional<TDialog_Kind> kind = Dialog_Kind_Of(name);
    // Only the inventory and statistics windows toggle; any other kind, or an unknown name, is
    // ignored.
    if (kind != TDialog_Kind::Win_Inventory && kind != TDialog_Kind::Win_Stats) return;
    if (TDisplay_Class* window = Dialog(*kind)) window->Set_Visible(!window->Visible);
}

void TDC_Main_Screen::Inventory_Next_Tab() {
    Ports(TDialog_Kind::Win_Inventory).Next_Tab();
}

bool TDC_Main_Screen::Is_Item_Window_Open() const {
    return Dialog(TDialog_Kind::Chest) || Dialog(TDialog_Kind::Store) || Dialog(TDialog_Kind::Give_Item);
}

// ---------------------------------------------------------------------------------------------------------
// The game screen's own input

void TDC_Main_Screen::Handle_MouseMove(int32_t shift, int32_t x, int32_t y) {
    // Moves and presses reach the input only while the game takes input.
    if (Game_Input()) Input_.Handle_MouseMove(shift, x, y);
}

void TDC_Main_Screen::Handle_MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
    if (Game_Input()) Input_.Handle_MouseDown(button, shift, x, y);
}

void TDC_Main_Screen::Handle_MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y, bool outside) {
    // Releases always pass on, so a button let go over a dialog or outside the window still clears
    // the held flags.
    Input_.Handle_MouseUp(button, shift, x, y, outside);
}

void TDC_Main_Screen::Handle_KeyDown(uint16_t& key, int32_t shift) {
    // Hot keys only over the running game with no modal dialog: typing into a dialog or a menu over a
    // stopped world opens nothing.
    if (!Game_Input() || Has_Modal_Child) return;
    // A key that opened or toggled something is kept from the children, or the dialog it just opened
    // would take it too (G would close the game menu it opened).
    if (Input_.Handle_KeyDown(key, shift)) Key_Consumed = true;
}

// ---------------------------------------------------------------------------------------------------------
// The HUD

void TDC_Main_Screen::Create_Game_Controls() {
    // The first main button doubles as the mark that the HUD is built, so a second call changes
    // nothing.
    if (Main_Buttons_[0]) return;
    if (TDisplay_Object* display = Display_Object()) {
        if (const TGame_Settings* settings = Game_Settings()) gx_vbdepth(settings->Color_Depth);
        // The main UI bitmap is drawn into the screen buffer only when both allocation and opening
        // succeed; a nonzero result from showing it is reported in a message box, and the controls
        // are built either way.
        if (display->Alloc_Virtual_Buffer("TDC_Main", Screen_Buffer, true, true, Screen_Height,
                                          Screen_Width) &&
            gx_vbopen(Screen_Buffer) == 0) {
            const int32_t result =
                gx_showbmp(Path_Settings() ? Path_Settings()->Get_MainUI_Bitmap() : std::string(), 9);
            if (result != 0)
                plat::Display_Backend().Message_Box("gx_showbmp", "Error=" + std::to_string(result));
        }
    }
    // Each button is added to the children by raw pointer while the returned unique_ptr, stored in
    // a member, keeps ownership.
    const auto make_button = [this](int32_t type, int32_t image, int32_t help, TClick_Handler handler) {
        auto button = std::make_unique<TDC_Button>();
        button->Set_Button_Type(type);
        button->Set_Image_Index(image);
        button->Set_Help_Id(help);
        button->On_Click = std::move(handler);
        Add_Child_Control(button.get());
        return button;
    };
    const TClick_Handler control = [this](const std::string& name) { Input_.Control_Button_Click(name); };
    // The five main buttons take images 0..4 and help entries 1..5; they and the spell selection
    // button share one handler that dispatches by the name it gets.
    for (int32_t n = 1; n <= 5; ++n) Main_Buttons_[n - 1] = make_button(2, n - 1, n, control);
    Spell_Select_Button_ = make_button(2, 8, 6, control);
    for (auto& button : Spell_Buttons_) {
        button = std::make_unique<TDC_Spell_Button>();
        button->Set_Hint_Value(9);
        button->On_Click = [this](const std::string& name) { Input_.Spell_Button_Click(name); };
        Add_Child_Control(button.get());
    }
    // The spell buttons get their quick-bar contents before anything is placed.
    Update_Spell_Buttons();
    Drink_Health_Button_ = make_button(10, 3, 7, [this](const std::string&) { Input_.Drink_Health(); });
    Drink_Mana_Button_ = make_button(10, 4, 8, [this](const std::string&) { Input_.Drink_Mana(); });
    const TClick_Handler toggle = [this](const std::string& name) { Input_.Window_Toggle_Click(name); };
    Drop_Inventory_Button_ = make_button(3, 0, 10, toggle);
    Drop_Stats_Button_ = make_button(3, 0, 11, toggle);
    // The two windows start hidden; the toggles show them.
    const auto give_callbacks = [this](const TDialog_Ports& d) { d.Set_Callbacks(Tick_.Callbacks()); };
    // Both windows are opened once here with the tick's callbacks and then hidden; later they are
    // only shown or hidden, never reopened.
    for (TDialog_Kind kind : {TDialog_Kind::Win_Inventory, TDialog_Kind::Win_Stats})
        if (TDisplay_Class* window = Open_Dialog(kind, false, TPlace::Centred, 0, 0, give_callbacks))
            window->Set_Visible(false);
    // Every control is placed relative to the screen's Left and Top.
    Reposition();
}

void TDC_Main_Screen::Reposition() {
    // The main buttons stand 51 apart: button 1 at Left + 9, button 5 at Left + 213.
    for (int32_t n = 1; n <= 5; ++n)
        if (Main_Buttons_[n - 1])
            Main_Buttons_[n - 1]->Place("Main Control Button " + std::to_string(n), Left + 51 * n - 42,
                                        Top + 540);
    if (Spell_Select_Button_) Spell_Select_Button_->Place("Button Spell Sel", Left + 529, Top + 540);
    // Slots 1..5 form the upper row at Top + 511, slots 6..10 the lower at Top + 553; both rows
    // run from Left + 593 to Left + 753 (40 * 1 + 553 and 40 * 6 + 353 both give 593).
    for (int32_t n = 1; n <= TSpells_List::Quick_Slot_Count; ++n)
        if (Spell_Buttons_[n - 1])
            Place_Spell_Button(*Spell_Buttons_[n - 1], "Spell Button " + std::to_string(n),
                               n <= 5 ? Left + 40 * n + 553 : Left + 40 * n + 353,
                               n <= 5 ? Top + 511 : Top + 553);
    if (Drink_Health_Button_) Drink_Health_Button_->Place("Drink Health Button", Left + 713, Top + 442);
    if (Drink_Mana_Button_) Drink_Mana_Button_->Place("Drink Mana Button", Left + 753, Top + 442);
    if (Drop_Inventory_Button_) Drop_Inventory_Button_->Place("Drop Inventory", Left + 11, Top + 195);
    if (Drop_Stats_Button_) Drop_Stats_Button_->Place("Drop Stats", Left + 487, Top + 118);
    if (TDisplay_Class* w = Dialog(TDialog_Kind::Win_Inventory))
        w->Set_Position_At("Win Inventory", Left, Top + 224, false);
    if (TDisplay_Class* w = Dialog(TDialog_Kind::Win_Stats))
        w->Set_Position_At("Win Stats", Left + 195, Top + 147, false);
    if (TDisplay_Class* d = Dialog(TDialog_Kind::Intro)) d->Set_Position_At("Dlg Intro", 267, 133, false);
    if (TDisplay_Class* d = Dialog(TDialog_Kind::Menu)) d->Center_On_Screen("Dlg Menu", false);
    if (TDisplay_Class* d = Dialog(TDialog_Kind::Select_Module))
        d->Center_On_Screen("Dlg Select Module", false);
    if (TDisplay_Class* d = Dialog(TDialog_Kind::Difficulty)) d->Center_On_Screen("Dlg Difficulty", false);
}

void TDC_Main_Screen::Set_Hud_Visible(bool visible) {
    // The HUD's buttons only; the two windows keep their own visibility.
    for (auto& b : Main_Buttons_)
        if (b) b->Set_Visible(visible);
    for (auto& b : Spell_Buttons_)
        if (b) b->Set_Visible(visible);
    for (TDC_Button* b : {Spell_Select_Button_.get(), Drink_Health_Button_.get(), Drink_Mana_Button_.get(),
                          Drop_Inventory_Button_.get(), Drop_Stats_Button_.get()})
        if (b) b->Set_Visible(visible);
}

void TDC_Main_Screen::Show_Waiting_On_Hud() {
    // As the status panel: nothing while drawing is held back or without a player.
    const TDisplay_Object* display = Display_Object();
    const TMonster* player = Player();
    if (!display || display->Drawing_Suppressed || !player) return;
    const THud_Button_Images images = Hud_Button_Images(*player);
    // Buttons 2, 4 and 5 (quests, statistics, spells to add) take the images Hud_Button_Images
    // picks for the player; the others keep theirs.
    const std::pair<int32_t, int32_t> buttons[] = {
        {2, images.Quests}, {4, images.Statistics}, {5, images.Spells}};
    for (const auto& [n, image] : buttons)
        if (TDC_Button* button = Main_Buttons_[n - 1].get()) button->Set_Image_Index(image);
}

void TDC_Main_Screen::Show_Game_Controls(bool visible) {
    Set_Hud_Visible(visible);
    Update_Spell_Buttons();
    // Hiding sets neither flag back: the death path clears World_Running itself.
    if (visible) {
        Game_Started = true;
        World_Running = true;
    }
}

void TDC_Main_Screen::Update_Spell_Buttons() {
    const TMonster* player = Player();
    for (int32_t n = 1; n <= TSpells_List::Quick_Slot_Count; ++n) {
        TDC_Spell_Button* button = Spell_Buttons_[n - 1].get();
        if (!button) continue;
        // Each button is first reset to state 1 with no spell, so without a player all ten show
        // empty; the selected slot is then drawn with state 2.
        button->Set_Spell(1, 0, 0);
        if (!player) continue;
        uint8_t kind = 0;
        uint16_t value = 0;
        player->Spells.Get_Quick_Slot(n, kind, value);
        button->Set_Spell(player->Spells.Get_Selected_Slot() == n ? 2 : 1, kind, value);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Ticks and frames

void TDC_Main_Screen::Process_Tick(int32_t counter, double rate) {
    Tick_.Process_Tick(counter, rate);
}

void TDC_Main_Screen::Handle_DrawPage(int32_t page) {
    TRoot_Screens screens;
    screens.Error_List = Error_List_Dlg != nullptr;
    // Any of these dialogs being open makes the frame count as intro or developer screen.
    screens.Intro_Or_Developer =
        Dialog(TDialog_Kind::Intro) || Dialog(TDialog_Kind::MapGen) || Dialog(TDialog_Kind::TileGen);
    screens.Main_Menu = Dialog(TDialog_Kind::Menu) != nullptr;
    screens.Progress = Dialog(TDialog_Kind::Progress) != nullptr;
    screens.Progress_Draws_Own = Progress_Own_Background_;
    // The module text counts as a front-end screen only before the game has started.
    screens.Front_End_Choice = Dialog(TDialog_Kind::Select_Module) || Dialog(TDialog_Kind::Difficulty) ||
                               Dialog(TDialog_Kind::Select_Character) ||
                               (Dialog(TDialog_Kind::Module_Text) && !Game_Started);
    screens.Menu_Dialog_From_Menu = Opened_From_Menu;
    switch (Choose_Root_Drawing(screens)) {
    case TRoot_Drawing::Black_Page: Draw_Black_Page(page); break;
    case TRoot_Drawing::Menu_Background:
        // The note stands at the foot of the screen, whatever the menu's own size.
        Draw_Menu_Background(page, Top, Height);
        break;
    case TRoot_Drawing::Nothing: break;
    case TRoot_Drawing::Game_Screen: {
        // Before a game has started the game screen is drawn black.
        if (!Game_Started) {
            Draw_Black_Page(page);
            break;
        }
        // The view record is refreshed every frame from the tick and the cursor target; the input
        // writes User_Pause and Invalid_Slot into the same record.
        Tick_.Get_View_Origin(View.Origin_X, View.Origin_Y);
        View.Blink = Tick_.Blink;
        View.Screen_Buffer = Screen_Buffer;
        const TCursor_Target& target = Cursor_Target();
        View.Subject = {target.Kind, target.Item_Id, target.Creature_Id, target.Spell_Id,
                        target.X,    target.Y,       target.Help_Id};
        View.Price = Current_Panel_Price();
        Draw_Game_Screen(page, View);
        Show_Waiting_On_Hud();
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Progress

void TDC_Main_Screen::Open_Progress(const std::string& caption) {
    // Long work inside the game keeps the game screen behind the box.
    if (!Dialog(TDialog_Kind::Progress)) Progress_Own_Background_ = false;
    // Opening an existing box does nothing, but its caption and percent are still reset below.
    Open_Dialog(TDialog_Kind::Progress, false);
    Set_Progress_Caption(caption);
    Set_Progress(0);
}

void TDC_Main_Screen::Set_Progress_Caption(const std::string& caption) {
    Ports(TDialog_Kind::Progress).Set_Progress_Caption(caption);
}

void TDC_Main_Screen::Set_Progress(int32_t percent) {
    // The box draws the frame that shows the new percent.
    Ports(TDialog_Kind::Progress).Set_Percent(percent);
}

void TDC_Main_Screen::Close_Progress() {
    if (TDisplay_Class* progress = Dialog(TDialog_Kind::Progress)) {
        // The bar is filled before the box is marked to close.
        Set_Progress(100);
        progress->Set_Kill_Object(1);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The screen flow

void TDC_Main_Screen::Kill_Child_Control(const std::string& name) {
    const std::optional<TDialog_Kind> found = Dialog_Kind_Of(name);
    // Names that are no dialog kind, or whose dialog is not open, are left to the base class.
    if (!found || !Dialog(*found)) {
        TDC_Main::Kill_Child_Control(name);
        return;
    }
    Log(Unit, "TDC_Main.Kill_Child_Control(" + name + ") - Start");
    const TDialog_Kind kind = *found;
    TDisplay_Class& dialog = *Dialog(kind);
    // The dialog is hidden and its result read first: freeing destroys the ports, so whatever a
    // case needs from them is read before Free_Dialog.
    dialog.Set_Visible(false);
    const TDialog_Ports& ports = Ports(kind);
    const int32_t result = ports.Get_Result();
    switch (kind) {
    case TDialog_Kind::Intro:
        Free_Dialog(kind);
        Intro_Closed();
        break;
    case TDialog_Kind::Menu:
        Log(Unit, "  f_dc_menu.Get_Menu_Result");
        Free_Dialog(kind);
        Menu_Closed(result);
        break;
    case TDialog_Kind::Select_Module:
        // Result 1 keeps the chosen module's name for Start_Module; any other result clears the
        // module path and returns to the main menu, as the difficulty and character steps below
        // do.
        if (result == 1) {
            Chosen_Module = ports.Get_Module_Name();
            Free_Dialog(kind);
            Open_Dialog(TDialog_Kind::Difficulty, false);
        } else {
            Free_Dialog(kind);
            if (Path_Settings()) Path_Settings()->Set_Module("");
            Open_Main_Menu();
        }
        break;
    case TDialog_Kind::Difficulty:
        Free_Dialog(kind);
        // Results 1..4 go on to the character choice; anything else abandons the new game.
        if (result >= 1 && result <= 4) {
            Open_Character_Choice();
        } else {
            if (Path_Settings()) Path_Settings()->Set_Module("");
            Open_Main_Menu();
        }
        break;
    case TDialog_Kind::Select_Character:
        Free_Dialog(kind);
        if (result == Start_New_Character || result == Start_Existing_Character) {
            Start_Module(result);
        } else {
            if (Path_Settings()) Path_Settings()->Set_Module("");
            Open_Main_Menu();
        }
        break;
    case TDialog_Kind::Module_Text:
        Free_Dialog(kind);
        // Closing the module text starts the game: HUD shown, game unpaused and waiting module
        // events run.
        Show_Game_Controls(true);
        Set_Paused(false);
        Tick_.Process_Module_Events();
        break;
    case TDialog_Kind::MapGen:
    case TDialog_Kind::TileGen:
        Free_Dialog(kind);
        // A developer tool closing ends the program.
        if (Main_Form()) Main_Form()->Close();
        break;
    case TDialog_Kind::Load_Save: {
        // Read before the free, like every other port value.
        const bool succeeded = ports.Get_Succeeded();
        Free_Dialog(kind);
        Load_Save_Closed(succeeded);
        break;
    }
    case TDialog_Kind::Options:
    case TDialog_Kind::High_Scores:
        Free_Dialog(kind);
        Set_Paused(false);
        // Opened from the main menu, they return to it when they close.
        if (Opened_From_Menu) {
            Opened_From_Menu = false;
            Open_Main_Menu();
        }
        break;
    case TDialog_Kind::Game_Menu:
        Free_Dialog(kind);
        // Unpaused before the result is handled; load, save, options and high scores pause again
        // as they open.
        Set_Paused(false);
        Game_Menu_Closed(result);
        break;
    case TDialog_Kind::Spells_Add:
    case TDialog_Kind::Spells_Select:
        Free_Dialog(kind);
        Update_Spell_Buttons();
        break;
    case TDialog_Kind::Dead:
        Free_Dialog(kind);
        // Death leaves the world stopped with the HUD hidden and the main menu open.
        Show_Game_Controls(false);
        World_Running = false;
        Open_Main_Menu();
        break;
    case TDialog_Kind::Talk: {
        const int32_t store = ports.Get_Store_Number();
        const uint16_t monster_id = ports.Get_Monster_Id();
        Free_Dialog(kind);
        Talk_Closed(result, store, monster_id);
        break;
    }
    case TDialog_Kind::Chest:
    case TDialog_Kind::Store:
    case TDialog_Kind::Give_Item:
        Free_Dialog(kind);
        // The inventory shown beside the dialog is hidden again and the game resumes; only giving
        // an item skips the spell buttons update.
        Hide_Game_Windows();
        Set_Paused(false);
        if (kind != TDialog_Kind::Give_Item) Update_Spell_Buttons();
        Tick_.Process_Module_Events();
        break;
    case TDialog_Kind::Conversation:
        Free_Dialog(kind);
        Set_Paused(false);
        Tick_.Process_Module_Events();
        break;
    default: // progress, overview map, quests, statistics, the two windows
        Free_Dialog(kind);
        break;
    }
    Log(Unit, "TDC_Main.Kill_Child_Control - End");
}

void TDC_Main_Screen::Intro_Closed() {
    // The HUD is built after the intro even when a developer tool opens instead of the menu.
    Create_Game_Controls();
    const TDev_Screen screen = Dev_Screen_Of(Dev_Screen_Switches(Program_Arguments()));
    if (screen != TDev_Screen::None) {
        Tool_Mode = true;
        if (Sounds_Installed()) Sounds().Sound_Stop_Music();
        Open_Dialog(screen == TDev_Screen::Map_Gen ? TDialog_Kind::MapGen : TDialog_Kind::TileGen, false);
        return;
    }
    Log(Unit, "  f_dc_menu := TDC_Dlg_Menu.create");
    Open_Main_Menu();
}

void TDC_Main_Screen::Menu_Closed(int32_t result) {
    switch (result) {
    case Menu_New_Game:
        Log(Unit, "  New Game");
        Open_Dialog(TDialog_Kind::Select_Module, false);
        break;
    case Menu_Resume:
        Log(Unit, "  Resume Game");
        Resume_Game();
        break;
    case Menu_Load:
        Log(Unit, "  Load Game");
        // Like Open_Load_Save without pausing; Opened_From_Menu makes Load_Save_Closed return to
        // the menu on failure.
        if (!Dialog(TDialog_Kind::Load_Save)) {
            Load_Save_Saving_ = false;
            Open_Dialog(TDialog_Kind::Load_Save, true, TPlace::Centred, 0, 0,
                        [this](const TDialog_Ports& d) { d.Set_Save_Mode(false); });
            Opened_From_Menu = true;
        }
        break;
    case Menu_High_Scores:
        if (!Dialog(TDialog_Kind::High_Scores)) {
            Open_Dialog(TDialog_Kind::High_Scores, true);
            Opened_From_Menu = true;
        }
        break;
    case Menu_Quit:
        Log(Unit, "  Quit");
        if (Main_Form()) Main_Form()->Close();
        break;
    default: break;
    }
}

void TDC_Main_Screen::Load_Save_Closed(bool succeeded) {
    // Only a successful load resets the tick's commands; a successful save changes nothing.
    const bool loaded = succeeded && !Load_Save_Saving_;
    if (loaded) After_Load();
    Set_Paused(false);
    // From the game menu the game simply resumes.
    if (!Opened_From_Menu) return;
    Opened_From_Menu = false;
    // Only the menu's load path sets Opened_From_Menu here, so success means a game was loaded and
    // its HUD must be shown.
    if (succeeded) {
        Show_Game_Controls(true);
        Set_Paused(false);
    } else {
        Open_Main_Menu();
    }
}

void TDC_Main_Screen::Game_Menu_Closed(int32_t result) {
    switch (result) {
    case Game_Menu_Load: Open_Load_Save(false); break;
    case Game_Menu_Save: Open_Load_Save(true); break;
    case Game_Menu_Export: Export_Character(); break;
    case Game_Menu_Options:
        if (!Dialog(TDialog_Kind::Options)) {
            Set_Paused(true);
            Open_Dialog(TDialog_Kind::Options, true);
        }
        break;
    case Game_Menu_High_Scores:
        if (!Dialog(TDialog_Kind::High_Scores)) {
            Set_Paused(true);
            Open_Dialog(TDialog_Kind::High_Scores, true);
        }
        break;
    // Marks the screen itself, not a dialog, to close.
    case Game_Menu_Quit: Set_Kill_Object(1); break;
    default: break;
    }
}

void TDC_Main_Screen::Talk_Closed(int32_t choice, int32_t store, uint16_t monster_id) {
    switch (choice) {
    // 1 opens the store with the inventory beside it, 2 the conversation, 3 giving an item; any
    // other choice ends the talk and resumes the game.
    case 1:
        if (Open_Dialog(TDialog_Kind::Store, false, TPlace::At, 180, 203,
                        [&](const TDialog_Ports& d) { d.Set_Store(store, monster_id); }))
            if (TDisplay_Class* inventory = Dialog(TDialog_Kind::Win_Inventory)) inventory->Set_Visible(true);
        break;
    case 2:
        Open_Dialog(TDialog_Kind::Conversation, true, TPlace::Centred, 0, 0,
                    [&](const TDialog_Ports& d) { d.Set_Monster(monster_id); });
        break;
    case 3:
        if (Open_Dialog(TDialog_Kind::Give_Item, false, TPlace::Centred, 0, 0,
                        [&](const TDialog_Ports& d) { d.Set_Monster(monster_id); }))
            if (TDisplay_Class* inventory = Dialog(TDialog_Kind::Win_Inventory)) inventory->Set_Visible(true);
        break;
    default:
        Set_Paused(false);
        Tick_.Process_Module_Events();
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Games

void TDC_Main_Screen::After_Load() {
    // Nothing pending from before the load (command, target, walk or a held mouse button) carries
    // into the loaded game.
    Tick_.Pending_Command = Command_None;
    Tick_.Target_X = 0;
    Tick_.Target_Y = 0;
    Tick_.Walking = false;
    Tick_.Left_Button_Held = false;
    Input_.Right_Button_Held = false;
    Update_Spell_Buttons();
}

void TDC_Main_Screen::Resume_Game() {
    const int32_t slot = Machine_Options().Last_Saved_Game_Slot;
    // Only a slot that holds a game is tried: the current game must not be touched for nothing.
    if (!Slot_Holds_Game(slot)) {
        Show_Message("Продолжить", "Нет сохранённой игры, которую можно продолжить. Загрузите игру.");
        Open_Main_Menu();
        return;
    }
    Release_Held_Item();
    // A failed load returns to the main menu without resetting the tick or showing the HUD.
    if (!Load_Slot(slot)) {
        Open_Main_Menu();
        return;
    }
    After_Load();
    if (const TModule* module = Module()) Play_Music(module->Get_Current_Map_Music());
    Show_Game_Controls(true);
}

void TDC_Main_Screen::Export_Character() {
    TMonster* player = Player();
    if (!player) return;
    Release_Held_Item();
    player->Set_Character_State(0);
    const std::optional<std::string> path = Character_File_Path(player->Name);
    // No message when there is no path or the save fails.
    if (path && Save_Character(*player, *path))
        Show_Message("Экспорт персонажа", "Персонаж был успешно экспортирован.");
}

bool TDC_Main_Screen::Give_Starting_Items(TMonster& player) {
    const TClass_Info* info = Get_Class(player.Class_Index);
    TPath_Settings* paths = Path_Settings();
    // No class, no starting items or no path settings count as success with nothing given.
    if (!info || info->Starting_Items.empty() || !paths) return true;
    TItem_Class_List list;
    // The guard makes the list current while the items are made; modifiers and unique names are
    // freed again whether or not the list loaded.
    TCurrent_Item_Class_List_Guard current(list);
    Load_Item_Modifiers(paths->Get_ItemModifiers_File());
    Load_Unique_Names(paths->Get_UniqueItemNames_File());
    // A list that fails to load gives no items at all, and the game does not start.
    const bool loaded = list.Load_From_File(paths->Get_Classes_ItemClasses_File());
    if (loaded)
        for (const std::string& name : info->Starting_Items)
            Give_Item_To_Monster(player, name, "None", 0, 1, 1);
    Free_Item_Modifiers();
    Free_Unique_Names();
    return loaded;
}

void TDC_Main_Screen::Start_Module(int32_t kind) {
    // The item on the cursor belongs to the map that is about to be replaced.
    Release_Held_Item();
    Open_Dialog(TDialog_Kind::Progress, false);
    // Set after opening, so this box draws its own background; Open_Progress sets it false for
    // work inside a running game.
    Progress_Own_Background_ = true;
    TPath_Settings* paths = Path_Settings();
    bool ok = paths != nullptr;
    if (ok) {
        // The current game folder is emptied first; each later step runs only if the ones before
        // succeeded, and the module class is freed after Create_Module whatever it returned.
        Delete_Files(paths->Get_Current_Game_Folder());
        ok = !Chosen_Module.empty() && paths->Set_Module(Chosen_Module + "/") &&
             Load_Module_Class(paths->Get_ModuleData_File());
        if (ok) {
            ok = Create_Module();
            Free_Module_Class();
        }
    }
    if (ok)
        ok = Module() && Load_Module(paths->Get_Current_Game_Folder(), "Module.mod", *Module(), true,
                                     Template_Character_.get());
    TMonster* player = ok ? Player() : nullptr;
    if (ok && !player) ok = false;
    if (ok) {
        player->Set_Module_Name(Module()->Character_Data_Set);
        if (kind == Start_New_Character) {
            ok = Give_Starting_Items(*player);
        } else {
            // An existing character keeps the id and square the module gave the player: both are
            // restored after Load_Character, whatever the file held.
            const uint16_t id = player->Id;
            const uint8_t x = player->X, y = player->Y;
            if (const std::optional<std::string> path = Character_File_Path(player->Name))
                Load_Character(*player, *path);
            player->Id = id;
            player->Set_Position(x, y);
            Reapply_Existing_Character(*player, Module()->Character_Data_Set);
        }
        if (TDisplay_Object* display = Display_Object())
            if (TMap* map = Current_Map()) display->Load_Map_Bitmaps(*map);
        After_Load();
        Play_Music(Module()->Get_Current_Map_Music());
    }
    // The box closes on failure as well as on success.
    Close_Progress();
    if (ok) {
        // The game stays paused while the module text is shown; closing it unpauses.
        Set_Paused(true);
        Open_Module_Text(Module()->Module_Name, Module()->Paragraphs);
    } else {
        Open_Main_Menu();
    }
}
