#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Described.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {

using Calls = std::vector<std::string>;

// A behaviour that writes each lifecycle call, and each call of its described
// operations, into a shared list as "<label>.<call>". A hook set for a call
// runs right after it is written, so a test can act from inside the callback.
class Probe : public Described<Probe> {
public:
    Probe() = default;
    Probe(Calls& calls, std::string label) : label(std::move(label)), calls_(&calls) {}

    std::string label;
    std::map<std::string, std::function<void()>> hooks;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

    void Ping() { Record("Ping"); }
    void Pong() { Record("Pong"); }
    void Say(std::string text) { Record("Say " + text); }

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Probe>("Probe")
            .Field("label", &Probe::label)
            .Op("Ping", &Probe::Ping)
            .Op("Pong", &Probe::Pong)
            .Op("Say", &Probe::Say)
            .Build();
        return info;
    }

private:
    void Record(const std::string& call) {
        calls_->push_back(label + "." + call);
        if (auto hook = hooks.find(call); hook != hooks.end()) hook->second();
    }

    Calls* calls_ = nullptr;
};

// Records `label`.0 at once, then `label`.i after the i-th of `waits` waits.
inline Sequence Steps(Calls& calls, std::string label, WaitAwaiter wait, int waits) {
    calls.push_back(label + ".0");
    for (int i = 1; i <= waits; ++i) {
        co_await wait;
        calls.push_back(label + "." + std::to_string(i));
    }
}

// A hook that acts the first time only (a hook must not remove itself).
inline std::function<void()> Once(std::function<void()> act) {
    return [act = std::move(act), done = false]() mutable {
        if (std::exchange(done, true)) return;
        act();
    };
}

// Runs `then` once `wait` is over.
inline Sequence After(WaitAwaiter wait, std::function<void()> then) {
    co_await wait;
    then();
}

// An engine with a store in memory, and the list the probes write into.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    GameObject& Make(std::string name, GameObject* parent = nullptr) {
        return *engine.CreateObject(std::move(name), parent);
    }
    // An object that starts inactive, so hooks can be set before it wakes.
    GameObject& MakeInactive(std::string name, GameObject* parent = nullptr) {
        GameObject& object = Make(std::move(name), parent);
        object.SetActive(false);
        return object;
    }
    Probe& AddProbe(GameObject& object, std::string label) {
        return object.AddComponent<Probe>(calls, std::move(label));
    }

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    // The calls written since the last Take().
    Calls Take() { return std::exchange(calls, {}); }
    // The same, less every probe's Update.
    Calls TakeWithoutUpdates() {
        Calls taken = Take();
        std::erase_if(taken, [](const std::string& call) { return call.ends_with(".Update"); });
        return taken;
    }
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    Calls calls;
    Engine engine{std::make_unique<MemorySettings>()};
};

}  // namespace brenko
