/*
 * Plays the game by a queue of steps, each a function that looks at the frame just seen and pushes
 * SDL events or moves the virtual pad. The public calls such as Click or HeadFor only queue a
 * step; nothing happens until the window calls the object once per frame, which stores that
 * frame's fit and window size and runs the front step. Places are worked out in the picture's
 * pixels and turned into window places when pushed. Steps keep their own progress in mutable
 * captures, while held keys, fingers and the pad's button are shared between steps.
 */
#include "window/recording/PlayerAtTheWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/AdsView.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Weapon.h"
#include "support/FingerEvent.h"
#include "support/Steering.h"

namespace brenko {

namespace {
constexpr double kFrame = 1.0 / 60;
// The longest a step may wait: the start-up screen takes about 14 s.
constexpr int kMostFramesOnStep = int(30 / kFrame);

SDL_FPoint Centre(const SDL_FRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The weapon `walker` carries, if any.
const Weapon* WeaponOf(const Engine& engine, const Transform& walker) {
    for (const Weapon* weapon : engine.ComponentsOf<Weapon>())
        if (&weapon->transform() == &walker && weapon->gameObject()->activeInHierarchy()) return weapon;
    return nullptr;
}

// The shown enemy nearest to `from` that still stands.
const EnemyAI* NearestStanding(const Engine& engine, const Transform& from) {
    // On equal distances the first one found stays.
    const EnemyAI* nearest = nullptr;
    for (const EnemyAI* enemy : engine.ComponentsOf<EnemyAI>())
        if (enemy->gameObject()->activeInHierarchy() && enemy->alive() &&
            (!nearest || GroundDistance(from.position(), enemy->transform().position()) <
                GroundDistance(from.position(), nearest->transform().position())))
            nearest = enemy;
    return nearest;
}
}  // namespace

// The pad is made in a step and not here, because it needs SDL's game-controller part started and
// a player may be built before its window. PadAxis and PadTap use pad_ without a check, so they
// need Hands::Pad.
PlayerAtTheWindow::PlayerAtTheWindow(Hands hands) : hands_(hands) {
    if (hands_ == Hands::Pad)
        Then("plug in a pad", [this](const Seen&) {
            pad_ = std::make_unique<VirtualPad>();
            return true;
        });
}

// Any result but 1 fails the test, including 0 for an event that a filter dropped. The assertion
// returns from Push alone, so the step that called it runs on.
void PlayerAtTheWindow::Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// Fingers' places come as fractions of the window.
void PlayerAtTheWindow::Finger(Uint32 type, SDL_FingerID finger, SDL_FPoint at) const {
    // ToWindow gives window pixels, and dividing by the window's size gives the fraction; the
    // lower bound of 1 keeps a size of zero from dividing.
    SDL_FPoint in = fit_.ToWindow(at);
    Push(FingerEvent(type, finger, {in.x / float(std::max(1, windowSize_.x)), in.y / float(std::max(1, windowSize_.y))}));
}

void PlayerAtTheWindow::Press(SDL_FPoint at) {
    if (hands_ == Hands::Fingers) {
        Finger(SDL_FINGERDOWN, 99, at);
        Finger(SDL_FINGERUP, 99, at);
        return;
    }
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
}

// Works in pairs of frames: one call holds a button down, the next lets it go, so that the game
// sees each press. D-pad down is repeated until `name` is the chosen button, then A follows. When
// two moves down are needed, the calls go down, release, down, release, A, release, and the sixth
// returns true.
bool PlayerAtTheWindow::PadPress(const Seen& seen, const std::string& name) {
    if (padDown_ != SDL_CONTROLLER_BUTTON_INVALID) {
        pad_->Button(padDown_, false);
        bool pressed = padDown_ == SDL_CONTROLLER_BUTTON_A;
        padDown_ = SDL_CONTROLLER_BUTTON_INVALID;
        return pressed;
    }
    padDown_ = seen.chosen && seen.chosen->name == name ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    pad_->Button(padDown_, true);
    return false;
}

void PlayerAtTheWindow::PadAxis(SDL_GameControllerAxis axis, float value) {
    Then("move the pad's axis", [this, axis, value](const Seen&) {
        pad_->Axis(axis, value);
        return true;
    });
}

void PlayerAtTheWindow::PadTap(SDL_GameControllerButton button) {
    // The first call presses and returns false, the second lets go and returns true, so the button
    // is down for one frame. The captured `down` carries this between the calls.
    Then(std::string("press the pad's ") + SDL_GameControllerGetStringForButton(button), [this, button, down = false](const Seen&) mutable {
        pad_->Button(button, !down);
        down = !down;
        return !down;
    });
}

void PlayerAtTheWindow::FingerOn(SDL_FingerID finger, Layout::HudItem::Show control, float across, float down) {
    Then("a finger on a control", [=, this](const Seen&) {
        const Layout::HudItem* item = layout_.HudFor(control);
        // The step waits while the layout has no such control.
        if (!item) return false;
        SDL_FRect r = Layout::Place(item->place, kWindow);
        // A finger not yet in fingersDown_ goes down; one already there moves instead. The factor
        // 0.49 keeps the place inside the control even at -1 or 1: on a control 100 wide, `across`
        // 1 lies 49 from the middle, where the edge is at 50.
        Finger(fingersDown_.insert(finger).second ? SDL_FINGERDOWN : SDL_FINGERMOTION, finger,
               {r.x + r.w / 2 + across * r.w * 0.49f, r.y + r.h / 2 + down * r.h * 0.49f});
        return true;
    });
}

void PlayerAtTheWindow::Lift(SDL_FingerID finger) {
    Then("lift a finger", [this, finger](const Seen&) {
        // Once erased, the same finger's next FingerOn is a new touch and not a move.
        fingersDown_.erase(finger);
        Finger(SDL_FINGERUP, finger, {0, 0});
        return true;
    });
}

void PlayerAtTheWindow::Mouse(Uint32 type, SDL_FPoint picture) const {
    SDL_FPoint at = fit_.ToWindow(picture);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = int(at.x), event.motion.y = int(at.y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = int(at.x), event.button.y = int(at.y);
    }
    Push(event);
}

// The first element of that name outside a button decides; if something else would take a click at
// its middle, the result is null. The pointer reaches into `seen.placed`, so it is used within the
// frame and not kept.
const PlacedElement* PlayerAtTheWindow::OnScreen(const Seen& seen, const std::string& name) {
    for (const PlacedElement& e : seen.placed)
        if (e.object->name == name && !e.insideButton) {
            // Only where nothing drawn over it takes the click.
            const PlacedElement* hit = ScreenLayout::Hit(seen.placed, Centre(e.rect));
            return hit && hit->object == e.object ? &e : nullptr;
        }
    return nullptr;
}

void PlayerAtTheWindow::Click(const std::string& name) {
    Then("click " + name, [this, name](const Seen& seen) {
        // A pad's button let go after its press, whatever the press removed.
        if (hands_ == Hands::Pad && padDown_ != SDL_CONTROLLER_BUTTON_INVALID) return PadPress(seen, name);
        const PlacedElement* element = OnScreen(seen, name);
        // While an ad is showing the click waits, so a queued WatchAdIfShown has to come before it
        // to close the ad.
        if (!element || seen.ads.Showing()) return false;
        if (hands_ == Hands::Pad) return PadPress(seen, name);
        Press(Centre(element->rect));
        return true;
    });
}

void PlayerAtTheWindow::Type(const std::string& text) {
    Then("type " + text, [text](const Seen&) {
        // Every byte becomes an event of its own, all in one frame: "Mira" makes four. The event
        // starts zeroed, which ends its text after that byte.
        for (char c : text) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = c;
            Push(event);
        }
        return true;
    });
}

void PlayerAtTheWindow::Key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
}

// Goes straight to Key without noting it in held_, so HoldKeys neither knows of this key nor lets
// it go; a later Hold with false has to.
void PlayerAtTheWindow::Hold(SDL_Scancode key, bool down) {
    Then(std::string(down ? "hold " : "let go of ") + SDL_GetScancodeName(key), [key, down](const Seen&) {
        Key(key, down);
        return true;
    });
}

void PlayerAtTheWindow::HoldKeys(std::initializer_list<std::pair<SDL_Scancode, bool>> keys) {
    for (auto [key, down] : keys) {
        // The count in a set is 0 or 1, so it equals `down` just when the key is already as
        // wanted. Without this skip a key down would be pushed again every frame.
        if (held_.count(key) == size_t(down)) continue;
        Key(key, down);
        if (down) held_.insert(key);
        else held_.erase(key);
    }
}

void PlayerAtTheWindow::HeadFor(const std::string& tag, std::function<bool(const Seen&)> done) {
    Then("head for " + tag, [this, tag, done, goal = Ref<GameObject>()](const Seen& seen) mutable {
        // Looked up until found, and again should the reference become empty, as the goal may not
        // exist yet when the step starts.
        if (!goal) goal = seen.engine.FindWithTag(tag);
        Transform* mover = Steering::Mover(seen.engine);
        Steering keys;
        bool popup = false;
        for (const char* name : {"CarTalkCloseButton", "Instruction0CloseButton"})
            if (const PlacedElement* element = OnScreen(seen, name)) {
                Mouse(SDL_MOUSEBUTTONDOWN, Centre(element->rect));
                Mouse(SDL_MOUSEBUTTONUP, Centre(element->rect));
                popup = true;
            }
        bool arrived = done(seen);
        if (goal && mover && !popup && !arrived) keys = Steering::For(*goal, *mover);
        // With a popup closed in this frame, no goal, no mover, or the goal reached, `keys` is
        // still all false, so this lets go of the arrow keys. None stays held into the next step.
        HoldSteering(keys);
        return arrived;
    });
}

void PlayerAtTheWindow::HoldSteering(const Steering& keys) {
    HoldKeys({{SDL_SCANCODE_LEFT, keys.left}, {SDL_SCANCODE_RIGHT, keys.right}, {SDL_SCANCODE_UP, keys.up},
              {SDL_SCANCODE_DOWN, keys.down}});
}

void PlayerAtTheWindow::Fight() {
    Then("fight", [this, met = false](const Seen& seen) mutable {
        Transform* mover = Steering::Mover(seen.engine);
        const Weapon* weapon = mover ? WeaponOf(seen.engine, *mover) : nullptr;
        const EnemyAI* target = weapon ? NearestStanding(seen.engine, *mover) : nullptr;
        // Remembers that an enemy has been seen; otherwise the step would end at once when it
        // starts before the enemies show.
        met = met || target;
        bool inRange = target && GroundDistance(mover->position(), target->transform().position()) < weapon->range - 1;
        Steering keys;
        // Within range it only turns to face the target. The range is taken 1 short, so that shots
        // are not tried at its very edge.
        if (target) keys = Steering::For(*target->gameObject(), *mover, !inRange);
        HoldSteering(keys);
        // F is wanted only when it is not held now, so it goes down and up in turn, each press a
        // new key down. Out of range or with no target it is let go.
        HoldKeys({{SDL_SCANCODE_F, inRange && !held_.contains(SDL_SCANCODE_F)}});
        return met && !target;
    });
}

void PlayerAtTheWindow::Wait(double seconds) {
    // Wait(1) gives 60 frames: the step returns false 60 times and true on the 61st call.
    Then("wait", [frames = int(seconds / kFrame + 0.5)](const Seen&) mutable { return frames-- <= 0; });
}

void PlayerAtTheWindow::WaitFor(std::string what, std::function<bool(const Seen&)> holds) {
    Then(std::move(what), std::move(holds));
}

void PlayerAtTheWindow::WaitForScene(const std::string& scene) {
    WaitFor("scene " + scene, [scene](const Seen& seen) {
        return seen.engine.scenes.active() && seen.engine.scenes.active()->name == scene;
    });
}

void PlayerAtTheWindow::WatchAdIfShown(double seconds) {
    int frames = 0;
    Then("watch the ad", [this, frames, most = int(seconds / kFrame)](const Seen& seen) mutable {
        ++frames;
        auto shown = seen.ads.Showing();
        // The ad can go while A is still down; letting it go here leaves padDown_ clear, which the
        // next Click would otherwise take for a press of its own.
        if (!shown && padDown_ != SDL_CONTROLLER_BUTTON_INVALID) {
            pad_->Button(padDown_, false);
            padDown_ = SDL_CONTROLLER_BUTTON_INVALID;
        }
        // With `seconds` 3, `most` is 180, and the step ends on the 181st frame without an ad.
        if (!shown) return frames > most;
        if (seen.engine.time.realtimeSinceStartup - shown->sinceRealSeconds < SimulatedAdsSdk::kAdSeconds + 0.1) return false;
        if (hands_ == Hands::Pad) {
            // Presses A when no button is down and lets it go on the next frame, keeping padDown_
            // in step.
            pad_->Button(SDL_CONTROLLER_BUTTON_A, padDown_ == SDL_CONTROLLER_BUTTON_INVALID);
            padDown_ = padDown_ == SDL_CONTROLLER_BUTTON_INVALID ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_INVALID;
        } else {
            Press(Centre(AdsView::CloseControl(kWindow)));
        }
        // The count starts anew after a press, so a second ad following within the same time is
        // watched too.
        frames = 0;
        return false;  // done once it has gone
    });
}

void PlayerAtTheWindow::Drag(const std::string& name, float fromX, float dx, int frames) {
    int frame = 0;
    SDL_FPoint at{};
    Then("drag " + name, [=, this](const Seen& seen) mutable {
        if (frame == 0) {
            const PlacedElement* element = OnScreen(seen, name);
            if (!element) return false;
            at = {element->rect.x + element->rect.w * fromX, element->rect.y + element->rect.h / 2};
            Mouse(SDL_MOUSEBUTTONDOWN, at);
        } else {
            SDL_Event event{};
            event.type = SDL_MOUSEMOTION;
            event.motion.xrel = int(dx / float(frames));
            at.x += float(event.motion.xrel);
            event.motion.x = int(at.x), event.motion.y = int(at.y);
            Push(event);
        }
        // Frame 0 presses and each later frame moves once, with the release after the last move. A
        // drag of 240 over 20 frames is a press, then 20 moves of 12, taking 21 frames in all.
        if (frame++ < frames) return false;
        Mouse(SDL_MOUSEBUTTONUP, at);
        return true;
    });
}

// Done as soon as the size is asked for; a step that depends on the new size should wait until
// `seen.fit` shows it.
void PlayerAtTheWindow::Resize(SDL_Point size) {
    Then("resize the window", [size](const Seen& seen) {
        SDL_SetWindowSize(seen.window, size.x, size.y);
        return true;
    });
}

void PlayerAtTheWindow::operator()(const Engine& engine, const SimulatedAdsSdk& ads,
                                   const std::vector<PlacedElement>& placed, const GameObject* chosen,
                                   const WindowFit& fit, SDL_Window* window) {
    Seen seen{engine, ads, placed, chosen, fit, window};
    fit_ = fit;
    SDL_GetWindowSize(window, &windowSize_.x, &windowSize_.y);
    // With no steps left, by success or after a failure, the window is asked to close.
    if (steps_.empty()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
        return;
    }
    // At most one step finishes per frame, so the next one sees a picture drawn after it.
    if (steps_.front().step(seen)) {
        steps_.pop_front();
        framesOnStep_ = 0;
    } else if (++framesOnStep_ > kMostFramesOnStep) {
        ADD_FAILURE() << "the player waited in vain to " << steps_.front().what;
        // Dropping the remaining steps makes the next call close the window. finished() is then
        // true as well, so the failure added above is what tells the two endings apart.
        steps_.clear();
    }
}

}  // namespace brenko
