/*
 * Gives the root control its frame behaviour. The page is cleared to black, and the tick and
 * progress hooks do nothing except Set_Progress, which redraws the screen. There is at most one
 * message box and one error-list box at a time. Each is owned by its unique_ptr member, registered
 * as a child under its name, and released through Kill_Child_Control or the destructor.
 */
#include "ui/screen/DCMain.h"

#include "media/GfxDevice.h"
#include "ui/WindowRoutines.h"
#include "ui/dialogs/DCDlgErrorList.h"
#include "ui/dialogs/DCDlgMessage.h"

TDC_Main::TDC_Main() = default;

TDC_Main::~TDC_Main() {
    // The boxes are children; each takes itself out of the array as it goes.
    Message_Dlg.reset();
    Error_List_Dlg.reset();
}

void TDC_Main::Kill_Child_Control(const std::string& name) {
    // Cleared before the box goes, so a message shown while it is freed opens a new one.
    if (name == "Message Dlg" && Message_Dlg) {
        std::unique_ptr<TDC_Dlg_Message> box = std::move(Message_Dlg);
        box.reset();
    } else if (name == "Error List Dlg" && Error_List_Dlg) {
        std::unique_ptr<TDC_Dlg_ErrorList> box = std::move(Error_List_Dlg);
        box.reset();
    }
}

void TDC_Main::Handle_DrawPage(int32_t page) {
    // A nonzero result means the page could not be opened, and then nothing is drawn.
    if (gx_vbopen(page) != 0) return;
    Gx_Set_Color(Gx_Rgb_To_Color(0, 0, 0));
    Gx_Fill_Page();
}

void TDC_Main::Process_Tick(int32_t, double) {}

void TDC_Main::Set_Paused(bool paused) {
    Paused = paused;
}

void TDC_Main::Show_Message(const std::string& caption, const std::string& text) {
    if (Message_Dlg) return;
    auto box = std::make_unique<TDC_Dlg_Message>();
    box->Center_On_Screen("Message Dlg", true);
    box->Set_Text(caption, text);
    box->Set_On_Top(true);
    box->Set_Visible(true);
    Message_Dlg = std::move(box);
    // Registered only after the member holds the box, so the member owns it and the child list
    // holds just the raw pointer.
    Add_Child_Control(Message_Dlg.get());
}

void TDC_Main::Show_Error_List(const TString_List& list, const std::string& heading, bool,
                               const std::string& file_name) {
    if (Error_List_Dlg) return;
    auto box = std::make_unique<TDC_Dlg_ErrorList>();
    box->Center_On_Screen("Error List Dlg", true);
    box->Set_Errors(list, heading, file_name);
    box->Set_On_Top(true);
    box->Set_Visible(true);
    Error_List_Dlg = std::move(box);
    Add_Child_Control(Error_List_Dlg.get());
}

void TDC_Main::Open_Progress(const std::string&) {}

void TDC_Main::Set_Progress_Caption(const std::string&) {}

void TDC_Main::Set_Progress(int32_t) {
    Refresh_Screen();
}

void TDC_Main::Close_Progress() {}
