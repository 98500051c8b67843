/*
 * Holds the registered scenes and at most one load request. LoadScene merely notes which scene was
 * asked for; TakePending hands that over once and clears it, so of several requests made before it
 * is taken, the last valid one wins.
 */
#include "platform/engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

namespace brenko {

void SceneManager::Register(std::string name, int buildIndex, std::function<void(Engine&)> build,
                            std::function<void(Engine&)> awake) {
    // pending_ and active_ point into this deque, whose push_back leaves existing elements where
    // they are.
    scenes_.push_back({std::move(name), buildIndex, std::move(build), std::move(awake)});
}

const SceneManager::Scene* SceneManager::Find(const std::string& name) const {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == name; });
    return it == scenes_.end() ? nullptr : &*it;
}

bool SceneManager::LoadScene(const std::string& name) {
    const Scene* scene = Find(name);
    // An unknown name leaves an earlier request standing.
    if (scene) pending_ = scene;
    return scene != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Scene& s) { return s.buildIndex == buildIndex; });
    if (it == scenes_.end()) return false;
    pending_ = &*it;
    return true;
}

const SceneManager::Scene* SceneManager::TakePending() { return std::exchange(pending_, nullptr); }

}  // namespace brenko
