/*
 * Draws the statistics window and names its fields on hover. Fields maps rectangles of the picture
 * to help entries, and Stats_Help_Id_At returns the first one that matches in table order.
 * Handle_MouseMove passes that entry to the information panel after converting the point to window
 * coordinates. Handle_DrawPage copies the picture and writes the player's numbers at fixed points
 * in the small font.
 */
#include "ui/dialogs/DCWinStats.h"

#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "media/DisplayGxFont.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "ui/CursorTarget.h"
#include "ui/dialogs/DCWinInventory.h"

#include <string>

namespace {

// A field of the picture and its help entry; bounds inclusive, from the window's corner.
struct TStats_Field {
    int32_t Help_Id;
    int32_t Left, Right, Top, Bottom;
};
// The rows lie 23 pixels apart from 14 to 129. Columns 12..78 and 80..146 each hold the top two
// rows, 12..146 spans the next three, and 150..284 holds all five.
constexpr TStats_Field Fields[] = {
    {12, 12, 78, 14, 37},   {13, 12, 78, 37, 60},   {14, 80, 146, 14, 37},   {15, 80, 146, 37, 60},
    {16, 12, 146, 60, 83},  {17, 12, 146, 83, 106}, {18, 12, 146, 106, 129}, {19, 150, 284, 14, 37},
    {20, 150, 284, 37, 60}, {21, 150, 284, 60, 83}, {22, 150, 284, 83, 106}, {23, 150, 284, 106, 129},
};

} // namespace

int32_t Stats_Help_Id_At(int32_t x, int32_t y) {
    for (const TStats_Field& f : Fields)
        if (x >= f.Left && x <= f.Right && y >= f.Top && y <= f.Bottom) return f.Help_Id;
    return 0;
}

TDC_Win_Stats::TDC_Win_Stats() {
    Background_Loaded_ = Load_Window_Bitmap("TDC_Win_Stats", "Win_Stats.bmp", Background_);
}

TDC_Win_Stats::~TDC_Win_Stats() {
    TDisplay_Object::Release_Buffer(Background_);
}

void TDC_Win_Stats::Handle_MouseMove(int32_t, int32_t x, int32_t y) {
    // The window's corner is subtracted because the table is in window coordinates; outside every
    // field the target is cleared.
    if (const int32_t help_id = Stats_Help_Id_At(x - Left, y - Top))
        Set_Cursor_Target_Button(help_id);
    else
        Clear_Cursor_Target();
}

void TDC_Win_Stats::Handle_DrawPage(int32_t page) {
    if (Background_Loaded_)
        Gx_Copy_Rect(0, Stats_Window_Width - 1, 0, Stats_Window_Height - 1, Left,
                     Top + Stats_Window_Height - 1, Background_, page);
    const TDisplay_Object* display = Display_Object();
    const TMonster* player = Player();
    // Without a player only the picture shows.
    if (!display || display->Drawing_Suppressed || !player) return;
    const TMonster& p = *player;
    Begin_Text(page);
    Set_Text_Color(255, 203, 151);
    Set_Font(Font_Small);
    // Each value stands with its bottom on y, right-aligned or centred on x.
    const auto value = [this](int32_t x, int32_t y, int32_t justify, const std::string& text) {
        Set_Text_Justify(justify, Justify_Bottom);
        Draw_Text(Left + x, Top + y, text);
    };
    // 25 becomes "25%"; the value is shown as stored.
    const auto percent = [](uint16_t resist) { return std::to_string(resist) + "%"; };
    // Each bottom is one pixel above a field's lower bound, such as 36 against 37, and x falls
    // inside that field, so each number sits in the rectangle that names it on hover.
    value(71, 36, Justify_Right, std::to_string(p.Strength));
    value(71, 59, Justify_Right, std::to_string(p.Intelligence));
    value(140, 36, Justify_Right, std::to_string(p.Dexterity));
    value(140, 59, Justify_Right, std::to_string(p.Constitution));
    value(71, 82, Justify_Right, std::to_string(p.Attack));
    // Centred at 111 inside the 12..146 field.
    value(111, 82, Justify_Centre, p.Hit_Chance_Text());
    value(71, 105, Justify_Right, std::to_string(p.Defense));
    value(111, 105, Justify_Centre, p.Miss_Chance_Text());
    value(140, 128, Justify_Right, p.Damage_Text());
    value(278, 36, Justify_Right, percent(p.Fire_Resist));
    value(278, 59, Justify_Right, percent(p.Cold_Resist));
    value(278, 82, Justify_Right, percent(p.Lightning_Resist));
    value(278, 105, Justify_Right, percent(p.Magic_Resist));
    value(278, 128, Justify_Right, percent(p.Poison_Resist));
    End_Text(page);
}
