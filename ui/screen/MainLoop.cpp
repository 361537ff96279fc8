/*
 * Runs the window's loop. Each pass takes every pending platform event, then a timer tick if it is
 * due, then a frame if the window is active and started and either the display is synchronised or
 * the frame time has come. Between passes it waits on the backend until the next tick or frame is
 * due. Every handler runs under Run_Guarded, so a throw costs only that event, tick or frame.
 */
#include "ui/screen/MainLoop.h"

#include "core/base/Clock.h"
#include "platform/AudioBackend.h"
#include "platform/DisplayBackend.h"
#include "platform/StopSignals.h"
#include "ui/screen/DlgMain.h"

#include <algorithm>

// The first tick is one period away; the first frame is due at once.
Main_Loop::Main_Loop(TDlg_Main& window, uint64_t now)
    : Next_Tick(now + Tick_Period_Ms), Next_Frame(now), Window(window) {}

void Main_Loop::Take_Events() {
    // A stop request from outside closes the window as its own close does.
    if (plat::Stop_Requested()) Window.Close();
    // The end of a music play is queued by the sound device's thread; it is handled here, on this one.
    Window.Run_Guarded(TBoundary::Event, [] { plat::Audio_Backend()->Route_Music_Events(); });
    plat::TDisplay_Backend& backend = plat::Display_Backend();
    plat::TInput_Event e;
    // Once the window closes, events stop being taken and the rest stay queued.
    while (!Window.Is_Closed() && backend.Next_Event(e)) {
        Window.Run_Guarded(TBoundary::Event, [&] {
            switch (e.Kind) {
            case plat::TInput_Kind::Mouse_Move: Window.FormMouseMove(e.Shift, e.X, e.Y); break;
            case plat::TInput_Kind::Mouse_Down: Window.FormMouseDown(e.Button, e.Shift, e.X, e.Y); break;
            case plat::TInput_Kind::Mouse_Up: Window.FormMouseUp(e.Button, e.Shift, e.X, e.Y); break;
            case plat::TInput_Kind::Key_Down: {
                // The key is copied because FormKeyDown takes it by reference.
                uint16_t key = e.Key;
                Window.FormKeyDown(key, e.Shift);
                break;
            }
            case plat::TInput_Kind::Activate: Window.WMActivateApp(true); break;
            case plat::TInput_Kind::Deactivate: Window.WMActivateApp(false); break;
            case plat::TInput_Kind::Paint: Window.FormPaint(); break;
            case plat::TInput_Kind::Quit: Window.Close(); break;
            }
        });
    }
}

bool Main_Loop::pass(uint64_t now) {
    Take_Events();
    if (Window.Is_Closed()) return false;
    if (Window.Timer_Enabled && now >= Next_Tick) {
        Window.Run_Guarded(TBoundary::Tick, [this] { Window.tmr_moveTimer(); });
        // With period P, a tick more than P late schedules the next one at now plus P, dropping
        // the missed ticks; otherwise the schedule keeps its step.
        Next_Tick = now - Next_Tick > Tick_Period_Ms ? now + Tick_Period_Ms : Next_Tick + Tick_Period_Ms;
    }
    if (Window.Is_Closed()) return false;
    if (Window.Application_Active && Window.Started &&
        (plat::Display_Backend().Synchronised() || now >= Next_Frame)) {
        Next_Frame = now + Frame_Period_Ms;
        Window.Run_Guarded(TBoundary::Frame, [this] { Window.Draw_Screen(); });
    }
    return !Window.Is_Closed();
}

uint64_t Main_Loop::Wait_Time(uint64_t now) const {
    const uint64_t tick_wait = Next_Tick > now ? Next_Tick - now : 0;
    // While the window is inactive or not started, no frames are drawn, so only the tick sets the
    // wait.
    if (!Window.Application_Active || !Window.Started) return tick_wait;
    if (plat::Display_Backend().Synchronised()) return 0;
    const uint64_t frame_wait = Next_Frame > now ? Next_Frame - now : 0;
    return std::min(tick_wait, frame_wait);
}

void Run_Main_Loop(TDlg_Main& window) {
    Main_Loop loop(window, Get_Ticks_64());
    // Each call reads the clock afresh, so the wait allows for the time the pass itself took.
    while (loop.pass(Get_Ticks_64()))
        plat::Display_Backend().Wait_Event(static_cast<int32_t>(loop.Wait_Time(Get_Ticks_64())));
}
