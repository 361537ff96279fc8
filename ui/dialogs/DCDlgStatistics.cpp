/*
 * Runs the statistics dialog: the player's attributes, pools, combat values, resistances and
 * status drawn as text, plus four buttons that spend attribute points. The buttons are visible
 * only while a player exists and has points. Refresh_Plus_Buttons runs after every click and at
 * every draw, so their visibility follows the player. Plus_Click spends one point and raises the
 * attribute matching the button's number. The dialog closes on its close button or on C, and other
 * keys go to the base dialog.
 */
#include "ui/dialogs/DCDlgStatistics.h"

#include "core/base/NameTables.h"
#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "media/DisplayGxFont.h"

namespace {

// The colour of the statistics' values.
constexpr int32_t Peach_Red = 255, Peach_Green = 203, Peach_Blue = 151;

// Formats a pool as "current / maximum", e.g. 35 and 50 give "35 / 50"; the int64_t parameters let
// fields of differing integer types share one signature.
std::string Pair_Text(int64_t current, int64_t maximum) {
    return std::to_string(current) + " / " + std::to_string(maximum);
}

} // namespace

TDC_Dlg_Statistics::TDC_Dlg_Statistics()
    : TDC_Dlg_Picture("TDC_Dlg_Statistics", "Dlg_Statistics.bmp", 338, 410, true) {
    Add_Close_Button(285, 357);
    for (int32_t n = 1; n <= Plus_Count; ++n) {
        auto button = std::make_unique<TDC_Button>();
        button->Set_Button_Type(1);
        button->Set_Image_Index(2);
        button->Name = "Plus Button " + std::to_string(n);
        // n is captured by value, so each button keeps its own attribute number after the loop
        // ends.
        button->On_Click = [this, n](const std::string&) { Plus_Click(n); };
        Add_Child_Control(button.get());
        Plus_Buttons_[static_cast<std::size_t>(n - 1)] = std::move(button);
    }
    // The buttons start hidden unless a player with unspent points is already there.
    Refresh_Plus_Buttons();
}

void TDC_Dlg_Statistics::Reposition() {
    TDC_Dlg_Picture::Reposition();
    for (int32_t n = 1; n <= Plus_Count; ++n)
        Plus_Button(n).Place(Plus_Button(n).Name, Left + 220, Top + 30 + 25 * n);
}

void TDC_Dlg_Statistics::Refresh_Plus_Buttons() {
    const TMonster* player = Player();
    const bool shown = player && player->Attribute_Points > 0;
    for (int32_t n = 1; n <= Plus_Count; ++n) Plus_Button(n).Set_Visible(shown);
}

void TDC_Dlg_Statistics::Plus_Click(int32_t n) {
    TMonster* player = Player();
    // A hidden button hears no click; a point spent elsewhere or a player gone leaves nothing to raise.
    if (!player || player->Attribute_Points <= 0) {
        Refresh_Plus_Buttons();
        return;
    }
    // The point is spent before the raise, and the switch below always raises something.
    player->Use_Attribute_Point();
    switch (n) {
    case 1: player->Raise_Strength(); break;
    case 2: player->Raise_Intelligence(); break;
    case 3: player->Raise_Dexterity(); break;
    // Any number other than 1 to 3 raises constitution; the constructor wires only 1 to 4.
    default: player->Raise_Constitution(); break;
    }
    Refresh_Plus_Buttons();
}

void TDC_Dlg_Statistics::Handle_KeyDown(uint16_t& key, int32_t shift) {
    if (key == plat::Vk_C) {
        Close();
        return;
    }
    TDC_Dlg_Picture::Handle_KeyDown(key, shift);
}

void TDC_Dlg_Statistics::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    // The buttons follow the player at every frame: he may have died or gained a level since the last.
    Refresh_Plus_Buttons();
    Begin_Text(page);
    Set_Title_Style();
    Draw_Text(Left + 167, Top + 34, "Статистика");
    Draw_Values();
    End_Text(page);
}

void TDC_Dlg_Statistics::Draw_Values() {
    const TMonster* player = Player();
    if (!player) return;
    const TMonster& p = *player;
    Set_Font(Font_Small);
    if (p.Attribute_Points > 0) {
        Set_Text_Color(255, 255, 255);
        Set_Text_Justify(Justify_Centre, Justify_Centre);
        Draw_Text(Left + 152, Top + 370,
                  "Доступно " + std::to_string(p.Attribute_Points) + ", выберите параметры.");
    }
    Set_Text_Color(Peach_Red, Peach_Green, Peach_Blue);
    // Each call sets right and bottom justification again and offsets by the dialog's corner, so x
    // is the right edge of the value.
    const auto right = [this](int32_t x, int32_t y, const std::string& text) {
        Set_Text_Justify(Justify_Right, Justify_Bottom);
        Draw_Text(Left + x, Top + y, text);
    };
    right(209, 76, std::to_string(p.Strength));
    right(209, 101, std::to_string(p.Intelligence));
    right(209, 126, std::to_string(p.Dexterity));
    right(209, 151, std::to_string(p.Constitution));
    // Life and mana are cast to int64_t for Pair_Text; the other pairs are passed as they are.
    right(148, 192, Pair_Text(static_cast<int64_t>(p.Life), p.Max_Life));
    right(148, 217, Pair_Text(static_cast<int64_t>(p.Mana), p.Max_Mana));
    right(148, 242, Pair_Text(p.Food, p.Max_Food));
    right(148, 267, Pair_Text(p.Weight, p.Max_Weight));
    right(80, 292, std::to_string(p.Attack));
    right(80, 317, std::to_string(p.Defense));
    right(148, 342, p.Damage_Text());
    const uint16_t resistances[] = {p.Fire_Resist, p.Cold_Resist, p.Lightning_Resist, p.Magic_Resist,
                                    p.Poison_Resist};
    // Five resistances, one row apart: fire at Top+192 down to poison at Top+292, each followed by
    // a percent sign.
    for (int32_t i = 0; i < 5; ++i) right(295, 192 + 25 * i, std::to_string(resistances[i]) + "%");
    // The justification changes after the helper calls, because these texts are centred on their
    // x.
    Set_Text_Justify(Justify_Centre, Justify_Bottom);
    Draw_Text(Left + 122, Top + 292, p.Hit_Chance_Text());
    Draw_Text(Left + 122, Top + 317, p.Miss_Chance_Text());
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    // The status is shown by its name from Status_Names, not as a number.
    Draw_Text(Left + 196, Top + 317, Name_Of(Status_Names, p.Status));
}
