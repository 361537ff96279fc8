/*
 * Reads a data file, or bytes already in memory, record by record through TData_File_Parser, and
 * gathers error lines for it. The load calls Before_Load, then Process_Record once for each record
 * that has fields, then After_Load. Derived loaders read fields from inside Process_Record, either
 * through the typed Read_*_Field methods or through Field_Reader. Every error line passes through
 * Error_Line_Kept, which holds the list to Max_Error_Lines and counts the lines it drops.
 * Is_Tool_Profile picks the language of every message.
 */
#include "core/data/DataFileLoader.h"

#include "core/base/NameTables.h"
#include "core/base/Profile.h"
#include "core/seams/Messages.h"

#include <optional>

namespace {

const char Quote = '"';

// The invalid-value line names the record in quotes even when it is only a number.
std::string Record_Name_Or_Number(const std::string& record_name, int32_t record_number) {
    // Record 7 without a name gives "7", so the line reads in record "7".
    return record_name.empty() ? std::to_string(record_number) : record_name;
}

} // namespace

std::string Cannot_Load_Line(const std::string& file_name) {
    const std::string text = Is_Tool_Profile() ? "Unable to load data file: " : "Не удаётся загрузить: ";
    return text + Quote + file_name + Quote + ".";
}

std::string Missing_Field_Line(const std::string& field_name, const std::string& record_name,
                               int32_t record_number) {
    std::string line = Is_Tool_Profile() ? "Could not find field " : "Не удалось найти поле ";
    line += Quote + field_name + Quote + (Is_Tool_Profile() ? " in record " : " в записи ");
    // A numbered record is written without quotes here, unlike in the invalid-value line.
    if (record_name.empty())
        line += std::to_string(record_number);
    else
        line += Quote + record_name + Quote;
    return line + ".";
}

std::string Invalid_Value_Line(const std::string& value, const std::string& field_name,
                               const std::string& record_name, int32_t record_number) {
    std::string line = Is_Tool_Profile() ? "Unknown value " : "Недопустимое ";
    line += Quote + value + Quote + (Is_Tool_Profile() ? " for " : " для ") + field_name;
    line += Is_Tool_Profile() ? " in record " : " в записи ";
    return line + Quote + Record_Name_Or_Number(record_name, record_number) + Quote + ".";
}

// In the tool profile, a count of 3 gives "... and 3 more.".
std::string More_Errors_Line(size_t count) {
    return (Is_Tool_Profile() ? "... and " : "... и ещё ") + std::to_string(count) +
           (Is_Tool_Profile() ? " more." : ".");
}

TData_File_Loader::TData_File_Loader(const std::string& file_name) : File_Name_(file_name) {}

void TData_File_Loader::Execute_Load() {
    Load(nullptr);
}

void TData_File_Loader::Execute_Load_From_Bytes(std::string_view bytes) {
    Load(&bytes);
}

void TData_File_Loader::Load(const std::string_view* bytes) {
    // Each load starts from an empty list and a zero count, so a loader used again reports only
    // the lines of its latest load.
    Error_List_.clear();
    Errors_Not_Listed_ = 0;
    try {
        // Opening the file also searches the header; a missing file raises before any hook runs.
        std::optional<TData_File_Parser> opened;
        if (bytes)
            opened.emplace(*bytes, Error_List_);
        else
            opened.emplace(File_Name_, Error_List_);
        TData_File_Parser& parser = *opened;
        Before_Load();
        // Counting restarts here, so the first record gets number 1 and the error lines of every
        // record name its place in the file.
        Record_Number_ = 0;
        bool has_fields = false;
        do {
            ++Record_Number_;
            has_fields = parser.Read_Record(Record_);
            if (has_fields) Process_Record(Record_Number_);
            // A record without fields is the second of two record-ending lines in a row: the data ends
            // there, and whatever follows is ignored without error.
        } while (!parser.End() && has_fields);
        After_Load();
    } catch (...) {
        // Loaders report, they never raise: any failure of a hook ends the load with one line, and
        // the records processed before it stay processed.
        if (Error_Line_Kept()) Error_List_.push_back(Cannot_Load_Line(File_Name_));
    }
    // This line skips the cap, so the finished list can hold Max_Error_Lines lines plus this
    // summary.
    if (Errors_Not_Listed_ > 0) Error_List_.push_back(More_Errors_Line(Errors_Not_Listed_));
}

// Below the cap the caller adds its line. At the cap the line is only counted, and Load later
// names that count in one summary line.
bool TData_File_Loader::Error_Line_Kept() {
    if (Error_List_.size() < Max_Error_Lines) return true;
    ++Errors_Not_Listed_;
    return false;
}

bool TData_File_Loader::Execute_Load_And_Report(const std::string& heading, TString_List* error_list) {
    Execute_Load();
    // Success means no error line at all. A caller that passes a list gets the lines there and no
    // dialog is shown.
    if (Error_List_.empty()) return true;
    if (error_list)
        *error_list = Error_List_;
    else
        Show_Data_File_Errors(Error_List_, heading, File_Name_);
    return false;
}

bool TData_File_Loader::Get_Field_Value(const std::string& field_name, std::string& value,
                                        bool report_missing) {
    // Cleared first, so a missing field leaves an empty value behind.
    value.clear();
    if (const TData_Field* field = Record_.Find(field_name)) {
        value = field->Value;
        return true;
    }
    if (report_missing && Error_Line_Kept())
        Error_List_.push_back(Missing_Field_Line(field_name, Record_Name_, Record_Number_));
    return false;
}

void TData_File_Loader::Report_Invalid_Value(const std::string& value, const std::string& field_name) {
    if (Error_Line_Kept())
        Error_List_.push_back(Invalid_Value_Line(value, field_name, Record_Name_, Record_Number_));
}

void TData_File_Loader::Add_Error(const std::string& text) {
    if (Error_Line_Kept()) Error_List_.push_back(text);
}

TField_Reader TData_File_Loader::Field_Reader() {
    return TField_Reader{
        [this](const std::string& field_name, std::string& value, bool report_missing) {
            return Get_Field_Value(field_name, value, report_missing);
        },
        [this](const std::string& value, const std::string& field_name) {
            Report_Invalid_Value(value, field_name);
        },
    };
}

namespace {
template <typename TField, typename TConvert>
bool Read_Into(TData_File_Loader& loader, const std::string& field_name, TField& field, TConvert convert) {
    std::string value;
    // A missing field is reported, and the target keeps whatever it held before.
    if (!loader.Get_Field_Value(field_name, value, true)) return false;
    field = convert(value);
    return true;
}
} // namespace

bool TData_File_Loader::Read_Word_Field(const std::string& field_name, uint16_t& field) {
    return Read_Into(*this, field_name, field, Str_To_Word);
}
bool TData_File_Loader::Read_Word_Field(const std::string& field_name, int32_t& field) {
    return Read_Into(*this, field_name, field, Str_To_Word);
}
bool TData_File_Loader::Read_Byte_Field(const std::string& field_name, uint8_t& field) {
    return Read_Into(*this, field_name, field, Str_To_Byte);
}
bool TData_File_Loader::Read_Longint_Field(const std::string& field_name, int32_t& field) {
    return Read_Into(*this, field_name, field, Str_To_Longint);
}
bool TData_File_Loader::Read_Real_Field(const std::string& field_name, double& field) {
    return Read_Into(*this, field_name, field, Str_To_Real);
}
bool TData_File_Loader::Read_Bool_Field(const std::string& field_name, bool& field) {
    return Read_Into(*this, field_name, field, Str_To_Bool);
}
bool TData_File_Loader::Read_Text_Field(const std::string& field_name, std::string& field) {
    return Read_Into(*this, field_name, field, Str_To_Str);
}

uint8_t TData_File_Loader::Read_Name_Code(const std::string& field_name, const TName_Table& table, int first,
                                          int last) {
    std::string value;
    // A missing field is reported here and leaves the value empty. Find_Code then searches for the
    // empty text, so such a record can also get an invalid-value line.
    Get_Field_Value(field_name, value, true);
    const int code = Find_Code(table, value, first, last);
    // A negative code means no name matched within first..last. The record then gets 0, the code
    // Spells.h treats as no known target.
    if (code >= 0) return static_cast<uint8_t>(code);
    Report_Invalid_Value(value, field_name);
    return 0;
}
