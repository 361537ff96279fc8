#include "murkrun/Entry.h"

#include "murkrun/CommandLine.h"

#include "core/data/DebugLog.h"
#include "core/data/GlobalFuncs.h"
#include "core/seams/Messages.h"
#include "media/Sounds.h"
#include "platform/AudioBackend.h"
#include "platform/DisplayBackend.h"
#include "platform/PathLayer.h"
#include "platform/StopSignals.h"
#include "platform/TextBackend.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackends.h"
#include "ui/headless/HeadlessGame.h"
#include "ui/screen/DCMainScreen.h"
#include "ui/screen/DlgMain.h"
#include "ui/screen/MainLoop.h"
#include "ui/screen/WorldSeams.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The game screen's controller is the program's root control.
std::unique_ptr<TDC_Main> Make_Game_Root() {
    return std::make_unique<TDC_Main_Screen>();
}

int Run_Headless(const std::string& base, const std::string& script_path, const std::string& dump_dir,
                 uint64_t seed) {
    std::string script;
    if (!plat::Read_File(script_path, script)) {
        std::fprintf(stderr, "murkrun: cannot read the script %s\n", script_path.c_str());
        return 1;
    }
    HeadlessGame game(base, seed);
    game.Root_Factory = Make_Game_Root;
    std::string error;
    if (!game.Run_Script(script, dump_dir, error)) {
        std::fprintf(stderr, "murkrun: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Run_Window(const std::vector<std::string>& args) {
    plat::Install_Stop_Signals();
    std::string why;
    auto display = plat::Make_Sdl_Display("Murkhollow", why);
    if (!display) {
        // One line, and the end: without a display a person can see, the game would run unseen.
        std::fprintf(stderr, "murkrun: %s\n", why.c_str());
        return 1;
    }
    plat::Install_Display_Backend(std::move(display));
    if (auto text = plat::Make_Sdl_Text()) plat::Install_Text_Backend(std::move(text));
    plat::Install_Audio_Backend(std::make_shared<plat::TSdl_Audio_Backend>());
    Install_Message_Sink(Make_Window_Message_Sink());
    Set_Program_Arguments(args);
    int code = 0;
    {
        TDlg_Main window;
        window.Root_Factory = Make_Game_Root;
        if (window.FormCreate())
            Run_Main_Loop(window);
        else
            code = 1;
        window.FormDestroy();
    }
    Install_Sounds(nullptr);
    plat::Install_Audio_Backend(nullptr);
    plat::Install_Text_Backend(nullptr);
    plat::Install_Display_Backend(nullptr);
    return code;
}

} // namespace

int Murkrun_Main(const std::vector<std::string>& args) {
    // The whole command line is read before anything is opened or logged.
    const TCommand_Line line = Read_Command_Line(args);
    switch (line.Kind) {
    case TRun_Kind::Help:
    case TRun_Kind::Usage_Error: return Print_Usage(line.Kind);
    case TRun_Kind::Headless:
        // A scripted run logs its banner at its "start", as the program would.
        return Run_Headless(line.Base, line.Script, line.Dump_Dir, line.Seed);
    case TRun_Kind::Window: break;
    }
    // The banner goes first into the program folder's log, before anything else of the run.
    Set_Base_Folder(plat::Executable_Folder());
    Log_New_Execution();
    return Run_Window(args);
}
