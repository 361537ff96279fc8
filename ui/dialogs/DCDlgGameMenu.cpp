/*
 * Builds six image buttons named by their captions and placed in one column. Each click stores
 * that button's number in Result and closes the menu. Handle_DrawPage writes each caption beside
 * its button, reading the name back from the button itself.
 */
#include "ui/dialogs/DCDlgGameMenu.h"

#include "media/DisplayGxFont.h"

const std::array<const char*, TDC_Dlg_Game_Menu::Entry_Count>& TDC_Dlg_Game_Menu::Entry_Names() {
    static const std::array<const char*, Entry_Count> names = {"Загрузить", "Сохранить", "Экспортировать",
                                                               "Опции",     "Рекорды",   "Выйти"};
    return names;
}

TDC_Dlg_Game_Menu::TDC_Dlg_Game_Menu()
    : TDC_Dlg_Picture("TDC_Dlg_Game_Menu", "Dlg_GameMenu.bmp", 307, 410, true) {
    Add_Close_Button(253, 357);
    // The image index of each entry's button, in the order of Entry_Names.
    static constexpr int32_t Images[Entry_Count] = {2, 3, 6, 1, 0, 4};
    for (int32_t n = 1; n <= Entry_Count; ++n) {
        auto button = std::make_unique<TDC_Button>();
        button->Set_Button_Type(4);
        button->Set_Image_Index(Images[n - 1]);
        button->Name = Entry_Names()[static_cast<std::size_t>(n - 1)];
        button->Set_Visible(true);
        // n is captured by value, so each button reports its own number.
        button->On_Click = [this, n](const std::string&) {
            Result = n;
            Close();
        };
        Add_Child_Control(button.get());
        Entries_[static_cast<std::size_t>(n - 1)] = std::move(button);
    }
}

void TDC_Dlg_Game_Menu::Reposition() {
    TDC_Dlg_Picture::Reposition();
    // Entries are 44 apart: entry 1 at Top + 57, entry 6 at Top + 277.
    for (int32_t n = 1; n <= Entry_Count; ++n) Entry(n).Place(Entry(n).Name, Left + 24, Top + 13 + 44 * n);
}

void TDC_Dlg_Game_Menu::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    Begin_Text(page);
    Set_Title_Style();
    Draw_Text(Left + Get_Width() / 2, Top + 33, "Меню игры");
    Set_Font(Font_Large);
    Set_Text_Color(255, 255, 255);
    Set_Text_Justify(Justify_Left, Justify_Centre);
    for (int32_t n = 1; n <= Entry_Count; ++n)
        Draw_Text(Entry(n).Left + 50, Entry(n).Top + 20, Entry(n).Name);
    End_Text(page);
}

void TDC_Dlg_Game_Menu::Handle_KeyDown(uint16_t& key, int32_t shift) {
    // G opened the menu and closes it again, without a choice.
    if (key == plat::Vk_G) {
        Result = 0;
        Close();
        return;
    }
    // Every other key goes to the picture dialog's own handling.
    TDC_Dlg_Picture::Handle_KeyDown(key, shift);
}
