/*
 * Turns one SDL event at a time into the program's input events, appending zero or more to the
 * caller's list. The translator remembers the mouse buttons held and the last pointer position
 * between calls. Because of this, every event's shift state carries the buttons currently down,
 * and a focus loss can release them where the pointer was last seen. Keys are taken by their
 * physical position, and events with no meaning for the game produce nothing.
 */
#include "platform/sdl/SdlInput.h"

namespace plat {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3.
bool Button_Of(uint8_t sdl_button, int32_t& button, int32_t& bit) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: button = Mouse_Button_Left, bit = Shift_Left; return true;
    case SDL_BUTTON_RIGHT: button = Mouse_Button_Right, bit = Shift_Right; return true;
    case SDL_BUTTON_MIDDLE: button = Mouse_Button_Middle, bit = Shift_Middle; return true;
    default: return false;
    }
}

} // namespace

// Example: SDL_SCANCODE_C gives 'A' + 2 = 'C', and F5 gives 112 + 4 = 116. Keys not listed give 0,
// which Translate drops.
uint16_t Virtual_Key_Of(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>(Vk_A + (scancode - SDL_SCANCODE_A));
    // The digit row runs 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint16_t>(Vk_1 + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<uint16_t>(Vk_F1 + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_0: return Vk_0;
    case SDL_SCANCODE_BACKSPACE: return Vk_Back;
    case SDL_SCANCODE_ESCAPE: return Vk_Escape;
    case SDL_SCANCODE_SPACE: return Vk_Space;
    case SDL_SCANCODE_LEFT: return Vk_Left;
    case SDL_SCANCODE_UP: return Vk_Up;
    case SDL_SCANCODE_RIGHT: return Vk_Right;
    case SDL_SCANCODE_DOWN: return Vk_Down;
    case SDL_SCANCODE_COMMA: return Vk_Comma;
    case SDL_SCANCODE_PERIOD: return Vk_Period;
    default: return 0;
    }
}

int32_t Shift_Of_Modifiers(uint16_t modifiers) {
    int32_t shift = 0;
    // Either side's key counts, so Shift with Ctrl gives 1 | 4 = 5; the caller adds the button
    // bits.
    if (modifiers & KMOD_SHIFT) shift |= Shift_Key;
    if (modifiers & KMOD_ALT) shift |= Shift_Alt;
    if (modifiers & KMOD_CTRL) shift |= Shift_Ctrl;
    return shift;
}

void TSdl_Input_Translator::Translate(const SDL_Event& event, uint16_t modifiers,
                                      std::vector<TInput_Event>& out) {
    TInput_Event e;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        Last_X_ = event.motion.x;
        Last_Y_ = event.motion.y;
        e.Kind = TInput_Kind::Mouse_Move;
        e.Shift = Shift_Of_Modifiers(modifiers) | Held_;
        e.X = Last_X_;
        e.Y = Last_Y_;
        out.push_back(e);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int32_t bit = 0;
        if (!Button_Of(event.button.button, e.Button, bit)) return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A press carries its own button's bit, a release no longer does.
        if (down)
            Held_ |= bit;
        else
            Held_ &= ~bit;
        // The position is kept for the releases made up on a focus loss.
        Last_X_ = event.button.x;
        Last_Y_ = event.button.y;
        e.Kind = down ? TInput_Kind::Mouse_Down : TInput_Kind::Mouse_Up;
        // Example: pressing left while right is held gives Held_ 8 | 16 = 24 in this event's
        // shift.
        e.Shift = Shift_Of_Modifiers(modifiers) | Held_;
        // Only a press whose click count is exactly 2 is marked; a third quick click counts 3 and
        // arrives as a plain press.
        if (down && event.button.clicks == 2) e.Shift |= Shift_Double;
        e.X = Last_X_;
        e.Y = Last_Y_;
        out.push_back(e);
        return;
    }
    case SDL_KEYDOWN:
        // Repeats are passed on: a held arrow key scrolls.
        e.Key = Virtual_Key_Of(event.key.keysym.scancode);
        if (e.Key == 0) return;
        e.Kind = TInput_Kind::Key_Down;
        // The modifiers come from the key event itself rather than from the state passed in; key
        // releases are not translated at all.
        e.Shift = Shift_Of_Modifiers(event.key.keysym.mod) | Held_;
        out.push_back(e);
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.Kind = TInput_Kind::Activate; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // The releases of the buttons still down would go to another program: deliver them here, so
            // no control stays pressed.
            const int32_t modifier_bits = Shift_Of_Modifiers(modifiers);
            const std::pair<int32_t, int32_t> buttons[] = {{Mouse_Button_Left, Shift_Left},
                                                           {Mouse_Button_Right, Shift_Right},
                                                           {Mouse_Button_Middle, Shift_Middle}};
            // Releases go in the order left, right, middle, each carrying the buttons still held
            // after it. With left and middle down, left's release shows 32, middle's shows 0, and
            // then Deactivate follows.
            for (const auto& [button, bit] : buttons) {
                if (!(Held_ & bit)) continue;
                Held_ &= ~bit;
                TInput_Event up;
                up.Kind = TInput_Kind::Mouse_Up;
                up.Button = button;
                up.Shift = modifier_bits | Held_;
                up.X = Last_X_;
                up.Y = Last_Y_;
                out.push_back(up);
            }
            e.Kind = TInput_Kind::Deactivate;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED: e.Kind = TInput_Kind::Paint; break;
        // Window events other than focus and expose produce nothing.
        default: return;
        }
        out.push_back(e);
        return;
    case SDL_QUIT:
        e.Kind = TInput_Kind::Quit;
        out.push_back(e);
        return;
    default: return;
    }
}

} // namespace plat
