/*
 * Runs the game without real devices and drives it by calls or by script. The constructor installs
 * headless display, text, audio and registry backends, a manual clock at 0, a fixed random seed
 * and observers that record log lines and drawn texts; the destructor uninstalls all of them.
 * start makes the main window and its Main_Loop, and nothing else has an effect before it, because
 * Pass, frame and tick return at once without a window. Every input call queues one event on the
 * headless display and then runs one pass at the current virtual time. Run_Script turns each
 * script line into one of these calls.
 */
#include "ui/headless/HeadlessGame.h"

#include "core/base/Clock.h"
#include "core/data/DebugLog.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/MachineOptions.h"
#include "core/seams/Messages.h"
#include "generation/RndDigTileMap.h"
#include "media/FrameDump.h"
#include "media/Sounds.h"
#include "platform/AudioBackend.h"
#include "platform/DisplayBackend.h"
#include "platform/RegistryStore.h"
#include "platform/TextBackend.h"
#include "ui/headless/HeadlessPlayer.h"
#include "ui/screen/DCMain.h"
#include "ui/screen/DlgMain.h"
#include "ui/screen/MainLoop.h"
#include "ui/screen/WorldSeams.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace {

// Virtual milliseconds per pass in run: run(25) makes passes with passed at 0, 10 and 20, so the
// clock moves 30 ms in three passes.
constexpr int64_t Pass_Ms = 10;

// Only messages of these units reach Log_Lines; all others are dropped.
bool Is_Logged_Unit(const std::string& unit) {
    return unit == "General" || unit == "DlgMain" || unit == "Struct" || unit == "GameSettings";
}

// Demangles the dynamic type's name through the C++ ABI and falls back to the mangled name when
// that fails; std::free does nothing with a null pointer.
std::string Class_Name(const TDisplay_Class& control) {
    const char* mangled = typeid(control).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

void Tree_Lines(const TDisplay_Class& control, int32_t depth, std::vector<std::string>& lines) {
    std::ostringstream line;
    // Two spaces per depth, then one flag letter each, with '-' where the flag is off.
    line << std::string(static_cast<size_t>(depth) * 2, ' ') << Class_Name(control) << " \"" << control.Name
         << "\" " << control.Left << "," << control.Top << " " << control.Width << "x" << control.Height
         << " " << (control.Visible ? 'V' : '-') << (control.Enabled ? 'E' : '-')
         << (control.Modal ? 'M' : '-') << (control.On_Top ? 'T' : '-') << (control.Kill ? 'K' : '-');
    lines.push_back(line.str());
    // Children are numbered from 1 to Child_Count; a null child is skipped along with its subtree.
    for (int32_t i = 1; i <= control.Child_Count(); ++i)
        if (const TDisplay_Class* child = control.Child(i)) Tree_Lines(*child, depth + 1, lines);
}

// Pre-order search: a node is checked before its children, so the first match in depth-first order
// wins.
TDisplay_Class* Find_Control(TDisplay_Class& control, const std::string& name) {
    if (control.Name == name) return &control;
    for (int32_t i = 1; i <= control.Child_Count(); ++i)
        if (TDisplay_Class* child = control.Child(i))
            if (TDisplay_Class* found = Find_Control(*child, name)) return found;
    return nullptr;
}

// The key and Shift for a character on the keyboard the game reads (by key position, US digits row).
bool Key_For(char c, uint16_t& vk, int32_t& shift) {
    // The position of a character in this string is the digit on its key: '@' is at 2, so it
    // becomes '2' with Shift.
    static const std::string Shifted_Digits = ")!@#$%^&*(";
    shift = 0;
    // Lower-case letters use the upper-case key code without Shift: 'b' gives 'B' (66).
    if (c >= 'a' && c <= 'z') {
        vk = static_cast<uint16_t>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
        vk = static_cast<uint16_t>(c);
        shift = plat::Shift_Key;
    } else if (c >= '0' && c <= '9') {
        vk = static_cast<uint16_t>(c);
    } else if (c == ' ') {
        vk = plat::Vk_Space;
    } else if (c == ',') {
        vk = plat::Vk_Comma;
    } else if (c == '.') {
        vk = plat::Vk_Period;
    } else if (const size_t at = Shifted_Digits.find(c); c != 0 && at != std::string::npos) {
        vk = static_cast<uint16_t>('0' + at);
        shift = plat::Shift_Key;
    } else {
        // Any other character, such as '-' or a tab, has no key, and typing stops there.
        return false;
    }
    return true;
}

// Any button value that is neither right nor middle counts as the left button.
int32_t Button_Bit(int32_t button) {
    return button == plat::Mouse_Button_Right    ? plat::Shift_Right
           : button == plat::Mouse_Button_Middle ? plat::Shift_Middle
                                                 : plat::Shift_Left;
}

} // namespace

// The raw Display and Text pointers stay valid only while these backends remain installed; the
// destructor shuts the window down before it uninstalls them.
HeadlessGame::HeadlessGame(const std::string& base, uint64_t seed) {
    auto display = std::make_unique<plat::THeadless_Display>();
    Display = display.get();
    plat::Install_Display_Backend(std::move(display));
    auto text = std::make_unique<plat::THeadless_Text>();
    Text = text.get();
    plat::Install_Text_Backend(std::move(text));
    Audio = std::make_shared<plat::THeadless_Audio_Backend>();
    plat::Install_Audio_Backend(Audio);
    Install_Sounds(nullptr);
    plat::Install_Registry_Store(std::make_unique<plat::TMemory_Registry_Store>());
    Machine_Options() = TMachine_Options{};
    Install_Message_Sink(Make_Window_Message_Sink());
    Set_Manual_Clock(0);
    Seed_Random(seed);
    // The maps of a new game are dug from seeds of this run too, not from the wall clock, so a run of the
    // same script digs the same maps.
    Set_Dig_Seed_Source([seed](int32_t map_index) { return seed * 1000 + static_cast<uint64_t>(map_index); });
    Set_Program_Folder_Override(base);
    Base_Path = base;
    // Observers capture this, so the destructor must clear them before the object goes away.
    Set_Log_Observer([this](const std::string& unit, const std::string& message) {
        if (Is_Logged_Unit(unit)) Log_Lines.push_back(unit + ": " + message);
    });
    Set_Text_Observer([this](const TText_Drawn& drawn) {
        // Frame number is Flip_Count + 1: text drawn before the first flip belongs to frame 1.
        Texts.push_back({Display->Flip_Count + 1, drawn});
    });
}

HeadlessGame::~HeadlessGame() {
    // Shut down first so that FormDestroy still runs over the installed backends, then reset every
    // global so a later instance starts clean.
    shutdown();
    Set_Dig_Seed_Source(nullptr);
    Set_Text_Observer(nullptr);
    Set_Log_Observer(nullptr);
    Set_Program_Folder_Override("");
    Set_Program_Arguments({});
    Install_Message_Sink(nullptr);
    Install_Sounds(nullptr);
    plat::Install_Audio_Backend(nullptr);
    plat::Install_Text_Backend(nullptr);
    plat::Install_Display_Backend(nullptr);
    plat::Install_Registry_Store(nullptr);
    Machine_Options() = TMachine_Options{};
    Use_System_Clock();
}

uint64_t HeadlessGame::now() const {
    return Get_Ticks_64();
}

bool HeadlessGame::start(const std::vector<std::string>& args) {
    // Only one start per window: a second call fails while a window exists.
    if (Window) return false;
    Set_Program_Arguments(args);
    Set_Base_Folder(Base_Path);
    Log_New_Execution();
    Window = std::make_unique<TDlg_Main>();
    if (Root_Factory) Window->Root_Factory = Root_Factory;
    if (Seams_Installer) Window->Seams_Installer = Seams_Installer;
    const bool started = Window->FormCreate();
    // A failed FormCreate is shut down, which leaves Window null, so closed() is true and start
    // may be called again.
    if (!started) {
        shutdown();
        return false;
    }
    // The loop takes its starting time from the virtual clock.
    Loop = std::make_unique<Main_Loop>(*Window, now());
    return true;
}

void HeadlessGame::Pass() {
    // Skipped passes do not call After_Pass.
    if (!Window || !Loop || Window->Is_Closed()) return;
    const uint64_t next_frame = Loop->Next_Frame;
    // Next_Frame is remembered before the pass so that a change shows that a frame was drawn.
    if (!Loop->pass(now())) {
        shutdown();
    } else if (Frame_Per_Tick && Loop->Next_Frame != next_frame) {
        // The next frame waits for the next tick and follows it in the same pass.
        Loop->Next_Frame = Loop->Next_Tick;
    }
    // Also runs after a pass that shut the game down.
    if (After_Pass) After_Pass();
}

void HeadlessGame::run(int64_t ms) {
    // The clock moves before each pass, and closing ends the run early.
    for (int64_t passed = 0; passed < ms && !closed(); passed += Pass_Ms) {
        Advance_Manual_Clock(Pass_Ms);
        Pass();
    }
}

void HeadlessGame::frame() {
    if (Window && !Window->Is_Closed())
        Window->Run_Guarded(TBoundary::Frame, [this] { Window->Draw_Screen(); });
    if (Window && Window->Is_Closed()) shutdown();
}

void HeadlessGame::tick(int32_t n) {
    // Calls the timer handler n times at the same time; unlike frame it never shuts the game down.
    for (int32_t i = 0; i < n && Window && !Window->Is_Closed(); ++i)
        Window->Run_Guarded(TBoundary::Tick, [this] { Window->tmr_moveTimer(); });
}

void HeadlessGame::shutdown() {
    if (!Window) return;
    // The loop was built on *Window, so it is destroyed before the window.
    Loop.reset();
    Window->FormDestroy();
    Window.reset();
}

bool HeadlessGame::closed() const {
    return !Window || Window->Is_Closed();
}

void HeadlessGame::Input(int32_t kind, int32_t button, int32_t x, int32_t y, uint16_t key, int32_t shift) {
    plat::TInput_Event e;
    e.Kind = static_cast<plat::TInput_Kind>(kind);
    e.Button = button;
    e.X = x;
    e.Y = y;
    e.Key = key;
    e.Shift = shift;
    // The event is queued and handled by a single pass at the current time; the clock does not
    // move.
    Display->Events.push_back(e);
    Pass();
}

void HeadlessGame::move(int32_t x, int32_t y) {
    Display->Mouse_X = x;
    Display->Mouse_Y = y;
    // Held buttons go in the shift state so that a move while pressing is seen as a drag.
    Input(static_cast<int32_t>(plat::TInput_Kind::Mouse_Move), 0, x, y, 0, Held_Buttons);
}

void HeadlessGame::press(int32_t x, int32_t y, int32_t button) {
    Display->Mouse_X = x;
    Display->Mouse_Y = y;
    // The bit is set before the event, so Mouse_Down already carries its own button; release
    // clears it before Mouse_Up.
    Held_Buttons |= Button_Bit(button);
    Input(static_cast<int32_t>(plat::TInput_Kind::Mouse_Down), button, x, y, 0, Held_Buttons);
}

void HeadlessGame::release(int32_t x, int32_t y, int32_t button) {
    Display->Mouse_X = x;
    Display->Mouse_Y = y;
    Held_Buttons &= ~Button_Bit(button);
    Input(static_cast<int32_t>(plat::TInput_Kind::Mouse_Up), button, x, y, 0, Held_Buttons);
}

void HeadlessGame::click(int32_t x, int32_t y, int32_t button) {
    // Three events, each with its own pass, all at the same virtual time.
    move(x, y);
    press(x, y, button);
    release(x, y, button);
}

void HeadlessGame::key(uint16_t vk, int32_t shift) {
    // Held mouse buttons are added to the key's shift state.
    Input(static_cast<int32_t>(plat::TInput_Kind::Key_Down), 0, 0, 0, vk, shift | Held_Buttons);
}

bool HeadlessGame::type(const std::string& text) {
    for (char c : text) {
        uint16_t vk = 0;
        int32_t shift = 0;
        // Characters before the failing one have already been sent.
        if (!Key_For(c, vk, shift)) return false;
        key(vk, shift);
    }
    return true;
}

std::vector<std::string> HeadlessGame::tree() const {
    std::vector<std::string> lines;
    // Empty when there is no window or no root control.
    if (Window && Window->Get_Main_Window()) Tree_Lines(*Window->Get_Main_Window(), 0, lines);
    return lines;
}

TDisplay_Class* HeadlessGame::find(const std::string& name) const {
    if (!Window || !Window->Get_Main_Window()) return nullptr;
    return Find_Control(*Window->Get_Main_Window(), name);
}

const std::vector<std::string>& HeadlessGame::sounds() const {
    return Audio->Calls;
}

const std::vector<std::string>& HeadlessGame::boxes() const {
    return Display->Boxes;
}

bool HeadlessGame::dump(const std::string& path) const {
    return Dump_Buffer(0, path);
}

bool HeadlessGame::Run_Script(const std::string& script, const std::string& dump_dir, std::string& error) {
    std::istringstream lines(script);
    std::string line;
    int32_t number = 0;
    // Line numbers count every line, including skipped ones, starting at 1.
    while (std::getline(lines, line)) {
        ++number;
        // Removes the carriage return of CRLF scripts.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string command;
        // Leading blanks are skipped by >>, so an indented "#" line is a comment too.
        if (!(words >> command) || command[0] == '#') continue;
        std::vector<std::string> args;
        // Options are cleared for each line, so they belong only to the current command.
        Command_Options.clear();
        for (std::string word; words >> word;) {
            // eq > 0 keeps a word that begins with "=" as a plain argument.
            if (const size_t eq = word.find('='); eq != std::string::npos && eq > 0)
                Command_Options[word.substr(0, eq)] = word.substr(eq + 1);
            else
                args.push_back(word);
        }
        // A missing argument takes the fallback, and an INT64_MIN fallback makes the argument
        // required; a present one must be entirely digits, so "12x" fails.
        auto number_at = [&](size_t i, int64_t fallback, int64_t& value) {
            if (i >= args.size()) {
                value = fallback;
                return fallback != INT64_MIN;
            }
            char* end = nullptr;
            value = std::strtoll(args[i].c_str(), &end, 10);
            return end && *end == 0 && !args[i].empty();
        };
        int64_t a = 0, b = 0, c = 0;
        bool ok = true;
        if (command == "start") {
            // Nothing of a script means anything without the program: a failed start-up ends it.
            if (!start(args)) {
                error = "line " + std::to_string(number) + ": " + line + ": start-up failed";
                return false;
            }
        } else if (command == "run") {
            ok = number_at(0, INT64_MIN, a) && a >= 0;
            if (ok) run(a);
        } else if (command == "frame") {
            frame();
        } else if (command == "tick") {
            ok = number_at(0, 1, a) && a >= 0;
            if (ok) tick(static_cast<int32_t>(a));
        } else if (command == "shutdown") {
            shutdown();
        } else if (command == "move" || command == "press" || command == "release" || command == "click") {
            // X and Y are required; BUTTON defaults to 0 and must be 0, 1 or 2.
            ok = number_at(0, INT64_MIN, a) && number_at(1, INT64_MIN, b) && number_at(2, 0, c) && c >= 0 &&
                 c <= 2;
            const auto x = static_cast<int32_t>(a), y = static_cast<int32_t>(b),
                       button = static_cast<int32_t>(c);
            // A bad argument does nothing here and reaches the error below.
            if (!ok) {
            } else if (command == "move") {
                move(x, y);
            } else if (command == "press") {
                press(x, y, button);
            } else if (command == "release") {
                release(x, y, button);
            } else {
                click(x, y, button);
            }
        } else if (command == "key") {
            // VK must fit in 16 bits; SHIFT defaults to 0.
            ok = number_at(0, INT64_MIN, a) && a >= 0 && a <= 65535 && number_at(1, 0, b);
            if (ok) key(static_cast<uint16_t>(a), static_cast<int32_t>(b));
        } else if (command == "type") {
            // The text starts one character after "type", so inner blanks survive: "type Hi there"
            // gives at = 4 and the text "Hi there". Empty text types nothing and succeeds.
            const size_t at = line.find("type") + 4;
            std::string text = line.substr(std::min(line.size(), at + 1));
            ok = type(text);
        } else if (command == "approach" || command == "act" || command == "fight" || command == "hold" ||
                   command == "explore") {
            // A new player for each command; what it remembers is kept in the game's
            // Player_Memory.
            THeadless_Player player(*this);
            TPlay_Target target;
            std::string why;
            // Exploring alone needs no target: it goes on until nothing is left to see.
            const bool untargeted = command == "explore" && args.empty();
            ok = untargeted || Parse_Play_Target(args, target);
            if (ok && command == "approach") ok = player.Approach(target, why);
            if (ok && command == "act") ok = player.Act(target, why);
            if (ok && command == "fight") ok = player.Fight(target, why);
            if (ok && command == "hold") ok = player.Hold(target, why);
            if (ok && command == "explore") ok = player.Explore(untargeted ? nullptr : &target, why);
            // A failure with a reason reports it; one without a reason, such as a bad target, gets
            // the plain line error below.
            if (!ok && !why.empty()) {
                error = "line " + std::to_string(number) + ": " + line + ": " + why;
                return false;
            }
        } else if (command == "dump") {
            // Exactly one file name is allowed, placed under dump_dir when dump_dir is given.
            ok = args.size() == 1 && dump(dump_dir.empty() ? args[0] : dump_dir + "/" + args[0]);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}
