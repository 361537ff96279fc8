// Saved games, maps, modules, characters and high scores larger than any the game writes are refused by
// their size before they are read, each reader with its own failure; a slot's description is read alone,
// however large the slot's files are. The large files are sparse: they cost no disk.
#include "core/module/HighScores.h"
#include "tests/core/SavedGameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t Huge = uint64_t{3} << 30;

double Seconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Oversized_Save_Files : public TSaved_Game_Fixture {};

// The address sanitizer reserves terabytes of address space: a limit on it cannot be set under it.
constexpr bool Address_Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Lets the process's address space grow by only headroom bytes more.
void Limit_Memory(uint64_t headroom) {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    const uint64_t limit = pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
}

TEST_F(Oversized_Save_Files, EachReaderRefusesAFileAboveTheLimitWithItsOwnFailure) {
    ASSERT_TRUE(Save_Current_Game());
    const std::string character = *Character_File_Path("hero");
    ASSERT_TRUE(Save_Character(*Hero, character));
    THigh_Scores_List scores;
    scores.Add("hero", "Fighter", 3, 900);
    const std::string scores_path = Path_Settings()->Get_High_Scores_File();
    ASSERT_TRUE(scores.Save(scores_path));
    const std::string in_memory = Game_In_Memory();

    struct TCase {
        const char* Name;
        std::string File;
        std::function<bool()> Read;
        std::string Caption; // empty: no message
        std::string Text;
    };
    const std::string map = Current + "1.map";
    const std::string module = Current + "Module.mod";
    const std::string game_id = Current + "game.id";
    const std::vector<TCase> cases = {
        {"map", map, [&] { return Load_Map(map, false); }, "Error",
         "Unable to load map file \"" + map + "\"."},
        {"module", module,
         [&] {
             TModule read;
             return Load_Module(Current, "Module.mod", read, false, nullptr);
         },
         "Error", "Unable to load module file \"" + module + "\"."},
        {"character", character,
         [&] {
             TMonster read;
             return Load_Character(read, character);
         },
         "Ошибка", "Не удаётся загрузить файл \"" + character + "\"."},
        // The map's name is not read yet: the message names none.
        {"game.id", game_id, [&] { return Load_Game(Current); }, "Ошибка", "Не удаётся загрузить файл \"\"."},
        {"the saved game's map", map, [&] { return Load_Game(Current); }, "Ошибка",
         "Не удаётся загрузить файл \"1.map\"."},
        {"high scores", scores_path,
         [&] {
             THigh_Scores_List read;
             return read.Load(scores_path);
         },
         "", ""},
    };
    for (const TCase& c : cases) {
        const std::string bytes = Folder.Read(fs::relative(c.File, Folder.Path()).string());
        for (uint64_t size : {uint64_t{Max_Stream_File_Size} + 1, Huge}) {
            SCOPED_TRACE(std::string(c.Name) + " of " + std::to_string(size) + " bytes");
            fs::resize_file(c.File, size);
            Messages->Messages.clear();
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(c.Read());
            EXPECT_LT(Seconds_Since(start), 1.0);
            if (c.Caption.empty()) {
                EXPECT_TRUE(Messages->Messages.empty());
            } else {
                ASSERT_EQ(Messages->Messages.size(), 1u);
                EXPECT_EQ(Messages->Messages[0].Caption, c.Caption);
                EXPECT_EQ(Messages->Messages[0].Text, c.Text);
            }
            EXPECT_TRUE(Same_Bytes(Game_In_Memory(), in_memory));
            EXPECT_EQ(Player(), Hero);
        }
        fs::resize_file(c.File, bytes.size());
    }

    // At the limit itself a file is read: the ten scores, then zeros nothing reads.
    fs::resize_file(scores_path, Max_Stream_File_Size);
    THigh_Scores_List read;
    ASSERT_TRUE(read.Load(scores_path));
    EXPECT_EQ(read.Get(1)->Name, "hero");
    EXPECT_EQ(read.Get(1)->Experience, 900);
}

TEST_F(Oversized_Save_Files, AHugeSlotShowsItsDescriptionAtOnceAndIsNotLoaded) {
    ASSERT_TRUE(Save_Current_Game() && Store_Slot(3) && Store_Slot(4));
    Hero->Move_To(40, 41);
    const std::string in_memory = Game_In_Memory();
    const std::string current_map = Folder.Read("CurrGame/1.map");
    const struct {
        int Slot;
        const char* File;
    } cases[] = {{3, "game.id"}, {4, "1.map"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string slot = Folder.File("Savegames/slot0" + std::to_string(c.Slot));
        const std::string huge = slot + "/" + c.File;
        fs::resize_file(huge, Huge);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Read_Save_Description(slot + "/"), "Before the barrow");
        Messages->Messages.clear();
        EXPECT_FALSE(Load_Slot(c.Slot));
        EXPECT_LT(Seconds_Since(start), 1.0);
        ASSERT_EQ(Messages->Messages.size(), 1u);
        EXPECT_EQ(Messages->Messages[0].Caption, "Ошибка");
        EXPECT_EQ(Messages->Messages[0].Text, "Не удаётся загрузить файл \"" + huge + "\".");
        // The game, the current-game folder and the slot stay; no copy was begun.
        EXPECT_TRUE(Same_Bytes(Game_In_Memory(), in_memory));
        EXPECT_EQ(Folder.Read("CurrGame/1.map"), current_map);
        EXPECT_FALSE(fs::exists(Folder.File("CurrGame.tmp")));
        EXPECT_EQ(fs::file_size(huge), Huge);
    }
}

TEST_F(Oversized_Save_Files, SlotsCopyAndFailToLoadLargeFilesWithinLittleMemory) {
    if (Address_Sanitized()) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    // A map file just under the readers' limit: the game's own map with zeros after it.
    ASSERT_TRUE(Save_Current_Game());
    const uint64_t large = Max_Stream_File_Size - 1024;
    fs::resize_file(Folder.File("CurrGame/2.map"), large);
    // Storing copies it a piece at a time: far less memory than the file is needed.
    EXPECT_EXIT(
        {
            Limit_Memory(16 << 20);
            const bool stored = Store_Slot(3);
            std::_Exit(stored && Messages->Messages.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(Store_Slot(3));
    ASSERT_EQ(fs::file_size(Folder.File("Savegames/slot03/2.map")), large);

    // Loading reads the whole map: without the memory for it the load fails as any load does, and the game
    // in play, its folder and the slot stay.
    fs::resize_file(Folder.File("Savegames/slot03/1.map"), large);
    Hero->Move_To(40, 41);
    EXPECT_EXIT(
        {
            const std::string in_memory = Game_In_Memory();
            Limit_Memory(96 << 20);
            const bool loaded = Load_Slot(3);
            const bool kept = Game_In_Memory() == in_memory && Player() == Hero &&
                              !fs::exists(Folder.File("CurrGame.tmp")) &&
                              fs::file_size(Folder.File("Savegames/slot03/1.map")) == large;
            const bool told = Messages->Messages.size() == 1 &&
                              Messages->Messages[0].Text == "Не удаётся загрузить файл \"1.map\".";
            std::_Exit(!loaded && kept && told ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Oversized_Save_Files, TheDescriptionAloneIsReadWhateverItsLength) {
    const std::string folder = Current;
    struct TCase {
        const char* Name;
        std::string Bytes; // the start of "game.id"
        bool Whole_File;   // the file ends there; otherwise more follows
        std::string Description;
        bool Only_Padded = false; // the description is read from the file padded to 3 GB only
    };
    const std::string long_text(300, 'x');
    auto string_bytes = [](const std::string& text) {
        return Bytes_Of([&](TStream_Writer& w) { Write_String(w, text); });
    };
    const std::vector<TCase> cases = {
        {"empty", string_bytes(""), false, ""},
        {"255 bytes, the longest short string", string_bytes(std::string(255, 'y')), false,
         std::string(255, 'y')},
        {"300 bytes, a long string", string_bytes(long_text), false, long_text},
        {"a long string claiming 2 GB", std::string("\x0C\xFF\xFF\xFF\x7F", 5) + "abc", false, ""},
        {"a negative length", std::string("\x0C\xFF\xFF\xFF\xFF", 5) + "abc", false, ""},
        {"an integer first", std::string("\x02\x05", 2), false, ""},
        {"a short string cut short", string_bytes("Before").substr(0, 5), true, ""},
        {"a long string cut short", string_bytes(long_text).substr(0, 200), true, ""},
        {"a long length cut short", std::string("\x0C\x05\x00", 3), true, ""},
        {"a short string alone", string_bytes("Before"), true, "Before"},
        {"a long string alone", string_bytes(long_text), true, long_text},
        // Lengths at the readers' limit: the tag, the length and the text fill it exactly, or pass it by one.
        {"a long string filling the limit", std::string("\x0C\xFB\xFF\xFF\x03", 5), false,
         std::string(10, '\x06') + std::string(Max_Stream_File_Size - 15, '\0'), true},
        {"a long string one byte beyond", std::string("\x0C\xFC\xFF\xFF\x03", 5), false, ""},
        {"nothing", "", true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path =
            Folder.Write("CurrGame/game.id", c.Whole_File ? c.Bytes : c.Bytes + std::string(10, '\x06'));
        if (!c.Only_Padded) {
            EXPECT_TRUE(Same_Bytes(Read_Save_Description(folder), c.Description));
        }
        if (c.Whole_File) continue;
        // Whatever follows the description, however much of it, is not read.
        fs::resize_file(path, Huge);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Same_Bytes(Read_Save_Description(folder), c.Description));
        EXPECT_LT(Seconds_Since(start), 1.0);
    }
}

} // namespace
