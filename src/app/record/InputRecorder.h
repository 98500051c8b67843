#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/record/ClosingChecks.h"
#include "app/record/RecordingFile.h"
#include "app/record/RefNamer.h"
#include "frontend/InputListener.h"

namespace brenko {

// `brenko play --record FILE`: the player's input in the window written as
// a scenario script while it is played. The file starts with `seed N`, the
// store's content as `pref` lines and `boot`; then each frame's input
// (`press`, `type`, `slide`, `key`, `axis` when a value changes, `drag` and
// `enddrag`, `ads watch` and `ads close`, `pref int` for a view setting the
// window stored) before the frame it went into,
// with `frames N` between; Close adds the `expect` lines for the state the
// player left. `brenko run FILE` plays it again to that state.
class InputRecorder final : public InputListener {
public:
    // Made before the app boots; throws std::runtime_error when the file
    // cannot be written and ContentError when content/recording.json is
    // unusable.
    InputRecorder(const std::string& path, uint64_t seed, Engine& engine);

    void Pressed(const GameObject& button) override;
    void Typed(const GameObject& field, const std::string& text) override;
    void Slid(const GameObject& slider, float value) override;
    void AdEnded(bool watched) override;
    void StoredView(const std::string& key, int value) override;
    void BeforeFrame(const Engine& engine) override;
    void AfterFrame(const Engine& engine) override;

    // At the window's close: the expectations.
    void Close();

private:
    // A line of this frame's input; `object` is named by its component of
    // `kind` if nothing better names it.
    void Input(const std::string& verb, const GameObject& object, const TypeInfo& kind, const std::string& rest);
    void Axes(const Engine& engine);
    void Drag(const Engine& engine);

    Engine& engine_;
    RecordingFile file_;
    RefNamer namer_;
    ClosingChecks checks_;
    std::map<std::string, Settings::Stored> atStart_;
    std::string frame_;  // this frame's input lines
    std::map<std::string, float> axes_;  // as the recording last set them
    bool dragging_ = false;
    float dragX_ = 0, dragY_ = 0;
};

}  // namespace brenko
