// murk_fuzz_seeds CORPUS_FOLDER: writes the seed inputs of the fuzz targets, one folder per target
// (CORPUS_FOLDER/fuzz_<name>/<seed>): valid files, files cut short, wrong tags and sizes, and a
// Windows-1251 data file. Every seed stays under 4 KB. The same run always gives the same bytes.
// murk_fuzz_seeds --maps FOLDER: writes the whole-map seeds of fuzz_map_file (about 400 KB each) into
// FOLDER; the build makes them, they are not committed.
#include "core/base/SaveStream.h"
#include "core/creature/Inventory.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/module/HighScores.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/world/MapMain.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;
// The corpus folder named on the command line. main sets it before any seed writer runs, and
// Write_Seed puts every target's folder under it.
std::filesystem::path Root;

// Any seed of 4096 bytes or more throws, so main prints the name and returns 1 instead of leaving
// an oversized seed. The target's folder is created as needed, and trunc makes a rerun overwrite
// the same files.
void Write_Seed(const std::string& target, const std::string& name, const TBytes& bytes) {
    if (bytes.size() >= 4096) throw std::runtime_error("seed " + name + " is not under 4 KB");
    const std::filesystem::path folder = Root / ("fuzz_" + target);
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checking the stream after the write catches both a file that could not be opened and a write
    // that failed.
    if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

TBytes Text(const std::string& text) {
    return TBytes(text.begin(), text.end());
}

// A keep larger than the input returns the bytes whole, because of the min.
TBytes Cut(TBytes bytes, size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// ----- save stream: each step is a selector byte (the reader it picks), then that reader's value -----

enum TStep : uint8_t {
    // Boolean is 0 and the rest count up to Longint_List at 10. These numbers are the selector
    // bytes, so reordering the enumerators changes every save-stream seed.
    Boolean,
    String,
    Byte,
    Word,
    Integer,
    Longint,
    Real,
    String_List,
    Word_List,
    Byte_List,
    Longint_List
};

// Runs the callback on a fresh writer and returns everything it wrote, so each seed starts at
// offset 0.
TBytes Stream(const std::function<void(TStream_Writer&)>& write) {
    TStream_Writer w;
    write(w);
    return w.Bytes();
}

void Stream_Seeds() {
    const TBytes values = Stream([](TStream_Writer& w) {
        // The comma operator runs left to right, so each selector byte lands just before the value
        // it announces.
        w.Put_Byte(String), Write_String(w, "1.06");
        w.Put_Byte(Boolean), Write_Boolean(w, true);
        w.Put_Byte(Boolean), Write_Boolean(w, false);
        w.Put_Byte(Byte), Write_Byte(w, 200);
        w.Put_Byte(Word), Write_Word(w, 40000);
        w.Put_Byte(Integer), Write_Integer(w, -5);
        w.Put_Byte(Integer), Write_Integer(w, -30000);
        w.Put_Byte(Longint), Write_Longint(w, 2000000000);
        w.Put_Byte(Real), Write_Real(w, 1.5);
        // Negative zero, infinity and the smallest denormal cover the edge cases of a real's
        // encoding.
        w.Put_Byte(Real), Write_Real(w, -0.0);
        w.Put_Byte(Real), Write_Real(w, std::numeric_limits<double>::infinity());
        w.Put_Byte(Real), Write_Real(w, std::numeric_limits<double>::denorm_min());
        w.Put_Byte(Real), Write_Integer(w, 7); // an integer read as a real
        w.Put_Byte(String), Write_String(w, "Меч короля");
    });
    Write_Seed("save_stream", "values", values);
    // Half the bytes, so reading stops partway through the steps.
    Write_Seed("save_stream", "values_cut", Cut(values, values.size() / 2));

    const TBytes lists = Stream([](TStream_Writer& w) {
        // The empty middle string gives a zero-length entry inside the list.
        w.Put_Byte(String_List), Write_String_List(w, {"Sword", "", "Длинный лук"});
        TWordList words;
        // 65535 and 255 are the largest word and byte values.
        for (uint16_t v : {1, 200, 65535}) words.Add(v);
        w.Put_Byte(Word_List), Write_Word_List(w, words);
        TbyteList bytes;
        for (uint8_t v : {0, 7, 255}) bytes.Add(v);
        w.Put_Byte(Byte_List), Write_Byte_List(w, bytes);
        TLongintList longs;
        for (int32_t v : {-1, 0, 123456789}) longs.Add(v);
        w.Put_Byte(Longint_List), Write_Longint_List(w, longs);
        // An empty list, so the stream ends with a zero count.
        w.Put_Byte(Word_List), Write_Word_List(w, TWordList());
    });
    Write_Seed("save_stream", "lists", lists);
    // Dropping the last three bytes cuts into the final steps, where the empty word list sits.
    Write_Seed("save_stream", "lists_cut", Cut(lists, lists.size() - 3));

    // 300 characters, more than a one-byte length can count.
    Write_Seed("save_stream", "long_string",
               Stream([](TStream_Writer& w) { w.Put_Byte(String), Write_String(w, std::string(300, 'x')); }));
    // A string step meeting an integer, and a boolean step meeting a string tag.
    Write_Seed("save_stream", "wrong_tag", Stream([](TStream_Writer& w) {
                   w.Put_Byte(String), Write_Integer(w, 12);
                   w.Put_Byte(Boolean), Write_String(w, "TRUE");
               }));
    // Counts larger than the bytes that follow.
    Write_Seed("save_stream", "huge_counts", Stream([](TStream_Writer& w) {
                   w.Put_Byte(String_List), Write_Word(w, 65535), Write_String(w, "one");
                   w.Put_Byte(Longint_List), Write_Word(w, 40000), Write_Longint(w, 1);
               }));
    // Laid by hand: the selector, the long-string tag and four length bytes, then a single text
    // byte. The length promises far more text than the seed holds.
    Write_Seed("save_stream", "huge_length", TBytes{String, Tag_Long_String, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    // The same as huge_length except for the fourth length byte, which is 0xFF here.
    Write_Seed("save_stream", "negative_length",
               TBytes{String, Tag_Long_String, 0xFF, 0xFF, 0xFF, 0xFF, 'a'});
    // Zero bytes: the reader meets the end before the first selector.
    Write_Seed("save_stream", "empty", TBytes{});
}

// ----- data files -----

const std::string Utf8_File = "Weapons of the village\r\n*BEGIN*\r\n\r\n\r\n"
                              "Name := Короткий меч\r\n"
                              "Type := Weapon\r\n"
                              "Weight := 2.5\r\n"
                              "Damage Amount Min := 2\r\n"
                              "Damage Amount Max := $0A\r\n"
                              "Key Group := -$10\r\n"
                              "Display Chest Window := TRUE\r\n"
                              "// a comment line\r\n"
                              "\r\n"
                              "Name := Shield\r\n"
                              "NAME := second name ignored\r\n"
                              "Type := Shield\r\n"
                              "Movement Strategy := Wander\r\n"
                              "Effect 1 Type := Fire Damage\r\n"
                              "Light Radius Generated := 99999999999\r\n"
                              "Weight := 1e400\r\n"
                              "*END*\r\n"
                              "Name := after the end\r\n";

// "Name := Меч" and "Description := Старый клинок" in Windows-1251.
const TBytes Cp1251_File = [] {
    // The same header as Utf8_File: a title, *BEGIN* and two empty lines before the first field.
    TBytes b = Text("Items\r\n*BEGIN*\r\n\r\n\r\nName := ");
    // The bytes are pushed one at a time rather than written as a string literal, so the source
    // file's encoding cannot change them.
    for (uint8_t c : {0xCC, 0xE5, 0xF7}) b.push_back(c);
    const TBytes middle = Text("\r\nDescription := ");
    b.insert(b.end(), middle.begin(), middle.end());
    for (uint8_t c : {0xD1, 0xF2, 0xE0, 0xF0, 0xFB, 0xE9, 0x20, 0xEA, 0xEB, 0xE8, 0xED, 0xEE, 0xEA})
        b.push_back(c);
    const TBytes end = Text("\r\nType := Weapon\r\n*END*\r\n");
    b.insert(b.end(), end.begin(), end.end());
    return b;
}();

void Data_File_Seeds() {
    // The text carries hex and negative hex values, a second NAME differing only in case, an
    // integer too large for 32 bits, 1e400, a comment line and a field after *END*.
    Write_Seed("data_file", "utf8", Text(Utf8_File));
    // The UTF-8 byte order mark comes before the same text.
    Write_Seed("data_file", "utf8_bom", Text("\xEF\xBB\xBF" + Utf8_File));
    Write_Seed("data_file", "cp1251", Cp1251_File);
    // Ends right after *BEGIN*, with no records.
    Write_Seed("data_file", "cut_in_header", Text("Title\r\n*BEGIN*\r\n"));
    Write_Seed("data_file", "no_begin", Text("Title\r\nName := x\r\n"));
    // Bare LF line ends, a field with no spaces around :=, two records, and no *END*.
    Write_Seed("data_file", "lf_only", Text("T\n*BEGIN*\n\n\nName := a\nValue:=b\n\n\nName := c\n"));
    // The last line has no line end.
    Write_Seed("data_file", "no_last_line_end", Text("T\r\n*BEGIN*\r\n\r\n\r\nName := a\r\nID := 3"));
    // The boolean fields are spelled TRUE, YES and false.
    Write_Seed("data_file", "settings",
               Text("Settings\r\n*BEGIN*\r\n\r\n\r\n"
                    "Allow Sound := TRUE\r\nAllow Music := YES\r\n"
                    "Use DirectSound := false\r\nMusic Song Intro := intro.ogg\r\n"
                    "*END*\r\n"));
}

// ----- WAVE files, laid out by hand -----

void Put_16(TBytes& out, uint32_t v) {
    // Low byte first. Only the low 16 bits of v are written.
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
// Two 16-bit halves, low half first. For example, 22050 (0x5622) becomes 0x22, 0x56, 0x00, 0x00.
void Put_32(TBytes& out, uint32_t v) {
    Put_16(out, v & 0xFFFF);
    Put_16(out, v >> 16);
}
void Put_Id(TBytes& out, const char* id) {
    // Copies exactly four characters, which is why "fmt " keeps its trailing space.
    out.insert(out.end(), id, id + 4);
}

// A chunk: id, size, body, and the pad byte after an odd body.
void Put_Chunk(TBytes& out, const char* id, const TBytes& body, uint32_t declared_size) {
    // The declared size is written separately from the body, so a seed can claim a size the body
    // does not have. The pad byte depends on the real body's size and is not counted in the
    // declared one.
    Put_Id(out, id);
    Put_32(out, declared_size);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

TBytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const TBytes& extra = {},
              bool with_extra_size = false) {
    // The fields in order are tag, channels, rate, bytes per second, block align and bits. For 2
    // channels of 8 bits, align is 2 and bytes per second is 11025 * 2 = 22050.
    TBytes f;
    const uint16_t align = uint16_t(channels * bits / 8);
    Put_16(f, tag), Put_16(f, channels), Put_32(f, rate), Put_32(f, rate * align), Put_16(f, align);
    Put_16(f, bits);
    // The extra bytes are written only when with_extra_size is set, preceded by their count.
    // Without the flag, extra is dropped.
    if (with_extra_size) {
        Put_16(f, uint32_t(extra.size()));
        f.insert(f.end(), extra.begin(), extra.end());
    }
    return f;
}

// 8-bit samples are unsigned: 128, 136, ... up to 248, repeating every 16. 16-bit samples are
// signed: -16000 rising by 1000 to 15000, repeating every 32, stored low byte first.
TBytes Samples(size_t count, uint16_t bits) {
    TBytes s;
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8)
            s.push_back(uint8_t(128 + (i % 16) * 8));
        else
            Put_16(s, uint32_t(int16_t((i % 32) * 1000 - 16000)) & 0xFFFF);
    }
    return s;
}

TBytes Wave(const char* riff, const char* form, const std::vector<std::pair<const char*, TBytes>>& chunks,
            uint32_t data_size_override = 0) {
    // The body starts with the form id, and each chunk follows in the order given.
    TBytes body;
    Put_Id(body, form);
    for (const auto& [id, bytes] : chunks) {
        const bool is_data = std::string(id) == "data";
        // Only the data chunk's declared size can be overridden. Zero means no override, so a
        // declared size of zero cannot be forced this way.
        Put_Chunk(body, id, bytes,
                  is_data && data_size_override ? data_size_override : uint32_t(bytes.size()));
    }
    TBytes file;
    Put_Id(file, riff);
    // The RIFF size counts the form id, the chunks and their pads, but not the 8-byte RIFF header
    // itself.
    Put_32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

void Wave_Seeds() {
    // Kept in a variable because the two cut seeds below reuse it. It is 444 bytes: 12 of header,
    // 24 of fmt chunk and 408 of data chunk.
    const TBytes pcm16 =
        Wave("RIFF", "WAVE", {{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples(200, 16)}});
    Write_Seed("wave", "pcm16_mono", pcm16);
    // 301 one-byte samples make an odd data chunk, so a pad byte follows it.
    Write_Seed("wave", "pcm8_stereo",
               Wave("RIFF", "WAVE", {{"fmt ", Format(1, 2, 11025, 8)}, {"data", Samples(301, 8)}}));
    // Another chunk before the data, an odd-sized one, and a format with its extra bytes.
    Write_Seed("wave", "list_before_data",
               Wave("RIFF", "WAVE",
                    {{"fmt ", Format(1, 1, 8000, 8)}, {"LIST", Text("INFOabc")}, {"data", Samples(99, 8)}}));
    // Format tag 2 with 4 bits and a 2-byte extra count of 4, then four extra bytes. The data
    // chunk still holds the 8-bit sample pattern.
    Write_Seed("wave", "adpcm_extra",
               Wave("RIFF", "WAVE",
                    {{"fmt ", Format(2, 1, 22050, 4, TBytes{0xF4, 0x01, 0x07, 0x00}, true)},
                     {"data", Samples(64, 8)}}));
    // RIFX replaces RIFF while every size is still written low byte first.
    Write_Seed("wave", "rifx",
               Wave("RIFX", "WAVE", {{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples(8, 16)}}));
    // The form is not WAVE, and there is no data chunk.
    Write_Seed("wave", "not_wave", Wave("RIFF", "AVI ", {{"fmt ", Format(1, 1, 22050, 16)}}));
    // The 16-byte format body is cut to 14, dropping just the bits-per-sample word.
    Write_Seed("wave", "short_fmt",
               Wave("RIFF", "WAVE", {{"fmt ", Cut(Format(1, 1, 22050, 16), 14)}, {"data", Samples(8, 16)}}));
    Write_Seed("wave", "no_data", Wave("RIFF", "WAVE", {{"fmt ", Format(1, 1, 22050, 16)}}));
    // The data chunk claims 0xFFFFFFF0 bytes while only 16 follow.
    Write_Seed(
        "wave", "huge_data_size",
        Wave("RIFF", "WAVE", {{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples(8, 16)}}, 0xFFFFFFF0u));
    // 12 bytes of RIFF header and 8 of fmt chunk header leave the cut 10 bytes into the format
    // body.
    Write_Seed("wave", "cut_in_format", Cut(pcm16, 30));
    // 444 - 11 = 433, so the file ends inside the sample bytes.
    Write_Seed("wave", "cut_in_data", Cut(pcm16, pcm16.size() - 11));
}

// ----- BMP pictures: every bit count the reader takes, a top-down file and broken headers -----

void Put32(TBytes& b, size_t at, uint32_t v) {
    // Writes low byte first over bytes already in the buffer at a fixed position, unlike Put_32,
    // which appends.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TBytes Bmp(int32_t width, int32_t height, uint16_t bits, uint32_t colours) {
    // Rows are padded to a multiple of 4 bytes. Width 9 at 24 bits gives (216 + 31) / 32 * 4 = 28
    // bytes, and width 33 at 1 bit gives 8.
    const uint32_t row = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
    // A negative height marks a top-down bitmap in BMP; the row count uses its magnitude.
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
    // 14 bytes of file header, 40 of info header, then 4 bytes per palette entry.
    const uint32_t offset = 14 + 40 + colours * 4;
    TBytes b(offset + row * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The BMP fields at their standard offsets: file size at 2, pixel offset at 10, header size at
    // 14, width at 18, height at 22, planes at 26, bit count at 28 and colours used at 46.
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<uint8_t>(bits);
    Put32(b, 46, colours);
    for (uint32_t i = 0; i < colours; ++i) Put32(b, 54 + i * 4, 0x00FF00FFu ^ (i * 0x00010203u));
    // Every pixel byte gets the low byte of its position times 37, so the rows are not all zero.
    for (size_t i = offset; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37);
    return b;
}

void Bmp_Seeds() {
    Write_Seed("bmp", "rgb24", Bmp(9, 7, 24, 0));
    // Only 16 palette entries for 8-bit pixels, fewer than the 256 those pixels can name.
    Write_Seed("bmp", "indexed8", Bmp(13, 5, 8, 16));
    Write_Seed("bmp", "indexed4", Bmp(11, 6, 4, 16));
    Write_Seed("bmp", "mono1", Bmp(33, 4, 1, 2));
    Write_Seed("bmp", "top_down", Bmp(8, -8, 24, 0));
    Write_Seed("bmp", "bits2", Bmp(8, 8, 2, 4));
    TBytes offset_inside = Bmp(8, 8, 8, 4);
    // 20 points inside the 40-byte info header, which runs from 14 to 53.
    Put32(offset_inside, 10, 20);
    Write_Seed("bmp", "offset_inside_header", offset_inside);
    // 20 rows of 60 bytes after a 54-byte header make 1254 bytes; 400 stops in the rows.
    Write_Seed("bmp", "cut_in_rows", Cut(Bmp(20, 20, 24, 0), 400));
    // 30 bytes end right after the bit count, before the rest of the info header.
    Write_Seed("bmp", "cut_in_header", Cut(Bmp(20, 20, 24, 0), 30));
}

// ----- saved files: module, "game.id", characters, high scores -----

// The bytes with the tag at position at replaced by one no reader of that value takes there.
TBytes Wrong_Tag(TBytes bytes, size_t at) {
    // at() throws std::out_of_range on a position past the end. An Int32 tag becomes a False tag,
    // and any other byte becomes Int32.
    bytes.at(at) = bytes[at] == Tag_Int32 ? Tag_False : Tag_Int32;
    return bytes;
}

// The position of the first value tag after position from (a string of the writer's: short tag, length,
// bytes), found by writing the same values again up to there.
size_t After_Strings(const std::vector<std::string>& strings) {
    // The size written equals the offset, because each Stream starts from an empty writer.
    return Stream([&](TStream_Writer& w) {
               for (const std::string& s : strings) Write_String(w, s);
           })
        .size();
}

// Fills every section the module body writes: text, start and current places, two maps, one quest
// and two events.
void Fill_Module(TModule& m) {
    m.Module_Name = "Barrowdeep";
    m.Description = "Under the hill";
    m.Paragraphs = {"The dead stir.", "Спуститесь вниз."};
    m.Character_Data_Set = "Vale";
    m.Start_Map = 1;
    m.Start_X = 12;
    m.Start_Y = 13;
    m.Current_Map = 2;
    m.Current_X = 100;
    m.Current_Y = 101;
    m.File_Name = "Module.mod";
    for (uint16_t n = 1; n <= 2; ++n) {
        TModule_Map map;
        map.Map_Number = n;
        map.Display_Name = "Map " + std::to_string(n);
        map.Music_File = "tune" + std::to_string(n) + ".mid";
        map.Item_Level_Min = n;
        map.Item_Level_Max = static_cast<uint16_t>(n + 4);
        map.Monster_Level_Min = n;
        map.Monster_Level_Max = static_cast<uint16_t>(n + 5);
        map.Magic_Item_Chance = 10;
        map.Unique_Item_Chance = 2;
        map.Monster_Modifier_Chance = 20;
        map.Item_Grouping_Type = "Barrow";
        map.Monster_Grouping_Type = "Undead";
        // One connection per type from Two_Way_Always to One_Way_Only, each leading to the other
        // map (3 - n gives 2 for map 1 and 1 for map 2), with even types flagged.
        for (uint8_t type = Connection_Two_Way_Always; type <= Connection_One_Way_Only; ++type)
            map.Connections.push_back({type, static_cast<uint16_t>(3 - n), static_cast<uint16_t>(20 + type),
                                       30, static_cast<uint16_t>(40 + type), 50, type, type % 2 == 0});
        m.Maps.push_back(map);
    }
    TModule_Quest quest;
    quest.Quest_Id = 1;
    quest.Quest_Name = "The Barrow King";
    quest.Description = "Lay him to rest";
    quest.Experience = 500;
    quest.Completion_Paragraphs = {"Done."};
    m.Quests.Quests.push_back(quest);
    TModule_Event talk;
    talk.Event_Id = 1;
    talk.Enabled = true;
    // Event 1 reveals quest 1 and shows two paragraphs. Event 2 is permanent and completes the
    // quest, then plays end.mid.
    talk.Triggers.push_back({Trigger_Monster_Talked_To_About_Topic, 0, 0, 0, 7, 0, 0, 1, 0});
    TModule_Event_Result visible;
    visible.Result_Type = Result_Quest_Visible_True;
    visible.Quest_Id = 1;
    TModule_Event_Result text;
    text.Result_Type = Result_Display_Text;
    text.Text_Title = "The elder";
    text.Paragraphs = {"Go down.", "Come back."};
    talk.Results = {visible, text};
    TModule_Event kill;
    kill.Event_Id = 2;
    kill.Enabled = true;
    kill.Permanent = true;
    kill.Triggers.push_back({Trigger_Monster_Killed, 0, 0, 0, 65535, 0, 0, 0, 0});
    TModule_Event_Result complete;
    complete.Result_Type = Result_Quest_Completed;
    complete.Quest_Id = 1;
    TModule_Event_Result music;
    music.Result_Type = Result_Play_Music;
    music.Music_File = "end.mid";
    kill.Results = {complete, music};
    m.Events.Events = {talk, kill};
}

void Module_Seeds() {
    TModule module;
    Fill_Module(module);
    const TBytes valid = Stream([&](TStream_Writer& w) { Write_Module_File_Body(w, module); });
    Write_Seed("module_file", "valid", valid);
    // Two thirds of the bytes.
    Write_Seed("module_file", "cut", Cut(valid, valid.size() * 2 / 3));
    // Only the version string precedes this tag, so the first value after the version gets a tag
    // no reader takes there.
    Write_Seed("module_file", "wrong_tag_in_name", Wrong_Tag(valid, After_Strings({Save_File_Version})));
    // A default module, so every list in the body is written with a zero count.
    TModule empty;
    Write_Seed("module_file", "empty_module",
               Stream([&](TStream_Writer& w) { Write_Module_File_Body(w, empty); }));
    // A map count far beyond the bytes that follow.
    Write_Seed("module_file", "huge_map_count", Stream([](TStream_Writer& w) {
                   // The values before the count are laid by hand. They have to follow the body's
                   // order for the 65535 to be read as the map count.
                   for (const char* s : {Save_File_Version, "M", "", ""}) Write_String(w, s);
                   Write_Word(w, 0);
                   Write_String(w, "");
                   for (int n = 0; n < 6; ++n) Write_Word(w, 1);
                   Write_Word(w, 65535);
               }));
}

void Game_Id_Seeds() {
    TGame_Id id;
    id.Description = "Before the barrow";
    id.Map_File_Name = "1.map";
    id.Module_File_Name = "Module.mod";
    id.Player_Id = 3;
    id.Module_Name = "Barrowdeep/";
    id.Options.Difficulty = 3;
    id.Options.Weapon_Sets[1] = {"Sword", 4, "Shield", 5, 2};
    const TBytes valid = Stream([&](TStream_Writer& w) { Write_Game_Id_Body(w, id); });
    Write_Seed("game_id", "valid", valid);
    // The last 7 bytes are dropped.
    Write_Seed("game_id", "cut", Cut(valid, valid.size() - 7));
    // The four strings the body writes ahead of the player id, in that order, so the position
    // found is the player id's tag.
    Write_Seed("game_id", "wrong_tag_in_player",
               Wrong_Tag(valid, After_Strings({id.Description, Save_File_Version, id.Map_File_Name,
                                               id.Module_File_Name})));
    // Each variant changes only the three path fields of an otherwise valid id: a map that climbs
    // up, an absolute module path, a folder that climbs two levels, and a backslash inside the map
    // name.
    for (const auto& [name, map, module, folder] :
         std::vector<std::array<std::string, 4>>{{"climbing_map", "../1.map", "Module.mod", "Barrowdeep/"},
                                                 {"absolute_module", "1.map", "/etc/Module.mod", ""},
                                                 {"climbing_folder", "1.map", "Module.mod", "../../x/"},
                                                 {"backslash_map", "a\\b.map", "Module.mod", ""}}) {
        TGame_Id refused = id;
        refused.Map_File_Name = map;
        refused.Module_File_Name = module;
        refused.Module_Name = folder;
        Write_Seed("game_id", name, Stream([&](TStream_Writer& w) { Write_Game_Id_Body(w, refused); }));
    }
}

// A creature with an item in an equipment slot and one in the backpack, talk, effects and a spell, as a
// character file; the items are made in a map of their own.
TBytes Character(const std::function<void(TStream_Writer&, const TMonster&)>& write) {
    // A fresh map is installed so the items get ids there, and it is removed again once the bytes
    // are written.
    Install_Current_Map(std::make_unique<TMap>());
    TMap& map = *Current_Map();
    TMonster hero;
    hero.Set_Name("Hero");
    hero.Description = "Герой";
    hero.Class_Name = "Fighter";
    hero.Level = 3;
    hero.Experience = 4000;
    hero.Base_Strength = hero.Base_Dexterity = hero.Base_Intelligence = hero.Base_Constitution = 20;
    hero.Life = 25.5;
    hero.Mana = 3;
    hero.Food = 30;
    hero.Gold = 120;
    hero.Talk_Topics = {"Barrow"};
    hero.Talk_Texts = {"Deep."};
    hero.Permanent_Effects.Add_Effect(Effect_Life, 5, 5);
    TItem mail;
    mail.Name = "Mail";
    mail.Item_Type = Item_Type_Armor;
    mail.Effects.Add_Effect(Effect_Life, 10, 10);
    TItem bread;
    bread.Name = "Bread";
    bread.Quantity = 2;
    // The results of Put_In_Slot are not checked; slot 3 is the equipment slot and 40 the backpack
    // slot of the comment above.
    hero.Inventory.Put_In_Slot(map.Item_List.Item(map.Item_List.Add(&mail)), 3);
    hero.Inventory.Put_In_Slot(map.Item_List.Item(map.Item_List.Add(&bread)), 40);
    const TBytes bytes = Stream([&](TStream_Writer& w) { write(w, hero); });
    Install_Current_Map(nullptr);
    return bytes;
}

void Character_Seeds() {
    const TBytes valid = Character(Write_Character_File_Body);
    Write_Seed("character", "valid", valid);
    // The last 20 bytes are dropped.
    Write_Seed("character", "cut", Cut(valid, valid.size() - 20));
    // The tag right after the version string is replaced.
    Write_Seed("character", "wrong_tag_in_id", Wrong_Tag(valid, After_Strings({Save_File_Version})));
    // The items at slots outside the inventory, repeated, and beyond the count the bytes hold.
    const auto with_slots = [](const std::vector<uint16_t>& slots, uint16_t count) {
        // Writes the version, the creature and a count, then one slot number per entry, each
        // followed by the bread from slot 40 saved again. The count is free to disagree with the
        // entries that follow.
        return Character([&](TStream_Writer& w, const TMonster& hero) {
            Write_String(w, Save_File_Version);
            hero.Save_To_Stream(w);
            Write_Word(w, count);
            for (uint16_t slot : slots) {
                Write_Word(w, slot);
                hero.Inventory.Item_In_Slot(40)->Save_To_Stream(w);
            }
        });
    };
    // Slot 0, slot 40 twice and slot 91, with a count that matches the four entries.
    Write_Seed("character", "bad_and_repeated_slots", with_slots({0, 40, 40, 91}, 4));
    // The count claims 60000 items while only one follows.
    Write_Seed("character", "huge_item_count", with_slots({40}, 60000));
    // The version says 1.00, but the creature is written as the current code writes it, followed
    // by an item count of 0.
    Write_Seed("character", "old_version", Character([](TStream_Writer& w, const TMonster& hero) {
                   // Without the home square and the experience bonus; the record's later fields shift.
                   Write_String(w, "1.00");
                   hero.Save_To_Stream(w);
                   Write_Word(w, 0);
               }));
}

void High_Score_Seeds() {
    THigh_Scores_List table;
    // The rows include non-Latin text and a negative score.
    table.Add("Ann", "Fighter", 5, 1000);
    table.Add("Бор", "Маг", 5, 800);
    table.Add("Cid", "Thief", 2, -5);
    const TBytes valid = Stream([&](TStream_Writer& w) { table.Write(w); });
    Write_Seed("high_scores", "valid", valid);
    Write_Seed("high_scores", "cut", Cut(valid, valid.size() / 2));
    // The version, then the first row's name and class, so the position found is that row's level
    // tag.
    Write_Seed("high_scores", "wrong_tag_in_level",
               Wrong_Tag(valid, After_Strings({Save_File_Version, "Ann", "Fighter"})));
    TBytes other_version = valid;
    // The tag is at 0 and the length at 1, so the text runs from 2 to 5 and position 5 holds its
    // last character.
    other_version.at(5) = '0'; // "1.06" (a short string: tag, length, text) becomes "1.00"
    Write_Seed("high_scores", "other_version", other_version);
    // A table with no rows.
    Write_Seed("high_scores", "empty_table", Stream([](TStream_Writer& w) { THigh_Scores_List().Write(w); }));
}

// ----- map files: a whole map of the fixture module -----

// The files of the fixture module (tests/data/modules/TwoMaps) the map names: its terrain file and the
// class files of its stores (store class 1 exists, 2 does not).
constexpr const char* Map_Terrain_File = "TwoMaps_Terrain.txt";
constexpr const char* Map_Store_Class_File = "TwoMaps_Stores.txt";
constexpr const char* Map_Item_Class_File = "TwoMaps_ItemClasses.txt";
// Maps store the terrain file with the path it was made from; only its last part is used.
const std::string Stored_Terrain_Path = std::string("C:\\Murk\\Modules\\TwoMaps\\Tiles\\") + Map_Terrain_File;

// A whole 200 x 200 map (about 400 KB) with something in every part of the record: floors and walls,
// seen and locked squares, creatures carrying items, items lying about, a pile, two stores, chests,
// locks and traps. The terrain file is named as maps store it, with the path it was made from.
TBytes Whole_Map() {
    // The map is installed as the current one while it is filled, and removed again after
    // streaming.
    Install_Current_Map(std::make_unique<TMap>());
    TMap& map = *Current_Map();
    map.Set_Name("Barrow, level 1");
    map.Terrain_List.File_Name = Stored_Terrain_Path;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            TMap_Square& square = *map.Get_Square(x, y);
            // The edge squares are walls, and so is every column divisible by 17 except on rows
            // divisible by 5. At x = 17, y = 10 is open and y = 11 is wall.
            const bool wall = x == 1 || y == 1 || x == Map_Width || y == Map_Height || (x % 17 == 0 && y % 5);
            square.Terrain_Id = wall ? 3 : 1; // the fixture's rock and grass
            // The border type cycles through 0 to 3 with x + y.
            square.Border_Type = static_cast<uint8_t>((x + y) % 4);
            // Only the squares below 40 in both x and y are marked seen.
            square.Set_Seen(x < 40 && y < 40);
        }
    // Makes an item with a picture named after it, adds it to the map's list and returns the
    // stored one.
    const auto item = [&](const std::string& name, uint8_t type) {
        TItem made;
        made.Name = name;
        made.Item_Type = type;
        made.Picture = name + ".bmp";
        return map.Item_List.Item(map.Item_List.Add(&made));
    };
    for (int n = 0; n < 3; ++n) {
        TMonster creature;
        creature.Set_Name("Wight " + std::to_string(n));
        creature.Level = static_cast<uint16_t>(2 + n);
        // Squares 20 to 22 on row 20 are all grass, since none of those columns is divisible by
        // 17.
        creature.Set_Position(static_cast<uint8_t>(20 + n), 20);
        creature.Talk_Topics = {"Barrow"};
        creature.Talk_Texts = {"Leave."};
        TMonster* stored = map.Monster_List.Add_Monster(creature);
        // Each creature carries its blade in slot 1 + n.
        stored->Inventory.Put_In_Slot(item("Blade " + std::to_string(n), 1), 1 + n);
        map.Place_Monster(*stored);
    }
    // One item alone on (30, 30); two on (31, 30) form the pile.
    map.Get_Square(30, 30)->Drop_Item(item("Coin", 0));
    map.Get_Square(31, 30)->Drop_Item(item("Bone", 0));
    map.Get_Square(31, 30)->Drop_Item(item("Skull", 0));
    for (uint16_t n = 1; n <= 2; ++n) {
        auto store = std::make_unique<TStore>();
        store->Init(n, Map_Store_Class_File, Map_Item_Class_File);
        store->Store_Name = "Store " + std::to_string(n);
        map.Add_Store(std::move(store));
    }
    // A chest holding the ring at (40, 41) and an empty one at (42, 43). The lock goes on the
    // first chest's square.
    TWordList chest;
    chest.Add(item("Ring", 0)->Id);
    map.Add_Chest(chest, 40, 41);
    map.Add_Chest(TWordList(), 42, 43);
    map.Set_Lock("Crypt Key", 40, 41, true);
    map.Set_Trap("Darts", 7, 8, true);
    const TBytes bytes = Stream([&](TStream_Writer& w) { Write_Map_File_Body(w, map); });
    Install_Current_Map(nullptr);
    return bytes;
}

// The place of the first byte after the squares: the terrain path's tag follows the universal-light flag.
size_t Terrain_Name_At(const TBytes& map) {
    // Encodes the stored path exactly as the map writes it and returns the first place that byte
    // run appears. If it is absent, the exception makes main return 1.
    const TBytes encoded = Stream([](TStream_Writer& w) { Write_String(w, Stored_Terrain_Path); });
    const auto at = std::search(map.begin(), map.end(), encoded.begin(), encoded.end());
    if (at == map.end()) throw std::runtime_error("the map holds no terrain name");
    return static_cast<size_t>(at - map.begin());
}

// Committed: what stays under 4 KB of a whole map.
void Map_Seeds() {
    const TBytes map = Whole_Map();
    // The first 3000 bytes, ending among the squares.
    Write_Seed("map_file", "cut_in_squares", Cut(map, 3000));
    Write_Seed("map_file", "cut_in_version", Cut(map, 3));
}

// Made at build time into folder: whole maps, too large to commit.
void Write_Made_Map_Seeds(const std::filesystem::path& folder) {
    // These files skip Write_Seed, so the 4 KB limit does not apply and Root is not used.
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const TBytes& bytes) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
    };
    const TBytes map = Whole_Map();
    write("whole", map);
    const size_t terrain = Terrain_Name_At(map);
    // Cut 10 bytes into the terrain path's encoded string.
    write("cut_after_squares", Cut(map, terrain + 10));
    // The last 200 bytes are dropped.
    write("cut_in_stores", Cut(map, map.size() - 200));
    // The terrain path's own tag is replaced.
    write("wrong_tag_in_terrain_name", Wrong_Tag(map, terrain));
    // The terrain path replaced by one whose last part climbs out of the tiles folder.
    TBytes climbing = Cut(map, terrain);
    // Skips one tag byte, one length byte and the path's 49 characters, 51 bytes in all. This
    // matches the writer's short form, which the 49-character path gets.
    const TBytes rest(map.begin() + static_cast<long>(terrain + 2 + Stored_Terrain_Path.size()), map.end());
    // The last part after the backslash is "..".
    const TBytes name = Stream([](TStream_Writer& w) { Write_String(w, "Tiles\\.."); });
    climbing.insert(climbing.end(), name.begin(), name.end());
    climbing.insert(climbing.end(), rest.begin(), rest.end());
    write("terrain_name_climbing", climbing);
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument means a corpus folder; "--maps FOLDER" means the whole-map seeds.
    // Anything else prints the usage and returns 2.
    const bool made = argc == 3 && std::string(argv[1]) == "--maps";
    if (argc != 2 && !made) {
        std::cerr << "usage: murk_fuzz_seeds CORPUS_FOLDER | murk_fuzz_seeds --maps FOLDER\n";
        return 2;
    }
    // Any exception from a seed writer, including the 4 KB check and failed writes, ends the run
    // with a message and status 1. Seeds written before it stay on disk.
    try {
        if (made) {
            Write_Made_Map_Seeds(argv[2]);
            return 0;
        }
        Root = argv[1];
        // Each writer fills only its own target folders, so the order only decides which seeds
        // exist if one throws.
        Stream_Seeds();
        Data_File_Seeds();
        Wave_Seeds();
        Bmp_Seeds();
        Module_Seeds();
        Game_Id_Seeds();
        Character_Seeds();
        High_Score_Seeds();
        Map_Seeds();
    } catch (const std::exception& e) {
        std::cerr << "murk_fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
