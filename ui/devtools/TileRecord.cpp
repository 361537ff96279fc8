/*
 * Writes one 15 x 15 section of terrain ids as a tile record and reads such records back as
 * squares. When writing, each distinct id gets a symbol through Section_Terrains and Tile_Symbol.
 * The record then holds fixed settings, the section's place, 15 rows of symbols, and one
 * identifier per symbol naming its terrain's categories. When reading, each identifier symbol is
 * paired with the highest terrain id that holds all of its categories, and each row's symbols are
 * turned into squares.
 */
#include "ui/devtools/TileRecord.h"

#include "core/base/TextCodec.h"
#include "core/data/DataFileParser.h"
#include "core/data/GlobalFuncs.h"
#include "core/world/Terrain.h"

#include <algorithm>

namespace {

constexpr size_t Key_Width = 44;

void Add_Line(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    // Keys of 44 characters or more get no padding; "Tile Name" gets 35 blanks.
    if (key.size() < Key_Width) text.append(Key_Width - key.size(), ' ');
    text += ":= ";
    text += value;
    text += '\n';
}

std::string Categories_Text(const TTerrain_List& terrains, uint16_t id) {
    std::string text;
    // Id 0, or an id the list does not hold, gives an empty category text.
    if (id == 0) return text;
    const TTerrain* terrain = terrains.Terrain(id);
    if (!terrain) return text;
    for (const std::string& category : terrain->Categories) {
        if (!text.empty()) text += ", ";
        text += category;
    }
    return text;
}

// The text after the first ":=", trimmed; empty when the line has none.
std::string Value_Of(const std::string& line) {
    const size_t assign = line.find(":=");
    return assign == std::string::npos ? std::string() : Trim_Data(line.substr(assign + 2));
}

std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Using "<=" also takes the text after the last newline. So "a\nb\n" gives "a", "b" and "",
    // and empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // One trailing carriage return is dropped, so CRLF text splits the same way as LF text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

char Tile_Symbol(int32_t k) {
    if (k < 0 || k >= Tile_Symbol_Count) return '\0';
    if (k == 0) return 'N';
    if (k <= 26) return static_cast<char>('a' + k - 1);
    if (k <= 51) {
        const char c = static_cast<char>('A' + k - 27);
        // Example: k = 40 would give 'N', which belongs to symbol 0, so it becomes 'O'; k = 51
        // gives 'Z'.
        return c < 'N' ? c : static_cast<char>(c + 1);
    }
    // k = 52 gives '!' and k = 83 gives '@'; 84 to 87 give '{' to '~'.
    if (k <= 83) return static_cast<char>('!' + k - 52);
    return static_cast<char>('{' + k - 84);
}

std::vector<uint16_t> Section_Terrains(const TTile_Section& section) {
    // 0 is placed first even when no square holds it, so it always takes symbol 'N'.
    std::vector<uint16_t> ids = {0};
    for (const auto& row : section)
        for (const uint16_t id : row)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

std::optional<std::string> Tile_Record_Text(const TTile_Section& section, const TTile_Section_Place& place,
                                            const TTerrain_List& terrains) {
    const std::vector<uint16_t> ids = Section_Terrains(section);
    // The 225 squares of a section can hold up to 226 ids counting 0; anything over 88 yields no
    // text.
    if (static_cast<int32_t>(ids.size()) > Tile_Symbol_Count) return std::nullopt;
    const auto symbol_of = [&ids](uint16_t id) {
        // An id's position in ids is its symbol number.
        return Tile_Symbol(static_cast<int32_t>(std::find(ids.begin(), ids.end(), id) - ids.begin()));
    };

    std::string text;
    Add_Line(text, "Tile Name", "");
    for (const char* side : {"N", "E", "S", "W"}) Add_Line(text, std::string("Connection Type ") + side, "0");
    Add_Line(text, "Maximum Number Per Dungeon Level", "100");
    Add_Line(text, "Maximum Number Per Module", "100");
    Add_Line(text, "Allow Random Monster Placement in this Tile", "TRUE");
    Add_Line(text, "Allow Wandering Monster Placement", "TRUE");
    Add_Line(text, "Monster Placement Terrain Category", "floor, gravel, plain");
    Add_Line(text, "Allow Random Item Placement in this Tile", "TRUE");
    Add_Line(text, "Item Placement Terrain Category", "floor, gravel, plain");
    Add_Line(text, "Tile Can Be Rotated", "FALSE");
    Add_Line(text, "Tile Percent Chance Per Dungeon Level", "10");

    // A lone section is no group; the pieces of a larger area are one group placed by their positions.
    const bool grouped = place.Across * place.Down > 1;
    Add_Line(text, "Tile Section Width", std::to_string(place.Across));
    Add_Line(text, "Tile Section Height", std::to_string(place.Down));
    // A single section writes 0 for both positions and group 0. A 2 x 1 area writes X 1 and X 2, Y
    // 1, and group 1.
    Add_Line(text, "Tile Section Position X", grouped ? std::to_string(place.X) : "0");
    Add_Line(text, "Tile Section Position Y", grouped ? std::to_string(place.Y) : "0");
    Add_Line(text, "Tile Section Group ID", grouped ? "1" : "0");

    for (int32_t r = 0; r < Tile_Section_Size; ++r) {
        std::string row;
        for (const uint16_t id : section[static_cast<size_t>(r)]) row += symbol_of(id);
        Add_Line(text, "Tile Row " + std::to_string(r + 1), row);
    }

    // The count includes identifier 1, 'N', whose category text is empty.
    Add_Line(text, "Number of Tile Specific Identifiers", std::to_string(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string prefix = "Identifier " + std::to_string(i + 1);
        Add_Line(text, prefix + " Symbol", std::string(1, Tile_Symbol(static_cast<int32_t>(i))));
        Add_Line(text, prefix + " Terrain Category", Categories_Text(terrains, ids[i]));
    }

    Add_Line(text, "Number of Specific Monsters", "0");
    Add_Line(text, "Number of Specific Items", "0");
    Add_Line(text, "Locked Terrain Groups", "");
    Add_Line(text, "Trapped Terrain Groups", "");
    text += '\n';
    return text;
}

uint16_t Terrain_With_Categories(const TTerrain_List& terrains, const TString_List& categories) {
    if (categories.empty()) return 0;
    // The search runs from the highest id down, so the highest match wins.
    for (int32_t id = terrains.Count(); id >= 1; --id) {
        const TTerrain* terrain = terrains.Terrain(id);
        if (!terrain) continue;
        if (std::all_of(categories.begin(), categories.end(),
                        [terrain](const std::string& c) { return terrain->Has_Category(c); }))
            return static_cast<uint16_t>(id);
    }
    return 0;
}

std::vector<TTile_Square> Read_Tile_Text(const std::string& text, const TTerrain_List& terrains) {
    std::string decoded = text;
    // Only the copy is decoded; the caller's text is left as it is.
    Decode_Data_Text_In_Place(decoded);
    const std::vector<std::string> lines = Lines_Of(decoded);

    struct TSymbol {
        char32_t Symbol;
        uint16_t Terrain;
    };
    std::vector<TSymbol> symbols;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Identifier") == std::string::npos || lines[i].find("Symbol") == std::string::npos)
            continue;
        const std::string symbol = Value_Of(lines[i]);
        // The categories are the value on the line after the symbol line. A symbol on the last
        // line has none, so its pair is dropped.
        const std::string categories = i + 1 < lines.size() ? Value_Of(lines[i + 1]) : std::string();
        if (symbol.empty() || categories.empty()) continue;
        TString_List pieces;
        Split_Comma_List(categories, pieces, true);
        TString_List wanted;
        for (const std::string& piece : pieces)
            if (std::string c = Trim_Data(piece); !c.empty()) wanted.push_back(std::move(c));
        size_t pos = 0;
        // Only the first code point of the symbol value is kept. Categories that no terrain holds
        // pair the symbol with terrain 0.
        symbols.push_back({Next_Utf8_Code_Point(symbol, pos), Terrain_With_Categories(terrains, wanted)});
    }

    std::vector<TTile_Square> squares;
    int32_t row = 0;
    for (const std::string& line : lines) {
        if (line.find("Tile Row") == std::string::npos) continue;
        const std::string value = Value_Of(line);
        if (value.empty()) continue;
        // Rows are counted in file order; the number inside the key is not read.
        ++row;
        size_t pos = 0;
        for (int32_t column = 1; pos < value.size(); ++column) {
            const char32_t c = Next_Utf8_Code_Point(value, pos);
            const auto match = std::find_if(symbols.rbegin(), symbols.rend(),
                                            [c](const TSymbol& s) { return s.Symbol == c; });
            // Unknown symbols and terrain 0 leave no square, but they still use up a column, so
            // later squares keep their places.
            if (match != symbols.rend() && match->Terrain > 0)
                squares.push_back({column, row, match->Terrain});
        }
    }
    return squares;
}
