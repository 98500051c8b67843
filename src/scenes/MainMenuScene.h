#pragma once

#include <string>
#include <vector>

#include "scenes/GarageScene.h"

namespace brenko {

class Content;

class Engine;

// The designer data of the menu scene (content/menu.json).
struct MainMenuContent {
    // The object names of the top-level panels, in the menu's panel order.
    struct PanelNames {
        std::string privacy, profile, profileSummary, mainMenu, settings, garage, mode, level;
    };

    // The store page that ends the share message.
    std::string shareLink;
    // The addresses of the link buttons.
    std::string storeLink, moreGamesLink, privacyPolicyLink;
    // What the privacy step says before the player accepts.
    std::string privacyNotice;
    PanelNames panels;
    float musicMin = 0;
    float musicMax = 1;
    // Level buttons beyond the first level, which is always open.
    int unlockableLevels = 0;
    // The picture name of each option of the profile's choices.
    std::vector<std::string> avatars, flags, ages;
    GarageContent garage;

    // Throws ContentError naming the file and entry when the data is unusable.
    static MainMenuContent Load();
    // The same from a parsed data file.
    static MainMenuContent Read(const Content& file);
};

// The menu scene: the privacy and profile steps, the main menu, settings,
// the garage (GarageScene.cpp), mode and level panels, the loading panel and the no-internet
// notice, wired to `MainMenu`, `ProfileSelection` and `LevelSelection`.
// Every button has a name of its own, so that scripts can press it as
// name:NAME.
void BuildMainMenuScene(Engine& engine, const MainMenuContent& content);

}  // namespace brenko
