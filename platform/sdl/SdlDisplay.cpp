// The screen over SDL2: one window, a renderer scaled to the logical screen, and a streaming texture in the
// pixel format of slot 0, so a frame is shown by one upload and one present.
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLostDisplay.h"
#include "platform/sdl/SdlVideoDriver.h"

#include <SDL.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr int32_t Sdl_Failure = static_cast<int32_t>(0x80004005); // a generic failure code

// Owns the window it is given and, while a mode is set, one renderer and one streaming texture.
// Set_Mode makes them, Present fills and shows the texture, and Close_Mode and the destructor free
// them. Input reaches the game only through Next_Event.
class TSdl_Display : public TDisplay_Backend {
public:
    explicit TSdl_Display(SDL_Window* window) : Window(window) {}
    // Frees in reverse order of making: the cursor, then the texture before its renderer, then the
    // window, and last the video subsystem that Make_Sdl_Display started.
    ~TSdl_Display() override {
        if (Wait_Cursor) SDL_FreeCursor(Wait_Cursor);
        Close_Mode();
        SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A 4-byte format reports 32 even when SDL counts only 24 bits in it, while an RGB565 desktop
    // gives 16. When the desktop mode cannot be read, 32 is assumed.
    int32_t Desktop_Bits() override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
        return SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format));
    }

    // Example: 640x480 at 16 bits gives 0, while 640x480 at 15 bits, or any mode with a width of
    // 0, gives -1.
    int32_t Test_Mode(int32_t width, int32_t height, int32_t bits) override {
        return width > 0 && height > 0 && Texture_Format(bits) != SDL_PIXELFORMAT_UNKNOWN ? 0 : -1;
    }

    int32_t Set_Mode(int32_t width, int32_t height, int32_t bits) override {
        // The old mode goes first, so a failure at any later step leaves no mode at all, and
        // Present draws nothing until a Set_Mode succeeds.
        Close_Mode();
        const Uint32 format = Texture_Format(bits);
        if (format == SDL_PIXELFORMAT_UNKNOWN || width <= 0 || height <= 0) return Sdl_Failure;
        SDL_SetWindowSize(Window, width, height);
        if (SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return Sdl_Failure;
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_PRESENTVSYNC);
        // Vsync stays true only when the vsync renderer was made and its info still reports vsync.
        Vsync = Renderer != nullptr;
        if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, 0);
        if (!Renderer) return Sdl_Failure;
        SDL_RendererInfo info;
        if (Vsync && SDL_GetRendererInfo(Renderer, &info) == 0)
            Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // Scales the logical screen to the window, keeping its shape, with bars where the shapes
        // differ; Mouse_Position converts back through the same scaling.
        SDL_RenderSetLogicalSize(Renderer, width, height);
        Texture = SDL_CreateTexture(Renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!Texture) {
            Close_Mode();
            return Sdl_Failure;
        }
        // Recorded only after the texture exists, so Present refuses every page until this point
        // is reached.
        Width = width;
        Height = height;
        Bits = bits;
        SDL_ShowWindow(Window);
        return 0;
    }

    bool Layout_555() override { return false; }

    void Present(const TSurface& page) override {
        if (!Texture || page.Width != Width || page.Height != Height || page.Bits != Bits) return;
        if (Bits == 8) {
            // A palette-indexed page is shown through its palette as of this frame.
            Indexed.resize(static_cast<std::size_t>(Width) * Height);
            for (std::size_t i = 0; i < Indexed.size(); ++i) {
                const TRgb8 c = page.Palette ? (*page.Palette)[page.Pixels[i]] : TRgb8{};
                // Packs each colour as 0x00RRGGBB, the layout of the RGB888 texture, and a page
                // without a palette shows black. Example: R 255, G 128, B 0 gives 0x00FF8000.
                Indexed[i] = uint32_t{c.R} << 16 | uint32_t{c.G} << 8 | c.B;
            }
            // The converted buffer has four bytes a pixel, so its pitch is Width * 4 whatever the
            // page's own pitch is.
            SDL_UpdateTexture(Texture, nullptr, Indexed.data(), Width * 4);
        } else {
            SDL_UpdateTexture(Texture, nullptr, page.Pixels.data(), page.Pitch);
        }
        // Clearing first paints the bars, which the copy of the texture does not cover.
        SDL_RenderClear(Renderer);
        SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
    }

    // Frees only what exists, so it can run with no mode set and more than once.
    void Close_Mode() override {
        if (Texture) SDL_DestroyTexture(Texture);
        if (Renderer) SDL_DestroyRenderer(Renderer);
        Texture = nullptr;
        Renderer = nullptr;
        Width = Height = Bits = 0;
    }

    bool Mouse_Present() override { return true; }

    void Show_Cursor(bool visible) override {
        // Kept while busy, so that leaving the busy state restores the cursor the game asked for.
        Cursor_Shown = visible;
        if (!Busy) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void Set_Busy_Cursor(bool busy) override {
        Busy = busy;
        if (busy) {
            if (!Wait_Cursor) Wait_Cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
            if (Wait_Cursor) SDL_SetCursor(Wait_Cursor);
            SDL_ShowCursor(SDL_ENABLE);
        } else {
            SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_ShowCursor(Cursor_Shown ? SDL_ENABLE : SDL_DISABLE);
        }
    }

    // Converts the window position through the renderer's logical scaling, and floor keeps a point
    // just left of the screen negative. Example: a 1920x1080 window showing 640x480 scales by 2.25
    // with 240-pixel bars, so window x 240 gives 0 and window x 0 gives -107. Before a mode is
    // set, the window position passes through unchanged.
    bool Mouse_Position(int32_t& x, int32_t& y) override {
        int wx = 0, wy = 0;
        SDL_GetMouseState(&wx, &wy);
        float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
        if (Renderer) SDL_RenderWindowToLogical(Renderer, wx, wy, &lx, &ly);
        x = static_cast<int32_t>(std::floor(lx));
        y = static_cast<int32_t>(std::floor(ly));
        return true;
    }

    TClient_Rect Client_Rect() override {
        // With a mode set, this is the logical screen, not the window's real size.
        if (Renderer) return {0, 0, Width, Height};
        int w = 0, h = 0;
        SDL_GetWindowSize(Window, &w, &h);
        return {0, 0, w, h};
    }

    int64_t Video_Memory_Budget() override { return -1; }

    bool Next_Event(TInput_Event& event) override {
        // Pulls SDL events until the translator yields at least one. An ignored event yields
        // nothing, and several events from one (a focus loss with buttons held) wait in Pending
        // for later calls. Returns false only when both queues are empty.
        while (Pending.empty()) {
            SDL_Event sdl;
            if (SDL_PollEvent(&sdl) == 0) return false;
            // The end of a music play comes through the same queue; it belongs to the sound device.
            if (auto audio = std::dynamic_pointer_cast<TSdl_Audio_Backend>(Audio_Backend());
                audio && audio->Handle_Event(sdl))
                continue;
            std::vector<TInput_Event> translated;
            Input.Translate(sdl, static_cast<uint16_t>(SDL_GetModState()), translated);
            Pending.insert(Pending.end(), translated.begin(), translated.end());
            // While a button is down the pointer stays ours outside the window too, so the release is heard.
            const bool held = Input.Held_Buttons() != 0;
            // Capture changes only when the held state changes: on the first button down and on
            // the last button up.
            if (held != Captured) {
                SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
                Captured = held;
            }
        }
        event = Pending.front();
        Pending.pop_front();
        return true;
    }

    void Wait_Event(int32_t timeout_ms) override {
        // Returns at once when translated events are waiting. Otherwise it sleeps until SDL has an
        // event or the time runs out, leaving that event for Next_Event.
        if (!Pending.empty() || timeout_ms <= 0) return;
        SDL_WaitEventTimeout(nullptr, timeout_ms);
    }

    bool Synchronised() override { return Renderer != nullptr && Vsync; }

    void Message_Box(const std::string& caption, const std::string& text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), Window);
    }

private:
    // Only 8, 16, 24 and 32 bits are accepted; any other depth makes Test_Mode answer -1 and
    // Set_Mode fail. Depth 8 shares 32's format through the conversion in Present.
    static Uint32 Texture_Format(int32_t bits) {
        switch (bits) {
        case 8: return SDL_PIXELFORMAT_RGB888; // converted at each present
        case 16: return SDL_PIXELFORMAT_RGB565;
        case 24: return SDL_PIXELFORMAT_BGR24;
        case 32: return SDL_PIXELFORMAT_RGB888;
        default: return SDL_PIXELFORMAT_UNKNOWN;
        }
    }

    SDL_Window* Window;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    SDL_Cursor* Wait_Cursor = nullptr;
    bool Busy = false;
    bool Cursor_Shown = true;
    int32_t Width = 0, Height = 0, Bits = 0;
    std::vector<uint32_t> Indexed;
    bool Vsync = false;
    TSdl_Input_Translator Input;
    std::deque<TInput_Event> Pending;
    bool Captured = false;
};

} // namespace

std::unique_ptr<TDisplay_Backend> Make_Sdl_Display(const std::string& title, std::string& why) {
    why.clear();
    // Decided before SDL picks a driver: without a display named, SDL would fall back to one that draws
    // into memory, and the game would run where no one can see or close it.
    const TVideo_Driver_Choice choice = Choose_Video_Drivers(Read_Video_Environment());
    if (!choice.Refusal.empty()) {
        why = choice.Refusal;
        return nullptr;
    }
    // A driver the user named is left to SDL; otherwise only the chosen list is offered.
    if (!choice.User_Chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.Drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = "the screen cannot be opened (SDL video: " + One_Line(SDL_GetError()) + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driver_name = driver ? driver : "";
    // And checked after: the driver SDL actually chose, unless the user named it himself.
    if (!choice.User_Chosen && (driver_name.empty() || Driver_Shows_Nothing(driver_name))) {
        // The subsystem just started is shut down again, as on the later failure of the window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "no display to show the window on: SDL's video driver \"" + driver_name +
              "\" shows nothing (name it in SDL_VIDEODRIVER to run on it all the same)";
        return nullptr;
    }
    // SDL's X11 video reaches the server through Xlib, whose handler of a lost server must not run.
    if (driver_name == "x11") Exit_When_X_Display_Lost();
    // The size holds only until Set_Mode resizes the window; hidden keeps the window off the
    // screen until then.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          800, 600, SDL_WINDOW_HIDDEN);
    if (!window) {
        why = "the window cannot be made (SDL video: " + One_Line(SDL_GetError()) + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<TSdl_Display>(window);
}

std::unique_ptr<TDisplay_Backend> Make_Sdl_Display(const std::string& title) {
    std::string why;
    return Make_Sdl_Display(title, why);
}

} // namespace plat
