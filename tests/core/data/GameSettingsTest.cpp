/*
 * Tests Load_Game_Settings against a Data/Settings.txt written into the test's program folder. A
 * full main record sets the fields, a record missing a key fails the load with two messages, and a
 * missing file fails too. SetUp frees any settings and makes the log folder so the load's log
 * lines can be read back; TearDown frees the settings before the base fixture restores its own
 * state.
 */
#include "core/data/GameSettings.h"
#include "core/data/DebugLog.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/Path.h"
#include "core/seams/Messages.h"
#include "tests/support/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The record's heading, the begin marker and two blank lines, all with CR LF ends; each test
// appends its fields and the end marker.
const char* const Header = "Settings\r\n*BEGIN*\r\n\r\n\r\n";

class GameSettingsTest : public TProgram_Folder_Test {
protected:
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        Free_Game_Settings();
        Folder.Make_Folder("log");
    }
    void TearDown() override {
        Free_Game_Settings();
        TProgram_Folder_Test::TearDown();
    }
};

} // namespace

TEST_F(GameSettingsTest, ReadsTheMainRecord) {
    Folder.Write("Data/Settings.txt",
                 std::string(Header) +
                     "Allow Music := TRUE\r\nAllow Sound := yes\r\nUse DirectSound := no\r\n"
                     "Music Song Intro := intro.ogg\r\nMusic Song Death := death.ogg\r\n"
                     "Generate Debug Log := FALSE\r\n*END*\r\n");
    ASSERT_TRUE(Load_Game_Settings());
    const TGame_Settings& s = *Game_Settings();
    EXPECT_TRUE(s.Allow_Music);
    EXPECT_TRUE(s.Allow_Sound);
    EXPECT_FALSE(s.Use_DirectSound);
    EXPECT_EQ(s.Music_Song_Intro, "intro.ogg");
    EXPECT_EQ(s.Music_Song_Death, "death.ogg");
    EXPECT_FALSE(s.Generate_Debug_Log);
    // Color Depth is not in the file, so 16 is the value the settings held before the load.
    EXPECT_EQ(s.Color_Depth, 16);
    EXPECT_TRUE(Messages->Messages.empty());

    // Lines logged before the file switched the log off are kept; none after.
    const std::string log = Folder.Read("log/MK_Log.txt");
    EXPECT_NE(log.find("Load_Game_Settings - Start"), std::string::npos);
    EXPECT_NE(log.find("    Allow Music = TRUE"), std::string::npos);
    EXPECT_EQ(log.find("Load_Game_Settings - End"), std::string::npos);
}

TEST_F(GameSettingsTest, MissingKeyShowsHeadingAndLine) {
    const std::string path = Folder.Write(
        "Data/Settings.txt", std::string(Header) +
                                 "Allow Music := TRUE\r\nAllow Sound := TRUE\r\nMusic Song Intro := a\r\n"
                                 "Music Song Death := b\r\nGenerate Debug Log := TRUE\r\n*END*\r\n");
    Create_Game_Settings().Use_DirectSound = true; // a missing key keeps what the field held
    // The file lacks "Use DirectSound". The load reports failure, yet the fields read before it,
    // such as Allow Music, still take effect.
    EXPECT_FALSE(Load_Game_Settings());
    EXPECT_TRUE(Game_Settings()->Use_DirectSound);
    EXPECT_TRUE(Game_Settings()->Allow_Music);
    // Two messages: a caption and text naming the file, then one naming the missing field and the
    // record "Main Record".
    ASSERT_EQ(Messages->Messages.size(), 2u);
    EXPECT_EQ(Messages->Messages[0].Caption, "Data File Error");
    EXPECT_EQ(Messages->Messages[0].Text, "Errors reading file \"" + path + "\".");
    EXPECT_EQ(Messages->Messages[1].Text,
              "Не удалось найти поле \"Use DirectSound\" в записи \"Main Record\".");
}

TEST_F(GameSettingsTest, MissingFileFails) {
    // No Settings.txt is written, so the second message carries the load failure text.
    EXPECT_FALSE(Load_Game_Settings());
    ASSERT_EQ(Messages->Messages.size(), 2u);
    EXPECT_NE(Messages->Messages[1].Text.find("Не удаётся загрузить"), std::string::npos);
}
