#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"
#include "mission/MissionRoles.h"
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
class HudState;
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
    // Seconds the loading screen shows before a scene change (next mission,
    // restart, main menu).
    static constexpr double kLoadingSeconds = 5;

    Ref<PlayerCar> playerCs;
    Ref<GameObject> City;
    Ref<GameObject> lowDevicedata;
    Ref<GameObject> Traffic;
    Ref<GameObject> RccCamera;
    Ref<GameObject> PersonCamera;
    Ref<GameObject> RccCanvas;
    Ref<GameObject> minimapCanvas;
    Ref<GameObject> TpsPalyer;
    Ref<GameObject> Brenko;
    Ref<GameObject> BlackPanel;
    Ref<GameObject> AniamtionText;
    Ref<GameObject> Restart;
    Ref<GameObject> Skip;
    Ref<GameObject> SkipMid;
    Ref<GameObject> SkipPuzle;
    Ref<GameObject> Enter;
    Ref<GameObject> EnterTrafficCarbtn;
    Ref<GameObject> ExitTrafficBtn;
    Ref<GameObject> Exit;
    Ref<GameObject> MidPoint2;
    Ref<GameObject> MidPoint4;
    Ref<GameObject> MidPoint3kil;
    Ref<GameObject> EnemyCar;
    Ref<GameObject> EnemyCar2;
    Ref<GameObject> EmenyMan;
    Ref<GameObject> Tormel;
    Ref<GameObject> killorChipp;
    Ref<GameObject> Mid24Anaimtion;
    Ref<GameObject> Killbtn;
    Ref<GameObject> Chipbtn;
    Ref<GameObject> MusicOnBtn;
    Ref<GameObject> MusicOfBtn;
    Ref<GameObject> KillAnim;
    Ref<GameObject> ChipAnim;
    Ref<GameObject> MidAnim3Spare;
    Ref<GameObject> EndAniamtionSpare;
    Ref<GameObject> lvl3spare;
    Ref<GameObject> victory;
    Ref<GameObject> defeat;
    Ref<GameObject> pausebtn;
    Ref<GameObject> Navigation;
    Ref<GameObject> puzlePanel;
    Ref<GameObject> loadingCircle;
    Ref<GameObject> FootArrow1Spare;
    Ref<GameObject> FootArrow2Spare;
    Ref<GameObject> FootArrows3Spare;
    Ref<GameObject> cars;
    Ref<GameObject> HealthButton;
    Ref<GameObject> CarEmeny;
    Ref<GameObject> carenemyDummy;
    Ref<GameObject> loading;
    Ref<GameObject> carTalk;
    Ref<GameObject> populationSpare;
    Ref<GameObject> NoNetPanel;
    Ref<GameObject> CheckingNet;
    Ref<GameObject> CheckingNetMid;
    Ref<GameObject> CheckingNetPuzzle;
    std::vector<Ref<GameObject>> Player;
    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> StartAniamtions;
    std::vector<Ref<GameObject>> MidAniamtion;
    std::vector<Ref<GameObject>> EndAniamtion;
    std::vector<Ref<GameObject>> StartArrows;
    std::vector<Ref<GameObject>> EndArrows;
    std::vector<Ref<GameObject>> FootArrow1;
    std::vector<Ref<GameObject>> FootArrow2;
    std::vector<Ref<GameObject>> FootArrows3;
    std::vector<Ref<GameObject>> PuzzleButtons;
    std::vector<Ref<GameObject>> DummyCars;
    std::vector<Ref<GameObject>> DummyCarsLvl5;
    std::vector<Ref<GameObject>> Instructions;
    std::vector<Ref<GameObject>> lvlNoc;
    std::vector<Ref<GameObject>> lvlNoF;
    std::vector<Ref<GameObject>> panel;
    std::vector<Ref<GameObject>> Selectedcontrol;
    std::vector<Ref<GameObject>> Population;
    // Each mission's enemies that stand from its "Midpoint" step, and those that
    // stand once its middle scene has ended.
    std::vector<Ref<GameObject>> MidpointEnemies;
    std::vector<Ref<GameObject>> MidEnemies;
    Ref<Camera> TpsCamera;
    Ref<Camera> RccCAmera;
    Ref<CarCamera> RccCam;
    Ref<Canvas> TpsCanvas;
    Ref<MiniMapRoute> MiniMap;
    Ref<AudioSource> CarCrash;
    Ref<AudioSource> bgmusic;
    std::vector<Ref<AudioSource>> HitSounds;
    Ref<AudioListener> TpsAudioListener;
    Ref<Slider> musicSlider;
    Ref<GameObject> CameraPos;
    Ref<GameObject> midPos22;
    Ref<GameObject> CarChangePos;
    Ref<GameObject> MidPosSpare;
    Ref<GameObject> EndPosSpare;
    Ref<GameObject> BrenkoEndPos4;
    std::vector<Ref<GameObject>> StartPos;
    std::vector<Ref<GameObject>> MidPos;
    std::vector<Ref<GameObject>> EndPos;
    std::vector<Ref<GameObject>> TpsStartPos;
    std::vector<Ref<GameObject>> TpsMidPos;
    Ref<HitMarker> TpsHitmaker;
    Ref<Animator> door;
    bool HEalthbool = false;
    Ref<HudNavigationSystem> HudNAv;
    Ref<GameObject> currentPlayer;
    Ref<Rigidbody> PlayerRb;
    Ref<CarController> playerRcc;
    // The traffic vehicle the player stands at, or none.
    Ref<brenko::Traffic> trafficCar;
    int counter = 0;
    int controls = 0;
    MissionRoles missionRoles;

    // ---- music and control schemes (GameManagerSetup.cpp)
    void MusicSliderFn();
    void MusicOn();
    void MusicOf();
    void checckMusic();
    void changeControl();
    void Control();
    void steering();
    void button();
    void tilt();

    // ---- the opening and the first stage (GameManagerOpening.cpp)
    void StartAniamtion();
    void skipAnimation();
    void sKIpAnim();

    // ---- driving and walking (GameManagerDriving.cpp)
    void ToogleTpsControler(bool Enable);
    void CameraCheck();
    void CarTalkOff();

    // ---- middle scenes and the puzzle (GameManagerMiddle.cpp)
    void skipMid();
    void SKIpMid();
    void skipspare();
    void SKipSpare();
    void SKIpPuzzle();
    void Puzzle();
    void pass(int index);

    // ---- enemy deaths (GameManagerDeaths.cpp)
    void ondead();
    void ondaed51();
    void onDead4();
    void afterdead();
    void ondead52();
    void ondead53();
    void ondeadBomber();
    void ondeadtormel();

    // ---- mission end (GameManagerEnd.cpp)
    void KillOrChip();
    void kill();
    void chipp();
    void complete();
    void Fail();
    void next();
    void doorOpen();
    void doorClose();

    // ---- pause, restart and refill (GameManagerPause.cpp)
    void Pause();
    void resume();
    void restart();
    void mainMenu();
    void heath();
    void heathfuill();
    void hideInstruction();

    // ---- taking over traffic vehicles (GameManagerTraffic.cpp)
    void EnterTrafficCar();
    void ExitTrafficCar();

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

    // ---- the HUD's named states (GameManagerHud.cpp)
    HudState WalkingRig() const;
    HudState OnFoot() const;
    HudState Driving() const;
    HudState BrenkoInView() const;
    HudState SiegeFighter() const;
    HudState EndSceneHud() const;
    HudState StageButtons() const;
    HudState PlayControlsHidden() const;
    HudState MusicPlayingButtons() const;
    HudState ChoicePanel() const;
    HudState CarInUse() const;
    void HidePlayControls();
    void HideCaptions();

    static void PlaceAt(GameObject& object, const GameObject& pose);
    void GetOut();
    void GetIn();
    void SetParkingDrag(float drag);

    // ---- middle scenes and the puzzle (GameManagerMiddle.cpp)
    void AdGatedSkip(GameObject* indicator, void (GameManager::*reward)());
    Sequence puzzle(int index);

    // ---- enemy deaths (GameManagerDeaths.cpp)
    bool CountedTo(int threshold);
    void HideRefill();
    Sequence onDeadlvl4();
    Sequence onderd52();
    Sequence onderd53();
    Sequence tormeldead();

    // ---- mission end (GameManagerEnd.cpp)
    void AnswerKillOrChip(int chip, const Ref<GameObject>& scene);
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
