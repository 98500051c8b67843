#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"
#include "progress/ControlScheme.h"

namespace brenko {

class Animator;
class AudioListener;
class AudioSource;
class Camera;
class Canvas;
class CarCamera;
class CarController;
class GameObject;
class HitMarker;
class HudNavigationSystem;
class MiniMapRoute;
class PlayerCar;
class Rigidbody;
class Slider;
class Traffic;

// The controller of the play scene: builds mission LevelSelection::LevelNo
// with vehicle VehicleSelectionN::_index when it is created, plays the
// opening, lays out the first stage and switches the player between driving
// and walking. It never creates mission content (only the city and the
// extra data of stronger phones, from their templates); it switches on and
// off what the scene holds. One instance per load of the play scene.
class GameManager : public Described<GameManager> {
public:
    static Ref<GameManager> Instance;
    // The coins a won mission pays.
    static constexpr int kReward = 2500;

#define BRENKO_FIELD(Type, name, ...) Type name{__VA_ARGS__};
#define BRENKO_OP(name, ...) void name(__VA_ARGS__);
#include "mission/GameManagerMembers.h"
#undef BRENKO_FIELD
#undef BRENKO_OP

    // ---- set-up and every frame (GameManagerSetup.cpp)
    void Awake() override;
    void Update() override;

    // Whether the fights stand still: while the pause panel, a full-screen
    // ad, the loading panel or a cut-scene covers the game.
    bool FightsHeld() const;

    static const TypeInfo& describe();

private:
    bool SelectionIsInScene();
    void RaiseFirstRun();
    void ApplyDeviceClass();
    void TakePlayerVehicle();
    void ApplyStoredMusicVolume();
    void PlaceBanners();
    void ApplyControl(ControlScheme scheme);

    void StartInCar();
    void StartOnFoot();
    void LayOutSpareVariant();
    void LayOutKillVariant();
    void CloseOpening();
    void ShowMissionInstructions();
    void ShowPopulation();
    Sequence NoNetDelay();

    static void PlaceAt(GameObject& object, const GameObject& pose);
    void GetOut();
    void GetIn();
    void SetParkingDrag(float drag);

    // ---- middle scenes and the puzzle (GameManagerMiddle.cpp)
    void AdGatedSkip(GameObject* indicator, void (GameManager::*reward)());
    Sequence puzzle(int index);

    // ---- enemy deaths (GameManagerDeaths.cpp)
    bool CountedTo(int threshold);
    void HidePlayControls();
    void HideRefill();
    void LeaveOnFoot();
    Sequence onDeadlvl4();
    Sequence onderd52();
    Sequence onderd53();
    Sequence tormeldead();

    // ---- mission end (GameManagerEnd.cpp)
    Sequence Victory();
    Sequence Defeat();
    Sequence nextdelay();
    void ShowResultAds();
    bool StartLeaving();

    // ---- pause, restart and refill (GameManagerPause.cpp)
    Sequence restartDelay();
    Sequence mainMenuDelay();
    Sequence fillHealth();
    void ShowLoading();

    // The first stage is laid out once per load, however the opening ends.
    bool openingEnded_ = false;
    // Each stage below is entered once per load, whichever of its callers
    // (a cut-scene's end, a late ad reward, a second answer) comes first.
    bool middleEnded_ = false;
    bool spareMiddleEnded_ = false;
    bool puzzleOpened_ = false;
    bool puzzleAnswered_ = false;
    // A mission is won or lost once, and paid at most once.
    bool missionEnded_ = false;
    // One scene change per load: next, restart or main menu.
    bool leaving_ = false;
    // Whether the pause hid the mission's stage, for the resume to bring back.
    bool pauseHidStage_ = false;
};

}  // namespace brenko
