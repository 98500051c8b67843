#pragma once

#include <functional>
#include <optional>
#include <string>
#include <deque>

namespace brenko {

class Engine;

// Scenes registered by name with a build index. A load is only asked here;
// the engine applies it between frames (see Engine::Frame), replacing every
// object that does not survive loads.
class SceneManager {
public:
    struct Scene {
        std::string name;
        int buildIndex;
        std::function<void(Engine&)> build;
        // Run once the built scene has woken (Awake and OnEnable done),
        // before any Start: a check of what the build left; may throw.
        std::function<void(Engine&)> awake;
    };

    void Register(std::string name, int buildIndex, std::function<void(Engine&)> build,
                  std::function<void(Engine&)> awake = nullptr);

    // False, with nothing asked, when no scene has that name or index.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);

    const Scene* active() const { return active_; }
    int activeBuildIndex() const { return active_ ? active_->buildIndex : -1; }
    const Scene* Find(const std::string& name) const;

private:
    friend class Engine;
    const Scene* TakePending();
    void Activate(const Scene& scene) { active_ = &scene; }

    std::deque<Scene> scenes_;
    const Scene* pending_ = nullptr;
    const Scene* active_ = nullptr;
};

}  // namespace brenko
