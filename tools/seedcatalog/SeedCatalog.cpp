/*
 * Writes a plain-text catalog of what the map generator digs for a list of runs (seed, difficulty,
 * start level) and checks each dug map for broken references and mismatched layout sides.
 * Generate_Seed_Catalog opens a TCatalog_Session, which sets up the module, the map and the game
 * options, and then, for each run and each map class of the module, seeds the dig, generates the
 * map and appends either the errors alone or a full block from Catalog_Block. The block's lines
 * read the shared current map and Dig_Context, so they must run right after that map's generation
 * and before the next one. Map_Hash folds the squares, creatures and items into one FNV-1a value,
 * so two catalogs can be compared line by line. Check_Generated_Map and Check_Layout fill each
 * map's report with problems beside the text.
 */
#include "tools/seedcatalog/SeedCatalog.h"

#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/GameOptions.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/Path.h"
#include "core/world/DisplayEffects.h"
#include "core/world/MapMain.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassModule.h"
#include "generation/RndClassMonster.h"
#include "generation/RndDigTileMap.h"
#include "generation/RndModuleMap.h"
#include "tools/seedcatalog/MapWays.h"

#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

// Printed in the catalog's first line, so a reader of an older catalog can tell the line layout
// changed.
constexpr int Format_Version = 2;

// Counts by name, written in byte order of the names.
using TTally = std::map<std::string, int64_t>;

// Entries with a count of zero or less are skipped, and an empty name prints as "(none)". Because
// the tally is a std::map the order is fixed: {"wall"=3, ""=2} gives " (none)=2 wall=3", each
// entry led by a space so the result can follow a label directly.
std::string Tally_Text(const TTally& tally) {
    std::string text;
    for (const auto& [name, count] : tally)
        if (count > 0)
            text += " " + (name.empty() ? std::string("(none)") : name) + "=" + std::to_string(count);
    return text;
}

// For seed 3, difficulty 2, start level 1, map 4 and tiles file a.txt this gives "== seed 3 d2 s1
// map 4 a.txt".
std::string Run_Header(const TCatalog_Run& run, int32_t map, const std::string& tiles_file) {
    return "== seed " + std::to_string(run.Seed) + " d" + std::to_string(run.Difficulty) + " s" +
           std::to_string(run.Start_Level) + " map " + std::to_string(map) + " " + tiles_file;
}

// The item names a class name may give: those of every class of the name in the current list.
std::set<std::string> Plain_Names_Of(const std::string& class_name) {
    // A set, so several classes of the same class name that share an item name count once; an
    // empty set comes back when no class list is current or no class has that class name.
    std::set<std::string> names;
    // Class numbers run from 1 to Get_Count.
    if (const TItem_Class_List* classes = Current_Item_Class_List())
        for (int32_t n = 1; n <= classes->Get_Count(); ++n)
            if (classes->Get_Class(n)->Class_Name == class_name) names.insert(classes->Get_Class(n)->Name);
    return names;
}

// The layout as a picture: one character per cell, a line drawing of the sides its tile is open on, a
// blank for an empty cell, each row between bars.
std::string Layout_Picture() {
    // Indexed by a four-bit mask with side 1 in bit 0; by the drawings side 1 is up, 2 right, 3
    // down and 4 left. A cell open up and down has mask 1 + 4 = 5 and draws "│"; mask 0 is an
    // occupied cell open on no side and draws "·".
    static const char* const Shapes[16] = {"·", "╵", "╶", "└", "╷", "│", "┌", "├",
                                           "╴", "┘", "─", "┴", "┐", "┤", "┬", "┼"};
    const TDig_Context& dig = Dig_Context();
    std::string picture;
    for (int32_t y = 1; y <= dig.Cells_Down; ++y) {
        std::string row = "  |";
        for (int32_t x = 1; x <= dig.Cells_Across; ++x) {
            if (!dig.Occupied(x, y)) {
                row += " ";
                continue;
            }
            // Any nonzero side flag counts as open, whatever kind of opening it is.
            int shape = 0;
            for (int32_t side = 1; side <= 4; ++side)
                if (Side_Flag(dig.Cell(x, y).Sides, side) != 0) shape |= 1 << (side - 1);
            row += Shapes[shape];
        }
        picture += row + "|\n";
    }
    return picture;
}

std::string Cells_Line() {
    const TDig_Context& dig = Dig_Context();
    // Only occupied cells are asked whether they are starting cells.
    int32_t starting = 0;
    for (int32_t x = 1; x <= dig.Cells_Across; ++x)
        for (int32_t y = 1; y <= dig.Cells_Down; ++y)
            starting += dig.Occupied(x, y) && dig.Cell(x, y).Starting;
    return "cells: " + std::to_string(dig.Cells_Across) + "x" + std::to_string(dig.Cells_Down) + " origin " +
           std::to_string(dig.X0) + "," + std::to_string(dig.Y0) + " occupied " +
           std::to_string(dig.Occupied_Count()) + " starting " + std::to_string(starting);
}

// The ids the creatures carry, the chests hold and the squares hold, each with how often it is named.
struct TItem_Places {
    // Each map is keyed by item id and counts how many times that id is named in that kind of
    // place, so a count above 1 means the same item is named twice.
    std::map<uint16_t, int32_t> Ground, Carried, Chest;
};

// A square either holds a pile, in which case Item_Field numbers the pile, or holds one item whose
// id is Item_Field itself; zero means no item.
TItem_Places Item_Places(const TMap& map) {
    TItem_Places places;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            if (square.Is_Pile()) {
                if (const TItem_Collection* pile = map.Get_Item_Pile(square.Item_Field))
                    for (int32_t n = 1; n <= pile->Count(); ++n) ++places.Ground[pile->Id(n)];
            } else if (square.Item_Field != 0) {
                ++places.Ground[square.Item_Field];
            }
        }
    // Creature slots may be empty, so a null monster is skipped rather than ending the loop.
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n)
        if (const TMonster* creature = map.Monster_List.Get_Monster(static_cast<size_t>(n)))
            for (int32_t k = 1; k <= creature->Inventory.Count(); ++k)
                ++places.Carried[creature->Inventory.Contents().Id(k)];
    // Chests are found by their stored coordinates; a chest whose list cannot be fetched adds
    // nothing.
    for (int32_t n = 1; n <= map.Chest_Count(); ++n)
        if (const TWordList* chest = map.Get_Chest(map.Chest_Xs().Get(n), map.Chest_Ys().Get(n)))
            for (int32_t k = 1; k <= chest->Count(); ++k) ++places.Chest[chest->Get(k)];
    return places;
}

// Sums the counts, so an id named twice adds 2: the result is how many item places are filled, not
// how many distinct ids.
int64_t Total(const std::map<uint16_t, int32_t>& ids) {
    int64_t total = 0;
    for (const auto& [id, count] : ids) total += count;
    return total;
}

// Squares are visited column by column (x outer, y inner) and then creatures and items in list
// order; changing any order, field or width here changes every hash in an existing catalog.
uint64_t Map_Hash(const TMap& map) {
    TFnv1a_64 hash;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            hash.Add_Word(square.Terrain_Id);
            hash.Add_Byte(square.Border_Type);
            hash.Add_Word(square.Flags);
            hash.Add_Word(square.Monster_Id);
            hash.Add_Word(square.Item_Field);
        }
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n)
        if (const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(n))) {
            hash.Add_Text(c->Name);
            hash.Add_Word(c->Level);
            // Life is turned into a 32-bit integer before hashing, so only its integer part
            // reaches the hash.
            hash.Add_Integer(Trunc_To_Int32(c->Life));
            hash.Add_Byte(c->X);
            hash.Add_Byte(c->Y);
        }
    for (int n = 1; n <= map.Item_List.Count(); ++n)
        if (const TItem* item = map.Item_List.Item(static_cast<uint16_t>(n))) {
            hash.Add_Text(item->Class_Name);
            hash.Add_Text(item->Name);
            hash.Add_Word(item->Item_Level);
            hash.Add_Word(item->Quantity);
        }
    return hash.Value();
}

// What the square actions meet: secret doors, locked doors and chests, trapped chests and floor.
std::string Squares_Line(const TMap& map) {
    int32_t secret = 0, locked_doors = 0, locked_chests = 0, trapped_chests = 0, trapped_floor = 0;
    int32_t trapped_other = 0;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            const TTerrain* kind = map.Terrain_Of(square);
            // Squares whose terrain cannot be resolved are left out of every count on this line.
            if (!kind) continue;
            secret += kind->Next_Terrain_Action == Action_Open_Secret ? 1 : 0;
            // The chest-window flag of the terrain is what tells a chest from a door; a locked
            // square of any other terrain is counted as a door.
            if (square.Is_Locked()) (kind->Display_Chest_Window ? locked_chests : locked_doors)++;
            // A trapped square lands in exactly one bucket, tested in order: chest first, then
            // ground that land movement crosses, then anything else.
            if (square.Is_Trapped())
                (kind->Display_Chest_Window             ? trapped_chests
                 : kind->Allows_Movement(Movement_Land) ? trapped_floor
                                                        : trapped_other)++;
        }
    return "squares: secret doors " + std::to_string(secret) + " | locked doors " +
           std::to_string(locked_doors) + " chests " + std::to_string(locked_chests) + " | trapped chests " +
           std::to_string(trapped_chests) + " floor " + std::to_string(trapped_floor) + " other " +
           std::to_string(trapped_other);
}

// The way from the first entrance to each creature the module's events know (it has an event id), the
// squares only a secret door leads to, the creatures no walk from the entrance reaches, and the layout's
// dead ends and rings.
std::string Ways_Line(const TMap& map, const std::vector<uint16_t>& entrance_xs,
                      const std::vector<uint16_t>& entrance_ys) {
    // The walks start at the first entrance only; the other entrances do not affect this line.
    if (entrance_xs.empty() || entrance_ys.empty()) return "ways: no entrance";
    const TLayout layout = Layout_Of(Dig_Context());
    const int32_t sx = entrance_xs.front(), sy = entrance_ys.front();
    // The entrance cell and the cell of every creature with an event id are kept from pruning when
    // dead ends are measured, so a branch ending at one of them is not counted as leading nowhere.
    std::vector<std::pair<int32_t, int32_t>> keep{Cell_Of_Square(layout, sx, sy)};
    std::string line = "ways:";
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n) {
        const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(n));
        // An event id of 0 means no module event names the creature, so it gets no way figures and
        // its cell is not kept.
        if (!c || c->Event_Id == 0) continue;
        keep.push_back(Cell_Of_Square(layout, c->X, c->Y));
        // Uses the default walk rules: secret doors closed, keys used.
        const TWay_Figures way = Way_Figures(map, layout, sx, sy, c->X, c->Y);
        line += " to " + c->Name + " steps " + std::to_string(way.Steps) + " nearer " +
                std::to_string(way.Nearer) + "/" + std::to_string(way.Reached) + " cells " +
                std::to_string(way.Cells_On_Way) + " rooms " + std::to_string(way.Rooms_On_Way) + " lights " +
                std::to_string(way.Braziers_On_Way) + ";";
    }
    TWalk_Rules secret;
    secret.Through_Secret_Doors = true;
    // The plain walk, with the same default rules as the ways above; the walk through secret doors
    // is made below and the difference of the reached counts is the number of squares only a
    // secret door leads to.
    const TMap_Walk walk = Walk_From(map, sx, sy);
    int32_t out_of_reach = 0;
    // Unlike the ways above, this count covers every creature, with or without an event id.
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n)
        if (const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(n)))
            out_of_reach += walk.At(c->X, c->Y) < 0 ? 1 : 0;
    const TLayout_Figures figures = Layout_Figures(map, layout, keep);
    return line + " behind secret doors " +
           std::to_string(Walk_From(map, sx, sy, secret).Reached() - walk.Reached()) +
           " | creatures out of reach " + std::to_string(out_of_reach) + " | layout: cells " +
           std::to_string(figures.Cells) + " links " + std::to_string(figures.Links) + " loops " +
           std::to_string(figures.Loops) + " rooms " + std::to_string(figures.Rooms) + " dead-end cells " +
           std::to_string(figures.Dead_End_Cells) + " (ends: rooms " +
           std::to_string(figures.Dead_End_Rooms) + " corridors " +
           std::to_string(figures.Dead_End_Corridors) + ", longest " +
           std::to_string(figures.Longest_Dead_End) + ")";
}

// Sets the program folder, the path settings, the tables the monster classes name, the module class, the
// map and the game options for the catalog, and frees them all again.
class TCatalog_Session {
public:
    // Steps run in order: the base folder and path settings must exist before the module is
    // chosen, and the module's data file path comes from those settings. A bad module name stops
    // at once; a failed load of effects, spells or module data is only recorded, and the map and
    // game options are still set up. The result is true only when errors is empty at the end, so a
    // vector that already holds lines on entry makes Open report failure.
    bool Open(const TCatalog_Options& options, std::vector<std::string>& errors) {
        Set_Base_Folder(options.Base);
        Install_Path_Settings(std::make_unique<TPath_Settings>());
        if (options.Module.empty() || !Path_Settings()->Set_Module(options.Module + "/")) {
            errors.push_back("Not a module folder name: \"" + options.Module + "\".");
            return false;
        }
        if (!Load_Display_Effects()) errors.push_back("Unable to load the display effects.");
        if (!Load_Master_Spells()) errors.push_back("Unable to load the master spells.");
        TString_List module_errors;
        if (!Load_Module_Class(Path_Settings()->Get_ModuleData_File(), &module_errors)) {
            errors.push_back("Unable to load the module data " + Path_Settings()->Get_ModuleData_File() +
                             ":");
            for (const std::string& line : module_errors) errors.push_back("  " + line);
        }
        Install_Current_Map(std::make_unique<TMap>());
        Create_Game_Options();
        return errors.empty();
    }
    // Runs even when Open stopped early, so whatever part of the setup was done is freed when the
    // session leaves scope.
    ~TCatalog_Session() { Close_Module_Session(); }
};

} // namespace

// Frees in the reverse order of TCatalog_Session::Open and also clears the dig seed source that
// Generate_Seed_Catalog installs, so a later dig does not use the catalog's seeds.
void Close_Module_Session() {
    Set_Dig_Seed_Source(nullptr);
    Free_Game_Options();
    Install_Current_Map(nullptr);
    Free_Module_Class();
    Free_Master_Spells();
    Free_Display_Effects();
    Install_Path_Settings(nullptr);
}

// -------------------------------------------------------------------------------------------------------
// Runs and hash

std::vector<TCatalog_Run> Built_In_Catalog_Runs() {
    // Ten runs for seeds 1 to 10 with difficulty 2 and start level 1, then two more for seeds 1
    // and 2 with the values 4 and 5.
    std::vector<TCatalog_Run> runs = Seed_Range_Runs(1, 10);
    for (int32_t seed = 1; seed <= 2; ++seed) runs.push_back({seed, 4, 5});
    return runs;
}

std::vector<TCatalog_Run> Seed_Range_Runs(int32_t first, int32_t last) {
    std::vector<TCatalog_Run> runs;
    for (int32_t seed = first; seed <= last; ++seed) runs.push_back({seed, 2, 1});
    return runs;
}

std::string Describe_Runs(const std::vector<TCatalog_Run>& runs) {
    std::string text;
    // Groups runs whose seeds rise by one and whose difficulty and start level match the group's
    // first run. Seeds 3, 4, 5 and 7, all d2 s1, give "3..5 d2 s1, 7 d2 s1"; a run that breaks the
    // sequence starts a new group even if it has the same seed as an earlier one.
    for (size_t i = 0; i < runs.size();) {
        size_t j = i;
        while (j + 1 < runs.size() && runs[j + 1].Seed == runs[j].Seed + 1 &&
               runs[j + 1].Difficulty == runs[i].Difficulty && runs[j + 1].Start_Level == runs[i].Start_Level)
            ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(runs[i].Seed);
        if (j > i) text += ".." + std::to_string(runs[j].Seed);
        text += " d" + std::to_string(runs[i].Difficulty) + " s" + std::to_string(runs[i].Start_Level);
        // Continues after the last run of the group, so each run is written once.
        i = j + 1;
    }
    return text;
}

// FNV-1a over 64 bits: each byte is XORed into the state and then multiplied by the FNV 64-bit
// prime, with unsigned wrap-around doing the modulo.
void TFnv1a_64::Add_Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        Hash_ ^= bytes[i];
        Hash_ *= 0x100000001b3ULL;
    }
}

void TFnv1a_64::Add_Word(uint16_t value) {
    // Low byte first, so the hash does not depend on the byte order of the machine.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Add_Bytes(bytes, 2);
}

// The value is cast to unsigned before shifting, so negative values hash as their two's-complement
// bytes, low byte first.
void TFnv1a_64::Add_Integer(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Add_Bytes(bytes, 4);
}

void TFnv1a_64::Add_Text(const std::string& text) {
    Add_Bytes(text.data(), text.size());
    // The closing zero marks where the text ends, so "ab" then "c" hashes differently from "a"
    // then "bc".
    Add_Byte(0);
}

// -------------------------------------------------------------------------------------------------------
// One map

std::string Catalog_Block(const std::string& header, const std::vector<std::string>& errors,
                          const std::vector<uint16_t>& entrance_ids, const std::vector<uint16_t>& entrance_xs,
                          const std::vector<uint16_t>& entrance_ys) {
    // Reads the current map and Dig_Context, so it must be called right after the map named by the
    // header has been dug.
    const TMap& map = *Current_Map();
    std::string block = header + "\n";
    block += "errors: " + std::to_string(errors.size()) + "\n";
    for (const std::string& line : errors) block += "  " + line + "\n";
    block += Cells_Line() + "\n";
    block += Layout_Picture();

    TTally terrain;
    std::map<int32_t, int64_t> borders;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            const TTerrain* kind = map.Terrain_Of(square);
            // A square with no resolvable terrain is tallied under the empty name, which
            // Tally_Text prints as "(none)".
            ++terrain[kind ? kind->Name : std::string()];
            // Border type 0 is left out; the others are listed by number in ascending order.
            if (square.Border_Type != 0) ++borders[square.Border_Type];
        }
    block += "terrain:" + Tally_Text(terrain) + "\n";
    block += "borders:";
    for (const auto& [type, count] : borders)
        block += " " + std::to_string(type) + "=" + std::to_string(count);
    block += "\nentrances:";
    // Stops at the shortest of the three lists, so an id without both coordinates is not printed.
    for (size_t e = 0; e < entrance_ids.size() && e < entrance_xs.size() && e < entrance_ys.size(); ++e)
        block += " " + std::to_string(entrance_ids[e]) + "@" + std::to_string(entrance_xs[e]) + "," +
                 std::to_string(entrance_ys[e]);

    TTally creatures, modifiers;
    // A set, so this counts distinct leader ids; zero or negative ids mean no leader.
    std::set<int32_t> leaders;
    int64_t creature_count = 0;
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n)
        if (const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(n))) {
            ++creature_count;
            ++creatures[c->Name];
            for (const std::string& line : c->Status_Lines) ++modifiers[line];
            if (c->Leader_Id > 0) leaders.insert(c->Leader_Id);
        }
    block += "\ncreatures: " + std::to_string(creature_count) + Tally_Text(creatures) + " | leaders " +
             std::to_string(leaders.size()) + " | modifiers" + Tally_Text(modifiers) + "\n";

    const TItem_Places places = Item_Places(map);
    TTally items;
    int64_t upgraded = 0;
    for (int n = 1; n <= map.Item_List.Count(); ++n)
        if (const TItem* item = map.Item_List.Item(static_cast<uint16_t>(n))) {
            ++items[item->Class_Name];
            // An item counts as upgraded when its name is none of the names its class name gives
            // in the current list; the class list is scanned again for each item.
            upgraded += Plain_Names_Of(item->Class_Name).count(item->Name) == 0 ? 1 : 0;
        }
    block += "items: ground " + std::to_string(Total(places.Ground)) + " carried " +
             std::to_string(Total(places.Carried)) + " chest " + std::to_string(Total(places.Chest)) + " |" +
             Tally_Text(items) + " | upgraded " + std::to_string(upgraded) + "\n";

    int64_t empty_chests = 0;
    for (int32_t n = 1; n <= map.Chest_Count(); ++n) {
        const TWordList* chest = map.Get_Chest(map.Chest_Xs().Get(n), map.Chest_Ys().Get(n));
        // A chest whose list cannot be fetched counts as neither empty nor full here.
        empty_chests += chest && chest->Count() == 0 ? 1 : 0;
    }
    TTally locks, traps;
    for (const std::string& key : map.Lock_Key_Names()) ++locks[key];
    for (const std::string& trap : map.Trap_Names()) ++traps[trap];
    block += "chests: " + std::to_string(map.Chest_Count()) + " empty " + std::to_string(empty_chests) +
             " | stores: " + std::to_string(map.Store_Count()) + " | locks:" + Tally_Text(locks) +
             " | traps:" + Tally_Text(traps) + "\n";

    block += Squares_Line(map) + "\n";
    block += Ways_Line(map, entrance_xs, entrance_ys) + "\n";

    char hash[32];
    // Sixteen hex digits with leading zeros, so every hash line has the same width.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, Map_Hash(map));
    block += std::string("hash: ") + hash + "\n";
    return block;
}

std::vector<std::string> Check_Generated_Map(const std::vector<uint16_t>& entrance_xs,
                                             const std::vector<uint16_t>& entrance_ys) {
    std::vector<std::string> problems;
    const TMap& map = *Current_Map();
    // Builds the " at x,y" tail shared by every message.
    const auto at = [](int32_t x, int32_t y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
    for (int n = 1; n <= map.Monster_List.Get_Count(); ++n)
        if (const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(n))) {
            // A creature must stand on a square that names it by id; a position off the map counts
            // the same as a wrong id.
            const TMap_Square* square = map.Get_Square(c->X, c->Y);
            if (!square || square->Monster_Id != c->Id)
                problems.push_back("creature " + std::to_string(c->Id) + " " + c->Name +
                                   " is not on its square" + at(c->X, c->Y));
        }
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            // The reverse check: a square naming a creature id that the list does not hold.
            if (square.Monster_Id != 0 && !map.Monster_List.Get_Monster(square.Monster_Id))
                problems.push_back("creature id " + std::to_string(square.Monster_Id) + " names nobody" +
                                   at(x, y));
            if (square.Is_Pile()) {
                const TItem_Collection* pile = map.Get_Item_Pile(square.Item_Field);
                if (!pile)
                    problems.push_back("pile " + std::to_string(square.Item_Field) + " does not exist" +
                                       at(x, y));
                // The pile test in the loop condition keeps the item checks from running on a
                // missing pile.
                for (int32_t k = 1; pile && k <= pile->Count(); ++k)
                    if (!map.Item_List.Item(pile->Id(k)))
                        problems.push_back("pile item " + std::to_string(pile->Id(k)) + " does not exist" +
                                           at(x, y));
            } else if (square.Item_Field != 0 && !map.Item_List.Item(square.Item_Field)) {
                problems.push_back("item " + std::to_string(square.Item_Field) + " does not exist" +
                                   at(x, y));
            }
        }
    for (size_t e = 0; e < entrance_xs.size() && e < entrance_ys.size(); ++e)
        if (!map.Get_Square(entrance_xs[e], entrance_ys[e]))
            problems.push_back("entrance " + std::to_string(e + 1) + " lies off the map" +
                               at(entrance_xs[e], entrance_ys[e]));
    for (int32_t n = 1; n <= map.Chest_Count(); ++n) {
        const TWordList* chest = map.Get_Chest(map.Chest_Xs().Get(n), map.Chest_Ys().Get(n));
        for (int32_t k = 1; chest && k <= chest->Count(); ++k)
            if (chest->Get(k) == 0 || !map.Item_List.Item(chest->Get(k)))
                problems.push_back("chest item " + std::to_string(chest->Get(k)) + " does not exist" +
                                   at(map.Chest_Xs().Get(n), map.Chest_Ys().Get(n)));
    }
    // Each existing item must be named in exactly one place across ground, creatures and chests: 0
    // means it is lost, 2 or more that it is shared.
    const TItem_Places places = Item_Places(map);
    for (int n = 1; n <= map.Item_List.Count(); ++n) {
        const auto id = static_cast<uint16_t>(n);
        if (!map.Item_List.Item(id)) continue;
        const auto count = [id](const std::map<uint16_t, int32_t>& ids) {
            const auto found = ids.find(id);
            return found == ids.end() ? 0 : found->second;
        };
        const int32_t places_named = count(places.Ground) + count(places.Carried) + count(places.Chest);
        if (places_named != 1)
            problems.push_back("item " + std::to_string(n) + " is in " + std::to_string(places_named) +
                               " places");
    }
    return problems;
}

// open_side is an out parameter, reset here and set when an occupied cell is open towards an empty
// cell inside the grid.
std::vector<std::string> Check_Layout(const TDig_Context& dig, bool& open_side) {
    std::vector<std::string> problems;
    open_side = false;
    for (int32_t x = 1; x <= dig.Cells_Across; ++x)
        for (int32_t y = 1; y <= dig.Cells_Down; ++y)
            for (int32_t side = 1; side <= 4 && dig.Occupied(x, y); ++side) {
                const TNeighbour_Cell n = Get_Neighbour_Cell(x, y, side);
                const uint8_t type = Side_Flag(dig.Cell(x, y).Sides, side);
                // Two occupied neighbours must carry the same flag on their shared side; n.Facing
                // is the neighbour's side that faces this cell. A side that points out of the grid
                // is checked neither way.
                if (dig.Occupied(n.X, n.Y) && type != Side_Flag(dig.Cell(n.X, n.Y).Sides, n.Facing))
                    problems.push_back("cell " + std::to_string(x) + "," + std::to_string(y) + " side " +
                                       Side_Name(side) + " does not match its neighbour");
                else if (!dig.Occupied(n.X, n.Y) && dig.In_Grid(n.X, n.Y) && type != 0)
                    open_side = true;
            }
    // An open side towards an empty cell is a problem only when the dig's last sweep missed no
    // pick.
    if (open_side && dig.Last_Sweep_Missed_Picks == 0)
        problems.push_back("a side is left open though the last sweep missed no pick");
    return problems;
}

// -------------------------------------------------------------------------------------------------------
// The catalog

std::string Generate_Seed_Catalog(const TCatalog_Options& options, std::vector<TCatalog_Map_Report>& reports,
                                  std::vector<std::string>& setup_errors) {
    TCatalog_Session session;
    // On a setup failure the catalog text is empty and the reasons are in setup_errors; the
    // session's destructor still frees what was set up.
    if (!session.Open(options, setup_errors)) return std::string();
    const TModule_Class& module = *Module_Class();
    std::string text = "seed catalog format " + std::to_string(Format_Version) + " | module " +
                       options.Module + " | runs " + Describe_Runs(options.Runs) + "\n";
    for (const TCatalog_Run& run : options.Runs) {
        TGame_Options& game = *Game_Options();
        game.Difficulty = static_cast<uint8_t>(run.Difficulty);
        game.Start_Level = static_cast<uint16_t>(run.Start_Level);
        // Fresh class lists for every run, as a new game makes them.
        TMonster_Class_List monsters;
        TCurrent_Monster_Class_List_Guard monsters_current(monsters);
        TItem_Class_List items;
        TCurrent_Item_Class_List_Guard items_current(items);
        const auto seed = static_cast<uint64_t>(run.Seed);
        // Each map gets its own dig seed from the run's seed and the map number: seed 7, map 3
        // digs with 7003. Seeds of 1000 or more can give the same number as a smaller seed with a
        // larger map number.
        Set_Dig_Seed_Source([seed](int32_t map) { return seed * 1000 + static_cast<uint64_t>(map); });
        for (int32_t m = 1; m <= module.Number_Of_Maps; ++m) {
            const TModule_Map_Class* map_class = module.Get_Map(m);
            // Map numbers that have no map class are skipped without a report.
            if (!map_class) continue;
            TCatalog_Map_Report report;
            report.Header = Run_Header(run, m, map_class->Tiles_File);
            TString_List errors;
            TWordList ids, xs, ys;
            // ids, xs and ys come back as 1-based word lists, one entry per entrance, and are
            // copied into 0-based vectors below.
            report.Dug = Generate_Module_Map(Generation_Files_Of(*map_class), m, errors, ids, xs, ys, true);
            report.Error_Lines = static_cast<int32_t>(errors.size());
            std::vector<uint16_t> id_list, x_list, y_list;
            for (int32_t e = 1; e <= ids.Count(); ++e) {
                id_list.push_back(ids.Get(e));
                x_list.push_back(xs.Get(e));
                y_list.push_back(ys.Get(e));
            }
            if (!report.Dug) {
                // The map and the dig still hold the previous map: only the errors belong to this one.
                text += report.Header + "\nerrors: " + std::to_string(errors.size()) + "\n";
                for (const std::string& line : errors) text += "  " + line + "\n";
                text += "not dug\n";
            } else {
                text += Catalog_Block(report.Header, errors, id_list, x_list, y_list);
                // The problems are gathered from the same current map and dig that the block was
                // just written from.
                report.Problems = Check_Generated_Map(x_list, y_list);
                const std::vector<std::string> layout = Check_Layout(Dig_Context(), report.Open_Side);
                report.Problems.insert(report.Problems.end(), layout.begin(), layout.end());
            }
            reports.push_back(std::move(report));
        }
    }
    return text;
}
