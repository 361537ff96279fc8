// The game menu, the options, the high-score table and the death screen, each opened alone as the game
// screen opens it and driven by clicks and keys: results, what the options write and play, the texts at
// their places, and the high-score file the death screen writes.
#include "core/creature/CharClass.h"
#include "core/data/GameSettings.h"
#include "core/data/MachineOptions.h"
#include "core/module/Module.h"
#include "media/Sounds.h"
#include "platform/RegistryStore.h"
#include "tests/core/ModuleLayouts.h"
#include "tests/ui/UiFixture.h"
#include "ui/dialogs/DCDlgDead.h"
#include "ui/dialogs/DCDlgGameMenu.h"
#include "ui/dialogs/DCDlgHighScores.h"
#include "ui/dialogs/DCDlgOptions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Opens one dialog centred and modal, as the game screen does, and records its close.
class TOwner : public TDisplay_Class {
public:
    // The owner spans the full 800 by 600 area at the origin, so screen coordinates sent to it
    // reach the dialog it holds.
    TOwner() {
        Set_Position("Main Window", 0, 0, 800, 600, false);
        Set_Visible(true);
    }
    // A fresh dialog of type T is centred, shown, added as a child and kept in Dialog. The
    // returned reference is good only while Dialog holds it.
    template <typename T> T& Open(const std::string& name) {
        auto dialog = std::make_unique<T>();
        T& opened = *dialog;
        dialog->Center_On_Screen(name, true);
        dialog->Set_Visible(true);
        Add_Child_Control(dialog.get());
        Dialog = std::move(dialog);
        return opened;
    }
    // This runs when the dialog closes itself. A game menu's result is read before reset destroys
    // the dialog, and every close's name is kept in order.
    void Kill_Child_Control(const std::string& name) override {
        if (auto* menu = dynamic_cast<TDC_Dlg_Game_Menu*>(Dialog.get()))
            Results.push_back(menu->Get_Result());
        Closed.push_back(name);
        Dialog.reset();
    }
    std::unique_ptr<TDisplay_Class> Dialog;
    std::vector<std::string> Closed;
    std::vector<int32_t> Results;
};

// The high-score file's bytes, encoded here by hand: tag 6 strings, integers in the smallest of tags 2, 3
// and 4.
std::string Tagged_String(const std::string& s) {
    // A string is tag 6, one length byte, then the bytes, so only lengths up to 255 fit. For
    // example, "Воин" is 8 bytes in UTF-8 and gives 06 08 followed by the text.
    return std::string{'\x06', static_cast<char>(s.size())} + s;
}
std::string Tagged_Integer(int32_t v) {
    std::string out;
    const auto put = [&](char tag, int bytes) {
        out.push_back(tag);
        // Bytes go out least significant first: 950 gives 03 B6 03.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    // The tag follows the range: 12 fits one byte (tag 2), 950 two (tag 3) and 1234567 four (tag
    // 4). Negative values use the same bounds.
    if (v >= -128 && v <= 127)
        put(2, 1);
    else if (v >= -32768 && v <= 32767)
        put(3, 2);
    else
        put(4, 4);
    return out;
}
struct TScore {
    std::string Name, Class_Name;
    int32_t Level, Experience;
};
std::string Scores_File(std::vector<TScore> scores) {
    // After the version string the file always has ten rows, and missing rows are empty names with
    // zero level and experience.
    scores.resize(10, {"", "", 0, 0});
    std::string out = Tagged_String("1.06");
    for (const TScore& s : scores)
        out += Tagged_String(s.Name) + Tagged_String(s.Class_Name) + Tagged_Integer(s.Level) +
               Tagged_Integer(s.Experience);
    return out;
}

class Game_Dialogs : public TUi_Test {
protected:
    void SetUp() override {
        TUi_Test::SetUp();
        // Each background is a single-coloured picture of the given size, so dialog positions
        // depend on that size alone.
        for (const auto& [file, w, h] :
             std::vector<std::tuple<std::string, int32_t, int32_t>>{{"Dlg_GameMenu.bmp", 307, 410},
                                                                    {"Dlg_HighScores.bmp", 696, 552},
                                                                    {"Dlg_Dead.bmp", 460, 572}})
            Write_Picture("Pictures/SysPics/" + file, w, h, [](int32_t, int32_t) { return 0x203040u; });
        Loaded_Display();
        auto store = std::make_unique<plat::TMemory_Registry_Store>();
        // A raw pointer is kept before ownership moves into the installed store.
        Store = store.get();
        plat::Install_Registry_Store(std::move(store));
        Machine_Options() = TMachine_Options{};
        Audio = std::make_shared<plat::THeadless_Audio_Backend>();
        Install_Sounds(std::make_shared<TSounds>(Audio));
        ::Sounds().Sound_Intialize_Sound_System();
        // Music is allowed and the death song named, and both tunes exist under Music/ for the
        // options and death dialogs to open.
        Create_Game_Settings().Allow_Music = true;
        Game_Settings()->Music_Song_Death = "death.wav";
        Folder.Write("Music/tune2.mid", "music");
        Folder.Write("Music/death.wav", "music");
        Install_Module(std::make_unique<TModule>());
        golden::Fill_Sample_Module(*Module()); // the current map is map 2, with "tune2.mid"
        // Messages from set-up are dropped, so each test checks only its own.
        Messages->Messages.clear();
    }
    void TearDown() override {
        // The dialog goes first, while the module, class info, settings and sounds are still
        // installed.
        Owner.Dialog.reset();
        Install_Module(nullptr);
        Free_Class_Info();
        Free_Game_Settings();
        Install_Sounds(nullptr);
        plat::Install_Registry_Store(nullptr);
        Machine_Options() = TMachine_Options{};
        TUi_Test::TearDown();
    }
    void Click(int32_t x, int32_t y) {
        Owner.MouseDown(0, 0, x, y);
        Owner.MouseUp(0, 0, x, y, false);
    }
    void Key(uint16_t key) { Owner.KeyDown(key, 0); }
    // Only calls whose text starts with "music" are returned, and the whole log is emptied, so
    // each call sees what happened since the previous one.
    std::vector<std::string> Music_Calls() {
        std::vector<std::string> calls;
        for (const std::string& c : Audio->Calls)
            if (c.rfind("music", 0) == 0) calls.push_back(c);
        Audio->Calls.clear();
        return calls;
    }

    // As a member the owner exists before SetUp, and each test's dialog becomes its child.
    TOwner Owner;
    plat::TMemory_Registry_Store* Store = nullptr;
    std::shared_ptr<plat::THeadless_Audio_Backend> Audio;
};

TEST_F(Game_Dialogs, TheGameMenuClosesWithTheChosenEntryOrNothing) {
    struct TCase {
        const char* What;
        int32_t X, Y; // a click; 0: the key instead
        uint16_t Key;
        int32_t Result;
    } cases[] = {
        {"Загрузить", 289, 171, 0, 1},    {"Сохранить", 289, 215, 0, 2}, {"Экспортировать", 289, 259, 0, 3},
        {"Опции", 289, 303, 0, 4},        {"Рекорды", 289, 347, 0, 5},   {"Выйти", 289, 391, 0, 6},
        {"close button", 510, 463, 0, 0}, {"Escape", 0, 0, 27, 0},       {"G", 0, 0, 71, 0},
    };
    // Each case opens a fresh menu. Entries lie 44 pixels apart from y 171 and the close button is
    // at 510, 463. Escape (27) and G (71) close the menu with result 0.
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.What);
        Owner.Results.clear();
        Owner.Open<TDC_Dlg_Game_Menu>("Game Menu");
        if (t.X == 0)
            Key(t.Key);
        else
            Click(t.X, t.Y);
        // Exactly one result proves a single close, and no child may be left behind.
        EXPECT_EQ(Owner.Results, std::vector<int32_t>{t.Result});
        EXPECT_EQ(Owner.Child_Count(), 0);
    }
    // Another key, or a click beside the entries, leaves it open.
    Owner.Results.clear();
    Owner.Open<TDC_Dlg_Game_Menu>("Game Menu");
    // Neither H nor a click at x 400, level with the first entry, closes the menu.
    Key('H');
    Click(400, 171);
    EXPECT_TRUE(Owner.Results.empty());
}

TEST_F(Game_Dialogs, TheGameMenuDrawsItsTitleAndEachEntryBesideItsButton) {
    TDC_Dlg_Game_Menu& menu = Owner.Open<TDC_Dlg_Game_Menu>("Game Menu");
    // The 307 by 410 background centred on 800 by 600 gives left 246 (from 246.5) and top 95.
    // Entries start at 270, 152 and step 44, so entry 6 is at 372.
    EXPECT_EQ(std::vector<int32_t>({menu.Left, menu.Top, menu.Entry(1).Left, menu.Entry(1).Top,
                                    menu.Entry(6).Top, menu.Entry(6).Width, menu.Entry(3).Image_Index}),
              std::vector<int32_t>({246, 95, 270, 152, 372, 38, 6}));
    // This first call empties the record of drawn text, so the later one holds only this draw.
    Shown();
    Owner.Draw(0);
    std::vector<TShown_Text> expected = {At("Меню игры", 399, 128, 2, 2, 6, 0x000000)};
    for (int32_t n = 1; n <= 6; ++n)
        expected.push_back(At(TDC_Dlg_Game_Menu::Entry_Names()[static_cast<size_t>(n - 1)], 320,
                              152 + 44 * (n - 1) + 20, 1, 2, 3, 0xFFFFFF));
    EXPECT_EQ(Shown(), expected);
}

TEST_F(Game_Dialogs, AutosaveTogglesKeepExactlyOneChoiceOn) {
    // Toggle n sits at (264, 124 + 26 n) on screen.
    const auto toggle_y = [](int32_t n) { return 95 + 29 + 26 * n + 10; };
    // Toggles 3 to 6 (none, every minute, 5 and 20 minutes) form one group with none on by
    // default. Clicking another one moves the choice, clicking the chosen one returns to none, and
    // clicking none leaves it on. Toggles 1, 2 and 7 flip on their own.
    struct TCase {
        const char* What;
        std::vector<int32_t> Clicks;
        std::vector<bool> On; // toggles 1..7 afterwards
    } cases[] = {
        {"5 minutes over none", {5}, {true, true, false, false, true, false, false}},
        {"5 minutes again gives none", {5, 5}, {true, true, true, false, false, false, false}},
        {"none clicked off comes back on", {3}, {true, true, true, false, false, false, false}},
        {"every minute then 20 minutes", {4, 6}, {true, true, false, false, false, true, false}},
        {"sounds, music and frame rate are their own",
         {1, 2, 7},
         {false, false, true, false, false, false, true}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.What);
        // The options are reset before each case, and Escape closes the dialog at the end so the
        // next Open starts over.
        Machine_Options() = TMachine_Options{};
        TDC_Dlg_Options& options = Owner.Open<TDC_Dlg_Options>("Options Dlg");
        for (const int32_t n : t.Clicks) Click(270, toggle_y(n));
        std::vector<bool> on;
        for (int32_t n = 1; n <= 7; ++n) on.push_back(options.Toggle(n).Is_On());
        EXPECT_EQ(on, t.On);
        Key(27);
    }
}

TEST_F(Game_Dialogs, TheSpeedArrowsStepByTenAndStopAtTheEnds) {
    struct TCase {
        int32_t Stored;
        int32_t Left_Clicks, Right_Clicks;
        int32_t Speed;
        bool Left_Enabled, Right_Enabled;
    } cases[] = {
        {100, 0, 0, 100, true, true},  {10, 0, 0, 10, false, true},    {200, 0, 0, 200, true, false},
        {100, 1, 0, 90, true, true},   {100, 0, 1, 110, true, true},   {20, 1, 0, 10, false, true},
        {190, 0, 1, 200, true, false}, {15, 1, 0, 10, false, true},    {195, 0, 1, 200, true, false},
        {10, 3, 0, 10, false, true},   {100, 0, 15, 200, true, false},
    };
    // The speed moves by 10 and stays within 10 to 200. Off-grid values step to the bound when
    // they pass it: 15 stepped left gives 10 and 195 stepped right gives 200. An arrow is disabled
    // at its end, so 15 right clicks from 100 stop at 200.
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Stored);
        Machine_Options().Game_Speed_Modified_Percent = t.Stored;
        TDC_Dlg_Options& options = Owner.Open<TDC_Dlg_Options>("Options Dlg");
        // The left arrow is clicked at 270, 344 and the right arrow at 446, 344.
        for (int32_t i = 0; i < t.Left_Clicks; ++i) Click(270, 344);
        for (int32_t i = 0; i < t.Right_Clicks; ++i) Click(446, 344);
        EXPECT_EQ(options.Speed(), t.Speed);
        EXPECT_EQ(options.Left_Arrow.Enabled, t.Left_Enabled);
        EXPECT_EQ(options.Right_Arrow.Enabled, t.Right_Enabled);
        Shown();
        Owner.Draw(0);
        const std::vector<TShown_Text> shown = Shown();
        const std::string speed = "Скорость: " + std::to_string(t.Speed) + "%";
        EXPECT_NE(std::find(shown.begin(), shown.end(), At(speed, 298, 346, 1, 2, 3, 0xFFFFFF)), shown.end());
        Key(27);
        // Closing with Escape still stores the new speed.
        EXPECT_EQ(Machine_Options().Game_Speed_Modified_Percent, t.Speed);
    }
}

TEST_F(Game_Dialogs, ClosingTheOptionsWritesEveryValueAndStartsOrStopsTheMapsMusic) {
    // Each pass starts the death song and sets Play_Music opposite to the case, so one click on
    // the music toggle brings it to the case's value.
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music);
        // Music plays before; the dialog's music toggle is clicked to the case's state.
        Machine_Options() = TMachine_Options{};
        ::Sounds().Sound_Start_Music("death.wav");
        ASSERT_TRUE(Audio->Music_Playing());
        Machine_Options().Play_Music = !music;
        Save_Machine_Options();
        // Called here only to empty the log.
        Music_Calls();
        Owner.Open<TDC_Dlg_Options>("Options Dlg");
        Click(270, 95 + 29 + 26 * 2 + 10); // music
        Click(270, 95 + 29 + 26 * 6 + 10); // 20 minutes
        Click(270, 95 + 29 + 26 * 7 + 10); // frame rate
        Click(446, 344);                   // faster
        // Clicks alone change neither the music nor the stored options. Both wait for the close
        // button at 510, 463.
        EXPECT_TRUE(Music_Calls().empty()) << "nothing changes before the close";
        EXPECT_EQ(Machine_Options().Game_Speed_Modified_Percent, 100);
        EXPECT_EQ(Machine_Options().Play_Music, !music);
        Click(510, 463);
        EXPECT_EQ(Owner.Closed.back(), "Options Dlg");
        const std::vector<std::string> calls = Music_Calls();
        EXPECT_EQ(Audio->Music_Playing(), music);
        const std::string opened = "music open " + Folder.File("Music/tune2.mid");
        // With music on, the current map's tune2.mid is opened exactly once. With music off, it is
        // not opened and playing stops.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), opened), music ? 1 : 0);
        // What the store holds now, read back into a fresh record.
        Machine_Options() = TMachine_Options{};
        Load_Machine_Options();
        const TMachine_Options& o = Machine_Options();
        EXPECT_EQ(std::vector<bool>({o.Play_Sounds, o.Play_Music, o.Dont_Autosave, o.Autosave_Every_Minute,
                                     o.Autosave_Every_5_Minutes, o.Autosave_Every_20_Minutes,
                                     o.Show_Drawing_Speed}),
                  std::vector<bool>({true, music, false, false, false, true, true}));
        // Speed 100 stepped once gives 110, the 20-minute click moves the autosave choice off
        // none, and frame rate turns on.
        EXPECT_EQ(o.Game_Speed_Modified_Percent, 110);
    }
}

TEST_F(Game_Dialogs, TheHighScoreTableShowsTenNumberedRowsAndOnlyWhatEntriesHold) {
    // Three rows are given, and Scores_File pads the other seven.
    Folder.Write(
        "Data/HighScores.dat",
        Scores_File({{"Brann", "Воин", 12, 1234567}, {"Ysolde", "Маг", 0, 950}, {"Kit", "Разбойник", 3, 0}}));
    Owner.Open<TDC_Dlg_HighScores>("High Scores Dlg");
    Shown();
    Owner.Draw(0);
    // The table is centred at (52, 24).
    const auto at = [](const std::string& text, int32_t x, int32_t row, int32_t h) {
        // Rows lie 42 pixels apart from y 24 + 95. The fourth argument is 3 for the level and
        // experience columns and 1 for the rest.
        return At(text, 52 + x, 24 + 95 + 42 * (row - 1), h, 5, 6, 0xFFFFFF);
    };
    // A zero level or experience is left out, as for Ysolde's level and Kit's experience.
    // Experience gets thousands separators, and rows 4 to 10 show only their number.
    std::vector<TShown_Text> expected = {At("Рекорды", 399, 70, 2, 2, 6, 0x000000),
                                         at("1.", 86, 1, 1),
                                         at("Brann", 148, 1, 1),
                                         at("Воин", 320, 1, 1),
                                         at("12", 460, 1, 3),
                                         at("1,234,567", 598, 1, 3),
                                         at("2.", 86, 2, 1),
                                         at("Ysolde", 148, 2, 1),
                                         at("Маг", 320, 2, 1),
                                         at("950", 598, 2, 3),
                                         at("3.", 86, 3, 1),
                                         at("Kit", 148, 3, 1),
                                         at("Разбойник", 320, 3, 1),
                                         at("3", 460, 3, 3)};
    for (int32_t row = 4; row <= 10; ++row) expected.push_back(at(std::to_string(row) + ".", 86, row, 1));
    EXPECT_EQ(Shown(), expected);
    // The close button sits at 641, 497 within the table centred at 52, 24, and the click lands 5
    // pixels inside it.
    Click(52 + 641 + 5, 24 + 497 + 5);
    EXPECT_EQ(Owner.Closed, std::vector<std::string>{"High Scores Dlg"});
}

TEST_F(Game_Dialogs, TheDeathScreenEntersTheCharacterAndTellsHowHeDied) {
    // The shipped class table is copied into the test folder so Load_Class_Info finds real names,
    // and the cases rely on class 2 being Маг.
    Folder.Write("Data/Classes.txt", [] {
        std::ifstream in(std::string(MURK_SHIPPED_DATA_DIR) + "/Data/Classes.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }());
    ASSERT_TRUE(Load_Class_Info());
    ASSERT_EQ(Class_Name_Of(2), "Маг");
    const std::vector<TScore> before = {{"Brann", "Воин", 12, 50000}, {"Kit", "Разбойник", 3, 900}};
    // Every case starts from the same two rows, and the new score is placed by experience. An
    // equal experience, such as 900 against Kit's 900, goes after the existing row. A class number
    // not in the table gives an empty class name in both the text and the file.
    struct TCase {
        const char* What;
        int32_t Class_Number;
        uint16_t Level;
        int32_t Experience;
        std::string Effect;
        std::string Text;
        std::vector<TScore> After;
    } cases[] = {
        {"a creature, a new record",
         2,
         5,
         12345,
         "",
         "Ayla, смерть пришла. Был достигнут уровень 5 и 12,345 опыта заработано специализацией Маг. Вас "
         "убил "
         "противник, уровня 7, Barrow King. Установлен новый рекорд!",
         {before[0], {"Ayla", "Маг", 5, 12345}, before[1]}},
        {"an effect",
         1,
         3,
         900,
         "Poison",
         "Ayla, смерть пришла. Был достигнут уровень 3 и 900 опыта заработано специализацией Воин. Вас "
         "убил "
         "эффект от Poison. Установлен новый рекорд!",
         {before[0], before[1], {"Ayla", "Воин", 3, 900}}},
        {"a class out of the table",
         77,
         1,
         0,
         "",
         "Ayla, смерть пришла. Был достигнут уровень 1 и 0 опыта заработано специализацией . Вас убил "
         "противник, уровня 7, Barrow King. Установлен новый рекорд!",
         {before[0], before[1], {"Ayla", "", 1, 0}}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.What);
        Folder.Write("Data/HighScores.dat", Scores_File(before));
        Music_Calls();
        TDC_Dlg_Dead& dead = Owner.Open<TDC_Dlg_Dead>("Dlg Dead");
        // The death song replaces whatever played.
        std::vector<std::string> calls = Music_Calls();
        // A leading music close is dropped, so the check holds whether or not a song was playing
        // when the dialog opened.
        if (!calls.empty() && calls.front() == "music close") calls.erase(calls.begin());
        EXPECT_EQ(calls,
                  std::vector<std::string>({"music open " + Folder.File("Music/death.wav"), "music play"}));
        // The score file is checked right after Set_Death_Info and before the dialog closes.
        dead.Set_Death_Info("Ayla", t.Class_Number, t.Level, t.Experience, "Barrow King", 7, t.Effect);
        EXPECT_TRUE(dead.New_Record);
        EXPECT_EQ(dead.Death_Text(), t.Text);
        EXPECT_EQ(Folder.Read("Data/HighScores.dat"), Scores_File(t.After));
        Key(27);
        EXPECT_EQ(Owner.Closed.back(), "Dlg Dead");
    }
    // A full table the score does not enter stays as it was, and the text says nothing of a record.
    std::vector<TScore> full;
    // Ten rows at 90000 experience leave no room for a score of 10.
    for (int32_t n = 0; n < 10; ++n) full.push_back({"Old " + std::to_string(n), "Воин", 20, 90000});
    Folder.Write("Data/HighScores.dat", Scores_File(full));
    TDC_Dlg_Dead& dead = Owner.Open<TDC_Dlg_Dead>("Dlg Dead");
    dead.Set_Death_Info("Ayla", 1, 2, 10, "Rat", 1, "");
    EXPECT_FALSE(dead.New_Record);
    EXPECT_EQ(dead.Death_Text().find("рекорд"), std::string::npos);
    EXPECT_EQ(Folder.Read("Data/HighScores.dat"), Scores_File(full));
}

TEST_F(Game_Dialogs, TheDeathScreenDrawsItsTitleAndTheWrappedTextInItsBox) {
    TDC_Dlg_Dead& dead = Owner.Open<TDC_Dlg_Dead>("Dlg Dead");
    dead.Set_Death_Info("Ayla", 0, 2, 10, "Rat", 1, "");
    Shown();
    Owner.Draw(0);
    const std::vector<TShown_Text> shown = Shown();
    ASSERT_GE(shown.size(), 3u);
    // Centred at (170, 14).
    EXPECT_EQ(shown[0], At("Death", 394, 61, 2, 2, 6, 0x000000));
    // The box starts at 221, 355, that is 170 + 51 and 14 + 341. Every piece must lie within 342 +
    // 8 pixels across and 136 down from there, and the pieces joined must equal the death text.
    EXPECT_EQ(shown[1], At("Ayla, ", 221, 355, 1, 5, 5, 0x000000));
    std::string words;
    for (size_t i = 1; i < shown.size(); ++i) {
        words += shown[i].Text;
        EXPECT_GE(shown[i].X, 221) << shown[i];
        // The width is reckoned at 8 pixels per UTF-8 character of the fixed-metric font.
        EXPECT_LE(shown[i].X + 8 * static_cast<int32_t>(plat::Utf8_Length(shown[i].Text)), 221 + 342 + 8)
            << shown[i];
        EXPECT_GE(shown[i].Y, 355) << shown[i];
        EXPECT_LT(shown[i].Y, 355 + 136) << shown[i];
    }
    EXPECT_EQ(words, dead.Death_Text());
    EXPECT_GT(shown.back().Y, 355) << "the text is wrapped onto more lines";
}

} // namespace
