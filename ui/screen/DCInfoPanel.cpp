/*
 * Draws the top-right information panel for whatever the view's subject is. Draw_Info_Panel clears
 * the per-frame extension flag, resolves the subject on the current map and hands off to the item,
 * creature, square, spell or help drawer. The item, creature and spell drawers draw a picture,
 * then a heading with Draw_Heading. The y that Draw_Heading returns seeds a TPanel_Lines, and
 * every later line goes through it, so Extend_Info_Panel can copy more background once lines pass
 * row 169. Text is drawn between Begin_Text and End_Text, while buffer copies and fills are made
 * with the text page closed.
 */
#include "ui/screen/DCInfoPanel.h"

#include "core/base/NameTables.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/GlobalFuncs.h"
#include "core/world/MapMain.h"
#include "media/DisplayGxFont.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "ui/CursorTarget.h"

#include <array>

namespace {

constexpr int32_t Label_X = 565;
// This is the default value column. Line accepts another x where needed, as the spell drawer's
// required-level line does with 730.
constexpr int32_t Value_X = 680;
// Vertical distance between consecutive lines. TPanel_Lines::Next adds it before drawing, so the
// first detail line sits one step below the heading's bottom.
constexpr int32_t Line_Step = 16;
// Below this row the panel's picture ends; a line past it first continues the background.
constexpr int32_t Panel_Last_Row = 169;

// Indexed by help id minus one through Help_Entry. The size is fixed by Help_Entry_Count, and
// Draw_Button_Help's picture choice and Icon_Cells depend on this order, so entries cannot be
// inserted or reordered on their own.
const THelp_Entry Help_Entries[Help_Entry_Count] = {
    {"Меню", "(Кнопка G)", "Нажатие этой кнопки отобразит меню игры.        "},
    {"Задачи", "(Кнопка Q)", "Нажатие этой кнопки отобразит журнал задач.      "},
    {"Мир", "(Кнопка M)",
     "Нажатие этой кнопки отобразит карту местности. Будут показаны только те области, которые Вы осмотрели. "
     " "},
    {"Статистика", "(Кнопка C)",
     "Нажатие этой кнопки отобразит статистику вашего персонажа. Кнопка подкрашена красным, когда доступны "
     "очки улучшения параметров.                       "},
    {"Список умений   ", "(Кнопка S)",
     "Нажатие этой кнопки отобразит список умений. Кнопка подкрашена красным, когда доступны очки улучшения "
     "умений.                              "},
    {"Выбор умений         ", "(Кнопка B)",
     "Нажатие этой кнопки отобразит книгу умений. Выбранные умения или свитки становятся доступными для "
     "использования.            "},
    {"Зелье Жизни        ", "(Кнопка F11)",
     "Нажатие этой кнопки заставит вашего персонажа выпить первое зелье здоровья.         "},
    {"Зелье Маны       ", "(Кнопка F12)",
     "Нажатие этой кнопки заставит вашего персонажа выпить первое зелье маны.           "},
    {"Приготовить", "(Кнопки F1 - F10) ",
     "Нажатие этой кнопки позволит выбрать применяемое умение. Нажатие правой кнопки мыши на главном экране "
     "приведёт к применению умения (подкрашено зелёным) к указанной цели. "},
    {"Показать Вещи      ", "(Кнопка I)",
     "Нажатие этой кнопки покажет или скроет вещи вашего персонажа.      "},
    {"Показать Статистику ", "(Кнопка R)",
     "Нажатие этой кнопки покажет или скроет статистику вашего персонажа. "},
    {"Сила    ", "",
     "Физическая сила вашего персонажа. Этот параметр влияет на наносимый урон и переносимый вес.        "},
    {"Интеллект   ", "",
     "Умственные способности вашего персонажа. Этот параметр влияет на количество маны. "},
    {"Ловкость ", "",
     "Проворство и скорость вашего персонажа. Этот параметр влияет на способности нападения и защиты.        "
     "          "},
    {"Телосложение", "",
     "Физическая стойкость вашего персонажа. Этот параметр влияет на количество здоровья.     "},
    {"Атака         ", "",
     "Рейтинг успешных атак с оружием. Чем выше значение, тем больше вероятность поразить врага.             "
     "     "},
    {"Защита         ", "",
     "Рейтинг защиты против физических атак. Чем выше значение, тем меньше вероятность быть поражённым "
     "оружием.                     "},
    {"Урон  ", "",
     "Количество урона, причиняемого врагу при поражении его используемым оружием.                        "},
    {"Стойкость Огонь", "",
     "Устойчивость к огненным атакам. Значение определяет процент урона от огня, которому будет устойчиво "
     "ваше тело.   "},
    {"Стойкость Холод", "",
     "Устойчивость к морозным атакам. Значение определяет процент урона от холода, которому будет устойчиво "
     "ваше тело. "},
    {"Стойкость Молния    ", "",
     "Устойчивость к электрическим атакам. Значение определяет процент урона от молнии, которому будет "
     "устойчиво ваше тело.      "},
    {"Стойкость Магия ", "",
     "Устойчивость к магическим атакам. Значение определяет процент урона от магии, которому будет устойчиво "
     "ваше тело.  "},
    {"Стойкость Яд     ", "",
     "Устойчивость к ядовитым атакам. Значение определяет процент урона от яда, которому будет устойчиво "
     "ваше тело.        "},
    {"Уровень        ", "",
     "Текущий уровень персонажа. На каждом новом уровне приобретаются очки параметров и умений.       "},
    {"Получено опыта   ", "",
     "Общее количество опыта, накопленного персонажем. Опыт получается при уничтожении монстров.             "
     "        "},
    {"Следующий уровень       ", "",
     "Количество опыта, необходимого персонажу для получения нового уровня.    "},
    {"Золото", "", "Количество накопленного персонажем золота.            "},
    {"Жизнь ", "", "Количество здоровья персонажа. Снижение до нуля приводит к смерти.  "},
    {"Мана", "", "Количество маны персонажа. Мана расходуется на умения.    "},
    {"Сытость", "",
     "Текущая степень голода персонажа. Когда уровень сытости близок к нулю, начинает падать здоровье.   "},
    {"Нагрузка    ", "",
     "Общий вес всех переносимых предметов. При превышении максимума передвижение персонажа замедлится.      "
     "                      "},
    {"Статус", "",
     "Текущее состояние персонажа. Это могут быть паралич, паника, отравление и т.д.            "},
};

// Channels are 0..255. They go to Set_Text_Color for text and through Gx_Rgb_To_Color for filled
// bars.
struct TColour {
    int32_t R, G, B;
};
// White is used for headings and plain values, Grey for descriptions and terrain, Pink for
// effects, statuses, locks and traps, and Red for unmet requirements and the life bar.
constexpr TColour White{255, 255, 255};
constexpr TColour Grey{150, 150, 150};
constexpr TColour Pink{255, 0, 255};
constexpr TColour Red{255, 0, 0};

void Use_Colour(const TColour& c) {
    Set_Text_Color(c.R, c.G, c.B);
}

// The panel's lines from a first y down, each Line_Step below the last, each first continuing the
// background when it runs past the picture.
class TPanel_Lines {
public:
    // y is the last row already used, usually Draw_Heading's result. Nothing is drawn at it, and
    // the first Next moves down from it. View_ is held by reference, so this object must not
    // outlive the view.
    TPanel_Lines(int32_t page, TGame_Screen_View& view, int32_t y) : Page_(page), View_(view), Y_(y) {}
    // The next line's y, with the background continued when needed.
    int32_t Next(int32_t step = Line_Step) {
        // The step is added before the extension check, so the check sees the row about to be
        // drawn on. For example, from top 60 the seventh line lands at 172, which is past 169, so
        // the background is copied before that line is drawn.
        Y_ += step;
        Extend_Info_Panel(Y_, Page_, View_);
        return Y_;
    }
    // The colour applies to label and value alike. An empty value draws only the label, which Text
    // relies on.
    void Line(const std::string& label, const std::string& value, const TColour& colour,
              int32_t value_x = Value_X) {
        const int32_t y = Next();
        Use_Colour(colour);
        Draw_Text(Label_X, y, label);
        if (!value.empty()) Draw_Text(value_x, y, value);
    }
    void Text(const std::string& text, const TColour& colour) { Line(text, "", colour); }

private:
    int32_t Page_;
    TGame_Screen_View& View_;
    // Only grows and is never reset, so one object serves one panel drawing.
    int32_t Y_;
};

// Title in style 3 and description in style 1, wrapped into the box at x from the panel's top; the y the
// detail lines count from.
int32_t Draw_Heading(int32_t x, int32_t width, const std::string& title, const std::string& description) {
    // Starts at row 12, the same top row the item, creature and spell pictures use.
    int32_t y = 12;
    Set_Font(Font_Large);
    Use_Colour(White);
    // y advances by the height Draw_Text_Wrapped reports. A title that wraps onto two rows
    // therefore pushes the description and every detail line down.
    y += Draw_Text_Wrapped(x, y, width, 80, title);
    if (!description.empty()) {
        Set_Font(Font_Text);
        Use_Colour(Grey);
        y += Draw_Text_Wrapped(x, y, width, 80, description);
    }
    // Leaves the regular text font selected even without a description, so the detail lines that
    // follow use it.
    Set_Font(Font_Text);
    return y;
}

// Maps an item's consumption kind to its effect text with the amount. Kind 4 ignores n, and
// unlisted kinds (0, 5, 6, above 12) give an empty string, which the caller takes as no line. For
// example, kind 2 with n 25 gives "+25" followed by the life word.
std::string Consumable_Line(uint8_t kind, int32_t n) {
    const std::string plus = "+" + std::to_string(n);
    switch (kind) {
    case 1: return plus + " насыщения";
    case 2: return plus + " жизни    ";
    case 3: return plus + " маны   ";
    case 4: return "Противоядие";
    case 7: return plus + " постоянно к Жизни    ";
    case 8: return plus + " постоянно к Мане   ";
    case 9: return plus + " постоянно к Силе       ";
    case 10: return plus + " постоянно к Интеллекту     ";
    case 11: return plus + " постоянно к Ловкости    ";
    case 12: return plus + " постоянно к Телосложению   ";
    default: return "";
    }
}

// The lines every spell description shares: target, duration, area, summons and effects at the level.
void Spell_Lines(TPanel_Lines& lines, const TSpell& spell, int32_t level, const TColour& colour,
                 const TColour& effect_colour) {
    // The target line is always drawn. Duration, area and summon lines appear only when the level
    // gives a nonzero value, so a spell without them adds no empty rows.
    lines.Line("Цель  ", Name_Of(Spell_Target_Names, spell.Target_Type), colour);
    if (const int32_t duration = spell.Duration(level); duration != 0)
        lines.Line("Действие", std::to_string(duration) + " секунд ", colour);
    if (const int32_t radius = spell.Area_Radius(level); radius != 0)
        lines.Line("Область    ", std::to_string(radius) + " ярда ", colour);
    if (const int32_t count = spell.Summon_Count(level); count != 0)
        lines.Line("Число монстров   ", std::to_string(count), colour);
    // A spell with no effect list gives no effect lines. Effects are numbered from 1 and each is
    // described at the given level.
    const int32_t effects = spell.Effects ? spell.Effects->Get_Count() : 0;
    for (int32_t n = 1; n <= effects; ++n) lines.Text(spell.Effect_Text(n, true, level), effect_colour);
}

// The spell a scroll carries, when its first spell name is one of the master spells.
const TSpell* Scroll_Spell(const TItem& item, int32_t& level) {
    // level is reset first, so the caller sees 0 whenever null is returned and also when the
    // scroll lists a spell without a level.
    level = 0;
    // Only the first spell name and the first level are read. A name that finds no master spell
    // also gives null, and the item drawer then treats the scroll as an ordinary item.
    if (item.Item_Type != Item_Type_Scroll || item.Spell_Names.empty()) return nullptr;
    if (item.Spell_Levels.Count() >= 1) level = item.Spell_Levels.Get(1);
    return Find_Master_Spell_By_Name(item.Spell_Names[0]);
}

// Fills width columns from left and rows top to top+12 inclusive. For example, width 50 at 603
// covers columns 603..652. A zero or negative width draws nothing, so an empty life bar shows no
// fill.
void Draw_Bar(int32_t left, int32_t top, int32_t width, const TColour& c) {
    if (width <= 0) return;
    Gx_Set_Color(Gx_Rgb_To_Color(c.R, c.G, c.B));
    Gx_Fill_Rect(left, left + width - 1, top, top + 12);
}

} // namespace

const THelp_Entry* Help_Entry(int32_t help_id) {
    if (help_id < 1 || help_id > Help_Entry_Count) return nullptr;
    return &Help_Entries[help_id - 1];
}

void Extend_Info_Panel(int32_t y, int32_t page, TGame_Screen_View& view) {
    // Only the first line past row 169 in a frame copies. Draw_Info_Panel clears Panel_Extended at
    // the start of each frame, so the next frame can extend again.
    if (y <= Panel_Last_Row || view.Panel_Extended) return;
    view.Panel_Extended = true;
    // The flag is already set here, so a missing screen buffer is not retried for the rest of the
    // frame.
    if (view.Screen_Buffer < 1) return;
    // The copy goes through the buffers, not the text page: close the page around it.
    End_Text(page);
    Gx_Copy_Rect(508, 799, 114, 193, 508, 249, view.Screen_Buffer, page);
    Begin_Text(page);
}

// Builds the price settings from the tooltip's shown flag, buy and sell flags and the two
// percentages, in that order.
TPanel_Price Current_Panel_Price() {
    const TCursor_Tooltip& tip = Cursor_Tooltip();
    return {tip.Shown, tip.Buying, tip.Selling, tip.Buy_Percent, tip.Sell_Percent};
}

void Draw_Item_Info(int32_t page, TGame_Screen_View& view, const TItem& item, const TPanel_Price& price) {
    TDisplay_Object* display = Display_Object();
    // Without the display object neither the frame nor any text is drawn.
    if (!display) return;
    display->Draw_Button(page, 520, 12, false, false, false, 5, 2);
    item.Draw(page, 523, false, 15);
    // May be null. Only the requirement colour depends on it.
    const TMonster* player = Player();

    Begin_Text(page);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    int32_t scroll_level = 0;
    const TSpell* spell = Scroll_Spell(item, scroll_level);
    // A scroll whose spell resolves is headed by the scroll word, the spell's name and its
    // description. Any other item shows only its name, with no description.
    const int32_t top = spell ? Draw_Heading(Label_X, 221, "   Свиток " + spell->Name, spell->Description)
                              : Draw_Heading(Label_X, 221, item.Name, "");
    TPanel_Lines lines(page, view, top);
    // Price lines appear only while the tooltip is shown, and buying wins when both buying and
    // selling are set. Prices are computed in 64 bits and truncated, so value 150 at 75 % gives
    // 112.
    if (price.Shown) {
        if (price.Buying)
            lines.Line("Цена", Int_To_Str_Grouped(int64_t{item.Value()} * price.Buy_Percent / 100), White);
        else if (price.Selling)
            lines.Line("Стоимость ", Int_To_Str_Grouped(int64_t{item.Value()} * price.Sell_Percent / 100),
                       White);
        else
            lines.Line("Value", Int_To_Str_Grouped(item.Value()), White);
    }
    // Damage and defence lines appear only when positive. The weight line is always drawn.
    if (item.Damage.Max > 0) lines.Line("Урон  ", item.Damage.Text(), White);
    if (item.Defense_Rating > 0) lines.Line("Защита         ", std::to_string(item.Defense_Rating), White);
    lines.Line("Вес   ", std::to_string(item.Weight), White);
    if (item.Hands == 2) lines.Line("Требование ", "Двуручное ", White);
    // Without a player (after his death) nothing can be unmet.
    const bool met = !player || item.Requirements.Is_Met_By(player, item.Item_Level);
    // Requirements are checked as a whole. When any one is unmet, every requirement line turns
    // red, not just the failing one.
    for (int32_t n = 1; n <= item.Requirements.Count(); ++n)
        lines.Line("Требование ", item.Requirements.Requirement_Text(n, item.Item_Level), met ? White : Red);
    if (const std::string use = Consumable_Line(item.Consumption_Type, item.Consumption_Value); !use.empty())
        lines.Text(use, Pink);
    for (int32_t n = 1; n <= item.Effects.Get_Count(); ++n)
        lines.Text(item.Effects.Get_Description(n, true), Pink);
    // For a scroll, the level line and the shared spell lines follow the item's own effects, all
    // in pink, at the scroll's first level or 0.
    if (spell) {
        lines.Line("Уровень    ", std::to_string(scroll_level), Pink);
        Spell_Lines(lines, *spell, scroll_level, Pink, Pink);
    }
    End_Text(page);
}

void Draw_Creature_Info(int32_t page, TGame_Screen_View& view, const TMonster& creature) {
    creature.Draw(page, 520, 12);
    Begin_Text(page);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    // Unlike items and spells, the heading starts at x 575 and wraps in 211 columns.
    const int32_t top = Draw_Heading(575, 211, creature.Name, creature.Description);
    TPanel_Lines lines(page, view, top);
    // The level and life strips of the interface picture, with their values where the status panel has
    // them: each strip's bottom row on its line.
    constexpr int32_t Strip_Step = 22;
    const int32_t level_y = lines.Next(Strip_Step);
    // Text is closed before the buffer copies and the bar fill, and reopened afterwards.
    End_Text(page);
    // The copies are skipped without a screen buffer, but the level and life values are still
    // drawn.
    if (view.Screen_Buffer >= 1) Gx_Copy_Rect(181, 313, 49, 69, 576, level_y, view.Screen_Buffer, page);
    const int32_t life_y = lines.Next(Strip_Step);
    if (view.Screen_Buffer >= 1) Gx_Copy_Rect(371, 503, 10, 30, 574, life_y, view.Screen_Buffer, page);
    // Opened before the bar fill, as Handle_DrawPage opens the page before its own fill.
    gx_vbopen(page);
    // The bar starts 15 rows above the life strip's bottom row. With life_y 120 it spans rows
    // 105..117, and its centre row 112 carries the life text.
    const int32_t bar_top = life_y - 20 + 5;
    // Life is truncated to a whole number both for the bar and for the printed value, so the two
    // agree.
    const double life = static_cast<int64_t>(creature.Life);
    Draw_Bar(603, bar_top, Bar_Width(life, creature.Max_Life), Red);
    Begin_Text(page);
    Set_Font(Font_Small);
    Use_Colour(White);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    Draw_Text(607, level_y, std::to_string(creature.Level));
    // The life text is centred on the bar. Justification is reset below so the status and effect
    // lines stay left-aligned.
    Set_Text_Justify(Justify_Centre, Justify_Centre);
    Draw_Text(654, bar_top + 7,
              std::to_string(static_cast<int64_t>(creature.Life)) + " / " +
                  std::to_string(creature.Max_Life));
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    Set_Font(Font_Text);
    // Indexed by the creature's status. Status 0 and values of 7 or more draw no line.
    static const std::array<const char*, 7> Status_Texts = {"",          "В панике", "Отравлен", "Ослеп",
                                                            "Скован   ", "Уснул ",   "Обращён  "};
    if (creature.Status >= 1 && creature.Status < Status_Texts.size())
        lines.Text(Status_Texts[creature.Status], Pink);
    TString_List effects;
    creature.Timed_Effect_Lines(effects);
    // At most four timed effects are listed, in the order Timed_Effect_Lines gives them.
    for (std::size_t n = 0; n < effects.size() && n < 4; ++n) lines.Text(effects[n], Pink);
    End_Text(page);
}

void Draw_Square_Info(int32_t page, int32_t x, int32_t y) {
    const TMap* map = Current_Map();
    const TMap_Square* square = map ? map->Get_Square(x, y) : nullptr;
    // With no map or no square at x, y, nothing is drawn.
    if (!square) return;
    square->Draw_Plain(page, 520, 12);
    Begin_Text(page);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    Set_Font(Font_Text);
    // These lines use fixed rows at x 580 instead of TPanel_Lines, so they never extend the
    // background. At most rows 32, 48 and 64 are used.
    int32_t line_y = 32;
    if (const std::string text = square->Get_Terrain_Text(); !text.empty()) {
        Use_Colour(Grey);
        Draw_Text(580, line_y, text);
    }
    Use_Colour(Pink);
    // Lock and trap rows step down from 32 whether or not terrain text was drawn, so without
    // terrain text row 32 stays empty. The key name from Get_Lock appears in the lock line.
    if (std::string key; map->Get_Lock(x, y, key)) {
        line_y += Line_Step;
        Draw_Text(580, line_y, "Заперто (требует " + key + ")    ");
    }
    if (std::string trap; map->Get_Trap(x, y, trap)) {
        line_y += Line_Step;
        Draw_Text(580, line_y, "Ловушка");
    }
    End_Text(page);
}

void Draw_Spell_Info(int32_t page, TGame_Screen_View& view, uint16_t spell_id) {
    // Id 0 means no spell and is not looked up. An id with no master spell draws nothing.
    const TSpell* spell = spell_id != 0 ? Get_Master_Spell(spell_id) : nullptr;
    if (!spell) return;
    spell->Draw_Icon_Masked(page, 520, 0, 0, 12);
    Begin_Text(page);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    const int32_t top = Draw_Heading(Label_X, 221, spell->Name, spell->Description);
    TPanel_Lines lines(page, view, top);
    // The lines about the player's own use of the spell need a living player.
    if (const TMonster* player = Player()) {
        const int32_t minimum = player->Spell_Minimum_Level(*spell);
        // Shown in red only while the player's level is below the minimum, with its value at x 730
        // instead of the usual column.
        if (player->Level < minimum) lines.Line("Требуется уровень      ", std::to_string(minimum), Red, 730);
        // Level, mana and shared spell lines appear only for a spell the player has, meaning a
        // nonzero level. A passive spell shows a fixed word instead of a mana cost, and its
        // effects are drawn in pink.
        if (const int32_t level = player->Spells.Spell_Level(spell_id); level != 0) {
            lines.Line("Уровень    ", std::to_string(level), White);
            lines.Line("Нужно маны  ",
                       spell->Is_Passive() ? "Постоянно" : std::to_string(spell->Mana_Cost(level)), White);
            Spell_Lines(lines, *spell, level, White, Pink);
        }
    }
    End_Text(page);
}

void Draw_Button_Help(int32_t page, int32_t help_id) {
    const THelp_Entry* entry = Help_Entry(help_id);
    TDisplay_Object* display = Display_Object();
    // Checking the entry first keeps the Icon_Cells index, help_id - 12, within 0..19.
    if (!entry || !display) return;
    // Misc icon cells of entries 12..31.
    static constexpr int32_t Icon_Cells[20] = {0, 1,  2,  3,  21, 4,  22, 11, 9,  10,
                                               5, 12, 18, 19, 20, 17, 13, 14, 15, 16};
    // Picks the picture by id. Ids 1..5 use cells 0..4 of one button set and id 6 uses cell 8 of
    // it. Ids 7 and 8 use cells 3 and 4 of another set, id 9 the spell container, and ids 10..11
    // share one button at x 540. Ids 12..31 use misc icons and id 32 the icon row.
    if (help_id <= 5)
        display->Draw_Button(page, 520, 12, false, false, false, 2, help_id - 1);
    else if (help_id == 6)
        display->Draw_Button(page, 520, 12, false, false, false, 2, 8);
    else if (help_id <= 8)
        display->Draw_Button(page, 520, 12, false, false, false, 10, help_id - 4);
    else if (help_id == 9)
        display->Draw_Spell_Container(page, 520, 12, 0, 0);
    else if (help_id <= 11)
        display->Draw_Button(page, 540, 12, false, false, true, 3, 0);
    else if (help_id <= 31)
        display->Draw_Misc_Icon(page, 538, 12, Icon_Cells[help_id - 12]);
    else
        display->Draw_Misc_Icon_Row(page, 538, 12, 0);

    // The first six entries place their text at 580, the rest at 565.
    const int32_t x = help_id <= 6 ? 580 : 565;
    Begin_Text(page);
    Set_Text_Justify(Justify_Left, Justify_Bottom);
    Set_Font(Font_Large);
    Use_Colour(White);
    Draw_Text(x, 32, entry->Title);
    Set_Font(Font_Text);
    Use_Colour(Grey);
    Draw_Text_Wrapped(x, 32, 206, 112, entry->Text);
    // An empty key hint, as for the statistics and status labels, draws nothing. Otherwise the
    // hint goes at row 160 in the large font, still grey.
    if (*entry->Key_Hint) {
        Set_Font(Font_Large);
        Draw_Text(x, 160, entry->Key_Hint);
    }
    End_Text(page);
}

void Draw_Info_Panel(int32_t page, TGame_Screen_View& view) {
    // Must run before any drawer. Clearing the flag here is what lets Extend_Info_Panel copy the
    // background once in each frame.
    view.Panel_Extended = false;
    const TInfo_Subject& subject = view.Subject;
    TMap* map = Current_Map();
    switch (subject.Kind) {
    case Cursor_Target_Item:
        // Ids are resolved again each frame, so an item or creature gone from the map simply draws
        // nothing.
        if (const TItem* item = map ? map->Item_List.Item(subject.Item_Id) : nullptr)
            Draw_Item_Info(page, view, *item, view.Price);
        break;
    case Cursor_Target_Creature:
        if (const TMonster* creature = map ? map->Monster_List.Get_Monster(subject.Creature_Id) : nullptr)
            Draw_Creature_Info(page, view, *creature);
        break;
    // Squares and spells skip the map check here. Draw_Square_Info fetches the map itself, and
    // spells come from the master list.
    case Cursor_Target_Square: Draw_Square_Info(page, subject.X, subject.Y); break;
    case Cursor_Target_Spell: Draw_Spell_Info(page, view, subject.Spell_Id); break;
    case Cursor_Target_Help: Draw_Button_Help(page, subject.Help_Id); break;
    default: break; // none, and a pile, which has no description
    }
}
