/*
 * Each test runs the debug log against a fresh temporary folder set as the program's base folder
 * and reads back log/MK_Log.txt. The fixture starts every test with no game settings, and the
 * tests check how the settings object, the run profile and the base folder each turn the log on or
 * off. TearDown restores the game profile and the saved base folder, so later tests see the state
 * they expect.
 */
#include "core/data/DebugLog.h"
#include "core/base/Profile.h"
#include "core/data/GameSettings.h"
#include "core/data/GlobalFuncs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class DebugLogTest : public ::testing::Test {
protected:
    // The base folder is saved before it is redirected so that TearDown can put it back. Settings
    // are freed first so each test starts with none, which leaves the log on.
    void SetUp() override {
        Saved_Base = Base_Folder();
        Set_Base_Folder(Folder.Path());
        Free_Game_Settings();
    }
    void TearDown() override {
        Free_Game_Settings();
        Set_Run_Profile(TRun_Profile::Game);
        Set_Base_Folder(Saved_Base);
    }
    // Splits on LF only, so the CR of a CR LF line end stays at the end of each line, as the "old
    // line\r" check relies on.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(Folder.Read("log/MK_Log.txt"));
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    TTemp_Folder Folder;
    std::string Saved_Base;
};

} // namespace

TEST_F(DebugLogTest, OnlyTheFourUnitsAreWritten) {
    Folder.Make_Folder("log");
    // Eight unit names are logged but only four lines may appear; the first and last of them show
    // that the order of the calls is kept.
    for (const char* unit :
         {"General", "DlgMain", "Struct", "GameSettings", "Monster", "general", "GENERAL", ""})
        Log(unit, std::string("from ") + unit);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("from General"), std::string::npos);
    EXPECT_NE(lines[3].find("from GameSettings"), std::string::npos);
}

TEST_F(DebugLogTest, LineFormat) {
    Folder.Make_Folder("log");
    Log("Struct", "Create_Global_Structs - Start");
    const std::string text = Folder.Read("log/MK_Log.txt");
    // "yy.mm.dd hh.mm.ss", the tick count, the message, CR LF.
    const std::string shape = "dd.dd.dd dd.dd.dd ";
    ASSERT_GT(text.size(), shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd')
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
        else
            EXPECT_EQ(text[i], shape[i]) << text;
    }
    // The tick count has no fixed width, so the scan skips however many digits follow the shape
    // and only then compares the rest, which must end in CR LF.
    size_t p = shape.size();
    const size_t digits_start = p;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
    EXPECT_GT(p, digits_start) << text;
    EXPECT_EQ(text.substr(p), " Create_Global_Structs - Start\r\n");
}

TEST_F(DebugLogTest, SwitchFollowsTheSettings) {
    Folder.Make_Folder("log");
    Log("General", "before settings");
    TGame_Settings& settings = Create_Game_Settings();
    Log("General", "settings on");
    // Clearing the flag on the live settings object silences the very next line without any
    // reload.
    settings.Generate_Debug_Log = false;
    Log("General", "settings off");
    Free_Game_Settings(); // the log no longer reads freed settings: it is on again
    Log("General", "after free");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("before settings"), std::string::npos);
    EXPECT_NE(lines[1].find("settings on"), std::string::npos);
    EXPECT_NE(lines[2].find("after free"), std::string::npos);
}

TEST_F(DebugLogTest, AppendsAcrossRunsAndNeverCreatesTheFolder) {
    // With no log folder the call must neither fail nor create the folder.
    Log("General", "no folder"); // must do no harm
    EXPECT_FALSE(std::ifstream(Folder.File("log")).good());

    Folder.Make_Folder("log");
    Folder.Write("log/MK_Log.txt", "old line\r\n");
    Log_New_Execution();
    Log("General", "first run");
    Log_New_Execution();
    const std::vector<std::string> lines = Lines();
    // The four lines are the old line, a banner, "first run" and a second banner; the existing
    // content is appended to, not replaced.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "old line\r");
    EXPECT_NE(lines[1].find("***************** /"), std::string::npos);
    EXPECT_NE(lines[1].find(" - New Execution *****************"), std::string::npos);
    EXPECT_NE(lines[3].find("New Execution"), std::string::npos);
}

// Before the program folder is known nothing is written, not even to a "log" folder under the working folder.
TEST_F(DebugLogTest, NothingBeforeTheProgramFolderIsSet) {
    Folder.Make_Folder("log");
    // The working folder is moved into the temporary folder and restored right after, so a log
    // written to a relative "log" path would show up under Folder and fail the check.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(Folder.Path());
    Set_Base_Folder("");
    Log("General", "too early");
    std::filesystem::current_path(saved);
    EXPECT_FALSE(std::ifstream(Folder.File("log/MK_Log.txt")).good());
}

TEST_F(DebugLogTest, ToolWritesNothing) {
    Folder.Make_Folder("log");
    Set_Run_Profile(TRun_Profile::Tool);
    Log("General", "tool");
    EXPECT_EQ(Folder.Read("log/MK_Log.txt"), "");
}
