/*
 * Covers three things: damage ranges, the requirement lists of items and spells, and attribute
 * lists. Each has stream save and load, and damage and requirements can also be read from
 * data-file records through a TField_Reader. TRequirements keeps four parallel lists read by the
 * same position n. Every append is checked with Can_Add across all four lists first, and
 * Load_From_Stream checks the lengths before it replaces them. Amount_At_Level scales a
 * requirement by character level, and both Requirement_Text and Is_Met_By use it. Class names come
 * from a lookup set with Set_Class_Name_Lookup; until one is set, class names are empty.
 */
#include "core/creature/Damage.h"

#include "core/data/GlobalFuncs.h"
#include "core/world/DisplayEffects.h"

#include <limits>
#include <utility>

namespace {

// The position in this array is the requirement type code, from 0 ("None") to 9 ("Cannot Be
// Class").
const char* const Requirement_Types[] = {"None",
                                         "Level Required",
                                         "Class Required",
                                         "Strength Required",
                                         "Dexterity Required",
                                         "Intelligence Required",
                                         "Constitution Required",
                                         "Mana Required",
                                         "Health Required",
                                         "Cannot Be Class"};

// The value of a key, reported when missing; "" when missing.
std::string Field_Value(const TField_Reader& loader, const std::string& key, bool& found) {
    std::string value;
    found = loader.Get_Field_Value(key, value, true);
    // The value is cleared on a miss, so the caller gets an empty string rather than whatever the
    // reader may have left in it.
    if (!found) value.clear();
    return value;
}

std::string Field_Value(const TField_Reader& loader, const std::string& key) {
    bool found = false;
    return Field_Value(loader, key, found);
}

// Empty until Set_Class_Name_Lookup is called; Character_Class_Name checks for that before it
// calls the lookup.
TClass_Name_Lookup& Class_Name_Lookup() {
    static TClass_Name_Lookup lookup;
    return lookup;
}

} // namespace

// The table covers codes 0 to 9, but Read_From_Data_File searches only 1 to 9, so a "None" type in
// a data file is rejected as invalid.
const TName_Table Requirement_Type_Names{Requirement_Types, 0, 9};

// ---------------------------------------------------------------------------------------------------------
// Damage

void TDamage::Assign(const TDamage& other) {
    // The guard keeps a self-assignment from having Effects.Assign copy a list onto itself.
    if (this == &other) return;
    Min = other.Min;
    Max = other.Max;
    Range = other.Range;
    Firing_FX = other.Firing_FX;
    Rolled_Amount = other.Rolled_Amount;
    Spell_Amount = other.Spell_Amount;
    Effects.Assign(other.Effects);
}

// Only Min, Max, Range and Firing_FX are stored, in the order word, word, word, byte;
// Load_From_Stream reads them back in the same order.
void TDamage::Save_To_Stream(TStream_Writer& writer) const {
    Write_Word(writer, Min);
    Write_Word(writer, Max);
    // Stored files hold the range as a word.
    Write_Word(writer, Range);
    Write_Byte(writer, Firing_FX);
}

bool TDamage::Load_From_Stream(TStream_Reader& reader) {
    // All four values are read before any member is set, so the members change only once the whole
    // record has been read.
    const uint16_t min = Read_Word(reader);
    const uint16_t max = Read_Word(reader);
    const uint16_t range = Read_Word(reader);
    const uint8_t firing_fx = Read_Byte(reader);
    Min = min;
    Max = max;
    // Only a damaged file holds a range above 255; keep it at the longest range rather than wrapping it to
    // a melee range.
    Range = static_cast<uint8_t>(range > 255 ? 255 : range);
    Firing_FX = firing_fx;
    return true;
}

void TDamage::Read_From_Data_File(const std::string& prefix, const TField_Reader& loader) {
    // Min, Max and Range each change only when their key is present, so a missing key keeps the
    // value already held. Firing FX is handled differently: a missing or unknown name sets it to 0
    // and is reported.
    bool found = false;
    std::string value = Field_Value(loader, prefix + "Damage Amount Min", found);
    if (found) Min = Str_To_Word(value);
    value = Field_Value(loader, prefix + "Damage Amount Max", found);
    if (found) Max = Str_To_Word(value);
    value = Field_Value(loader, prefix + "Damage Maximum Range", found);
    if (found) Range = Str_To_Byte(value);

    const std::string fx_key = prefix + "Damage Firing FX";
    value = Field_Value(loader, fx_key, found);
    // fx stays -1 when the key is missing, so that case also takes the reporting branch, with an
    // empty value.
    int32_t fx = -1;
    if (found) fx = Find_Display_Effect(value); // 0 for "None"
    // The field is a byte: an effect beyond 255 can not be named by it, and wrapping would name another.
    if (fx < 0 || fx > 255) {
        Firing_FX = 0;
        loader.Report_Invalid_Value(value, fx_key);
    } else {
        Firing_FX = static_cast<uint8_t>(fx);
    }
}

void TDamage::Set(uint16_t min, uint16_t max, uint8_t range, uint8_t firing_fx) {
    Min = min;
    Max = max;
    Range = range;
    Firing_FX = firing_fx;
}

int32_t TDamage::Roll() const {
    return Random_Range(Min, Max);
}

std::string TDamage::Text() const {
    return std::to_string(Min) + " - " + std::to_string(Max);
}

void TDamage::Add_Min(int32_t n) {
    // The sum is formed in 64 bits before the clamp, and Min is then lowered to Max if it passed
    // it. With Min 5 and Max 8, Add_Min(10) gives 15 and then 8.
    Min = Clamp_To_Word(static_cast<int64_t>(Min) + n);
    if (Max < Min) Min = Max;
}

void TDamage::Add_Max(int32_t n) {
    Max = Clamp_To_Word(static_cast<int64_t>(Max) + n);
}

void TDamage::Set_Min(int32_t n) {
    Min = Clamp_To_Word(n);
    // Same rule as Add_Min: Min is never left above Max.
    if (Max < Min) Min = Max;
}

void TDamage::Set_Max(int32_t n) {
    Max = Clamp_To_Word(n);
}

void TDamage::Add(const TDamage& other) {
    // The ranges are summed, while Range and Firing_FX are taken from other.
    Min = Clamp_To_Word(static_cast<int64_t>(Min) + other.Min);
    Max = Clamp_To_Word(static_cast<int64_t>(Max) + other.Max);
    Range = other.Range;
    Firing_FX = other.Firing_FX;
}

// ---------------------------------------------------------------------------------------------------------
// Requirements

void Set_Class_Name_Lookup(TClass_Name_Lookup lookup) {
    Class_Name_Lookup() = std::move(lookup);
}

bool Class_Name_Lookup_Installed() {
    return static_cast<bool>(Class_Name_Lookup());
}

std::string Character_Class_Name(int32_t class_index) {
    const TClass_Name_Lookup& lookup = Class_Name_Lookup();
    // An empty lookup gives an empty name, so class requirements show blank text until
    // Install_Class_Name_Lookup has run.
    if (!lookup) return "";
    return lookup(class_index);
}

void TRequirements::Add_Requirement(uint8_t type, int32_t amount, uint8_t kind, uint16_t per_level_amount) {
    // Callers ask Can_Add first, so a full list can not leave the four of unequal length.
    Types.Add(type);
    Amounts.Add(amount);
    Per_Level_Kinds.Add(kind);
    Per_Level_Amounts.Add(per_level_amount);
}

void TRequirements::Assign(const TRequirements& other) {
    Copy_Byte_List(Types, other.Types);
    Copy_Longint_List(Amounts, other.Amounts);
    Copy_Byte_List(Per_Level_Kinds, other.Per_Level_Kinds);
    Copy_Word_List(Per_Level_Amounts, other.Per_Level_Amounts);
}

// All four lists are asked because each has its own ceiling (16380 for the amounts, 32760 for the
// per-level amounts, 65520 for the byte lists), so the smallest one decides.
bool TRequirements::Can_Add(int32_t n) const {
    return Types.Can_Add(n) && Amounts.Can_Add(n) && Per_Level_Kinds.Can_Add(n) &&
           Per_Level_Amounts.Can_Add(n);
}

void TRequirements::Append(const TRequirements& other) {
    // Counted once, so appending the requirements to themselves doubles them rather than running on.
    const int32_t count = other.Count();
    // The check comes before the first append, so either every requirement is copied or none is
    // and the list is unchanged.
    if (!Can_Add(count)) throw EListError();
    for (int32_t n = 1; n <= count; ++n)
        Add_Requirement(other.Types.Get(static_cast<uint16_t>(n)), other.Amounts.Get(n),
                        other.Per_Level_Kinds.Get(static_cast<uint16_t>(n)), other.Per_Level_Amounts.Get(n));
}

void TRequirements::Save_To_Stream(TStream_Writer& writer) const {
    // The four lists must be written in the same order that Load_From_Stream reads them.
    Write_Byte_List(writer, Types);
    Write_Longint_List(writer, Amounts);
    Write_Byte_List(writer, Per_Level_Kinds);
    Write_Word_List(writer, Per_Level_Amounts);
}

bool TRequirements::Load_From_Stream(TStream_Reader& reader) {
    // The lists are read into locals, and the members are replaced only after the length check, so
    // a stream that fails partway leaves the current requirements untouched.
    TbyteList types;
    TLongintList amounts;
    TbyteList kinds;
    TWordList per_level;
    Read_Byte_List(reader, types);
    Read_Longint_List(reader, amounts);
    Read_Byte_List(reader, kinds);
    Read_Word_List(reader, per_level);
    // Every operation takes requirement n from all four lists; lists of unequal length would fail later,
    // far from the damaged file.
    Require_Equal_Lengths("requirement lists",
                          {static_cast<size_t>(types.Count()), static_cast<size_t>(amounts.Count()),
                           static_cast<size_t>(kinds.Count()), static_cast<size_t>(per_level.Count())});
    Types = std::move(types);
    Amounts = std::move(amounts);
    Per_Level_Kinds = std::move(kinds);
    Per_Level_Amounts = std::move(per_level);
    return true;
}

void TRequirements::Read_From_Data_File(const std::string& prefix, const TField_Reader& loader) {
    const int32_t count = Str_To_Word(Field_Value(loader, prefix + "Number of Requirements"));
    for (int32_t n = 1; n <= count; ++n) {
        const std::string key = prefix + "Requirement " + std::to_string(n);

        const std::string type_text = Field_Value(loader, key + " Type");
        // An unknown type, or "None", is reported and skipped, and nothing is appended for it. The
        // entries therefore need not match the key numbers: if Requirement 2 is invalid,
        // Requirement 3 becomes entry 2.
        const int type = Find_Code(Requirement_Type_Names, type_text, 1, 9);
        if (type < 1) {
            // Stored error lists name this field without the prefix and number.
            loader.Report_Invalid_Value(type_text, "Requirement Type");
            continue;
        }

        // The amount is read as a word, so a data file gives 0 to 65535 even though Amounts holds
        // 32-bit values.
        const int32_t amount = Str_To_Word(Field_Value(loader, key + " Amount"));

        const std::string kind_key = key + " Per Level Modifier Type";
        // The kind and per-level keys are read, and reported when missing, before an invalid kind
        // skips the entry, so one bad kind still reports the other missing keys of that
        // requirement.
        const std::string kind_text = Field_Value(loader, kind_key);
        const int kind = Find_Code(Amount_Type_Names, kind_text, Amount_Number, Amount_Percent);
        if (kind < 1) loader.Report_Invalid_Value(kind_text, kind_key);

        const uint16_t per_level = Str_To_Word(Field_Value(loader, key + " Amt Per Level Modifier"));

        if (kind < 1) continue;
        // A count beyond what the lists hold is reported once and the rest is not read: loaders never
        // raise.
        if (!Can_Add(1)) {
            loader.Report_Invalid_Value(std::to_string(count), prefix + "Number of Requirements");
            return;
        }
        Add_Requirement(static_cast<uint8_t>(type), amount, static_cast<uint8_t>(kind), per_level);
    }
}

void Read_Effect_Level_Modifiers(const std::string& prefix, const std::vector<int32_t>& effect_numbers,
                                 const TField_Reader& reader, TWordList& kinds, TWordList& min_amounts,
                                 TWordList& max_amounts) {
    std::string value;
    // Each effect number appends exactly one entry to each of the three lists, and an unknown kind
    // appends 0, 0 and 0. This keeps the lists aligned with effect_numbers. The min and max keys
    // are read only when the kind is known.
    for (const int32_t n : effect_numbers) {
        const std::string base = prefix + "Effect " + std::to_string(n);
        const std::string kind_key = base + " Per Level Modifier Type";
        reader.Get_Field_Value(kind_key, value, true);
        const int kind = Find_Code(Amount_Type_Names, value);
        const bool known = kind == Amount_Number || kind == Amount_Percent;
        uint16_t min_amount = 0;
        uint16_t max_amount = 0;
        if (known) {
            if (reader.Get_Field_Value(base + " Min Amt Per Level Modifier", value, true))
                min_amount = Str_To_Word(value);
            if (reader.Get_Field_Value(base + " Max Amt Per Level Modifier", value, true))
                max_amount = Str_To_Word(value);
        } else {
            reader.Report_Invalid_Value(value, kind_key);
        }
        kinds.Add(known ? static_cast<uint16_t>(kind) : 0);
        min_amounts.Add(min_amount);
        max_amounts.Add(max_amount);
    }
}

int32_t TRequirements::Amount_At_Level(int32_t n, int32_t level) const {
    if (n < 1 || n > Count()) return 0;
    const int64_t amount = Amounts.Get(n);
    // The growth is per-level amount x (level - 1), so level 1 gives the base amount. For
    // Amount_Number, 20 with 3 per level gives 32 at level 5 and 17 at level 0.
    const int64_t growth = static_cast<int64_t>(Per_Level_Amounts.Get(n)) * (static_cast<int64_t>(level) - 1);
    switch (Per_Level_Kinds.Get(static_cast<uint16_t>(n))) {
    case Amount_Number: return Clamp_To_Int32(amount + growth);
    case Amount_Percent:
        // Trunc((growth + 100) / 100 x amount), computed exactly: 10 % per level on 20 gives 38 at level 10,
        // and a factor such as 1.29 can not lose the last point to binary rounding.
        return Clamp_To_Int32(Scale_By_Percent(amount, growth + 100));
    // A kind that is neither number nor percent gives the base amount with no growth.
    default: return Clamp_To_Int32(amount);
    }
}

std::string TRequirements::Requirement_Text(int32_t n, int32_t level) const {
    if (n < 1 || n > Count()) return "";
    const int32_t v = Amount_At_Level(n, level);
    const std::string number = std::to_string(v);
    switch (Types.Get(static_cast<uint16_t>(n))) {
    case Requirement_Level: return "Уровень" + number;
    // For both class types the amount at the level is the class index handed to the name lookup.
    case Requirement_Class: return Character_Class_Name(v);
    case Requirement_Strength: return "Сила " + number;
    case Requirement_Dexterity: return "Ловкость " + number;
    case Requirement_Intelligence: return "Интеллект " + number;
    case Requirement_Constitution: return "Телосложение " + number;
    case Requirement_Mana: return "Мана " + number;
    case Requirement_Health: return "Жизнь " + number;
    case Requirement_Not_Class: return "Недоступно для " + Character_Class_Name(v);
    default: return "";
    }
}

bool TRequirements::Is_Met_By(const TCreature_Statistics* creature, int32_t level) const {
    // With no creature, every requirement counts as met.
    if (creature == nullptr) return true;
    const int32_t count = Count();
    // Every requirement is tested at the given level, and the first one that fails gives false.
    // Class requires an equal class index; Not_Class requires a different one.
    for (int32_t n = 1; n <= count; ++n) {
        const int32_t v = Amount_At_Level(n, level);
        bool met = true;
        switch (Types.Get(static_cast<uint16_t>(n))) {
        case Requirement_Level: met = creature->Current_Level() >= v; break;
        case Requirement_Class: met = creature->Current_Class_Index() == v; break;
        case Requirement_Strength: met = creature->Current_Strength() >= v; break;
        case Requirement_Dexterity: met = creature->Current_Dexterity() >= v; break;
        case Requirement_Intelligence: met = creature->Current_Intelligence() >= v; break;
        case Requirement_Constitution: met = creature->Current_Constitution() >= v; break;
        case Requirement_Mana: met = creature->Current_Max_Mana() >= v; break;
        case Requirement_Health: met = creature->Current_Max_Life() >= v; break;
        case Requirement_Not_Class: met = creature->Current_Class_Index() != v; break;
        default: break; // a type this game does not know asks for nothing
        }
        if (!met) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Attributes

void TAttribute::Save_To_Stream(TStream_Writer& writer) const {
    // Written as word, integer, boolean, byte, word, word; Load_From_Stream reads the fields back
    // in the same order.
    Write_Word(writer, First_Word);
    Write_Integer(writer, Long_Value);
    Write_Boolean(writer, Flag);
    Write_Byte(writer, Byte_Value);
    Write_Word(writer, Second_Word);
    Write_Word(writer, Third_Word);
}

bool TAttribute::Load_From_Stream(TStream_Reader& reader) {
    // The fields are read into a temporary, which is assigned to the attribute only after all six
    // have been read.
    TAttribute read;
    read.First_Word = Read_Word(reader);
    read.Long_Value = Read_Integer(reader);
    read.Flag = Read_Boolean(reader);
    read.Byte_Value = Read_Byte(reader);
    read.Second_Word = Read_Word(reader);
    read.Third_Word = Read_Word(reader);
    *this = read;
    return true;
}

TAttribute* TAttributes_List::Attribute(int32_t n) {
    // Positions start at 1. The result is null both for a position out of range and for an entry
    // stored as null.
    if (n < 1 || static_cast<size_t>(n) > Entries_.size()) return nullptr;
    return Entries_[static_cast<size_t>(n) - 1].get();
}

const TAttribute* TAttributes_List::Attribute(int32_t n) const {
    if (n < 1 || static_cast<size_t>(n) > Entries_.size()) return nullptr;
    return Entries_[static_cast<size_t>(n) - 1].get();
}

void TAttributes_List::Add(const TAttribute* attribute) {
    // The list stores its own copy of the attribute. A null argument is kept as a null entry, so
    // the positions of later entries do not shift.
    Entries_.push_back(attribute != nullptr ? std::make_unique<TAttribute>(*attribute) : nullptr);
}

void TAttributes_List::Assign(const TAttributes_List& other) {
    // Without the guard, Clear would empty the source before its entries were copied.
    if (this == &other) return;
    Clear();
    for (const std::unique_ptr<TAttribute>& entry : other.Entries_) Add(entry.get());
}

void TAttributes_List::Save_To_Stream(TStream_Writer& writer) const {
    // The count is written as a word, so a list of more than 65535 entries raises before anything
    // is written.
    if (Entries_.size() > 65535) throw EStream_Write_Error("Too many attributes to save");
    Write_Word(writer, static_cast<uint16_t>(Entries_.size()));
    for (const std::unique_ptr<TAttribute>& entry : Entries_) {
        // A presence flag goes before each entry, so null entries come back as null in their own
        // positions.
        Write_Boolean(writer, entry != nullptr);
        if (entry) entry->Save_To_Stream(writer);
    }
}

bool TAttributes_List::Load_From_Stream(TStream_Reader& reader) {
    // Read aside and swapped in at the end, so a damaged stream leaves the list as it was.
    std::vector<std::unique_ptr<TAttribute>> entries;
    // Each of the count entries starts with the presence flag written by Save_To_Stream. A false
    // flag adds a null entry, and a true flag reads an attribute.
    const uint16_t count = Read_Word(reader);
    for (uint16_t n = 0; n < count; ++n) {
        if (Read_Boolean(reader)) {
            auto attribute = std::make_unique<TAttribute>();
            attribute->Load_From_Stream(reader);
            entries.push_back(std::move(attribute));
        } else {
            entries.push_back(nullptr);
        }
    }
    Entries_ = std::move(entries);
    return true;
}
