#include "frontend/frame/PlayWindow.h"

#include <stdexcept>
#include <string>

#include "frontend/frame/DrawingKit.h"
#include "frontend/SdlVideo.h"
#include "frontend/InputListener.h"
#include "frontend/Painter.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

struct PlayWindow::Parts {
    SdlVideo video{SdlVideo::Window};
    DrawingKit kit;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Painter> painter;

    explicit Parts(SDL_Point size) {
        // The frames are drawn in software; handing each one through an
        // OpenGL texture (SDL's framebuffer acceleration, Mesa's software GL
        // without a graphics card) costs several times the drawing itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Fingers are taken as fingers (several at once), not as the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        window = SDL_CreateWindow("Brenko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) throw NoDisplay(std::string("cannot open a window: ") + SDL_GetError());
        // The software renderer, as for the pictures: the window shows what
        // `shot` writes, pixel for pixel, and needs no graphics driver.
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer) {
            SDL_DestroyWindow(window);
            throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        painter = std::make_unique<Painter>(sdlRenderer, kit.font);
    }
    ~Parts() {
        painter.reset();
        SDL_DestroyRenderer(sdlRenderer);
        SDL_DestroyWindow(window);
    }
};

PlayWindow::PlayWindow(SDL_Point size)
    : parts_(std::make_unique<Parts>(size)), keys_(parts_->kit.layout), pad_(keys_, parts_->kit.layout), fit_(size) {
    Refit();
}

PlayWindow::~PlayWindow() = default;

SDL_Window* PlayWindow::sdlWindow() const { return parts_->window; }

void PlayWindow::Play(Engine& engine, SimulatedAdsSdk& ads, InputListener* listener) {
    pointer_.Listen(listener);
    keys_.Listen(listener);
    pad_.Listen(listener);
    listener_ = listener;
    for (;;) {
        if (hand_) hand_(engine, ads, placed_);
        if (!Pump(&engine, &ads)) return;
        keys_.Apply(engine, pointer_.focused(engine) != nullptr);
        pad_.Apply(engine);
        controls_.Apply(engine);
        pointer_.EndFrame(engine);
        if (listener) listener->BeforeFrame(engine);
        engine.Frame(kFrameSeconds);
        if (listener) listener->AfterFrame(engine);
        pad_.Feel(engine);
        if (engine.device.quitRequested) return;
        Draw(engine, &ads);
        if (!hand_) WaitForFrame();
    }
}

bool PlayWindow::Show(const Engine& engine, const SimulatedAdsSdk* ads, ViewSettings::Camera camera) {
    if (!Pump(nullptr, nullptr)) return false;
    view_.camera = camera;
    Draw(engine, ads);
    WaitForFrame();
    return true;
}

bool PlayWindow::Pump(Engine* engine, SimulatedAdsSdk* ads) {
    SDL_Event raw;
    SDL_Point size = fit_.pictureSize();
    const std::vector<HudView::Control>& drawn = parts_->kit.renderer.controls();
    while (SDL_PollEvent(&raw)) {
        if (raw.type == SDL_QUIT) return false;
        SDL_Event event = fit_.InPicture(raw);
        if (view_.Handle(event, ViewSwitch())) continue;
        if (!engine) continue;
        keys_.Handle(event, *engine, pointer_.focused(*engine) != nullptr);
        pad_.Handle(event, *engine, ads, placed_, size);
        touch_.Handle(event, *engine, ads, drawn, placed_, size, controls_, pointer_);
        bool adUp = ads && AdsView::Covers(*ads);
        if (!controls_.Handle(event, drawn, placed_, adUp)) pointer_.Handle(event, *engine, ads, placed_, size);
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11) ToggleFullScreen(*engine);
    }
    if (engine) ShowFullScreen(engine->settings().GetInt(Device::kFullScreenKey) == 1);
    return true;
}

const SDL_FRect* PlayWindow::ViewSwitch() const {
    for (const HudView::Control& control : parts_->kit.renderer.controls())
        if (control.show == Layout::HudItem::ViewSwitch) return &control.rect;
    return nullptr;
}

// F11: the stored view setting turned, heard as the player's input so that
// a recording stores it too.
void PlayWindow::ToggleFullScreen(Engine& engine) {
    int full = engine.settings().GetInt(Device::kFullScreenKey) == 1 ? 0 : 1;
    engine.settings().SetInt(Device::kFullScreenKey, full);
    if (listener_) listener_->StoredView(Device::kFullScreenKey, full);
}

// The window over the whole screen as the store says (from the game's
// start on, and whenever F11 or the settings' button turns it).
void PlayWindow::ShowFullScreen(bool full) {
    bool shown = SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full != shown) SDL_SetWindowFullscreen(parts_->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The window's size as it is now (the player may have resized it, or it
// went full screen).
void PlayWindow::Refit() {
    SDL_Point points, pixels;
    SDL_GetWindowSize(parts_->window, &points.x, &points.y);
    SDL_GetRendererOutputSize(parts_->sdlRenderer, &pixels.x, &pixels.y);
    fit_.Fit(points, pixels);
}

// The picture in its place in the window, bars round it.
void PlayWindow::Draw(const Engine& engine, const SimulatedAdsSdk* ads) {
    Refit();
    SDL_Renderer* renderer = parts_->sdlRenderer;
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetViewport(renderer, &fit_.picture());
    const GameObject* focused = pointer_.focused(engine);
    if (!focused) focused = pad_.chosen(engine);
    placed_ = parts_->kit.renderer.Draw(*parts_->painter, engine, ads, focused, view_);
    SDL_RenderPresent(renderer);
}

void PlayWindow::WaitForFrame() {
    Uint64 frequency = SDL_GetPerformanceFrequency(), now = SDL_GetPerformanceCounter();
    Uint64 step = Uint64(double(frequency) * kFrameSeconds);
    // After a long stall (a slow frame, a debugger) start the pace afresh.
    if (nextFrame_ == 0 || now > nextFrame_ + 5 * step) nextFrame_ = now;
    nextFrame_ += step;
    if (nextFrame_ > now) SDL_Delay(Uint32((nextFrame_ - now) * 1000 / frequency));
}

}  // namespace brenko
