#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Described.h"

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

// The controller of the play scene: builds mission LevelSelection::LevelNo
// with vehicle VehicleSelectionN::_index when it is created, plays the
// opening, lays out the first stage and switches the player between driving
// and walking. It never creates mission content (only the city and the
// extra data of stronger phones, from their templates); it switches on and
// off what the scene holds. One instance per load of the play scene.
class GameManager : public Described<GameManager> {
public:
    GameManager() = default;
    GameManager(const GameManager& other) = default;
    ~GameManager() override;

    static GameManager* Instance;

    PlayerCar* playerCs = nullptr;
    GameObject* City = nullptr;
    GameObject* lowDevicedata = nullptr;
    GameObject* Traffic = nullptr;
    GameObject* RccCamera = nullptr;
    GameObject* PersonCamera = nullptr;
    GameObject* RccCanvas = nullptr;
    GameObject* minimapCanvas = nullptr;
    GameObject* TpsPalyer = nullptr;
    GameObject* Brenko = nullptr;
    GameObject* BlackPanel = nullptr;
    GameObject* AniamtionText = nullptr;
    GameObject* Restart = nullptr;
    GameObject* Skip = nullptr;
    GameObject* SkipMid = nullptr;
    GameObject* SkipPuzle = nullptr;
    GameObject* Enter = nullptr;
    GameObject* EnterTrafficCarbtn = nullptr;
    GameObject* ExitTrafficBtn = nullptr;
    GameObject* Exit = nullptr;
    GameObject* MidPoint2 = nullptr;
    GameObject* MidPoint4 = nullptr;
    GameObject* MidPoint3kil = nullptr;
    GameObject* EnemyCar = nullptr;
    GameObject* EnemyCar2 = nullptr;
    GameObject* EmenyMan = nullptr;
    GameObject* Tormel = nullptr;
    GameObject* killorChipp = nullptr;
    GameObject* Mid24Anaimtion = nullptr;
    GameObject* Killbtn = nullptr;
    GameObject* Chipbtn = nullptr;
    GameObject* MusicOnBtn = nullptr;
    GameObject* MusicOfBtn = nullptr;
    GameObject* KillAnim = nullptr;
    GameObject* ChipAnim = nullptr;
    GameObject* MidAnim3Spare = nullptr;
    GameObject* EndAniamtionSpare = nullptr;
    GameObject* lvl3spare = nullptr;
    GameObject* victory = nullptr;
    GameObject* defeat = nullptr;
    GameObject* pausebtn = nullptr;
    GameObject* Navigation = nullptr;
    GameObject* puzlePanel = nullptr;
    GameObject* loadingCircle = nullptr;
    GameObject* FootArrow1Spare = nullptr;
    GameObject* FootArrow2Spare = nullptr;
    GameObject* FootArrows3Spare = nullptr;
    GameObject* cars = nullptr;
    GameObject* HealthButton = nullptr;
    GameObject* CarEmeny = nullptr;
    GameObject* carenemyDummy = nullptr;
    GameObject* loading = nullptr;
    GameObject* carTalk = nullptr;
    GameObject* populationSpare = nullptr;
    GameObject* NoNetPanel = nullptr;
    GameObject* CheckingNet = nullptr;
    GameObject* CheckingNetMid = nullptr;
    GameObject* CheckingNetPuzzle = nullptr;
    std::vector<GameObject*> Player;
    std::vector<GameObject*> Levels;
    std::vector<GameObject*> StartAniamtions;
    std::vector<GameObject*> MidAniamtion;
    std::vector<GameObject*> EndAniamtion;
    std::vector<GameObject*> StartArrows;
    std::vector<GameObject*> EndArrows;
    std::vector<GameObject*> FootArrow1;
    std::vector<GameObject*> FootArrow2;
    std::vector<GameObject*> FootArrows3;
    std::vector<GameObject*> PuzzleButtons;
    std::vector<GameObject*> DummyCars;
    std::vector<GameObject*> DummyCarsLvl5;
    std::vector<GameObject*> Instructions;
    std::vector<GameObject*> lvlNoc;
    std::vector<GameObject*> lvlNoF;
    std::vector<GameObject*> panel;
    std::vector<GameObject*> Selectedcontrol;
    std::vector<GameObject*> Population;
    Camera* TpsCamera = nullptr;
    Camera* RccCAmera = nullptr;
    CarCamera* RccCam = nullptr;
    Canvas* TpsCanvas = nullptr;
    MiniMapRoute* MiniMap = nullptr;
    AudioSource* CarCrash = nullptr;
    AudioSource* bgmusic = nullptr;
    std::vector<AudioSource*> HitSounds;
    AudioListener* TpsAudioListener = nullptr;
    Slider* musicSlider = nullptr;
    GameObject* CameraPos = nullptr;
    GameObject* midPos22 = nullptr;
    GameObject* CarChangePos = nullptr;
    GameObject* MidPosSpare = nullptr;
    GameObject* EndPosSpare = nullptr;
    GameObject* BrenkoEndPos4 = nullptr;
    std::vector<GameObject*> StartPos;
    std::vector<GameObject*> MidPos;
    std::vector<GameObject*> EndPos;
    std::vector<GameObject*> TpsStartPos;
    std::vector<GameObject*> TpsMidPos;
    HitMarker* TpsHitmaker = nullptr;
    Animator* door = nullptr;
    bool HEalthbool = false;
    HudNavigationSystem* HudNAv = nullptr;
    GameObject* currentPlayer = nullptr;
    Rigidbody* PlayerRb = nullptr;
    CarController* playerRcc = nullptr;
    // The traffic vehicle the player stands at, or none.
    Component* trafficCar = nullptr;
    int counter = 0;
    int controls = 0;

    // ---- set-up and every frame (GameManagerSetup.cpp)
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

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

    static const TypeInfo& describe();

private:
    bool SelectionIsInScene();
    void RaiseFirstRun();
    void ApplyDeviceClass();
    void TakePlayerVehicle();
    void ApplyStoredMusicVolume();
    void PlaceBanners();
    void ApplyControl(int scheme);

    void StartInCar();
    void StartOnFoot();
    void ShowMissionContent();
    void LayOutSpareVariant();
    void LayOutKillVariant();
    void CloseOpening();
    void ShowMissionInstructions();
    void ShowPopulation();
    Sequence NoNetDelay();
    // Runs `op` as an ad's reward, unless this scene has been replaced by
    // the time the reward arrives.
    std::function<void()> Reward(void (GameManager::*op)());

    static void PlaceAt(GameObject& object, const GameObject& pose);
    void GetOut();
    void GetIn();
    void SetParkingDrag(float drag);

    // The first stage is laid out once per load, however the opening ends.
    bool openingEnded_ = false;
};

}  // namespace brenko
