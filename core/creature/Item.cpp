/*
 * Items of a level, the list that owns them, and a process-wide pointer to the list that item ids
 * resolve through. TItem carries one item's data, its stream record, and small rules for stacks,
 * value, weight and light. TItem_List stores copies of items in a TSlot_List whose 1-based
 * positions are the ids. Set_Current_Item_List installs the list that Find_Item and
 * Delete_Current_Item use; until one is set, those calls return null or do nothing.
 */
#include "core/creature/Item.h"

#include "core/data/GlobalFuncs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Not owned: whoever installs a list must clear this pointer before that list is destroyed, or
// Find_Item would read a freed list.
TItem_List* Current_List = nullptr;

} // namespace

// ---- TItem ----

void TItem::Assign(const TItem& other) {
    // Self-assignment returns early; otherwise the defaulted member-wise copy takes every field,
    // Picture_Index included.
    if (this == &other) return;
    *this = other;
}

// The field order here is the record layout, and Load_From_Stream reads the same fields in the
// same order, so a field added, moved or resized must change both together. Picture_Index is not
// written.
void TItem::Save_To_Stream(TStream_Writer& writer) const {
    Write_Word(writer, Id);
    Write_String(writer, Name);
    Write_String(writer, Description);
    Write_String(writer, Class_Name);
    Write_String(writer, Item_Group);
    Write_Byte(writer, Item_Type);
    Write_Word(writer, Item_Level);
    Write_String(writer, Weapon_Type);
    Write_String(writer, Picture);
    Damage.Save_To_Stream(writer);
    Write_String(writer, Ammo_Type);
    Write_String(writer, Ammo_Required);
    Write_String(writer, Use_Sound);
    Write_Word(writer, Weight);
    Write_Byte(writer, Hands);
    Write_Word(writer, Event_Id);
    Write_Byte(writer, Consumption_Type);
    Write_Word(writer, Consumption_Value);
    Write_Word(writer, Defense_Rating);
    Write_String(writer, Key_Group);
    Write_Integer(writer, Gold_Value);
    Write_Byte(writer, Light_Radius);
    Write_Word(writer, Light_Turns);
    Write_Word(writer, Max_Stack);
    Write_Word(writer, Quantity);
    Attributes.Save_To_Stream(writer);
    Requirements.Save_To_Stream(writer);
    Effects.Write(writer);
    Write_String_List(writer, Spell_Names);
    Write_Word_List(writer, Spell_Levels);
}

bool TItem::Load_From_Stream(TStream_Reader& reader) {
    Id = Read_Word(reader);
    Name = Read_String(reader);
    Description = Read_String(reader);
    Class_Name = Read_String(reader);
    Item_Group = Read_String(reader);
    Item_Type = Read_Byte(reader);
    Item_Level = Read_Word(reader);
    Weapon_Type = Read_String(reader);
    Picture = Read_String(reader);
    // The nested loaders' results are gathered rather than returned at once, because the remaining
    // fields must still be read to keep the stream positioned at the next record.
    bool ok = Damage.Load_From_Stream(reader);
    Ammo_Type = Read_String(reader);
    Ammo_Required = Read_String(reader);
    Use_Sound = Read_String(reader);
    Weight = Read_Word(reader);
    Hands = Read_Byte(reader);
    Event_Id = Read_Word(reader);
    Consumption_Type = Read_Byte(reader);
    Consumption_Value = Read_Word(reader);
    Defense_Rating = Read_Word(reader);
    Key_Group = Read_String(reader);
    Gold_Value = Read_Integer(reader);
    Light_Radius = Read_Byte(reader);
    Light_Turns = Read_Word(reader);
    Max_Stack = Read_Word(reader);
    Quantity = Read_Word(reader);
    // The loader sits before the && so it always runs; with ok first, a failed Damage would
    // short-circuit, skip reading Attributes and leave the stream misaligned.
    ok = Attributes.Load_From_Stream(reader) && ok;
    ok = Requirements.Load_From_Stream(reader) && ok;
    Effects.Read(reader);
    Read_String_List(reader, Spell_Names);
    Read_Word_List(reader, Spell_Levels);
    // Raises rather than returning false when the two spell lists differ in length, for example
    // three names with two levels.
    Require_Equal_Lengths("item spell names and spell levels",
                          {Spell_Names.size(), static_cast<size_t>(Spell_Levels.Count())});
    return ok;
}

// Several types share kind 6, the hand. Ammo, Food, Key, Potion, Scroll, Treasure, Gold and None
// fall to the default 0.
uint8_t Item_Type_Equip_Slot(uint8_t item_type) {
    switch (item_type) {
    case Item_Type_Helm: return 1;
    case Item_Type_Amulet: return 2;
    case Item_Type_Armor: return 3;
    case Item_Type_Belt: return 4;
    case Item_Type_Boots: return 5;
    case Item_Type_Bow:
    case Item_Type_Misc:
    case Item_Type_Scepter:
    case Item_Type_Shield:
    case Item_Type_Staff:
    case Item_Type_Wand:
    case Item_Type_Weapon: return 6;
    case Item_Type_Ring: return 8;
    case Item_Type_Glyph:
    case Item_Type_Orb: return 9;
    case Item_Type_Gloves: return 10;
    default: return 0;
    }
}

uint8_t TItem::Equip_Slot_Kind() const {
    return Item_Type_Equip_Slot(Item_Type);
}

void TItem::Use_Quantity(int32_t n) {
    // Widened to 64 bits so a large n cannot overflow. For example, Quantity 5 with n 2 leaves 3,
    // n 7 leaves 0, and n -70000 is held at 65535.
    const int64_t left = static_cast<int64_t>(Quantity) - n;
    Quantity = static_cast<uint16_t>(std::clamp<int64_t>(left, 0, UINT16_MAX));
}

void TItem::Add_Quantity(int32_t n) {
    const int64_t total = static_cast<int64_t>(Quantity) + n;
    // The upper bound is Max_Stack, so Quantity 8, Max_Stack 10 and n 5 give 10, and with
    // Max_Stack 0 every call leaves 0.
    Quantity = static_cast<uint16_t>(std::clamp<int64_t>(total, 0, Max_Stack));
}

int32_t TItem::Effect_Total(int32_t effect_type) const {
    return Effects.Total_Amount(effect_type);
}

void TItem::Add_Effects(TEffect_List& list) const {
    list.Append(Effects);
}

int32_t TItem::Value() const {
    // Quantity 0 and 1 both count as one unit. For example, Gold_Value 50 with Quantity 3 gives
    // 150, and a Gold Value effect of 20 then gives 150 x 120 / 100 = 180.
    const int64_t units = Quantity < 2 ? 1 : Quantity;
    // Held to 32 bits before the percent: the factor is above 1, so a value already out of range stays out
    // of range, and the product then fits 64 bits.
    int64_t value = Clamp_To_Int32(static_cast<int64_t>(Gold_Value) * units);
    const int64_t percent = Effect_Total(Effect_Gold_Value);
    // A zero or negative percent leaves the value unchanged.
    if (percent > 0) value = value * (percent + 100) / 100;
    return static_cast<int32_t>(Clamp_To_Int32(value));
}

uint16_t TItem::Total_Weight() const {
    const uint32_t units = Quantity < 2 ? 1 : Quantity;
    // For example, Weight 40 with Quantity 2000 gives 80000, which the cast wraps to 14464.
    return static_cast<uint16_t>(Weight * units);
}

bool TItem::Burn_Light() {
    // With Light_Turns 1 the call brings it to 0 and returns true. Later calls return false, since
    // 0 then reads as a light that never burns down.
    if (Light_Radius == 0 || Light_Turns == 0) return false;
    --Light_Turns;
    return Light_Turns == 0;
}

// ---- TItem_List ----

uint16_t TItem_List::Put(const TItem* item, uint16_t id) {
    // A null item leaves copy empty, which Slots_.Put stores as an empty position. The caller
    // keeps its own item; the list owns only the copy.
    std::unique_ptr<TItem> copy;
    if (item) {
        copy = std::make_unique<TItem>();
        copy->Assign(*item);
    }
    return Slots_.Put(std::move(copy), id);
}

uint16_t TItem_List::Add(const TItem* item) {
    // First_Empty_Slot gives the lowest empty position; Put treats 0 as append, which covers a
    // list without holes.
    const size_t hole = Slots_.First_Empty_Slot();
    return Put(item, static_cast<uint16_t>(hole));
}

void TItem_List::Delete_At(uint16_t position) {
    Slots_.Delete(position);
}

void TItem_List::Delete_Id(uint16_t id) {
    // A position of 0 from Find_Id means no item carries the id, so nothing is deleted.
    const size_t position = Slots_.Find_Id(id);
    if (position != 0) Slots_.Delete(position);
}

void TItem_List::Assign(const TItem_List& other) {
    Slots_.Assign(other.Slots_);
}

void TItem_List::Save_To_Stream(TStream_Writer& writer) const {
    Slots_.Write(writer);
}

bool TItem_List::Load_From_Stream(TStream_Reader& reader) {
    return Slots_.Read(reader);
}

// ---- The current item list ----

TItem_List* Current_Item_List() {
    return Current_List;
}

void Set_Current_Item_List(TItem_List* list) {
    Current_List = list;
}

TItem* Find_Item(uint16_t id) {
    // Null when no list is installed; otherwise the list's own Item lookup, which gives null for
    // id 0 and for empty or missing positions.
    return Current_List ? Current_List->Item(id) : nullptr;
}

void Delete_Current_Item(uint16_t id) {
    // Id 0 names no item and is skipped before any lookup.
    if (Current_List && id != 0) Current_List->Delete_Id(id);
}
