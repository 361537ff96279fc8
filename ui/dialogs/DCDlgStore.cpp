/*
 * Runs the store dialog. Set_Store records the store number and keeper, fills the seven captions
 * from the store's group names and selects option 1. Selecting an option fills Shown_ with the
 * stock ids whose group name equals that caption. The store is looked up on the current map at
 * every call, so with no such store every trade step returns early. A left press on a slot either
 * sells the held item into an empty slot or buys the goods there onto the cursor. Both keep
 * Stock_Item_Ids and Stock_Group_Names parallel by adding or erasing the same entry in each, and
 * both recalculate the player's stats.
 */
#include "ui/dialogs/DCDlgStore.h"

#include "core/base/TextCodec.h"
#include "core/creature/HeldItem.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/seams/SoundSeam.h"
#include "core/world/MapMain.h"
#include "core/world/Store.h"
#include "media/DisplayGxFont.h"
#include "ui/CursorTarget.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Without a store an item goes at its value.
constexpr uint16_t Full_Price = 100;

// Value x percent / 100, truncated, held to the range of the player's gold.
int32_t Percent_Of(const TItem& item, uint16_t percent) {
    // Widened to 64 bits so value times percent cannot overflow: value 250 at 150 gives 37500 /
    // 100 = 375, and value 7 at 50 gives 350 / 100 = 3.
    const int64_t price = int64_t{item.Value()} * percent / 100;
    // A product above the int32 maximum is capped there and does not wrap to a negative price.
    return static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
}

// The stock's group names sorted without regard to letter case, each spelling once: names that differ
// only in case count as one, the first of them in stock order.
std::vector<std::string> Group_Captions(const TStore& store) {
    // Copied so the store's own list, whose order matches Stock_Item_Ids, is left untouched.
    std::vector<std::string> names(store.Stock_Group_Names.begin(), store.Stock_Group_Names.end());
    const auto before = [](const std::string& a, const std::string& b) {
        return Compare_Text_No_Case(a, b) < 0;
    };
    // The stable sort is what keeps the earliest stock spelling ahead of its case variants, so
    // unique below keeps that one.
    std::stable_sort(names.begin(), names.end(), before);
    const auto same = [](const std::string& a, const std::string& b) {
        return Compare_Text_No_Case(a, b) == 0;
    };
    // unique removes only adjacent repeats, which the sort has made adjacent; no names give an
    // empty result.
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    return names;
}

} // namespace

TDC_Dlg_Store::TDC_Dlg_Store() : TDC_Dlg_Item_Slots("TDC_Dlg_Store", "Dlg_Store.bmp", 619, 307, true) {
    Add_Close_Button(563, 251);
    // Options_ holds the owning pointer and the child list gets the raw one; each click captures
    // its own n.
    for (int32_t n = 1; n <= Option_Count; ++n) {
        auto toggle = std::make_unique<TDC_Button_Toggle>();
        toggle->Set_Button_Type(1);
        toggle->Set_Frames(8, 9);
        toggle->Name = "Opt " + std::to_string(n);
        toggle->Set_Visible(true);
        toggle->On_Click = [this, n](const std::string&) { Select_Option(n); };
        Add_Child_Control(toggle.get());
        Options_[static_cast<std::size_t>(n - 1)] = std::move(toggle);
    }
}

TStore* TDC_Dlg_Store::Store() const {
    // Looked up anew rather than cached, so a map change or a missing store yields null and
    // callers stop.
    const TMap* map = Current_Map();
    return map ? map->Get_Store(Store_Number) : nullptr;
}

void TDC_Dlg_Store::Set_Store(int32_t store_number, uint16_t monster_id) {
    Store_Number = store_number;
    Monster_Id = monster_id;
    // Cleared first, so a store with fewer than seven groups leaves the rest blank, and a missing
    // store leaves all seven blank.
    for (std::string& caption : Captions_) caption.clear();
    if (const TStore* store = Store()) {
        const std::vector<std::string> names = Group_Captions(*store);
        // Groups after the seventh get no option, so their goods cannot be shown here.
        for (std::size_t n = 0; n < names.size() && n < Captions_.size(); ++n) Captions_[n] = names[n];
    }
    // Runs even without a store, which then only clears the view.
    Select_Option(1);
}

void TDC_Dlg_Store::Select_Option(int32_t n) {
    // Set before the checks: an n outside 1..7 leaves every option off and the view empty.
    for (int32_t k = 1; k <= Option_Count; ++k) Option(k).Set_On(k == n);
    Shown_.Clear();
    const TStore* store = Store();
    if (!store || n < 1 || n > Option_Count) return;
    // Entry e of the ids belongs to group name e; the shorter of the two lists bounds the walk.
    const int32_t count = std::min<int32_t>(store->Stock_Item_Ids.Count(),
                                            static_cast<int32_t>(store->Stock_Group_Names.size()));
    // Adding stops once Shown_ refuses more, so later goods of the group stay hidden.
    for (int32_t e = 1; e <= count && Shown_.Can_Add(); ++e)
        if (store->Stock_Group_Names[static_cast<std::size_t>(e - 1)] == Caption(n))
            Shown_.Add(store->Stock_Item_Ids.Get(e));
}

int32_t TDC_Dlg_Store::Selected_Option() {
    // Walks down from 7, so the highest option that is on wins.
    for (int32_t n = Option_Count; n >= 1; --n)
        if (Option(n).Is_On()) return n;
    return 0;
}

// The store's modifiers are named from the store's side: it sells at its sell percent (above the value) and
// buys at its buy percent (below it). So the player buying pays the sell modifier, and selling gets the buy
// modifier.
int32_t TDC_Dlg_Store::Buying_Price(const TItem& item) const {
    const TStore* store = Store();
    // A sell modifier of 120 on a value of 50 makes the player pay 60; without a store he pays 50.
    return Percent_Of(item, store ? store->Get_Sell_Cost_Modifier() : Full_Price);
}

int32_t TDC_Dlg_Store::Selling_Price(const TItem& item) const {
    const TStore* store = Store();
    // A buy modifier of 60 on a value of 50 pays the player 30.
    return Percent_Of(item, store ? store->Get_Buy_Cost_Modifier() : Full_Price);
}

void TDC_Dlg_Store::Slot_Corner(int32_t s, int32_t& x, int32_t& y) const {
    // Slots count from 1, nine to a row: s = 11 is column 2, row 2, giving x = Left + 80 + 191 and
    // y = Top + 80 + 12.
    x = Left + 40 * ((s - 1) % Columns + 1) + 191;
    y = Top + 40 * ((s - 1) / Columns + 1) + 12;
}

void TDC_Dlg_Store::Reposition() {
    TDC_Dlg_Picture::Reposition();
    // Toggles stack 29 pixels apart, with option 1 at Top + 49; the captions in Handle_DrawPage
    // sit 38 pixels right of them and 4 pixels lower.
    for (int32_t n = 1; n <= Option_Count; ++n) Option(n).Place(Option(n).Name, Left + 18, Top + 29 * n + 20);
}

void TDC_Dlg_Store::Handle_MouseMove(int32_t shift, int32_t x, int32_t y) {
    TDC_Dlg_Item_Slots::Handle_MouseMove(shift, x, y);
    // The information panel prices the goods under the mouse as bought, anything else as sold.
    const bool goods = Item_At(x, y) != nullptr;
    const TStore* store = Store();
    Set_Cursor_Tooltip(goods, !goods, store ? store->Get_Sell_Cost_Modifier() : Full_Price,
                       store ? store->Get_Buy_Cost_Modifier() : Full_Price);
}

void TDC_Dlg_Store::Handle_MouseDown(int32_t button, int32_t, int32_t x, int32_t y) {
    // Only the left button acts, and only while a player exists, since both trades move his gold.
    if (button != plat::Mouse_Button_Left || !Player()) return;
    const int32_t s = Slot_At(x, y);
    // 0 means the press hit no slot.
    if (s == 0) return;
    if (Is_Holding_Item()) {
        // While holding an item, a press on goods does nothing, so nothing is swapped.
        if (Shown_Id(s) == 0) Sell_Held_Item();
    } else if (Find_Item(Shown_Id(s))) {
        Buy(s);
    }
}

void TDC_Dlg_Store::Sell_Held_Item() {
    TStore* store = Store();
    TMonster* player = Player();
    const TItem* held = Get_Held_Item();
    // Without a store the item would be paid for and then be in no list at all.
    if (!store || !player || !held || held->Event_Id != 0) return;
    // Checked before the item leaves the cursor, so a full view or full stock refuses the sale
    // with nothing changed.
    if (!Shown_.Can_Add() || !store->Stock_Item_Ids.Can_Add()) return;
    TItem* item = Take_Held_Item();
    player->Add_Gold(Selling_Price(*item));
    Shown_.Add(item->Id);
    store->Stock_Item_Ids.Add(item->Id);
    const int32_t selected = Selected_Option();
    // The group name goes in at the same index as the id; with no option on, the item is filed
    // under an empty name.
    store->Stock_Group_Names.push_back(selected > 0 ? Caption(selected) : std::string());
    player->Recalculate_Stats();
    Sound_Play("put_down.wav");
    Sound_Play("money.wav");
}

void TDC_Dlg_Store::Buy(int32_t s) {
    TStore* store = Store();
    TMonster* player = Player();
    TItem* item = Find_Item(Shown_Id(s));
    if (!store || !player || !item) return;
    const int32_t price = Buying_Price(*item);
    // Too little gold leaves everything untouched, because this check comes before any change.
    if (player->Gold < price) return;
    Shown_.Delete(s);
    const int32_t entries = std::min<int32_t>(store->Stock_Item_Ids.Count(),
                                              static_cast<int32_t>(store->Stock_Group_Names.size()));
    // Searched from the end, so of duplicate ids the last entry goes, and its group name is erased
    // at the same index.
    for (int32_t e = entries; e >= 1; --e)
        if (store->Stock_Item_Ids.Get(e) == item->Id) {
            store->Stock_Item_Ids.Delete(e);
            store->Stock_Group_Names.erase(store->Stock_Group_Names.begin() + (e - 1));
            break;
        }
    player->Remove_Gold(price);
    Set_Held_Item(item);
    player->Recalculate_Stats();
    Sound_Play("pick_up.wav");
    Sound_Play("money.wav");
}

void TDC_Dlg_Store::Handle_DrawPage(int32_t page) {
    TDC_Dlg_Picture::Handle_DrawPage(page);
    // Without a store only the picture and the item slots are drawn.
    if (const TStore* store = Store()) {
        Begin_Text(page);
        Set_Title_Style();
        Draw_Text(Left + 307, Top + 32, store->Store_Name);
        Set_Font(Font_Text);
        Set_Text_Color(255, 255, 255);
        Set_Text_Justify(Justify_Left, Justify_Top);
        for (int32_t n = 1; n <= Option_Count; ++n) Draw_Text(Left + 56, Top + 29 * n + 24, Caption(n));
        Set_Font(Font_Small);
        Draw_Text(Left + 228, Top + 250, "(Для покупки, возьмите предмет. Положите, чтобы продать.)");
        End_Text(page);
    }
    // Drawn after End_Text, so the items cover the picture and the text.
    Draw_Items(page);
}
