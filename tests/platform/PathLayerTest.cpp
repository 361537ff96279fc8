#include "platform/PathLayer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace plat;

TEST(PathLayer, JoinAndSeparators) {
    EXPECT_EQ(Join("/a/", "/b"), "/a/b");
    EXPECT_EQ(Join("/a", "b/"), "/a/b/");
    EXPECT_EQ(Collapse_Separators("/base/Savegames//slot07/"), "/base/Savegames/slot07/");
    EXPECT_EQ(Slashes_From_Data("Pictures\\Items\\Sword.bmp"), "Pictures/Items/Sword.bmp");
    EXPECT_EQ(Base_Name("Modules\\Barrow/Tiles\\town.txt"), "town.txt");
    EXPECT_EQ(Base_Name("plain"), "plain");
}

TEST(PathLayer, ResolvesEachComponentIgnoringCase) {
    TTemp_Folder t;
    t.Write("Pictures/Items/Sword.BMP", "x");
    t.Write("Modules/Barrow/Module.mod", "m");

    // The exact path is taken as it is.
    EXPECT_EQ(*Find_Existing(t.File("Pictures/Items/Sword.BMP")), t.File("Pictures/Items/Sword.BMP"));
    // Other letter case, in the file and in folders.
    EXPECT_EQ(*Find_Existing(t.File("pictures/ITEMS/sword.bmp")), t.File("Pictures/Items/Sword.BMP"));
    EXPECT_EQ(*Find_Existing(t.File("Modules/barrow/module.mod")), t.File("Modules/Barrow/Module.mod"));
    // A name from data with "\".
    EXPECT_EQ(*Find_Existing(t.File(Slashes_From_Data("Pictures\\items\\sword.bmp"))),
              t.File("Pictures/Items/Sword.BMP"));
    // Trailing separators of folders are kept.
    EXPECT_EQ(*Find_Existing(t.File("pictures/items/")), t.File("Pictures/Items/"));

    EXPECT_FALSE(Find_Existing(t.File("Pictures/Items/Axe.bmp")).has_value());
    EXPECT_EQ(Resolve_Path(t.File("Pictures/Items/Axe.bmp")), t.File("Pictures/Items/Axe.bmp"));

    EXPECT_TRUE(Is_Regular_File(t.File("PICTURES/items/sword.bmp")));
    EXPECT_FALSE(Is_Regular_File(t.File("Pictures/Items")));
    EXPECT_TRUE(std::filesystem::is_directory(Find_Existing(t.File("pictures/items")).value_or("")));
}

TEST(PathLayer, ExactMatchWinsOverCaseVariants) {
    TTemp_Folder t;
    t.Write("Data/a.txt", "lower");
    t.Write("Data/A.txt", "upper");
    std::string text;
    ASSERT_TRUE(Read_File(t.File("Data/A.txt"), text));
    EXPECT_EQ(text, "upper");
    ASSERT_TRUE(Read_File(t.File("Data/a.txt"), text));
    EXPECT_EQ(text, "lower");
    // Without an exact match the smallest variant is read, whatever order the folder lists them in.
    ASSERT_TRUE(Read_File(t.File("data/a.TXT"), text));
    EXPECT_EQ(text, "upper");
}

TEST(PathLayer, ReadFileAndListFolder) {
    TTemp_Folder t;
    t.Write("Modules/Zeta/x", "");
    t.Write("Modules/alpha.txt", "");
    std::string text = "unchanged";
    EXPECT_FALSE(Read_File(t.File("missing.txt"), text));
    EXPECT_FALSE(Read_File(t.File("Modules"), text)); // a folder is not a file
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(List_Folder(t.File("modules")), (std::vector<std::string>{"Zeta", "alpha.txt"}));
    EXPECT_TRUE(List_Folder(t.File("none")).empty());
}

TEST(PathLayer, ContainedNames) {
    struct Case {
        const char* name;
        bool contained;
    } cases[] = {
        {"Barrowdeep/", true},  {"a/b.txt", true}, {"a\\b.txt", true},   {"", false},
        {"/etc/passwd", false}, {"../x", false},   {"a/../../x", false}, {"..\\x", false},
        {"C:\\x", false},       {"..x/y", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Contained_Name(c.name), c.contained) << c.name;
}

TEST(PathLayer, ExecutableFolderEndsWithSeparator) {
    const std::string folder = Executable_Folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(Executable_Path().rfind(folder, 0), 0u);
}

TEST(PathLayer, SizeLimitsAndTheStartOfAFile) {
    TTemp_Folder t;
    const std::string ten = t.Write("Data/Ten.bin", "0123456789");
    std::string text = "unchanged";
    EXPECT_FALSE(Read_File(ten, text, 9));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(Read_File(t.File("data/ten.BIN"), text, 10));
    EXPECT_EQ(text, "0123456789");
    for (const auto& [count, start] : std::vector<std::pair<size_t, std::string>>{
             {0, ""}, {4, "0123"}, {10, "0123456789"}, {11, "0123456789"}}) {
        ASSERT_TRUE(Read_File_Start(ten, count, text)) << count;
        EXPECT_EQ(text, start);
    }
    EXPECT_FALSE(Read_File_Start(t.File("none.bin"), 4, text));
    EXPECT_EQ(File_Size(t.File("DATA/Ten.bin")), std::optional<uint64_t>(10));
    EXPECT_EQ(File_Size(t.File("Data")), std::nullopt);
    // A file the system gives no size for (a /proc file) is read to its end, and refused past the limit.
    ASSERT_TRUE(Read_File("/proc/self/status", text, size_t{1} << 20));
    EXPECT_NE(text.find("Name:"), std::string::npos);
    text = "unchanged";
    EXPECT_FALSE(Read_File("/proc/self/status", text, 16));
    EXPECT_EQ(text, "unchanged");

    // A sparse file of 3 GB: its size alone refuses it, and its start is read without the rest.
    const std::string huge = t.Write("huge.bin", "head");
    std::filesystem::resize_file(huge, uint64_t{3} << 30);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Read_File(huge, text, size_t{64} << 20));
    ASSERT_TRUE(Read_File_Start(huge, 6, text));
    EXPECT_EQ(text, std::string("head\0\0", 6));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(File_Size(huge), std::optional<uint64_t>(uint64_t{3} << 30));
}

namespace {
volatile sig_atomic_t Interruptions = 0;
void Count_Interruption(int) {
    Interruptions = Interruptions + 1;
}
} // namespace

// The one read loop: it fills the buffer across short and interrupted reads, stops at the end of the file
// with what it has, and fails only when a read fails.
TEST(PathLayer, ReadUpToFillsTheBufferAcrossShortAndInterruptedReads) {
    // A writer feeds the pipe in pieces, after an interruption of the waiting reader when asked.
    const auto read_from_writer = [](const std::vector<std::string>& pieces, bool interrupt, size_t size) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        const pthread_t reader = pthread_self();
        std::thread writer([&] {
            if (interrupt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                pthread_kill(reader, SIGUSR1);
            }
            for (const std::string& piece : pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                EXPECT_EQ(::write(ends[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
            }
            ::close(ends[1]);
        });
        std::string buffer(size, '.');
        const std::optional<size_t> n = Read_Up_To(ends[0], buffer.data(), buffer.size());
        writer.join();
        ::close(ends[0]);
        if (!n) return std::optional<std::string>();
        EXPECT_LE(*n, size); // never past the buffer
        return std::optional<std::string>(buffer.substr(0, *n));
    };
    // Without SA_RESTART a signal makes the waiting read fail with EINTR.
    struct sigaction action {};
    action.sa_handler = Count_Interruption;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    const struct {
        std::vector<std::string> Pieces;
        bool Interrupt;
        size_t Size;
        std::string Read;
    } cases[] = {
        {{"abcde", "fghij", "klmno"}, false, 15, "abcdefghijklmno"}, // three short reads fill it
        {{"abcde", "fghij", "klmno"}, false, 12, "abcdefghijkl"},    // it stops when full
        {{"abcd"}, false, 10, "abcd"},                               // the end of the file ends it
        {{}, false, 10, ""},
        {{"after", " the signal"}, true, 20, "after the signal"}, // and then the end of the file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Read);
        Interruptions = 0;
        EXPECT_EQ(read_from_writer(c.Pieces, c.Interrupt, c.Size), c.Read);
        EXPECT_EQ(Interruptions, c.Interrupt ? 1 : 0);
    }
    sigaction(SIGUSR1, &previous, nullptr);
    // A descriptor that reads nothing at all fails.
    char byte = 0;
    EXPECT_EQ(Read_Up_To(-1, &byte, 1), std::nullopt);
}
