/*
 * Turns the player's input in the window into script lines, frame by frame. The event methods and
 * BeforeFrame collect lines in frame_, AfterFrame hands them to the file and counts the frame, and
 * Close writes what is left together with the closing checks. BeforeFrame reads the engine's input
 * queue, so it has to run while the frame's input is still queued. The last axis and drag values
 * are kept between frames, so that only changes are written.
 */
#include "app/record/InputRecorder.h"

#include <cstdio>

#include "app/runner/Script.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"

namespace brenko {

namespace {

// The drag's pointer axes go into `drag` lines, not `axis` lines.
const char* const kDragX = "Mouse X";
const char* const kDragY = "Mouse Y";

// Nine significant digits read back as the same float.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

}  // namespace

// The store is copied before the app boots; the same copy gives the `pref` lines at the head and
// the state that Close compares with.
InputRecorder::InputRecorder(const std::string& path, uint64_t seed, Engine& engine)
    : engine_(engine), file_(path), namer_(engine), atStart_(engine.settings().Contents()) {
    // The player's input went with the ads that came: a recording plays on
    // the well-behaved ad network even under --ads-chaos.
    std::string head = "seed " + std::to_string(seed) + "\n" + kRecordingMark + "\n# ads: strict\n";
    for (const auto& [key, value] : atStart_)
        head += std::string("pref ") + PrefKind(value) + " " + FormatValue(key) + " " + PrefText(value) + "\n";
    // `boot` comes after the `pref` lines so that the replayed app starts with the player's
    // settings already in the store.
    file_.Append(head + "boot\n");
}

// The ref is worked out at the moment of the event, not when the frame is written, because later
// changes to the scene could make it find another object.
void InputRecorder::Input(const std::string& verb, const GameObject& object, const TypeInfo& kind,
                          const std::string& rest) {
    std::string ref = namer_.Name(object, kind);
    if (ref.empty()) ref = "name:" + object.name;  // fails the replay at this line, naming it
    frame_ += verb + " " + ref + rest + "\n";
}

void InputRecorder::Pressed(const GameObject& button) { Input("press", button, Button::describe(), ""); }

void InputRecorder::Typed(const GameObject& field, const std::string& text) {
    Input("type", field, InputField::describe(), " " + FormatValue(text));
}

void InputRecorder::Slid(const GameObject& slider, float value) {
    Input("slide", slider, Slider::describe(), " " + Number(value));
}

void InputRecorder::AdEnded(bool watched) { frame_ += watched ? "ads watch\n" : "ads close\n"; }

void InputRecorder::StoredView(const std::string& key, int value) {
    frame_ += "pref int " + FormatValue(key) + " " + std::to_string(value) + "\n";
}

void InputRecorder::BeforeFrame(const Engine& engine) {
    for (const std::string& key : engine.input.queuedKeys()) frame_ += "key " + key + "\n";
    Axes(engine);
    Drag(engine);
}

void InputRecorder::Axes(const Engine& engine) {
    for (const auto& [axis, value] : engine.input.queuedAxes()) {
        if (axis == kDragX || axis == kDragY) continue;
        // An axis seen for the first time starts at 0, so one at rest writes nothing: the values
        // 0, 1, 1, 0 give two lines, for 1 and for the last 0.
        auto [held, added] = axes_.emplace(axis, 0.0f);
        if (held->second == value) continue;
        held->second = value;
        frame_ += "axis " + axis + " " + Number(value) + "\n";
    }
}

void InputRecorder::Drag(const Engine& engine) {
    const auto& axes = engine.input.queuedAxes();
    if (engine.input.dragQueued()) {
        // An axis missing from the queue counts as no movement in that direction.
        float dx = axes.contains(kDragX) ? axes.at(kDragX) : 0, dy = axes.contains(kDragY) ? axes.at(kDragY) : 0;
        // The first drag is written even when both values are 0, since dragging_ is still false;
        // after that only a changed movement is.
        if (dragging_ && dx == dragX_ && dy == dragY_) return;
        dragging_ = true, dragX_ = dx, dragY_ = dy;
        frame_ += "drag " + Number(dx) + " " + Number(dy) + "\n";
    } else if (engine.input.dragEndQueued() && dragging_) {
        // Reached only after a written `drag`, so each `enddrag` has one to close.
        dragging_ = false;
        frame_ += "enddrag\n";
    }
}

void InputRecorder::AfterFrame(const Engine&) {
    // The lines go ahead of the frame they belong to: five idle frames and then a press give
    // `frames 5`, `press ...`, `frames 1`.
    if (!frame_.empty()) file_.Append(frame_);
    frame_.clear();
    file_.CountFrame();
}

void InputRecorder::Close() {
    // Clicks in the events that closed the window took effect all the same.
    file_.Append(frame_ + checks_.Lines(engine_, namer_, atStart_));
    frame_.clear();
}

}  // namespace brenko
