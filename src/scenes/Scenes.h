#pragma once

#include <memory>
#include <string>

namespace brenko {

class Engine;
class SceneManager;
struct SoundsContent;

// Build indices of the shipped scenes.
inline constexpr int kStartupScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kGamePlayScene = 2;

// Registers "Startup", "MainMenu" and "GamePlay" with their builders, after
// reading their designer data: throws ContentError when it is unusable, so
// that the app never starts on half a scene. The play scene takes its hit
// sounds and the engine's tone from `sounds`.
void RegisterScenes(SceneManager& scenes, std::shared_ptr<const SoundsContent> sounds);

// After a build: throws ContentError naming every reference field that the
// game needs and the scene left unset (UnsetReferences), so that data
// which forgets one fails at load.
void CheckBuiltScene(const Engine& engine, const std::string& scene);

// Puts every described type of the game and the platform in the registry.
void RegisterTypes();

}  // namespace brenko
