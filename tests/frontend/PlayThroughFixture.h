#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/AdsView.h"
#include "frontend/CutSceneView.h"
#include "frontend/frame/DrawingKit.h"
#include "frontend/GamepadInput.h"
#include "frontend/KeyControls.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/OnScreenControls.h"
#include "frontend/PointerInput.h"
#include "frontend/TouchInput.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"
#include "platform/kits/Weapon.h"
#include "progress/Keys.h"
#include "support/FingerEvent.h"
#include "support/GameFixture.h"
#include "support/Steering.h"
#include "support/VirtualPad.h"

namespace brenko {

// A player at the window, playing with one kind of hands: the keys and
// the mouse, a gamepad (SDL's virtual game controller) or fingers on a
// touch screen (synthetic finger events). Every press lands where the
// shipped layout drew the element and goes through the window's own input
// path for that hand. The window shows the world in 3D, as it does by
// default.
class PlayThroughFixture : public GameFixture, protected DrawingKit {
public:
    enum class Hands { KeysAndMouse, Pad, Fingers };

protected:
    static constexpr SDL_Point kWindow{1280, 720};

    // The pad's and the fingers' players see the map from above: what they
    // press and hold is placed the same, and the 3D picture in software
    // would triple the suite's time.
    void UseHands(Hands used) {
        hands = used;
        if (hands != Hands::KeysAndMouse) view.camera = ViewSettings::Camera::Top;
        if (hands == Hands::Pad) {
            virtualPad = std::make_unique<VirtualPad>();
            WindowFrames(1);
            ASSERT_EQ(pad.pads(), 1u) << "the virtual pad was not taken";
        }
    }

    // The window's frame: the keys, the on-screen controls and the pointer,
    // the engine's frame, the picture (which a player steering along may
    // glance at only every few frames).
    void WindowFrames(int count, bool look = true) {
        for (int i = 0; i < count; ++i) {
            if (hands == Hands::Pad) PumpPad();
            keys.Apply(engine, pointer.focused(engine) != nullptr);
            pad.Apply(engine);
            controls.Apply(engine);
            pointer.EndFrame(engine);
            engine.Frame(kFrame);
            pad.Feel(engine);
        }
        if (look) placed = renderer.Draw(canvas.painter(), engine, &sdk, Focused(), view);
    }
    void WindowRun(double seconds) { WindowFrames(int(seconds / kFrame + 0.5)); }

    // The element drawn for the object of that name, if it is on screen.
    const PlacedElement* OnScreen(const std::string& name) const {
        const PlacedElement* element = nullptr;
        for (const PlacedElement& e : placed)
            if (e.object->name == name && !e.insideButton) element = &e;
        return element;
    }

    // Presses the button drawn for the object of that name: a click or a
    // tap on its centre, or with the pad chosen by the D-pad and pressed
    // with A.
    void ClickOn(const std::string& name) {
        const PlacedElement* element = OnScreen(name);
        ASSERT_NE(element, nullptr) << name << " is not on screen";
        SDL_FPoint centre{element->rect.x + element->rect.w / 2, element->rect.y + element->rect.h / 2};
        switch (hands) {
            case Hands::KeysAndMouse: return Click(centre);
            case Hands::Fingers: return Tap(centre);
            case Hands::Pad: return ChooseAndPress(name);
        }
    }
    void ChooseAndPress(const std::string& name) {
        for (int step = 0; step < 40 && ChosenName() != name; ++step) PadTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(ChosenName(), name) << "the D-pad never chose " << name;
        PadTap(SDL_CONTROLLER_BUTTON_A);
    }
    std::string ChosenName() const {
        const GameObject* chosen = pad.chosen(placed);
        return chosen ? chosen->name : "";
    }
    void PadTap(SDL_GameControllerButton button) {
        virtualPad->Button(button, true);
        WindowFrames(1);
        virtualPad->Button(button, false);
        WindowFrames(1);
    }
    // The window's events from SDL: the virtual pad's.
    void PumpPad() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pad.Handle(event, engine, &sdk, placed, kWindow);
    }
    const GameObject* Focused() const {
        const GameObject* field = pointer.focused(engine);
        return field ? field : pad.chosen(engine);
    }

    // A finger on (or off) a key, as the window's events bring it.
    void HoldKey(SDL_Scancode code, bool down) {
        if (held.count(code) == size_t(down)) return;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(code);
        keys.Handle(event, engine);
        if (down) held.insert(code);
        else held.erase(code);
    }
    void LetGo() { HoldSteering(Steering{}); }

    // Steers (the arrow keys, the pad's stick and triggers, fingers on the
    // on-screen controls) towards the shown object tagged `tag`, a
    // trigger volume, until the physics reports have moved the mission on
    // (`done`) or the time runs out; a popup on the way is closed with its
    // button.
    template <class Done>
    bool HeadFor(const std::string& tag, Done done, double seconds = 60) {
        GameObject* target = engine.FindWithTag(tag);
        if (!target) {
            ADD_FAILURE() << "no shown trigger volume tagged " << tag;
            return false;
        }
        Ref<GameObject> goal = target;
        for (int frame = 0; frame < int(seconds / kFrame) && !done(); ++frame) {
            ClosePopups();
            Transform* mover = Steering::Mover(engine);
            if (!mover || !goal) {
                LetGo();
                WindowFrames(1, frame % kLookEvery == 0);
                continue;
            }
            HoldSteering(Steering::For(*goal, *mover));
            WindowFrames(1, frame % kLookEvery == 0);
        }
        LetGo();
        WindowFrames(1);
        return done();
    }

    // A popup on the screen (the in-car talk, a mission's instruction) is
    // closed with its button.
    void ClosePopups() {
        std::vector<std::string> popups;
        for (const PlacedElement& e : placed) {
            const std::string& name = e.object->name;
            if (name == "CarTalkCloseButton" || (name.starts_with("Instruction") && name.ends_with("CloseButton")))
                popups.push_back(name);
        }
        for (const std::string& popup : popups)
            if (OnScreen(popup)) LetGo(), ClickOn(popup);
    }

    // The fighters of those names: the objects that carry a health.
    std::vector<Health*> Fighters(const std::vector<std::string>& names) {
        std::vector<Health*> fighters;
        for (const std::string& name : names)
            for (GameObject* o : engine.objects())
                if (Alive(o) && o->name == name && o->GetComponent<Health>()) fighters.push_back(o->GetComponent<Health>());
        EXPECT_EQ(fighters.size(), names.size()) << "not every enemy named is a fighter";
        return fighters;
    }

    // Fights the enemies of those names as a player at the window does:
    // walks at the nearest one standing in sight and fires (F, the pad's A,
    // a finger on Fire) once it is within the weapon's range, until all are down
    // or the time is up. Worn down, Brenko takes the refill its button
    // offers, paid with a rewarded ad (the fight goes on while it plays).
    bool FightUntilDown(const std::vector<std::string>& names, double seconds = 60) {
        std::vector<Health*> enemies = Fighters(names);
        GameObject* brenko = GameManager::Instance->Brenko;
        float reach = brenko->GetComponent<Weapon>()->range - 1;
        auto standing = [&] { return std::ranges::any_of(enemies, [](Health* e) { return !e->dead(); }); };
        auto nearest = [&]() -> Health* {
            Health* nearest = nullptr;
            for (Health* enemy : enemies)
                if (!enemy->dead() && enemy->gameObject()->activeInHierarchy() &&
                    (!nearest || Distance(*enemy, *brenko) < Distance(*nearest, *brenko)))
                    nearest = enemy;
            return nearest;
        };
        bool refillPaid = false;
        for (int frame = 0; frame < int(seconds / kFrame) && standing(); ++frame) {
            ClosePopups();
            // Paid once, the refill comes a moment after the ad, under the
            // button still up.
            bool offered = Shown("HealthButton");
            refillPaid = refillPaid && offered;
            if (offered && !refillPaid) {
                refillPaid = true;
                LetGo();
                HoldFire(false);
                ClickOn("HealthButton");
                WatchAdToItsEnd();
            }
            Health* target = nearest();
            Transform* mover = Steering::Mover(engine);
            bool inRange = target && mover && Distance(*target, *brenko) < reach;
            if (target && mover) HoldSteering(Steering::For(*target->gameObject(), *mover, !inRange));
            else LetGo();
            HoldFire(inRange && frame % 2 == 0);
            WindowFrames(1, frame % kLookEvery == 0);
        }
        LetGo();
        HoldFire(false);
        WindowFrames(1);
        return !standing();
    }

    // Into the mission of that number as the menu loads it, for a player
    // who has won a mission before.
    void StartMission(int number) {
        prefs().SetInt(keys::First, 2);
        LevelSelection::LevelNo = number;
        ASSERT_TRUE(game.StartOn("GamePlay"));
    }

    // On foot to the car's door point, in with the get-in button drawn
    // there, and driving.
    void GetIn(const char* car = "the car") {
        ASSERT_TRUE(HeadFor("TrigerPoint", [&] { return Shown("EnterButton"); }, 30)) << "Brenko never reached " << car;
        ClickOn("EnterButton");
        ASSERT_TRUE(Within(5, [&] { return Driving(); }));
    }

    // No cut-scene holds the window and the player moves someone again.
    bool SceneOver() { return !CutSceneView::Playing(engine) && Steering::Mover(engine); }

    void HoldSteering(const Steering& keys) {
        switch (hands) {
            case Hands::KeysAndMouse:
                HoldKey(SDL_SCANCODE_RIGHT, keys.right);
                HoldKey(SDL_SCANCODE_LEFT, keys.left);
                HoldKey(SDL_SCANCODE_UP, keys.up);
                HoldKey(SDL_SCANCODE_DOWN, keys.down);
                return;
            case Hands::Pad: return HoldStick(keys);
            case Hands::Fingers: return HoldOnScreen(keys);
        }
    }
    // In the car the stick steers and the triggers are the pedals; on foot
    // the stick alone walks.
    void HoldStick(const Steering& keys) {
        float across = float(keys.right) - float(keys.left), ahead = float(keys.up) - float(keys.down);
        bool driving = Driving();
        virtualPad->Axis(SDL_CONTROLLER_AXIS_LEFTX, across);
        virtualPad->Axis(SDL_CONTROLLER_AXIS_LEFTY, driving ? 0 : -ahead);
        virtualPad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, driving && keys.up);
        virtualPad->Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, driving && keys.down);
    }
    // Two thumbs: the left on the wheel (the arrows, the tilt bar) or on
    // foot the walking stick, the right on a pedal.
    void HoldOnScreen(const Steering& keys) {
        using Show = Layout::HudItem::Show;
        float across = float(keys.right) - float(keys.left), ahead = float(keys.up) - float(keys.down);
        std::optional<Finger> left, right;
        for (const HudView::Control& c : renderer.controls()) {
            SDL_FPoint middle{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2};
            float reach = c.rect.w * 0.499f;
            if (c.show == Show::Pedals && ahead != 0) right = Finger{c.show, {middle.x + ahead * c.rect.w * 0.35f, middle.y}};
            if (c.show == Show::Stick && (across != 0 || ahead != 0))
                left = Finger{c.show, {middle.x + across * reach, middle.y - ahead * c.rect.h * 0.45f}};
            if ((c.show == Show::Wheel || c.show == Show::Tilt || c.show == Show::Steer) && across != 0)
                left = Finger{c.show, {middle.x + across * (c.show == Show::Steer ? c.rect.w * 0.35f : reach), middle.y}};
        }
        PutFinger(kLeftThumb, left);
        PutFinger(kRightThumb, right);
    }
    // A finger down where `on` says (moved there if it was down on the same
    // control, else lifted first), or lifted.
    struct Finger {
        Layout::HudItem::Show show;
        SDL_FPoint at;
    };
    void PutFinger(SDL_FingerID id, std::optional<Finger> on) {
        auto down = fingers.find(id);
        if (down != fingers.end() && (!on || on->show != down->second.show)) {
            SendFinger(SDL_FINGERUP, id, down->second.at);
            fingers.erase(down);
            down = fingers.end();
        }
        if (!on) return;
        if (down == fingers.end()) SendFinger(SDL_FINGERDOWN, id, on->at);
        else if (down->second.at.x != on->at.x || down->second.at.y != on->at.y) SendFinger(SDL_FINGERMOTION, id, on->at);
        fingers[id] = *on;
    }
    // A finger's event, in the picture's pixels as the window hands it on.
    void SendFinger(Uint32 type, SDL_FingerID id, SDL_FPoint at) {
        touch.Handle(FingerEvent(type, id, at), engine, &sdk, renderer.controls(), placed, kWindow, controls, pointer);
    }
    void Tap(SDL_FPoint at) {
        SendFinger(SDL_FINGERDOWN, kTapFinger, at);
        SendFinger(SDL_FINGERUP, kTapFinger, at);
        WindowFrames(1);
    }
    // Fire: F, the pad's A or a finger on the Fire button, down or up.
    void HoldFire(bool down) {
        switch (hands) {
            case Hands::KeysAndMouse: return HoldKey(SDL_SCANCODE_F, down);
            case Hands::Pad: return virtualPad->Button(SDL_CONTROLLER_BUTTON_A, down);
            case Hands::Fingers: {
                const PlacedElement* fire = OnScreen("FireButton");
                if (down == fireDown || (down && !fire)) return;
                SDL_FPoint at = fire ? SDL_FPoint{fire->rect.x + fire->rect.w / 2, fire->rect.y + fire->rect.h / 2}
                                     : SDL_FPoint{0, 0};
                SendFinger(down ? SDL_FINGERDOWN : SDL_FINGERUP, kFireFinger, at);
                fireDown = down;
                return;
            }
        }
    }
    static constexpr SDL_FingerID kLeftThumb = 1, kRightThumb = 2, kFireFinger = 3, kTapFinger = 4;

    // Frames between two looks at the screen while steering or waiting.
    static constexpr int kLookEvery = 4;

    // The full-screen ad that comes up plays out its countdown and is
    // closed with its X.
    void WatchAdToItsEnd() {
        ASSERT_TRUE(Within(5, [&] { return sdk.Showing().has_value(); })) << "no ad came up";
        WindowRun(SimulatedAdsSdk::kAdSeconds + 0.1);
        CloseAd();
        WindowFrames(2);
        ASSERT_FALSE(sdk.Showing().has_value());
    }
    // The ad's close control: clicked, tapped, or A on the pad.
    void CloseAd() {
        SDL_FRect close = AdsView::CloseControl(kWindow);
        SDL_FPoint centre{close.x + close.w / 2, close.y + close.h / 2};
        switch (hands) {
            case Hands::KeysAndMouse: return Click(centre);
            case Hands::Fingers: return Tap(centre);
            case Hands::Pad: return PadTap(SDL_CONTROLLER_BUTTON_A);
        }
    }

    // Frames pass until `holds` or the time is up.
    template <class Holds>
    bool Within(double seconds, Holds holds) {
        for (int frame = 0; frame < int(seconds / kFrame) && !holds(); ++frame) WindowFrames(1, frame % kLookEvery == 0);
        return holds();
    }

    bool Driving() {
        CarController* car = CarController::activePlayerVehicle.get();
        return car && car->engineRunning();
    }
    bool Shown(const std::string& name) { return OnScreen(name) != nullptr; }
    static float Distance(const Component& a, const GameObject& b) {
        Vec3 d = a.transform().position() - b.transform.position();
        return std::hypot(d.x, d.z);
    }

    void Click(SDL_FPoint at) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = int(at.x);
        down.button.y = int(at.y);
        pointer.Handle(down, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    void Type(const char* text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
        pointer.Handle(typed, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    std::string Scene() const { return engine.scenes.active() ? engine.scenes.active()->name : ""; }

    ViewSettings view;
    OffscreenCanvas canvas{kWindow, font};
    PointerInput pointer;
    KeyControls keys{layout};
    GamepadInput pad{keys, layout};
    OnScreenControls controls;
    TouchInput touch;
    Hands hands = Hands::KeysAndMouse;
    std::unique_ptr<VirtualPad> virtualPad;  // after pad, which starts SDL's game controllers
    std::set<SDL_Scancode> held;
    std::map<SDL_FingerID, Finger> fingers;
    bool fireDown = false;
    std::vector<PlacedElement> placed;
};

}  // namespace brenko
