/*
 * Builds five text buttons whose clicks all go to Button_Click, which tells them apart by the
 * "Button n" text that Reposition passes when placing them. Buttons 1 to 4 set Result and the game
 * options' difficulty to that number; button 5 sets Result to Difficulty_Cancel. Either way the
 * dialog is marked to be freed.
 */
#include "ui/dialogs/DCDlgDifficulty.h"

#include "core/data/GameOptions.h"
#include "media/DisplayGxFont.h"
#include "ui/widgets/DCButton.h"

namespace {
const std::array<const char*, TDC_Dlg_Difficulty::Button_Count> Captions = {"Лёгкий", "Средний", "Сложно",
                                                                            "Мастер", "Отмена"};
} // namespace

TDC_Dlg_Difficulty::TDC_Dlg_Difficulty()
    : TDC_Dlg_Picture("TDC_Dlg_Difficulty", "Dlg_Difficulty.bmp", Dialog_Width, Dialog_Height, true) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        auto button =
            Make_Dialog_Button(Captions[i], [this](const std::string& name) { Button_Click(name); });
        Add_Child_Control(button.get());
        Buttons[i] = std::move(button);
    }
}

TDC_Dlg_Difficulty::~TDC_Dlg_Difficulty() = default;

void TDC_Dlg_Difficulty::Reposition() {
    // With a width of 266 the column starts at Left + 28; buttons 1..4 sit at Top + 67, 112, 157
    // and 202, and Cancel lower, at Top + 282.
    const int32_t x = Left + Dialog_Width / 2 - 105;
    for (int32_t n = 1; n <= 4; ++n) Button(n).Place("Button " + std::to_string(n), x, Top + 22 + 45 * n);
    Button(5).Place("Button 5", x, Top + 282);
}

void TDC_Dlg_Difficulty::Handle_KeyDown(uint16_t& key, int32_t) {
    // Escape is handled exactly as a click on Cancel.
    if (key == plat::Vk_Escape) Button_Click("Button 5");
}

void TDC_Dlg_Difficulty::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    Begin_Text(page);
    Set_Title_Style();
    Draw_Text(Left + 131, Top + 33, "Сложность");
    End_Text(page);
}

void TDC_Dlg_Difficulty::Button_Click(const std::string& name) {
    for (int32_t n = 1; n <= 4; ++n)
        if (name == "Button " + std::to_string(n)) {
            Result = n;
            if (TGame_Options* options = Game_Options()) options->Difficulty = static_cast<uint8_t>(n);
            Set_Kill_Object(1);
            return;
        }
    // A name matching none of the five changes nothing and leaves the dialog open.
    if (name == "Button 5") {
        Result = Difficulty_Cancel;
        Set_Kill_Object(1);
    }
}
