/*
 * Drives the program's one window from start-up to shut-down. FormCreate first finds a colour
 * depth the display accepts, then sets up the graphics library at that depth, then creates the
 * display object, the global structures, the world seams and the root control, in that order; a
 * failing stage shows a message, closes the window and returns false. Afterwards Draw_Screen
 * paints one frame per call, and input and timer events go straight to the root control.
 * FormDestroy frees only what the Made_ flags record. Run_Guarded stops an exception from ending
 * the program. The free functions reach the window through The_Form.
 */
#include "ui/screen/DlgMain.h"

#include "core/base/Clock.h"
#include "core/creature/HeldItem.h"
#include "core/creature/Item.h"
#include "core/data/DebugLog.h"
#include "core/data/GameSettings.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/MachineOptions.h"
#include "core/module/Struct.h"
#include "media/DisplayFont.h"
#include "media/DisplayGxFont.h"
#include "media/DisplayObject.h"
#include "media/GfxDevice.h"
#include "media/Sounds.h"
#include "platform/DisplayBackend.h"
#include "ui/CursorTarget.h"
#include "ui/screen/DCMain.h"
#include "ui/screen/WorldSeams.h"

#include <cstdio>
#include <exception>

namespace {

const char* const Unit = "DlgMain";
constexpr int32_t Screen_W = 800;
constexpr int32_t Screen_H = 600;
// The tick counter wraps after this value, and it is also passed to the root control as the tick
// rate.
constexpr int32_t Tick_Rate = 20;
constexpr int32_t Speed_Block = 50; // frames averaged by the drawing-speed overlay
// Milliseconds of Get_Ticks_64 that must pass before the same boundary logs another exception.
constexpr int64_t Exception_Log_Interval = 1000;

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so the free functions below do nothing, or return null, when no window exists.
TDlg_Main* The_Form = nullptr;
// Set at start-up and handed out by reference through Sound_Start_Pending, so other code can read
// or clear it.
bool Sound_Pending = false;

// For example, a depth of 16 gives "800x600 16bit".
std::string Mode_Text(int32_t depth) {
    return std::to_string(Screen_W) + "x" + std::to_string(Screen_H) + " " + std::to_string(depth) + "bit";
}

const char* Boundary_Name(TBoundary boundary) {
    switch (boundary) {
    case TBoundary::Tick: return "tick";
    case TBoundary::Frame: return "frame";
    case TBoundary::Event: return "event";
    case TBoundary::Refresh: return "Refresh_Screen";
    default: return "?";
    }
}

} // namespace

TDlg_Main* Main_Form() {
    return The_Form;
}

void Refresh_Screen() {
    if (The_Form) The_Form->Refresh_Screen();
}

void Set_Actions_Disabled(bool flag) {
    if (The_Form) The_Form->Set_Actions_Disabled(flag);
}

TDC_Main* Get_Main_Window() {
    return The_Form ? The_Form->Get_Main_Window() : nullptr;
}

bool& Sound_Start_Pending() {
    return Sound_Pending;
}

// The default root factory and seams installer can be replaced before FormCreate, which is the
// first to call them.
TDlg_Main::TDlg_Main() {
    The_Form = this;
    Root_Factory = [] { return std::make_unique<TDC_Main>(); };
    Seams_Installer = Install_World_Seams;
}

// FormDestroy is guarded by Destroyed, so this call does nothing after an explicit shut-down.
TDlg_Main::~TDlg_Main() {
    FormDestroy();
    if (The_Form == this) The_Form = nullptr;
}

// Closing only sets Closed; each caller still returns false so that start-up stops.
void TDlg_Main::Fail(const std::string& text) {
    plat::Display_Backend().Message_Box("Error", text);
    Close();
}

// Starts at the saved depth, or 16 without settings, and climbs 16, 24, 32 until gx_modetest is
// non-negative. For example, with 16 failing and 24 passing, depth ends at 24. A failing 32, or
// any other depth, ends start-up with a message naming the first depth tried.
bool TDlg_Main::Test_Modes(int32_t& depth) {
    Log(Unit, "  Testing Modes");
    TGame_Settings* settings = Game_Settings();
    depth = settings ? settings->Color_Depth : 16;
    const int32_t first = depth;
    for (;;) {
        Log(Unit, "  Testing - " + Mode_Text(depth) + ")");
        const int32_t result = gx_modetest(Screen_W, Screen_H, depth);
        Log(Unit, "  gx_modetest = " + std::to_string(result));
        Log(Unit, "    (" + Mode_Text(depth) + ")");
        if (result >= 0) break;
        if (depth == 16)
            depth = 24;
        else if (depth == 24)
            depth = 32;
        else {
            Fail("Your machine does not support a resolution of " + Mode_Text(first) + " color.");
            return false;
        }
    }
    // The accepted depth is saved, so the next start tests it first.
    if (settings) settings->Color_Depth = static_cast<uint16_t>(depth);
    return true;
}

bool TDlg_Main::Set_Up_Graphics(int32_t depth) {
    Log(Unit, "  Set Form Style");
    Log(Unit, "  DDSetup");
    Gx_Dd_Setup(Screen_W, Screen_H, depth, Gx_Flag_Flip_Chain);
    Log(Unit, "    (DDStatus = " + std::to_string(Gx_Dd_Status()) + ")");
    Log(Unit, "    (DDUsage = " + std::to_string(gx_ddusage()) + ")");
    // The device context and its selection belong to the platform's windows; the library draws text
    // through its own.
    Log(Unit, "  GetDC");
    Log(Unit, "  gx_setdc");
    Log(Unit, "  Left, top, visible");
    Log(Unit, "  gx_vbinit");
    // A non-zero result ends start-up before any buffer is opened.
    const int32_t init = gx_vbinit();
    if (init != 0) {
        Fail("gx_vbinit = " + std::to_string(init));
        return false;
    }
    // Buffer 0 is cleared to black and shown, so the window never shows leftover contents while
    // loading continues.
    gx_vbopen(0);
    Gx_Set_Color(Gx_Rgb_To_Color(0, 0, 0));
    Gx_Fill_Page();
    Gx_Flip();
    Log(Unit, "  gx_ddusage");
    const int32_t usage = gx_ddusage();
    if (usage < 0) {
        Fail("gx_ddusage = " + std::to_string(usage));
        return false;
    }
    Log(Unit, "  DirectX Version = " + std::to_string(Gx_DirectX_Version()));
    Log(Unit, "  gx_vbdepth");
    // The mode set may have fallen back from the depth asked for (24 to 32): the page's own depth is the
    // one every sheet must have.
    if (const plat::TSurface* page = Gx_Buffer_Surface(0)) depth = page->Bits;
    if (TGame_Settings* settings = Game_Settings()) settings->Color_Depth = static_cast<uint16_t>(depth);
    gx_vbdepth(depth);
    Log(Unit, "  Workspace = gx_vballoc");
    // Workspace is buffer 0, so every frame draws into the page opened above.
    Workspace = 0;
    Log(Unit, "  OnActivate");
    // Resets the speed overlay; Last_Time starts here, so the first frame's time is measured from
    // set-up.
    Frame_Count = Frame_Time = Time_Sum = 0;
    Last_Time = Get_Ticks();
    Log(Unit, "  gx_vbopen");
    gx_vbopen(Workspace);
    Gx_Select_DC(Gx_Get_DC());
    Gx_Set_Color(Gx_Rgb_To_Color(0, 0, 0));
    Log(Unit, "  gx_mouseini");
    const int32_t mouse = gx_mouseini();
    // A failed mouse initialisation is reported but does not stop start-up.
    if (mouse < 0) plat::Display_Backend().Message_Box("Error", "gx_mouseini = " + std::to_string(mouse));
    // The library's own pointer stays hidden; Draw_Held_Item_Or_Cursor draws the pointer in each
    // frame.
    Gx_Mouse_Visible(0);
    return true;
}

bool TDlg_Main::Create_Objects() {
    Log(Unit, "  TDisplay_Object.create");
    auto display = std::make_unique<TDisplay_Object>();
    // Frames show a black page until everything is loaded.
    display->Drawing_Suppressed = 1;
    Install_Display_Object(std::move(display));
    Made_Display = true;
    Log(Unit, "  Create_Global_Structs");
    // Set before the call, so a throw inside it still lets FormDestroy free what was made.
    Made_Global = true;
    Create_Global_Structs();
    // The seams are installed and checked before the root control exists; a failure returns with
    // the window already closed.
    if (!Install_Seams()) return false;
    Log(Unit, "  TDC_Main.create");
    // Root_Factory must be set here; the constructor gives it a default.
    Root = Root_Factory();
    Root->Set_Position("Main Window", 0, 0, Screen_W, Screen_H, false);
    Root->Set_Visible(true);
    Log(Unit, "  Load_External_Resources");
    Made_Resources = true;
    Load_External_Resources();
    Log(Unit, "  Load_Global_Structs");
    Load_Global_Structs();
    Log(Unit, "  DisplayInv_Init");
    Set_Held_Item_Id(0);
    Init_Cursor_Target();
    return true;
}

// Made_Seams is set first, so Remove_World_Seams runs at shut-down even when the check fails.
bool TDlg_Main::Install_Seams() {
    Log(Unit, "  Install_World_Seams");
    Made_Seams = true;
    if (Seams_Installer) Seams_Installer();
    // A seam left empty does nothing without a word (a trap that never goes off, a summoning that makes
    // nothing): the game refuses to start instead.
    const std::vector<std::string> missing = Missing_World_Seams();
    if (missing.empty()) return true;
    std::string names;
    for (const std::string& name : missing) {
        Log(Unit, "  Missing seam: " + name);
        // The names are joined with commas, for example "a" and "b" give "a, b".
        names += (names.empty() ? "" : ", ") + name;
    }
    Fail("The program is incomplete: nothing is installed for the " + names + ".");
    return false;
}

bool TDlg_Main::FormCreate() {
    try {
        Log(Unit, "TDlg_Main.FormCreate - Start");
        Log(Unit, "  Setup_Global_Vars");
        Setup_Global_Vars();
        Log(Unit, "  Create_Primary_Global_Structs");
        Made_Primary = true;
        Create_Primary_Global_Structs();
        Log(Unit, "  Load_Primary_Global_Structs");
        Load_Primary_Global_Structs();
        Log(Unit, "  Init Form Vars");
        // The order below matters: mode test, then graphics, then objects. Each stage depends on
        // the one before it.
        Sound_Pending = true;
        Application_Active = false;
        Started = false;
        Tick_Counter = 0;
        int32_t depth = 16;
        if (!Test_Modes(depth)) return false;
        if (!Set_Up_Graphics(depth)) return false;
        if (!Create_Objects()) return false;
        Log(Unit, "  tmr_move.enabled := true");
        Timer_Enabled = true;
        Log(Unit, "  Set_Actions_Disabled(false)");
        // Drawing is allowed only once everything is loaded; the root control is unpaused after
        // that.
        if (TDisplay_Object* display = Display_Object()) display->Drawing_Suppressed = 0;
        Set_Actions_Disabled(false);
        Application_Active = true;
        Started = true;
        Log(Unit, "TDlg_Main.FormCreate - End");
        return true;
    } catch (const std::exception& e) {
        // Only exceptions reach this point; stage failures have already closed the window and
        // returned.
        Log("General", std::string("EXCEPTION in start-up: ") + e.what());
        plat::Display_Backend().Message_Box("Error", e.what());
    } catch (...) {
        Log("General", "EXCEPTION in start-up");
        plat::Display_Backend().Message_Box("Error", "Start-up failed.");
    }
    Close();
    return false;
}

void TDlg_Main::FormDestroy() {
    if (Destroyed) return;
    Destroyed = true;
    // Closed is set too, so the main loop stops after shut-down.
    Closed = true;
    Log(Unit, "TDlg_Main.FormDestroy - Start");
    Gx_Mouse_Visible(1);
    Set_Held_Item_Id(0);
    Done_Cursor_Target();
    Root.reset();
    Gx_Deselect_Buffer();
    Gx_Shutdown();
    if (Sounds_Installed()) Sounds().Sound_Free_Sound_System();
    if (Made_Display) Install_Display_Object(nullptr);
    if (Made_Global) Free_Global_Structs();
    if (Made_Primary) Free_Primary_Global_Structs();
    if (Made_Resources) Free_External_Resources();
    if (Made_Seams) Remove_World_Seams();
    Log(Unit, "TDlg_Main.FormDestroy - End");
}

void TDlg_Main::Draw_Screen() {
    // Kill is checked before drawing, so a root control that asked to close is never drawn again.
    if (Root && Root->Kill) {
        Close();
        return;
    }
    Gx_Set_Blit_Mode(1);
    TDisplay_Object* display = Display_Object();
    // While drawing is suppressed, or there is no root, each frame is a plain black page.
    if (!display || display->Drawing_Suppressed || !Root) {
        gx_vbopen(Workspace);
        Gx_Set_Color(Gx_Rgb_To_Color(0, 0, 0));
        Gx_Fill_Page();
        Gx_Flip();
        return;
    }
    gx_vbopen(Workspace);
    Gx_Select_DC(Gx_Get_DC());
    Root->Draw(Workspace);
    if (!display->Pointer_Hidden) Draw_Held_Item_Or_Cursor();
    if (Machine_Options().Show_Drawing_Speed) Draw_Speed_Overlay();
    Gx_Flip();
}

void TDlg_Main::Draw_Held_Item_Or_Cursor() {
    gx_vbopen(Workspace);
    int32_t x = -1, y = -1;
    Gx_Mouse_Position(x, y);
    // A pointer outside the 800x600 page draws nothing.
    if (x < 0 || x > Screen_W - 1 || y < 0 || y > Screen_H - 1) return;
    if (const TItem* held = Get_Held_Item()) {
        // The item hangs with its centre on the pointer and is not drawn where it would leave the page.
        if (x >= 16 && x <= Screen_W - 17 && y >= 16 && y <= Screen_H - 17)
            held->Draw(Workspace, x - 16, false, y - 16);
        return;
    }
    if (TDisplay_Object* display = Display_Object())
        display->Draw_Mouse_Cursor(Workspace, x, y, Screen_W, Screen_H);
}

// Each call adds the time since the previous call to Time_Sum. Every 50th frame, Frame_Time
// becomes the average and the sum restarts. For example, 50 frames summing 1000 ms show "20 ms"
// and "50 FPS". Because the current frame's time is added after the check, it counts in the next
// block.
void TDlg_Main::Draw_Speed_Overlay() {
    const uint32_t now = Get_Ticks();
    Begin_Text(Workspace);
    Set_Text_Color(200, 200, 200);
    const int32_t elapsed = static_cast<int32_t>(now - Last_Time);
    Frame_Count++;
    if (Frame_Count % Speed_Block == 0) {
        Frame_Time = Time_Sum / Speed_Block;
        Time_Sum = 0;
    }
    const std::string time_text = std::to_string(Frame_Time) + " ms";
    // A zero average shows no rate, which also avoids dividing by zero.
    const std::string rate_text = Frame_Time <= 0 ? "" : std::to_string(1000 / Frame_Time) + " FPS";
    Set_Font(Font_Text);
    Set_Text_Justify(Justify_Left, Justify_Top);
    Draw_Text(10, 250, time_text);
    if (!rate_text.empty()) Draw_Text(10, 260, rate_text);
    End_Text(Workspace);
    Last_Time = now;
    Time_Sum += elapsed;
}

void TDlg_Main::WMActivateApp(bool active) {
    Application_Active = active;
    // Surfaces are restored before the redraw; before start-up has finished, activation only
    // records the flag.
    if (active && Started) {
        Gx_Restore_Surfaces();
        Draw_Screen();
    }
}

void TDlg_Main::FormMouseMove(int32_t shift, int32_t x, int32_t y) {
    if (Root) Root->MouseMove(shift, x, y);
}

void TDlg_Main::FormMouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
    if (Root) Root->MouseDown(button, shift, x, y);
}

void TDlg_Main::FormMouseUp(int32_t button, int32_t shift, int32_t x, int32_t y) {
    if (Root) Root->MouseUp(button, shift, x, y, false);
}

// The key is passed by reference, so the root control may change it.
void TDlg_Main::FormKeyDown(uint16_t& key, int32_t shift) {
    if (Root) Root->KeyDown(key, shift);
}

void TDlg_Main::tmr_moveTimer() {
    // The timer stays off until start-up ends, so no tick reaches a root control that is still
    // loading.
    if (!Timer_Enabled) return;
    Tick_Counter++;
    if (Tick_Counter > Tick_Rate) Tick_Counter = 0;
    if (Root) Root->Process_Tick(Tick_Counter, static_cast<double>(Tick_Rate));
}

void TDlg_Main::Show_Message(const std::string& caption, const std::string& text) {
    if (Root) Root->Show_Message(caption, text);
}

void TDlg_Main::Show_Error_List(const TString_List& list, const std::string& heading,
                                const std::string& file_name) {
    if (Root) Root->Show_Error_List(list, heading, false, file_name);
}

void TDlg_Main::Refresh_Screen() {
    // Guarded on its own boundary, so a throw while refreshing does not unwind the long work that
    // asked for the frame.
    Run_Guarded(TBoundary::Refresh, [this] { Draw_Screen(); });
}

void TDlg_Main::Set_Actions_Disabled(bool flag) {
    if (Root) Root->Set_Paused(flag);
}

// The exception is swallowed after logging. Logged_Once separates the first fault from a
// Last_Logged of zero. For example, a fault at 5000 is logged, repeats at 5500 are dropped, and
// one at 6000 is logged again.
void TDlg_Main::Run_Guarded(TBoundary boundary, const std::function<void()>& work) {
    std::string what;
    try {
        work();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    // A fault that repeats every tick or frame would flood the log: one line a second per boundary.
    const size_t b = static_cast<size_t>(boundary);
    const int64_t now = static_cast<int64_t>(Get_Ticks_64());
    if (Logged_Once[b] && now - Last_Logged[b] < Exception_Log_Interval) return;
    Logged_Once[b] = true;
    Last_Logged[b] = now;
    Log("General", std::string("EXCEPTION in ") + Boundary_Name(boundary) + ": " + what);
}
