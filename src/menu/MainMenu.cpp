/*
 * Runs the menu scene: Start restores balance, opening panel, controls, music and quality from the
 * stored settings, and the button handlers then switch panels and write choices back. Most state
 * lives in the settings rather than in the menu, so the next start picks up where the player left
 * off. Coins change in the settings first and are then redrawn from there. Panel changes after the
 * first-run steps go through gotonextPanel.
 */
#include "menu/MainMenu.h"

#include "ads/AdmobAdManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "progress/Coins.h"
#include "progress/Keys.h"
#include "startup/Splash.h"

namespace brenko {

Ref<MainMenu> MainMenu::Instance;

namespace {
constexpr int kStartingCoins = 500;
constexpr int kExtraCoins = 500;
constexpr double kNoNetSeconds = 2;
constexpr int kHighQuality = 2;
constexpr int kLowQuality = 0;

enum ProfileTab { NameTab, AgeTab, AvatarTab, FlagTab };
}  // namespace

// The order matters: Instance is set before the garage is instantiated, so code run by that
// instantiation can already reach the menu, and the starting coins are granted before the balance
// is drawn, so a fresh install shows 500.
void MainMenu::Start() {
    Instance = this;
    engine().Instantiate(*Garage);
    GrantStartingCoins();
    ShowBalance();
    ChooseOpeningPanel();
    ApplyStoredControl();
    ApplyStoredMusic();
    SetQualityFromDevice();
    PlaceBanners();
}

// A fresh install starts with coins to spend. Only then: the balance is
// the player's own once anything has been earned or spent.
void MainMenu::GrantStartingCoins() {
    Settings& settings = engine().settings();
    // The test is for the key, not for a zero balance: a player who has spent everything down to 0
    // still has the key and gets no second grant.
    if (!settings.HasKey(keys::TotalCash)) settings.SetInt(keys::TotalCash, kStartingCoins);
}

void MainMenu::ShowBalance() { TotalCoin->text = std::to_string(engine().settings().GetInt(keys::TotalCash)); }

// PrivacyStep decides first: 0 shows Panels[0], 1 shows Panels[1], and any other value means the
// first-run steps are done. Only then does First count.
void MainMenu::ChooseOpeningPanel() {
    Settings& settings = engine().settings();
    int step = settings.GetInt(keys::PrivacyStep);
    if (step == 0) {
        Panels[0]->SetActive(true);
        Panels[1]->SetActive(false);
        Panels[2]->SetActive(false);
    } else if (step == 1) {
        Panels[1]->SetActive(true);
        Panels[2]->SetActive(false);
        Panels[0]->SetActive(false);
    } else if (settings.GetInt(keys::First) == 2) {
        // Back from the first won mission: the garage opens, once.
        gotonextPanel(garagePanel);
        // Moving First from 2 to 3 makes the garage opening happen once; the next start falls
        // through to the main menu. As 3 is still not 0, play() keeps leading to the garage.
        settings.SetInt(keys::First, 3);
    } else {
        gotonextPanel(mainMenuPanel);
    }
}

void MainMenu::ApplyStoredControl() { ApplyStoredControlScheme(engine().settings(), Selectedcontrol); }

void MainMenu::ApplyStoredMusic() {
    Settings& settings = engine().settings();
    // With a stored volume, music() sets both slider and master volume. Without one, the slider
    // goes to full and 1 is stored, so later starts take the first path.
    if (settings.HasKey(keys::Music)) {
        music();
        return;
    }
    musicSlider->SetValueWithoutNotify(1);
    settings.SetFloat(keys::Music, 1);
}

void MainMenu::SetQualityFromDevice() {
    engine().device.SetQualityLevel(Splash::Device != 0 ? kHighQuality : kLowQuality, true);
}

void MainMenu::PlaceBanners() {
    // LevelSelection shows the bottom left rectangle while a level loads and does not hide it
    // itself, so it is taken down here before the two top banners go up.
    AdmobAdManager::instance->HideAdmobBottomLeftBanner();
    AdmobAdManager::instance->ShowAdMobBannerTopLeft();
    AdmobAdManager::instance->ShowAdMobBannerTopRight();
}

// Hides first and shows second, because nextpanel may itself be in Panels. A null nextpanel just
// leaves them all hidden.
void MainMenu::gotonextPanel(GameObject* nextpanel) {
    for (GameObject* panel : Panels) panel->SetActive(false);
    if (nextpanel) nextpanel->SetActive(true);
}

void MainMenu::play() { gotonextPanel(engine().settings().GetInt(keys::First) == 0 ? modePanel : garagePanel); }

void MainMenu::privacyAccepy() {
    // Stored at once, so a player who quits before finishing the profile comes back to Panels[1],
    // not to the privacy panel.
    engine().settings().SetInt(keys::PrivacyStep, 1);
    Panels[0]->SetActive(false);
    Panels[1]->SetActive(true);
}

void MainMenu::profile() {
    engine().settings().SetInt(keys::PrivacyStep, 2);
    Panels[1]->SetActive(false);
    Panels[2]->SetActive(true);
}

void MainMenu::steering() { ApplyControl(ControlScheme::SteeringWheel); }

void MainMenu::button() { ApplyControl(ControlScheme::Buttons); }

void MainMenu::tilt() { ApplyControl(ControlScheme::Tilt); }

void MainMenu::ApplyControl(ControlScheme scheme) { ApplyControlScheme(engine().settings(), scheme, Selectedcontrol); }

void MainMenu::fullScreen() {
    Settings& settings = engine().settings();
    // Flips the stored flag only: 1 becomes 0, and anything else becomes 1.
    settings.SetInt(Device::kFullScreenKey, settings.GetInt(Device::kFullScreenKey) == 1 ? 0 : 1);
}

// The stored volume applies to everything the player hears.
void MainMenu::music() {
    // Set without notifying, so that restoring the stored value does not fire the slider's change
    // handler as if the player had moved it.
    musicSlider->SetValueWithoutNotify(engine().settings().GetFloat(keys::Music));
    engine().masterVolume = musicSlider->value;
}

// Moving the slider changes the background music only.
void MainMenu::MusicSlider() {
    bgmusic->volume = musicSlider->value;
    // The stored value is what music() reads later: dragging to 0.4 sets the background music to
    // 0.4 now, and the next music() call makes 0.4 the master volume.
    engine().settings().SetFloat(keys::Music, musicSlider->value);
}

void MainMenu::PlayClickSound() { Click->Play(); }

void MainMenu::rectangleBanner(bool show) {
    if (show) AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
    else AdmobAdManager::instance->HideAdmobBottomLeftBanner();
}

void MainMenu::Showintestitial() { AdmobAdManager::instance->ShowAdmobInterstitialAd(); }

void MainMenu::extraCoins() {
    // Without a connection no ad is requested and a notice appears for two seconds instead.
    // Otherwise the coins come only from the reward callback, not from this call.
    if (!engine().device.internetReachable) {
        StartSequence(niNetDelay());
        return;
    }
    AdmobAdManager::instance->ShowRewardedVideoAd(CallWhileLive(this, &MainMenu::extraCoinreward));
}

void MainMenu::extraCoinreward() {
    Settings& settings = engine().settings();
    coins::Change(settings, kExtraCoins);
    // Redrawn after the change, since the label is a copy of the stored balance: 300 becomes 800
    // in the settings, then on screen.
    ShowBalance();
}

Sequence MainMenu::niNetDelay() {
    noNetPanel->SetActive(true);
    co_await Wait(kNoNetSeconds);
    noNetPanel->SetActive(false);
}

void MainMenu::userName() { ShowProfileTab(NameTab); }

void MainMenu::aGe() { ShowProfileTab(AgeTab); }

void MainMenu::avaTar() { ShowProfileTab(AvatarTab); }

void MainMenu::fLag() { ShowProfileTab(FlagTab); }

// The tab number indexes both lists, so ProfilePanels and ProfileGold must follow the ProfileTab
// order and hold an entry for each tab. Clearing both lists first leaves one panel and its
// highlight on.
void MainMenu::ShowProfileTab(int tab) {
    for (GameObject* panel : ProfilePanels) panel->SetActive(false);
    for (GameObject* highlight : ProfileGold) highlight->SetActive(false);
    ProfilePanels[tab]->SetActive(true);
    ProfileGold[tab]->SetActive(true);
}

void MainMenu::share() {
    engine().share.Open("Check out this awesome game!",
                        "Hey! Download this game from the Play Store:\n" + storePageLink);
}

void MainMenu::openlink(std::string link) { engine().device.OpenURL(link, engine().time.realtimeSinceStartup); }

void MainMenu::ExitGame() { engine().Quit(); }

const TypeInfo& MainMenu::describe() {
    // Built on the first call and reused after that. The strings are the names under which fields
    // and operations are registered, so renaming a member does not change its registered name.
    static const TypeInfo info = TypeBuilder<MainMenu>("MainMenu")
        .Static("Instance", &MainMenu::Instance)
        .Field("Panels", &MainMenu::Panels)
        .Field("ProfilePanels", &MainMenu::ProfilePanels)
        .Field("ProfileGold", &MainMenu::ProfileGold)
        .Field("Selectedcontrol", &MainMenu::Selectedcontrol)
        .Field("noNetPanel", &MainMenu::noNetPanel)
        .Field("Loading", &MainMenu::Loading)
        .Field("Coin", &MainMenu::Coin)
        .Field("Garage", &MainMenu::Garage)
        .Field("mainMenuPanel", &MainMenu::mainMenuPanel)
        .Field("garagePanel", &MainMenu::garagePanel)
        .Field("modePanel", &MainMenu::modePanel)
        .Field("musicSlider", &MainMenu::musicSlider)
        .Field("bgmusic", &MainMenu::bgmusic)
        .Field("Click", &MainMenu::Click)
        .Field("TotalCoin", &MainMenu::TotalCoin)
        .Field("storePageLink", &MainMenu::storePageLink)
        .Op("gotonextPanel", &MainMenu::gotonextPanel)
        .Op("play", &MainMenu::play)
        .Op("privacyAccepy", &MainMenu::privacyAccepy)
        .Op("profile", &MainMenu::profile)
        .Op("steering", &MainMenu::steering)
        .Op("button", &MainMenu::button)
        .Op("tilt", &MainMenu::tilt)
        .Op("music", &MainMenu::music)
        .Op("MusicSlider", &MainMenu::MusicSlider)
        .Op("PlayClickSound", &MainMenu::PlayClickSound)
        .Op("rectangleBanner", &MainMenu::rectangleBanner)
        .Op("Showintestitial", &MainMenu::Showintestitial)
        .Op("extraCoins", &MainMenu::extraCoins)
        .Op("extraCoinreward", &MainMenu::extraCoinreward)
        .Op("userName", &MainMenu::userName)
        .Op("aGe", &MainMenu::aGe)
        .Op("avaTar", &MainMenu::avaTar)
        .Op("fLag", &MainMenu::fLag)
        .Op("share", &MainMenu::share)
        .Op("openlink", &MainMenu::openlink)
        .Op("ExitGame", &MainMenu::ExitGame)
        .Build();
    return info;
}

}  // namespace brenko
