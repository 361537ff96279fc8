/*
 * Draws the progress box: the base picture, the caption centred at a fixed point, and a blue bar
 * whose width follows the percent. The constructor hides the pointer and the destructor shows it
 * again, so the pointer stays hidden for the box's whole life.
 */
#include "ui/dialogs/DCDlgProgress.h"

#include "media/DisplayGxFont.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "ui/WindowRoutines.h"

#include <algorithm>

TDC_Dlg_Progress::TDC_Dlg_Progress()
    : TDC_Dlg_Picture("TDC_Dlg_Progress", "Dlg_Progress.bmp", Dialog_Width, Dialog_Height, true) {
    if (TDisplay_Object* display = Display_Object()) display->Pointer_Hidden = 1;
}

TDC_Dlg_Progress::~TDC_Dlg_Progress() {
    if (TDisplay_Object* display = Display_Object()) display->Pointer_Hidden = 0;
}

void TDC_Dlg_Progress::Set_Percent(int32_t n) {
    Percent = std::clamp(n, 0, 100);
    Refresh_Screen();
}

void TDC_Dlg_Progress::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    Begin_Text(page);
    Set_Font(Font_Large);
    Set_Text_Color(10, 10, 10);
    Set_Text_Justify(Justify_Centre, Justify_Centre);
    Draw_Text(Left + 168, Top + 48, Caption);
    End_Text(page);
    const int32_t w = Bar_Width();
    // At 0 % the width is 0 and no bar is drawn; at 50 % it is 286 * 50 / 100 = 143 pixels.
    if (w > 0 && gx_vbopen(page) == 0) {
        Gx_Set_Color(Gx_Rgb_To_Color(0, 0, 200));
        Gx_Fill_Rect(Left + Bar_Left, Left + Bar_Left + w - 1, Top + Bar_Top, Top + Bar_Bottom);
    }
}
