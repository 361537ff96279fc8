/*
 * Keeps one process-wide table of item modifiers and its value multiplier, both filled by a data
 * file loader that writes straight into them. Load_Item_Modifiers empties the table and
 * multiplier, then runs the loader over the file. Record 1 sets the multiplier, and each later
 * record appends one modifier. Lookups use a 1-based index, so records 2, 3, ... become modifiers
 * 1, 2, ...
 */
#include "generation/RndClassItemModifier.h"

#include "core/base/NameTables.h"
#include "core/base/TypedLists.h"

namespace {

const char* const Error_Heading = "Item Modifier Class Data File Errors: ";

struct TItem_Modifier_Table {
    std::vector<std::unique_ptr<TItem_Modifier_Class>> Modifiers;
    uint16_t Multiplier = 0;
};

// A function-local static, so the table exists on first use whatever the order of static
// initialisation.
TItem_Modifier_Table& Table() {
    static TItem_Modifier_Table table;
    return table;
}

} // namespace

int32_t Item_Modifier_Count() {
    return static_cast<int32_t>(Table().Modifiers.size());
}

const TItem_Modifier_Class* Get_Item_Modifier(int32_t index) {
    // The index is 1-based. With 3 modifiers, index 1 gives element 0 and index 3 gives element 2,
    // while 0 or 4 give null.
    if (index < 1 || index > Item_Modifier_Count()) return nullptr;
    return Table().Modifiers[static_cast<size_t>(index) - 1].get();
}

uint16_t Item_Value_Amount_Multiplier() {
    return Table().Multiplier;
}

void Free_Item_Modifiers() {
    Table().Modifiers.clear();
    Table().Multiplier = 0;
}

bool Load_Item_Modifiers(const std::string& file_name) {
    // Freeing first means a reload never appends to an older table, and a failed load leaves only
    // what this file gave.
    Free_Item_Modifiers();
    TItem_Modifier_Class_Data_File_Loader loader(file_name, Table().Modifiers, Table().Multiplier);
    return loader.Execute_Load_And_Report(Error_Heading);
}

void TItem_Modifier_Class_Data_File_Loader::Process_Record(int32_t record_number) {
    if (record_number == 1) {
        Read_Word_Field("Item Value Amount Multiplier", Multiplier_);
        return;
    }

    auto modifier = std::make_unique<TItem_Modifier_Class>();
    // Record 2 becomes Index 1, which matches Get_Item_Modifier's numbering while the table is
    // below its cap.
    modifier->Index = static_cast<uint16_t>(record_number - 1);
    // The description is looked up under the name left from the previous record (the first modifier's
    // under the record number).
    Read_Text_Field("Description", modifier->Description);
    Set_Record_Name(modifier->Description);
    Read_Word_Field("Item Gold Value Percent Increase", modifier->Gold_Value_Percent_Increase);
    Read_Word_Field("Item Gold Value Amount Increase", modifier->Gold_Value_Amount_Increase);
    Read_Word_Field("Item Level Min", modifier->Item_Level_Min);
    Read_Word_Field("Item Level Max", modifier->Item_Level_Max);
    Read_Text_Field("Item Types", modifier->Item_Types);

    modifier->Modifier_Type =
        Read_Name_Code("Modifier Type", Modifier_Type_Names, Modifier_Type_Prefix, Modifier_Type_Suffix);

    modifier->Effects.Read_From_Data_File("", Field_Reader());
    modifier->Requirements.Read_From_Data_File("", Field_Reader());
    // The lists of eligible modifiers hold word-list positions; a file with more records than such a list
    // can hold keeps the first ones.
    if (Table_.size() < static_cast<size_t>(TWordList::Largest_Capacity))
        Table_.push_back(std::move(modifier));
}
