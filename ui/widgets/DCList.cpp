/*
 * A scrolling list of text lines. Top_Line is the first visible line, counted from 1, and a page
 * holds Height divided by the line step. The two scroll buttons are child controls, and their
 * clicks go to Scroll, which moves Top_Line by a page. Every change to the lines or to Top_Line
 * ends in Refresh_Scroll_Buttons, which enables each button only when that direction can still
 * move. Reposition puts the buttons at the right edge after the list has been placed.
 */
#include "ui/widgets/DCList.h"

#include "core/seams/SoundSeam.h"
#include "media/DisplayGxFont.h"
#include "media/GfxDevice.h"

#include <algorithm>

TDC_List::TDC_List() {
    Button_Up.Set_Button_Type(3);
    Button_Up.Set_Image_Index(1);
    Button_Up.Name = "Button Up";
    Button_Down.Set_Button_Type(3);
    Button_Down.Set_Image_Index(0);
    Button_Down.Name = "Button Down";
    // Both buttons share one handler; Scroll tells them apart by Name.
    for (TDC_Button* button : {&Button_Up, &Button_Down}) {
        button->Set_Visible(true);
        button->On_Click = [this](const std::string& name) { Scroll(name); };
        Add_Child_Control(button);
    }
    Refresh_Scroll_Buttons();
}

void TDC_List::Set_Position(const std::string& name, int32_t left, int32_t top, int32_t width,
                            int32_t height) {
    TDisplay_Class::Set_Position(name, left, top, width, height, false);
}

void TDC_List::Add(const std::string& text) {
    Lines.push_back(text);
    Refresh_Scroll_Buttons();
}

void TDC_List::Clear() {
    Lines.clear();
    Refresh_Scroll_Buttons();
}

std::string TDC_List::Get_Selected_Text() const {
    // A selection outside 1..Line_Count, including 0, gives empty text.
    if (Selected_Line < 1 || Selected_Line > Line_Count()) return {};
    return Lines[static_cast<std::size_t>(Selected_Line - 1)];
}

void TDC_List::Set_Top_Index(int32_t line) {
    // Takes any value; drawing and hit tests treat a value below 1 as 1.
    Top_Line = line;
    Refresh_Scroll_Buttons();
}

int32_t TDC_List::Page_Size() const {
    // Whole lines only: Height 100 with step 16 gives 6.
    return Height / Step();
}

int32_t TDC_List::Padded_Count() const {
    const int32_t p = Page_Size();
    // Guards the division when the list is shorter than one line.
    if (p == 0) return 0;
    // With a page of 6: 5 lines pad to 6, 12 lines to 18, and 13 lines to 18.
    return (Line_Count() / p + 1) * p;
}

// Removes nothing, whatever name is given.
void TDC_List::Kill_Child_Control(const std::string&) {}

void TDC_List::Scroll(const std::string& button) {
    const int32_t p = Page_Size();
    if (button == "Button Up") {
        Top_Line = std::max(1, Top_Line - p);
    } else {
        Top_Line += p;
        // Down stops at the last padded page: 13 lines, page 6 and padding 18 give tops 1, 7, 13,
        // and a further click from 13 comes back to 13.
        if (Padded_Count() + 1 < p + Top_Line) Top_Line = Padded_Count() - p + 1;
    }
    Refresh_Scroll_Buttons();
}

void TDC_List::Refresh_Scroll_Buttons() {
    // In that example Down is disabled once the top reaches 13, since 13 < 13 is false.
    Button_Down.Enabled = Top_Line < Padded_Count() - Page_Size() + 1;
    Button_Up.Enabled = Top_Line >= 2;
}

int32_t TDC_List::Line_At(int32_t y) const {
    const int32_t line = (y - Top) / Step() + First_Line();
    return line >= 1 && line <= Line_Count() ? line : 0;
}

void TDC_List::Handle_MouseMove(int32_t, int32_t x, int32_t y) {
    Hover_Line = Hit_Test(x, y) ? Line_At(y) : 0;
}

void TDC_List::Handle_MouseUp(int32_t button, int32_t, int32_t x, int32_t y, bool outside) {
    // Outside is true under a modal box drawn over the list, over the scroll buttons and for a hidden or
    // disabled list: none of those clicks picks a line.
    if (button != plat::Mouse_Button_Left || outside || !Hit_Test(x, y) || Button_Up.Hit_Test(x, y) ||
        Button_Down.Hit_Test(x, y))
        return;
    const int32_t line = Line_At(y);
    // A click below the last line keeps the current selection.
    if (line == 0) return;
    Selected_Line = line;
    Sound_Play("item_sel.wav");
    if (On_Click) On_Click(Name, line);
}

void TDC_List::Handle_DrawPage(int32_t page) {
    const int32_t h = Step();
    // Background and hover band are filled only when gx_vbopen(page) returns 0.
    if (gx_vbopen(page) == 0) {
        if (!No_Background) {
            Gx_Set_Color(Gx_Rgb_To_Color(Background.Red, Background.Green, Background.Blue));
            Gx_Fill_Rect(Left, Left + Width - 1, Top, Top + Height - 1);
        }
        if (Mouse_Over && Hover_Line > 0 && Show_Hover) {
            // In 64 bits so a large line number cannot overflow; the band is clipped to the list,
            // since a hovered line may have scrolled out of view.
            const int64_t band = int64_t{Hover_Line - First_Line()} * h + Top;
            const int64_t y1 = std::max<int64_t>(band, Top);
            const int64_t y2 = std::min<int64_t>(band + h - 1, int64_t{Top} + Height - 1);
            if (y1 <= y2) {
                Gx_Set_Color(Gx_Rgb_To_Color(Hover_Colour.Red, Hover_Colour.Green, Hover_Colour.Blue));
                Gx_Fill_Rect(Left, Left + Width - 1, static_cast<int32_t>(y1), static_cast<int32_t>(y2));
            }
        }
    }
    const int32_t wrap_width = Wrap_Width != 0 ? Wrap_Width : Width - 8;
    const int32_t x = Left + 4;
    // An owner that draws its lines opens its own text page.
    const bool own_text = !On_Owner_Draw;
    if (own_text) Begin_Text(page);
    // Row r has its baseline at Top + h + 4 + r*h, with text bottom-justified. The loop stops at
    // the first row past the last line or below the bottom edge.
    for (int32_t row = 0; row < Page_Size() + 2; ++row) {
        const int32_t line = First_Line() + row;
        const int64_t y = int64_t{Top} + h + 4 + int64_t{row} * h;
        // Only lines that exist: a short list has nothing below its last line.
        if (line > Line_Count() || y > int64_t{Top} + Height) break;
        const std::string& text = Lines[static_cast<std::size_t>(line - 1)];
        const bool selected = line == Selected_Line;
        const int32_t base = static_cast<int32_t>(y);
        if (On_Owner_Draw) {
            // The owner gets the row's top, Top + row*h, and the list's Left.
            On_Owner_Draw(Name, line, page, text, selected, h, wrap_width, base - h - 4, x - 4);
            continue;
        }
        Set_Font(Font_Text);
        // Selected lines keep the plain colour when Show_Selection is off.
        const TRgb_Colour& c = selected && Show_Selection ? Selected_Colour : Text_Colour;
        Set_Text_Color(c.Red, c.Green, c.Blue);
        Set_Text_Justify(Justify_Left, Justify_Bottom);
        if (Wrap)
            Draw_Text_Wrapped(x, base - h - 4, wrap_width, h, text);
        else
            Draw_Text(x, base, text);
    }
    if (own_text) End_Text(page);
}

void TDC_List::Reposition() {
    // Both buttons sit 20 pixels in from the right edge: Up 2 below the top, Down 30 above the
    // bottom. A new height can change the page size, hence the refresh.
    Button_Up.Place("Button Up", Left + Width - 20, Top + 2);
    Button_Down.Place("Button Down", Left + Width - 20, Top + Height - 30);
    Refresh_Scroll_Buttons();
}
