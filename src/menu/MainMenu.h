#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Described.h"
#include "progress/ControlScheme.h"

namespace brenko {

class AudioSource;
class GameObject;
class Slider;
class Text;

// The menu scene's controller: opens on the privacy step, the profile step,
// the main menu or, once, the garage; shows the coins; applies and stores
// the control scheme and the music volume; sets the quality level from the
// device class; places the menu's banners; grants extra coins for a watched
// rewarded ad; switches the profile form's tabs; shares the game, opens
// links and quits. `gotonextPanel` is the one switch between the menu's
// top-level panels, also used by the garage.
class MainMenu : public Described<MainMenu> {
public:
    // The running controller; set at start, cleared when it goes away.
    static Ref<MainMenu> Instance;

    // Every top-level panel: 0 privacy, 1 profile, 2 profile summary, then
    // the others.
    std::vector<Ref<GameObject>> Panels;
    // The profile form's sub-panels and their tab highlights: 0 name,
    // 1 age, 2 avatar, 3 flag.
    std::vector<Ref<GameObject>> ProfilePanels;
    std::vector<Ref<GameObject>> ProfileGold;
    // The highlight of each control scheme: 0 steering wheel, 1 buttons,
    // 2 tilt.
    std::vector<Ref<GameObject>> Selectedcontrol;
    Ref<GameObject> noNetPanel;
    Ref<GameObject> Loading;
    Ref<GameObject> Coin;
    // The garage set, copied into the scene when the menu starts.
    Ref<GameObject> Garage;
    Ref<GameObject> mainMenuPanel;
    Ref<GameObject> garagePanel;
    Ref<GameObject> modePanel;
    Ref<Slider> musicSlider;
    Ref<AudioSource> bgmusic;
    Ref<AudioSource> Click;
    Ref<Text> TotalCoin;
    // The game's store page, the end of the share message.
    std::string storePageLink;


    void Start() override;

    void gotonextPanel(GameObject* nextpanel);
    void play();
    void privacyAccepy();
    void profile();

    void steering();
    void button();
    void tilt();

    void music();
    void MusicSlider();
    // The full-screen view setting turned on or off.
    void fullScreen();
    void PlayClickSound();

    void rectangleBanner(bool show);
    void Showintestitial();
    void extraCoins();
    void extraCoinreward();

    void userName();
    void aGe();
    void avaTar();
    void fLag();

    void share();
    void openlink(std::string link);
    void ExitGame();

    // The stored balance in the menu's coin bar; the garage calls it after a
    // purchase, so the bar above the garage never shows an older balance.
    void ShowBalance();

    static const TypeInfo& describe();

private:
    void GrantStartingCoins();
    void ChooseOpeningPanel();
    void ApplyStoredControl();
    void ApplyStoredMusic();
    void SetQualityFromDevice();
    void PlaceBanners();
    void ApplyControl(ControlScheme scheme);
    void ShowProfileTab(int tab);
    Sequence niNetDelay();
};

}  // namespace brenko
