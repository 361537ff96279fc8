/*
 * Builds the load/save box: two buttons held by value, and ten toggle/edit pairs owned by
 * unique_ptr arrays and registered as children by raw pointer. A toggle click chooses its slot by
 * the toggle's name. OK hands the chosen slot to Do_Slot, which acts by the mode; success closes
 * the box and failure leaves it open. Set_Load_Mode or Set_Save_Mode must be called before OK can
 * do anything, and the mode also decides whether the chosen field takes typing.
 */
#include "ui/dialogs/DCDlgLoadSave.h"

#include "core/creature/HeldItem.h"
#include "core/creature/Monster.h"
#include "core/data/MachineOptions.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveSlots.h"
#include "media/DisplayGxFont.h"
#include "media/Sounds.h"

#include <tuple>

namespace {

const std::string Toggle_Prefix = "Opt ";

// Chosen fields are white and the rest grey. Only a chosen field in save mode is enabled, so in
// load mode every description stays read-only.
void Show_Chosen(TDC_EditText& field, bool chosen, bool editable) {
    if (chosen)
        field.Set_Text_Color(255, 255, 255);
    else
        field.Set_Text_Color(150, 150, 150);
    field.Enabled = chosen && editable;
}

} // namespace

TDC_Dlg_Load_Save::TDC_Dlg_Load_Save()
    : TDC_Dlg_Picture("TDC_Dlg_Load_Save", "Dlg_LoadSave.bmp", 307, 410, true) {
    // The machine options are read now; Save_Slot later changes one field and writes them back.
    Load_Machine_Options();
    for (auto [button, name, image] :
         {std::tuple{&OK_Button, "OK Button", 0}, std::tuple{&Cancel_Button, "Cancel Button", 1}}) {
        button->Set_Button_Type(8);
        button->Set_Image_Index(image);
        button->Name = name;
        button->Set_Visible(true);
        Add_Child_Control(button);
    }
    OK_Button.On_Click = [this](const std::string&) { OK_Click(); };
    Cancel_Button.On_Click = [this](const std::string&) { Close(); };
    const TPath_Settings* paths = Path_Settings();
    // Slots are numbered from 1, and slot n lives at index n-1 of both arrays. Without path
    // settings every description is empty.
    for (int32_t n = 1; n <= Slot_Count; ++n) {
        const std::string description =
            paths ? Read_Save_Description(paths->Get_Save_Slot_Folder(n)) : std::string();
        auto toggle = std::make_unique<TDC_Button_Toggle>();
        toggle->Set_Button_Type(1);
        toggle->Set_Frames(8, 9);
        // The names "Opt 1".."Opt 10" are what Slot_Click compares against, so a toggle with
        // another name can never be chosen.
        toggle->Name = Toggle_Prefix + std::to_string(n);
        toggle->Set_Visible(true);
        toggle->On_Click = [this](const std::string& name) { Slot_Click(name); };
        auto field = std::make_unique<TDC_EditText>();
        field->Name = "Edit Box " + std::to_string(n);
        field->Text = description;
        Show_Chosen(*field, false, false);
        field->Set_Visible(true);
        // The children get raw pointers; the arrays keep ownership for the dialog's lifetime.
        Add_Child_Control(toggle.get());
        Add_Child_Control(field.get());
        Toggles_[static_cast<std::size_t>(n - 1)] = std::move(toggle);
        Fields_[static_cast<std::size_t>(n - 1)] = std::move(field);
    }
}

void TDC_Dlg_Load_Save::Set_Load_Mode() {
    Load_Mode = true;
    Save_Mode = false;
}

void TDC_Dlg_Load_Save::Set_Save_Mode() {
    Save_Mode = true;
    Load_Mode = false;
}

void TDC_Dlg_Load_Save::Reposition() {
    TDC_Dlg_Picture::Reposition();
    OK_Button.Place("OK Button", Left + 172, Top + 359);
    Cancel_Button.Place("Cancel Button", Left + 225, Top + 359);
    for (int32_t n = 1; n <= Slot_Count; ++n) {
        TDC_Button_Toggle& toggle = Slot_Toggle(n);
        // Slot 1's toggle is at Top+70 and each next one is 29 lower, so slot 10 is at Top+331.
        // Each field is placed from its toggle's Top (36 right, 4 down), so it must be set after
        // the toggle.
        toggle.Place(toggle.Name, Left + 18, Top + 41 + 29 * n);
        Slot_Field(n).Set_Position(Slot_Field(n).Name, Left + 54, toggle.Top + 4, 219, 17);
    }
}

void TDC_Dlg_Load_Save::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    // A box in neither mode draws only its picture.
    if (!Save_Mode && !Load_Mode) return;
    Begin_Text(page);
    Set_Font(Font_Large);
    Set_Text_Color(255, 255, 255);
    Set_Text_Justify(Justify_Centre, Justify_Centre);
    Draw_Text(Left + Get_Width() / 2, Top + 43, Save_Mode ? "Сохранить" : "Загрузить");
    End_Text(page);
}

void TDC_Dlg_Load_Save::Slot_Click(const std::string& name) {
    for (int32_t n = 1; n <= Slot_Count; ++n) {
        // Every toggle is set on each click, so only the clicked one ends up on.
        const bool chosen = Slot_Toggle(n).Name == name;
        // The chosen toggle stays on even when the click flipped it off.
        Slot_Toggle(n).Set_On(chosen);
        Show_Chosen(Slot_Field(n), chosen, Save_Mode);
    }
}

void TDC_Dlg_Load_Save::OK_Click() {
    for (int32_t n = 1; n <= Slot_Count; ++n)
        if (Slot_Toggle(n).Is_On()) Succeeded = Do_Slot(n);
    if (Succeeded) Close();
}

bool TDC_Dlg_Load_Save::Do_Slot(int32_t n) {
    if (Save_Mode) return Save_Slot(n);
    if (Load_Mode) return Load_Slot_Game(n);
    return false;
}

bool TDC_Dlg_Load_Save::Save_Slot(int32_t n) {
    // Only a slot replaced by a game saved whole becomes the last one saved.
    if (!Save_Game_Into_Slot(n, Slot_Field(n).Text)) return false;
    // The slot is recorded and written to the store at once, right after the save worked.
    Machine_Options().Last_Saved_Game_Slot = n;
    Save_Machine_Options();
    return true;
}

bool TDC_Dlg_Load_Save::Load_Slot_Game(int32_t n) {
    // A load frees whatever the cursor held: it goes back to the player of the game being left.
    Release_Held_Item();
    if (!Load_Slot(n)) return false;
    // After a load, the music of the loaded game's current map starts.
    if (const TModule* module = Module()) Sounds().Sound_Start_Music(module->Get_Current_Map_Music());
    return true;
}
