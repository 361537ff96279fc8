/*
 * Builds every path the game opens from the base folder, an optional module folder and a
 * subfolder, and holds the single program-wide TPath_Settings. Names from data have their slashes
 * converted and are checked for containment before they are joined. Resolution then finds each
 * file's letter case on disk. Set_Module fills Module_Name_ and Module_Folder_. Get_File tries the
 * module copy first and otherwise uses the base folder. Module_Path uses the module folder, or
 * "Modules/" under base when no module is set.
 */
#include "core/data/Path.h"

#include "core/data/GlobalFuncs.h"
#include "platform/PathLayer.h"

#include <cstdio>

namespace {
std::unique_ptr<TPath_Settings> Current_Path_Settings;

// Names from data and saves may carry "\"; the path is then found on disk whatever its letter case.
std::string Resolved(const std::string& path) {
    return plat::Resolve_Path(plat::Collapse_Separators(path));
}

// A file name that must stay inside its folder: one that would leave it keeps only its last component.
std::string Contained(const std::string& name) {
    const std::string n = plat::Slashes_From_Data(name);
    if (plat::Is_Contained_Name(n)) return n;
    const std::string last = plat::Base_Name(n);
    // A name that ends in "." or ".." would name the folder itself or its parent, so it is
    // replaced by an empty name.
    return (last == "." || last == "..") ? std::string() : last;
}
} // namespace

bool TPath_Settings::Set_Module(const std::string& name) {
    std::string module = plat::Slashes_From_Data(name);
    // A refused name leaves the current module untouched.
    if (!module.empty() && !plat::Is_Contained_Name(module)) return false;
    // The trailing "/" lets Module_Folder_ + relative join without a separator.
    if (!module.empty() && module.back() != '/') module += '/';
    Module_Name_ = module;
    Module_Folder_ = module.empty() ? std::string() : Base_Folder() + "Modules/" + module;
    return true;
}

std::string TPath_Settings::Get_File(const std::string& subfolder, const std::string& file_name) const {
    // Picture and music names come from maps, saves and data files; none may reach outside the program.
    if (!Is_Safe_Data_Name(file_name)) return std::string();
    const std::string relative = plat::Slashes_From_Data(subfolder + file_name);
    if (!Module_Name_.empty()) {
        const std::string module_copy = plat::Collapse_Separators(Module_Folder_ + relative);
        // Only a regular file counts; a folder or a missing file of that name falls through to the
        // base copy.
        if (std::optional<std::string> found = plat::Find_Regular_File(module_copy)) return *found;
    }
    return Resolved(Base_Folder() + relative);
}

std::string TPath_Settings::Module_Path(const std::string& relative) const {
    // Without a module, the relative name is taken directly under "Modules/".
    return Resolved(Module_Folder_.empty() ? Base_Folder() + "Modules/" + relative
                                           : Module_Folder_ + relative);
}

std::string TPath_Settings::Get_Tile_File(const std::string& name) const {
    return Module_Path("Tiles/" + Contained(name));
}

std::string TPath_Settings::Get_High_Scores_File() const {
    return Resolved(Base_Folder() + "Data/HighScores.dat");
}
std::string TPath_Settings::Get_Character_File(const std::string& name) const {
    return Resolved(Base_Folder() + "Characters/" + Contained(name));
}
std::string TPath_Settings::Get_Characters_Folder() const {
    return Resolved(Base_Folder() + "Characters/");
}
std::string TPath_Settings::Get_Modules_Folder() const {
    return Resolved(Base_Folder() + "Modules/");
}
std::string TPath_Settings::Get_Current_Game_Folder() const {
    return Resolved(Base_Folder() + "CurrGame/");
}

std::string TPath_Settings::Get_Save_Slot_Folder(int32_t slot) const {
    char name[32];
    // "%.2d" pads to at least two digits: slot 7 gives "slot07/" and slot 10 gives "slot10/".
    // Thirty-two bytes hold any 32-bit value with its sign.
    std::snprintf(name, sizeof(name), "slot%.2d/", slot);
    return Resolved(Base_Folder() + "Savegames/" + name);
}

bool Is_Plain_File_Name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The three-character set includes the NUL character, which a plain C literal would drop.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool Is_Safe_Data_Name(const std::string& name) {
    // An empty name is accepted as meaning no file.
    return name.empty() || plat::Is_Contained_Name(name);
}

TPath_Settings* Path_Settings() {
    return Current_Path_Settings.get();
}

void Install_Path_Settings(std::unique_ptr<TPath_Settings> settings) {
    Current_Path_Settings = std::move(settings);
}

std::unique_ptr<TPath_Settings> Remove_Path_Settings() {
    // Moving the object out leaves Path_Settings() null until another object is installed.
    return std::move(Current_Path_Settings);
}
