#include "tests/ui/StandInDialogs.h"

#include "core/base/Clock.h"
#include "core/data/Path.h"
#include "media/DisplayObject.h"
#include "ui/WindowRoutines.h"
#include "ui/dialogs/CharacterChoice.h"
#include "ui/dialogs/DCDlgIntro.h"
#include "ui/dialogs/FrontEndLists.h"
#include "ui/screen/DCMainTick.h"

#include <memory>

TDC_Dlg_Stand_In::TDC_Dlg_Stand_In(const TDialog_Spec& spec) : Spec(spec) {
    Name = spec.Name;
}

void TDC_Dlg_Stand_In::Close_With(int32_t result) {
    // A dialog closes once; an Escape or click after it is marked killed keeps the first result.
    if (Kill) return;
    Result = result;
    // The character dialog fills the template character when a new one is accepted.
    if (Spec.Kind == TDialog_Kind::Select_Character && result == 1 && Character)
        Make_New_Character(*Character, 1, 1, Typed.empty() ? "Hero" : Typed);
    // Closing the intro is where the sprite sheets get loaded; without a display object this is
    // skipped.
    if (Spec.Kind == TDialog_Kind::Intro)
        if (TDisplay_Object* display = Display_Object()) display->Load_Graphics();
    Set_Kill_Object(1);
}

void TDC_Dlg_Stand_In::Handle_MouseUp(int32_t, int32_t, int32_t, int32_t, bool outside) {
    // A click outside, on a kind without clicks, or with no result source is ignored, and so is a
    // source that returns empty.
    if (outside || !Spec.Clicks || !Next_Result) return;
    if (const std::optional<int32_t> result = Next_Result()) Close_With(*result);
}

void TDC_Dlg_Stand_In::Handle_KeyDown(uint16_t& key, int32_t shift) {
    if (!Spec.Keys) return;
    if (key == plat::Vk_Escape) {
        Close_With(Spec.Cancel_Result);
        return;
    }
    // Letters arrive as upper-case key codes, so without Shift 'H' (72) becomes 'h' (104); digits
    // and space are kept, and other keys are dropped.
    if (key >= 'A' && key <= 'Z')
        Typed += static_cast<char>((shift & plat::Shift_Key) ? key : key - 'A' + 'a');
    else if ((key >= '0' && key <= '9') || key == plat::Vk_Space)
        Typed += static_cast<char>(key);
}

void TDC_Dlg_Stand_In::Handle_DrawPage(int32_t) {
    if (Spec.Kind != TDialog_Kind::Intro) return;
    const uint32_t now = Get_Ticks();
    // The first draw starts the timer, and the first draw at least Close_After_Ms later closes
    // with 0, so an intro that is never drawn never closes.
    if (!Intro_Timing) {
        Intro_Timing = true;
        Intro_Started = now;
    } else if (now - Intro_Started >= TDC_Dlg_Intro::Close_After_Ms) {
        Close_With(0);
    }
}

TMade_Dialog TStand_In_Factory::Create(TDialog_Kind kind) {
    if (Real_[static_cast<size_t>(kind)]) return Make_Real_Dialog(kind);
    auto dialog = std::make_unique<TDC_Dlg_Stand_In>(Dialog_Spec(kind));
    TDC_Dlg_Stand_In* d = dialog.get();
    // Reads the factory's Next_Result at each click, so a test may set it after the dialog exists.
    d->Next_Result = [this]() -> std::optional<int32_t> {
        return Next_Result ? Next_Result() : std::nullopt;
    };
    if (kind == TDialog_Kind::Select_Module) {
        d->Module_Name = Stand_In_Module;
        // With no module named, the first entry of the modules folder is used; if there is none,
        // the name stays empty.
        if (d->Module_Name.empty())
            if (TPath_Settings* paths = Path_Settings()) {
                const std::vector<std::string> modules = List_Module_Entries(paths->Get_Modules_Folder());
                if (!modules.empty()) d->Module_Name = modules.front();
            }
    }
    TMade_Dialog made;
    made.Control = std::move(dialog);
    TDialog_Ports& ports = made.Ports;
    ports.Give_Character = [d](TMonster& character) { d->Character = &character; };
    ports.Give_Save_Mode = [d](bool save) { d->Save_Mode = save; };
    ports.Give_Progress_Caption = [d](const std::string& caption) { d->Caption = caption; };
    ports.Give_Percent = [d](int32_t percent) {
        d->Percent = percent;
        Refresh_Screen();
    };
    ports.Give_Module_Text = [d](const std::string& title, const TString_List& text) {
        d->Title = title;
        d->Paragraphs = text;
    };
    ports.Give_Monster = [d](uint16_t monster_id) { d->Monster_Id = monster_id; };
    ports.Give_Store = [d](int32_t store_number, uint16_t monster_id) {
        d->Store_Number = store_number;
        d->Monster_Id = monster_id;
    };
    ports.Give_Square = [d](int32_t x, int32_t y) {
        d->Square_X = x;
        d->Square_Y = y;
    };
    ports.Give_Death = [d](const TDeath_Details& details) { d->Death_Cause = details.Cause; };
    ports.Turn_Tab = [d] { ++d->Tab_Turns; };
    ports.Read_Result = [d] { return d->Result; };
    ports.Read_Module_Name = [d] { return d->Module_Name; };
    // Only result 1 counts as success; a cancel result or 0 reads as failure.
    ports.Read_Succeeded = [d] { return d->Result == 1; };
    ports.Read_Store_Number = [d] { return d->Store_Number; };
    ports.Read_Monster_Id = [d] { return d->Monster_Id; };
    return made;
}
