#pragma once

// The builders shared by the menu scene's files: MainMenuScene.cpp builds
// the menu's panels, GarageScene.cpp the garage inside its panel.

#include <functional>
#include <string>

namespace brenko {

class Engine;
class GameObject;
class LevelSelection;
class MainMenu;
class ProfileSelection;
class Text;
struct MainMenuContent;

namespace menu_scene {

// What the builders wire together.
struct MenuParts {
    Engine& engine;
    const MainMenuContent& content;
    MainMenu& menu;
    ProfileSelection& form;
    LevelSelection& levels;
};

GameObject* Hidden(GameObject* object);
GameObject* Label(Engine& engine, GameObject* parent, const std::string& name, const std::string& text);
Text& AddText(Engine& engine, GameObject* parent, const std::string& name);
// A button that plays the click sound, then runs `action`.
GameObject* AddButton(const MenuParts& parts, GameObject* parent, const std::string& name,
                      std::function<void()> action);
// A button with a highlight inside it, hidden until its choice is made;
// returns the highlight.
GameObject* AddHighlightedButton(const MenuParts& parts, GameObject* parent, const std::string& name,
                                 const std::string& highlightName, std::function<void()> action);

// GarageScene.cpp: the garage controller, its set and its interface inside
// the garage panel, handing over to the mode panel.
void BuildGarage(const MenuParts& parts, GameObject* garagePanel, GameObject* modePanel);

}  // namespace menu_scene
}  // namespace brenko
