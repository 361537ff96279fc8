/*
 * Builds a playable module from the loaded module class. Create_Module wraps the whole run, and
 * Create_Maps_And_Module copies the class into a writeable module. Each map is then generated in
 * turn into the one current map, joined to the others through Connect_Map_Entrances, checked for
 * the start square and written to its file before the next map replaces it. Find_Location_By_Code
 * reads the three parallel entrance lists that generation fills. The run stops after the first map
 * that lists an error or fails to write, and Module.mod is written only when neither happened.
 */
#include "generation/RndCreateModule.h"

#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/seams/Messages.h"
#include "core/seams/ProgressSeam.h"
#include "core/world/MapMain.h"
#include "core/world/MapSquare.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassModule.h"
#include "generation/RndClassMonster.h"
#include "generation/RndModuleMap.h"
#include "platform/FileOps.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// Used in two places: when the starting map's entrance id is not among its entrances, and after
// the loop when no map set the start at all.
const char* const Start_Not_Found = "Не удается найти позицию начала модуля.";

// Marks the square of the current map as an entrance; a square off the map has nothing to mark.
void Mark_Entrance(int32_t x, int32_t y) {
    if (TMap* map = Current_Map())
        if (TMap_Square* square = map->Get_Square(x, y)) square->Set_Entrance(true);
}

// Copies the class data that the module file stores; entrance and destination squares stay unset
// here and are filled per map by Connect_Map_Entrances. Connections are numbered from 1 in class
// order, which is the number Connect_Map_Entrances looks them up by, so both must walk the
// connections in the same order.
void Fill_Module(const TModule_Class& c, TModule& module) {
    module.Module_Name = c.Name;
    module.Description = c.Description;
    module.Paragraphs = c.Intro_Paragraphs;
    module.Character_Data_Set = c.Character_Data_Set;
    for (const auto& map_class : c.Maps) {
        TModule_Map map;
        // Map numbers are cast to 16 bits; Connect_Map_Entrances finds each map again by this
        // number through Get_Map.
        map.Map_Number = static_cast<uint16_t>(map_class->Map_Number);
        map.Display_Name = map_class->Display_Name;
        map.Music_File = map_class->Music_File;
        map.Item_Level_Min = map_class->Item_Level_Min;
        map.Item_Level_Max = map_class->Item_Level_Max;
        map.Monster_Level_Min = map_class->Monster_Level_Min;
        map.Monster_Level_Max = map_class->Monster_Level_Max;
        // The file keeps a byte for each chance: larger values keep their low byte.
        map.Magic_Item_Chance = static_cast<uint8_t>(map_class->Magic_Item_Chance);
        map.Unique_Item_Chance = static_cast<uint8_t>(map_class->Unique_Item_Chance);
        map.Monster_Modifier_Chance = static_cast<uint8_t>(map_class->Monster_Modifier_Chance);
        map.Item_Grouping_Type = map_class->Item_Group_Filter;
        map.Monster_Grouping_Type = map_class->Monster_Group_Filter;
        for (size_t n = 0; n < map_class->Connections.size(); ++n) {
            const TModule_Map_Connections_Class& connection_class = *map_class->Connections[n];
            TModule_Map_Connection connection;
            connection.Connection_Number = static_cast<uint16_t>(n + 1);
            connection.Destination_Map = static_cast<uint16_t>(connection_class.Destination_Map_Number);
            connection.Connection_Type = connection_class.Connection_Type;
            map.Connections.push_back(connection);
        }
        module.Maps.push_back(std::move(map));
    }
}

// Writes the current map, under the map's display name and light, as the map file at path.
bool Save_Map_File(const TModule_Map_Class& map_class, const std::string& path) {
    // Built from the current map via Assign, so this must run after the map has been generated and
    // its entrances marked, and before the next map is dug.
    TWriteable_Map map;
    map.Assign(*Current_Map());
    map.Set_Name(map_class.Display_Name);
    map.Set_Universal_Light(map_class.Universal_Light);
    return Save_File(
        path, [&map](TStream_Writer& w) { Write_Map_File_Body(w, map); }, "Error",
        "Unable to save module file \"" + path + "\".");
}

bool Save_Module_File(const TModule& module, const std::string& folder) {
    const std::string path = folder + "Module.mod";
    return Save_File(
        path, [&module](TStream_Writer& w) { Write_Module_File_Body(w, module); }, "Error",
        "Unable to save module file \"" + path + "\".");
}

// The steps of creation between progress 0 and 90; false when a file could not be written. Errors go into
// the list.
bool Create_Maps_And_Module(const TModule_Class& c, TWriteable_Module& module, TString_List& errors) {
    Fill_Module(c, module);
    Progress_Sink().Set_Progress(10);

    // The folder is joined to the file names exactly as it stands; without path settings it is
    // empty, so the files are named relative to the working folder.
    const std::string folder = Path_Settings() ? Path_Settings()->Get_Current_Game_Folder() : std::string();
    std::string folder_error;
    plat::Make_Folders(folder, folder_error);
    // Generation digs into the current map, so one is installed when none exists, and every map of
    // the module reuses it.
    if (!Current_Map()) Install_Current_Map(std::make_unique<TMap>());

    TMonster_Class_List monsters;
    TCurrent_Monster_Class_List_Guard monsters_current(monsters);
    TItem_Class_List items;
    TCurrent_Item_Class_List_Guard items_current(items);

    const int32_t map_count = static_cast<int32_t>(c.Maps.size());
    // Without maps there is nothing to share out; beyond 80 maps each gets less than a percent.
    const int32_t step = map_count > 0 ? 80 / map_count : 0;
    int32_t progress = 10;
    bool start_found = false;
    bool written = true;
    TWordList ids, xs, ys;
    // Maps are numbered from 1, matching Map_Number in the class and the "i.map" file name. Once
    // any error is listed or a map file fails to write, the loop ends and later maps are neither
    // generated nor saved.
    for (int32_t i = 1; i <= map_count && errors.empty() && written; ++i) {
        const TModule_Map_Class& map_class = *c.Maps[static_cast<size_t>(i) - 1];
        Progress_Sink().Set_Progress_Caption("Карта " + std::to_string(i) + " - создание области");
        // The entrance lists hold one map only; clearing them keeps Find_Location_By_Code from
        // finding an entrance of an earlier map.
        ids.Clear();
        xs.Clear();
        ys.Clear();
        Generate_Module_Map(Generation_Files_Of(map_class), i, errors, ids, xs, ys);
        // Joining needs this map's entrance lists, which last only until the next map is
        // generated, so it runs right after generation and before saving.
        Connect_Map_Entrances(c, i, module, errors, ids, xs, ys);
        // Only the map whose number equals Starting_Map_Number is searched for the start entrance;
        // a number outside 1..map_count never matches here and is caught after the loop.
        if (i == c.Starting_Map_Number) {
            int32_t x = 0, y = 0;
            if (Find_Location_By_Code(ids, xs, ys, c.Starting_Map_Entrance_Id, x, y)) {
                module.Start_Map = static_cast<uint16_t>(i);
                module.Start_X = static_cast<uint16_t>(x);
                module.Start_Y = static_cast<uint16_t>(y);
                start_found = true;
            } else {
                errors.push_back(Start_Not_Found);
            }
        }
        // Written even when this map's generation or joining added errors; the loop condition then
        // stops before the next map.
        written = Save_Map_File(map_class, folder + std::to_string(i) + ".map");
        // Example: 3 maps give step 26, so progress reads 36, 62 and 88 after the maps, then 90
        // after the loop; integer division means the steps need not reach 90 on their own.
        progress += step;
        Progress_Sink().Set_Progress(progress);
    }
    // No map, or a starting map number that names none: the module would start nowhere.
    if (!start_found && errors.empty() && written) errors.push_back(Start_Not_Found);

    module.Set_Current_Map(module.Start_Map, module.Start_X, module.Start_Y);
    module.Quests.Create_From_Classes();
    module.Events.Create_From_Classes();
    Progress_Sink().Set_Progress(90);

    // With errors listed, the result is still the write status, so true can come back alongside
    // errors; Create_Module turns that into failure by also checking the list.
    if (!written || !errors.empty()) return written;
    return Save_Module_File(module, folder);
}

} // namespace

// Scans the parallel 1-based lists, so ids, xs and ys must hold the same count. With duplicate
// codes the first wins: ids 4, 7, 7 and code 7 give the x and y at position 2.
bool Find_Location_By_Code(const TWordList& ids, const TWordList& xs, const TWordList& ys, int32_t code,
                           int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    for (int32_t n = 1; n <= ids.Count(); ++n) {
        if (ids.Get(n) != code) continue;
        x = xs.Get(n);
        y = ys.Get(n);
        return true;
    }
    return false;
}

// Runs once per map, right after that map is generated, because both the destination squares of
// incoming connections and the source squares of its own connections exist only in this map's
// entrance lists. An error on one connection does not stop the others.
void Connect_Map_Entrances(const TModule_Class& module_class, int32_t map_number, TModule& module,
                           TString_List& errors, const TWordList& ids, const TWordList& xs,
                           const TWordList& ys) {
    const std::string into = "For Map " + std::to_string(map_number) + ": ";
    // The connections of every map that lead into this one.
    for (const auto& map_class : module_class.Maps) {
        for (size_t n = 0; n < map_class->Connections.size(); ++n) {
            const TModule_Map_Connections_Class& c = *map_class->Connections[n];
            if (c.Destination_Map_Number != map_number) continue;
            int32_t x = 0, y = 0;
            if (!Find_Location_By_Code(ids, xs, ys, c.Destination_Entrance_Id, x, y)) {
                errors.push_back("Error Entrance Not Found  - " + into + "Map " +
                                 std::to_string(map_class->Map_Number) + " Connection " +
                                 std::to_string(n + 1) + " has destination entrance " +
                                 std::to_string(c.Destination_Entrance_Id) + ".");
                continue;
            }
            // The class's map number and the connection's 1-based position find the entries
            // Fill_Module made in the same order; when an entry is missing nothing is set and no
            // error is added, yet the square is still marked.
            if (TModule_Map* map = module.Get_Map(map_class->Map_Number))
                if (TModule_Map_Connection* connection = map->Get_Connection(static_cast<int32_t>(n + 1))) {
                    connection->Destination_X = static_cast<uint16_t>(x);
                    connection->Destination_Y = static_cast<uint16_t>(y);
                }
            Mark_Entrance(x, y);
        }
    }
    // This map's own connections.
    const TModule_Map_Class* own = module_class.Get_Map(map_number);
    if (!own) return;
    const int32_t map_count = static_cast<int32_t>(module_class.Maps.size());
    for (size_t n = 0; n < own->Connections.size(); ++n) {
        const TModule_Map_Connections_Class& c = *own->Connections[n];
        const std::string number = std::to_string(n + 1);
        // A connection into no map of the module would be saved leading to square 0, 0 of map 0.
        if (c.Destination_Map_Number < 1 || c.Destination_Map_Number > map_count)
            errors.push_back("Error Destination Map Not Found - Map " + std::to_string(map_number) +
                             " Connection " + number + " has destination map " +
                             std::to_string(c.Destination_Map_Number) + ".");
        // The destination-map check above only adds an error; the entrance search still runs for
        // this connection.
        int32_t x = 0, y = 0;
        if (!Find_Location_By_Code(ids, xs, ys, c.Entrance_Id, x, y)) {
            errors.push_back("Error Entrance Not Found - " + into + "Connection " + number +
                             " has entrance " + std::to_string(c.Entrance_Id) + ".");
            continue;
        }
        if (TModule_Map* map = module.Get_Map(map_number))
            if (TModule_Map_Connection* connection = map->Get_Connection(static_cast<int32_t>(n + 1))) {
                connection->Entrance_X = static_cast<uint16_t>(x);
                connection->Entrance_Y = static_cast<uint16_t>(y);
            }
        Mark_Entrance(x, y);
    }
}

// Wraps creation so that any std::exception, a missing module class included, becomes one more
// error line; progress is set to 100 on every path that returns.
bool Create_Module() {
    Progress_Sink().Set_Progress_Caption("Формирование модуля");
    Progress_Sink().Set_Progress(0);
    TString_List errors;
    bool written = false;
    std::string module_name;
    try {
        const TModule_Class* c = Module_Class();
        // A missing class takes the same error path as any thrown failure.
        if (!c) throw std::runtime_error("Данные модуля не загружены.");
        module_name = c->Name;
        auto module = std::make_unique<TWriteable_Module>();
        written = Create_Maps_And_Module(*c, *module, errors);
    } catch (const std::exception& e) {
        // Whatever failed, the game must not start on a half-made module.
        errors.push_back(e.what());
        written = false;
    }
    // module_name is empty when the class was missing, since it is set only after the null check.
    if (!errors.empty()) Show_Data_File_Errors(errors, "Ошибки создания модуля: ", module_name);
    Progress_Sink().Set_Progress(100);
    // Both conditions must hold: a file can be written while errors were listed, and the list can
    // be empty while a file failed to write.
    return written && errors.empty();
}
