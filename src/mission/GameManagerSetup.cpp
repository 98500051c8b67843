/*
 * Prepares the scene for the selected mission and vehicle, then looks after the refill button, the
 * music and the control scheme during play. Awake checks the selection, takes the player's
 * vehicle, applies the stored settings and hands over to StartAniamtion. Update works from
 * Brenko's health and from HEalthbool, which is cleared for a middle scene and set again after it.
 * MusicOn and MusicOf change the buttons, the sound and the stored flag together, so checckMusic
 * can restore the state from the flag.
 */
#include "ads/AdmobAdManager.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Slider.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"
#include "platform/kits/MiniMapRoute.h"
#include "progress/Carried.h"
#include "progress/Keys.h"
#include "startup/Splash.h"
#include "world/PlayerCar.h"

namespace brenko {

Ref<GameManager> GameManager::Instance;

namespace {
constexpr int kLowQuality = 0;
constexpr int kStrongDeviceQuality = 1;
constexpr float kRefillOfferedAtHealth = 400;
}  // namespace

// ---- set-up ------------------------------------------------------------------

void GameManager::Awake() {
    Instance = this;
    if (!SelectionIsInScene()) return;
    RaiseFirstRun();
    ApplyDeviceClass();
    engine().Instantiate(*City);
    // StartAniamtion needs the vehicle fields filled here; in the spare variant it lays out the
    // stage with them at once.
    TakePlayerVehicle();
    ApplyStoredMusicVolume();
    HEalthbool = true;
    // Shows one of the music buttons, which StartAniamtion then hides, so it has to come first.
    checckMusic();
    changeControl();
    StartAniamtion();
    PlaceBanners();
}

// The carried mission and vehicle index every per-mission and per-vehicle
// list; a selection the scene does not hold cannot be played, so the player
// goes back to the menu instead.
bool GameManager::SelectionIsInScene() {
    // With five entries the indexes 0 to 4 pass, while -1 and 5 are refused. Levels and Player
    // alone are measured, so the other lists read with these numbers need entries for them too.
    auto holds = [](size_t size, int index) { return index >= 0 && size_t(index) < size; };
    int n = LevelSelection::LevelNo, v = carried::vehicleIndex;
    if (holds(Levels.size(), n) && holds(Player.size(), v)) return true;
    engine().log.Error("GamePlay has no mission " + std::to_string(n) + " with vehicle " + std::to_string(v) +
                       "; back to the menu");
    engine().scenes.LoadScene("MainMenu");
    return false;
}

void GameManager::RaiseFirstRun() {
    Settings& settings = engine().settings();
    // nextdelay looks for 1 to send the first request through the menu and then stores 2, which is
    // left alone here, so that detour happens once.
    if (settings.GetInt(keys::First) == 0) settings.SetInt(keys::First, 1);
}

// The extra data is for phones with memory to spare: every class but 0.
void GameManager::ApplyDeviceClass() {
    if (Splash::Device != 0) {
        engine().device.SetQualityLevel(kStrongDeviceQuality, true);
        engine().Instantiate(*lowDevicedata);
    } else {
        engine().device.SetQualityLevel(kLowQuality, true);
    }
}

void GameManager::TakePlayerVehicle() {
    currentPlayer = Player[carried::vehicleIndex];
    // A traffic take-over swaps the other three fields but leaves PlayerRb on this vehicle.
    PlayerRb = currentPlayer->GetComponent<Rigidbody>();
    playerCs = currentPlayer->GetComponent<PlayerCar>();
    playerRcc = currentPlayer->GetComponent<CarController>();
    playerRcc->Initialize();
}

void GameManager::ApplyStoredMusicVolume() {
    musicSlider->SetValueWithoutNotify(engine().settings().GetFloat(keys::Music));
    // Also replaces the 0 that Victory or Defeat may have left before a reload.
    engine().masterVolume = musicSlider->value;
}

void GameManager::PlaceBanners() {
    // The pause, the loading screen and the results show this banner, so it may still be up from
    // the scene before.
    AdmobAdManager::instance->HideAdmobBottomLeftBanner();
    AdmobAdManager::instance->ShowAdMobBannerTopLeft();
    AdmobAdManager::instance->ShowAdMobBannerTopRight();
}

// ---- every frame ----------------------------------------------------------------

// The refill button comes up once the health is low and stays until the
// refill hides it; a dead Brenko is offered none.
void GameManager::Update() {
    Health* health = Brenko->GetComponent<Health>();
    if (!HEalthbool || health->dead()) {
        HealthButton->SetActive(false);
        return;
    }
    // At 400 the button is offered, at 401 nothing changes: a button shown at 380 stays up if the
    // health climbs to 450.
    if (health->value > kRefillOfferedAtHealth) return;
    HealthButton->SetActive(true);
    HealthButton->GetComponent<Animator>()->SetEnabled(true);
}

// ---- music ----------------------------------------------------------------------

void GameManager::MusicSliderFn() {
    engine().masterVolume = musicSlider->value;
    engine().settings().SetFloat(keys::Music, musicSlider->value);
}

void GameManager::MusicOn() {
    MusicPlayingButtons().Apply();
    bgmusic->Play();
    // The flag is 0 while the music plays and 1 while it is paused.
    engine().settings().SetInt(keys::BGM, 0);
}

void GameManager::MusicOf() {
    MusicPlayingButtons().Inverted().Apply();
    bgmusic->Pause();
    engine().settings().SetInt(keys::BGM, 1);
}

void GameManager::checckMusic() {
    if (engine().settings().GetInt(keys::BGM) != 0) MusicOf();
    else MusicOn();
}

// ---- control schemes ----------------------------------------------------------------

void GameManager::changeControl() { ApplyStoredControlScheme(engine().settings(), Selectedcontrol); }

// The in-play button steps through the schemes from the steering wheel,
// whatever was stored.
void GameManager::Control() {
    std::optional<ControlScheme> scheme = ControlSchemeNumbered(controls);
    if (!scheme) return;
    ApplyControl(*scheme);
    // After the last scheme the remainder is 0, so the steps start over. The direct choices below
    // do not move this counter.
    controls = (controls + 1) % kControlSchemeCount;
}

void GameManager::steering() { ApplyControl(ControlScheme::SteeringWheel); }

void GameManager::button() { ApplyControl(ControlScheme::Buttons); }

void GameManager::tilt() { ApplyControl(ControlScheme::Tilt); }

void GameManager::ApplyControl(ControlScheme scheme) {
    ApplyControlScheme(engine().settings(), scheme, Selectedcontrol);
}

}  // namespace brenko
