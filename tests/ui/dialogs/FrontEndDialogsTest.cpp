// The intro, the main menu, the difficulty choice and the progress box, each alone under a root control.
#include "core/base/Clock.h"
#include "core/data/GameOptions.h"
#include "media/GfxDevice.h"
#include "tests/ui/FrontEndFixture.h"
#include "tests/ui/dialogs/ProgressBox.h"
#include "ui/dialogs/DCDlgDifficulty.h"
#include "ui/dialogs/DCDlgIntro.h"
#include "ui/dialogs/DCDlgMenu.h"
#include "ui/dialogs/DCDlgProgress.h"
#include "ui/screen/DlgMain.h"
#include "ui/widgets/DCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TNames = std::vector<std::string>;

// Linear search; true when any element equals name, false for an empty list.
bool Has(const TNames& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each test starts with a manual clock at 0 and the sound-start flag set. TearDown undoes both in
// reverse order before the base teardown, so later tests get the system clock and a cleared flag.
class TFront_End_Dialogs_Test : public TFront_End_Test {
protected:
    void SetUp() override {
        TFront_End_Test::SetUp();
        Set_Manual_Clock(0);
        Sound_Start_Pending() = true;
    }
    void TearDown() override {
        Sound_Start_Pending() = false;
        Use_System_Clock();
        TFront_End_Test::TearDown();
    }
    // Music counts as opened when any recorded audio call mentions "intro.wav". The call log must
    // be cleared between cases for this to reflect only the current one.
    bool Music_Opened() {
        return std::any_of(Audio->Calls.begin(), Audio->Calls.end(), [](const std::string& call) {
            return call.find("intro.wav") != std::string::npos;
        });
    }
};

// Frames at the given times: the frame (from 1) that started the music, the one that loaded the pictures and
// the one that closed the box; 0 for none.
TEST_F(TFront_End_Dialogs_Test, IntroRunsOnItsFrames) {
    // Each frame value is the clock time of one Root.Draw. The three results are 1-based indexes
    // of the first frame where each condition held, or 0 when it never did.
    struct TCase {
        std::vector<uint64_t> frames;
        int music, pictures, closed;
    };
    // In the second case, frame 1 is at 0 ms, music starts on frame 2 (100 ms), pictures load on
    // frame 4 (2000 ms) and the box closes on frame 6 (5000 ms). In the first case the clock is
    // already past 5000 on frame 2, yet each step still takes its own later frame.
    const std::vector<TCase> cases = {
        {{0, 5000, 5050, 5100}, 2, 3, 4},            // the steps need frames after each other
        {{0, 100, 1999, 2000, 4999, 5000}, 2, 4, 6}, // 2 s and 5 s from the opening
        {{0, 0, 0, 0, 0}, 2, 0, 0},
        {{10000}, 0, 0, 0}, // one late frame only shows the box
        {{}, 0, 0, 0},      // no frames: nothing however long it waits
    };
    // The clock, the pending flag and the audio log are reset per case, because the intro consumes
    // the flag and writes to the log.
    for (const TCase& c : cases) {
        Set_Manual_Clock(0);
        Sound_Start_Pending() = true;
        Audio->Calls.clear();
        TDC_Dlg_Intro intro;
        Open(intro, "Dlg Intro", false);
        EXPECT_EQ(intro.Left, 267);
        EXPECT_EQ(intro.Top, 133);
        int music = 0, pictures = 0, closed = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Set_Manual_Clock(c.frames[i]);
            Root.Draw(0);
            const int frame = static_cast<int>(i) + 1;
            // Only the first frame where a condition becomes true is recorded; later frames never
            // overwrite it.
            if (!music && intro.Music_Started()) music = frame;
            if (!pictures && !intro.Bitmaps_Pending()) pictures = frame;
            if (!closed && intro.Kill) closed = frame;
        }
        // The clock jumps to 20000 with no further draw, and the expected values are unchanged. So
        // time alone, without a Draw, starts or closes nothing.
        Set_Manual_Clock(20000);
        EXPECT_EQ(music, c.music) << c.frames.size();
        EXPECT_EQ(pictures, c.pictures) << c.frames.size();
        EXPECT_EQ(closed, c.closed) << c.frames.size();
        EXPECT_EQ(Music_Opened(), c.music != 0);
        // The pending flag is cleared exactly in the cases where the music started.
        EXPECT_EQ(Sound_Start_Pending(), c.music == 0);
        // The intro is detached before it goes out of scope, so Root keeps no pointer to a
        // destroyed object.
        if (intro.Parent) intro.Parent->Remove_Child_Control(&intro);
    }
}

TEST_F(TFront_End_Dialogs_Test, IntroWithoutItsBufferStillStartsPicturesAndSound) {
    std::vector<int32_t> taken;
    // This allocates 8x8 buffers until gx_vballoc returns a handle below 1, leaving none for the
    // intro. The handles are freed at the end so later tests can allocate again.
    for (int32_t handle = gx_vballoc(8, 8); handle >= 1; handle = gx_vballoc(8, 8)) taken.push_back(handle);
    TDC_Dlg_Intro intro;
    // With no buffer, construction alone closes the dialog, yet it still loads the pictures, opens
    // the music and clears the pending flag.
    EXPECT_TRUE(intro.Kill);
    EXPECT_FALSE(intro.Bitmaps_Pending());
    EXPECT_TRUE(intro.Music_Started());
    EXPECT_TRUE(Music_Opened());
    EXPECT_FALSE(Sound_Start_Pending());
    for (int32_t handle : taken) Gx_Free_Buffer(handle);
}

// Button n of the menu lies at (35, 151 + 51 n) of the dialog; a click just inside its top-left corner
// chooses it, one pixel to the left of it nothing.
TEST_F(TFront_End_Dialogs_Test, MenuButtonsAndResults) {
    // For n = 2, dx = 0 clicks (Left+35, Top+254), just inside the button. dx = -1 clicks one
    // column to the left and must miss.
    for (int32_t n = 1; n <= 6; ++n) {
        for (const int32_t dx : {0, -1}) {
            TDC_Dlg_Menu menu;
            Open(menu, "Dlg Menu");
            Click(menu.Left + 35 + dx, menu.Top + 151 + 51 * n + 1);
            const bool hit = dx == 0;
            // Button 5 gives no result and does not close the menu; it shows the credits instead.
            const int32_t expected = !hit || n == 5 ? 0 : n;
            EXPECT_EQ(menu.Get_Menu_Result(), expected) << n << " " << dx;
            EXPECT_EQ(menu.Kill, expected != 0) << n;
            EXPECT_EQ(menu.Credits_Shown(), hit && n == 5);
            // The button sound plays only on a hit, including button 5.
            EXPECT_EQ(Has(Sounds_Played(), "button.wav"), hit) << n;
            if (menu.Parent) menu.Parent->Remove_Child_Control(&menu);
        }
    }
}

TEST_F(TFront_End_Dialogs_Test, MenuCaptionsAndCredits) {
    TDC_Dlg_Menu menu;
    Open(menu, "Dlg Menu");
    EXPECT_EQ(menu.Left, 265);
    EXPECT_EQ(menu.Top, 20);
    Frame();
    const TNames captions = {"Новая игра", "Продолжить ", "Загрузить", "  Рекорды  ", "Авторы ", "Выход"};
    for (const std::string& caption : captions) EXPECT_NE(Drawn(caption), nullptr) << caption;
    EXPECT_EQ(Drawn("Дизайн"), nullptr);

    // Clicking 10 px inside button 5 shows the credits and hides the menu captions.
    Click(menu.Left + 100, menu.Top + 151 + 51 * 5 + 10); // "Авторы "
    Frame();
    EXPECT_EQ(Drawn("Новая игра"), nullptr);
    ASSERT_NE(Drawn("Назад"), nullptr);
    EXPECT_EQ(Drawn("Выход"), nullptr);
    const auto* title = Drawn("Murkhollow");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Centre_X(*title), menu.Left + 129);
    EXPECT_EQ(Centre_Y(*title), menu.Top + 199);
    for (std::size_t i = 0; i < Credits.size(); ++i) {
        const auto* heading = Drawn(Credits[i].Heading);
        const auto* name = Drawn(Credits[i].Name);
        ASSERT_NE(heading, nullptr) << i;
        ASSERT_NE(name, nullptr) << i;
        EXPECT_EQ(Centre_X(*heading), menu.Left + 129);
        // Credit entries are 42 px apart starting at Top+229, each name 14 px below its heading.
        // For example, entry 2's heading is centred at Top+313.
        EXPECT_EQ(Centre_Y(*heading), menu.Top + 229 + 42 * static_cast<int32_t>(i));
        EXPECT_EQ(Centre_Y(*name), Centre_Y(*heading) + 14);
    }
    // Clicks where the hidden buttons were do nothing; "Назад" returns to the menu without a result.
    Click(menu.Left + 100, menu.Top + 151 + 51 + 10);
    // The spot of button 1 gives no result while the credits are shown.
    EXPECT_EQ(menu.Get_Menu_Result(), 0);
    // Button 6's spot holds "Назад" in the credits, so this click returns to the menu; the same
    // spot then quits.
    Click(menu.Left + 100, menu.Top + 151 + 51 * 6 + 10);
    EXPECT_FALSE(menu.Credits_Shown());
    EXPECT_FALSE(menu.Kill);
    EXPECT_EQ(menu.Get_Menu_Result(), 0);
    Frame();
    EXPECT_NE(Drawn("Новая игра"), nullptr);
    EXPECT_NE(Drawn("Выход"), nullptr);
    Click(menu.Left + 100, menu.Top + 151 + 51 * 6 + 10);
    EXPECT_EQ(menu.Get_Menu_Result(), Menu_Quit);
}

TEST_F(TFront_End_Dialogs_Test, DifficultyChoices) {
    struct TCase {
        int32_t button; // 0: Escape
        int32_t result, difficulty;
    };
    // Buttons 1 to 4 set the difficulty to their own number. Button 5 and Escape both return 5 and
    // leave the preset difficulty of 3.
    const std::vector<TCase> cases = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 3}, {0, 5, 3}};
    for (const TCase& c : cases) {
        // The difficulty is reset to 3 each case so that a cancel can be told apart from a choice.
        Game_Options()->Difficulty = 3;
        TDC_Dlg_Difficulty dialog;
        Open(dialog, "Dlg Difficulty");
        // Key 27 is Escape. Button b is clicked at Top+22+45b, so button 2 is at Top+112; Cancel
        // is at Top+282.
        if (c.button == 0)
            Key(27);
        else
            Click(dialog.Left + 28 + 1, dialog.Top + (c.button == 5 ? 282 : 22 + 45 * c.button) + 1);
        EXPECT_EQ(dialog.Get_Result(), c.result) << c.button;
        EXPECT_EQ(Game_Options()->Difficulty, c.difficulty) << c.button;
        EXPECT_TRUE(dialog.Kill);
        if (dialog.Parent) dialog.Parent->Remove_Child_Control(&dialog);
    }
}

TEST_F(TFront_End_Dialogs_Test, DifficultyTitle) {
    TDC_Dlg_Difficulty dialog;
    Open(dialog, "Dlg Difficulty");
    Frame();
    const auto* title = Drawn("Сложность");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Centre_X(*title), dialog.Left + 131);
    EXPECT_EQ(Centre_Y(*title), dialog.Top + 33);
    for (const char* caption : {"Лёгкий", "Средний", "Сложно", "Мастер", "Отмена"})
        EXPECT_NE(Drawn(caption), nullptr) << caption;
}

TEST_F(TFront_End_Dialogs_Test, ProgressBarWidths) {
    struct TCase {
        int32_t percent, width;
    };
    // Width is percent of 286 px, truncated, after clamping to 0..100. For example, 1 → 2.86 → 2,
    // 99 → 283, and -5 and 250 clamp to 0 and 286.
    const std::vector<TCase> cases = {{-5, 0}, {0, 0}, {1, 2}, {50, 143}, {99, 283}, {100, 286}, {250, 286}};
    const uint32_t blue = Gx_Rgb_To_Color(0, 0, 200);
    for (const TCase& c : cases) {
        TDC_Dlg_Progress box;
        Open(box, "Dlg Progress");
        box.Set_Percent(c.percent);
        EXPECT_EQ(box.Get_Percent(), std::clamp(c.percent, 0, 100));
        EXPECT_EQ(box.Bar_Width(), c.width);
        Frame();
        const int32_t left = box.Left + 24;
        // Rows Top+87 and Top+106 are the bar's top and bottom rows. The first and last bar pixels
        // must be blue, and the pixel right after the bar must not be; with width 0 even the first
        // pixel is not blue.
        for (const int32_t y : {box.Top + 87, box.Top + 106}) {
            if (c.width > 0) {
                EXPECT_EQ(Raw(0, left, y), blue) << c.percent;
                EXPECT_EQ(Raw(0, left + c.width - 1, y), blue) << c.percent;
            }
            EXPECT_NE(Raw(0, left + c.width, y), blue) << c.percent;
        }
        // The rows just above and below the bar stay unpainted.
        EXPECT_NE(Raw(0, left, box.Top + 86), blue);
        EXPECT_NE(Raw(0, left, box.Top + 107), blue);
        if (box.Parent) box.Parent->Remove_Child_Control(&box);
    }
}

TEST_F(TFront_End_Dialogs_Test, ProgressCaptionAndPointerFlag) {
    // Opening the box raises the hidden-pointer count from 0 to 1, and destroying it brings the
    // count back to 0.
    EXPECT_EQ(Display_Object()->Pointer_Hidden, 0);
    {
        // The box is owned by a unique_ptr and reset inside the scope, so its destructor runs
        // before the final pointer check.
        std::unique_ptr<TDC_Dlg_Progress> box = Open_Box(Root, "  Загрузка...  ");
        box->Set_Draw_Background(true);
        EXPECT_EQ(box->Name, "Dlg Progress");
        EXPECT_EQ(box->Left, 233);
        EXPECT_EQ(box->Top, 233);
        EXPECT_TRUE(box->Get_Draw_Background());
        EXPECT_EQ(Display_Object()->Pointer_Hidden, 1);
        Frame();
        const auto* caption = Drawn("  Загрузка...  ");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(Centre_X(*caption), box->Left + 168);
        EXPECT_EQ(Centre_Y(*caption), box->Top + 48);
        EXPECT_EQ(caption->Rgb, 0x0A0A0Au);
        box->Set_Caption("Сохранение... ");
        box->Set_Percent(100);
        // Setting the kill flag only marks the box; it stays readable until reset.
        box->Set_Kill_Object(1);
        EXPECT_EQ(box->Get_Percent(), 100);
        EXPECT_TRUE(box->Kill);
        EXPECT_EQ(box->Get_Caption(), "Сохранение... ");
        box.reset();
    }
    EXPECT_EQ(Display_Object()->Pointer_Hidden, 0);
}

} // namespace
