#include "mission/GameManager.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/CharacterWalker.h"
#include "platform/kits/Health.h"
#include "platform/kits/HudNavigationSystem.h"
#include "scenes/GamePlaySceneParts.h"
#include "world/TpsPlayer.h"

namespace brenko {

// The walking rig holds Brenko, who is tagged and layered as the player so
// that the city's triggers know him; he walks by the axes as a body of a
// person's weight that walls stop. The on-foot camera stands apart, so that its listener can
// hear while the rig is hidden.
void BuildWalkingRig(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    gm.TpsPalyer = AddAt(engine, "TpsPalyer", nullptr, parts.content.places.at("TpsPalyer"));
    GameObject* brenko = engine.CreateObject("Brenko", gm.TpsPalyer);
    brenko->tag = "Player";
    brenko->layer = engine.NameToLayer("Character");
    brenko->AddComponent<Health>();
    brenko->AddComponent<CharacterBrain>();
    brenko->AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
    auto& body = brenko->AddComponent<Rigidbody>();
    body.mass = kPersonMass;
    body.freezeRotation = true;
    brenko->AddComponent<CharacterWalker>();
    brenko->AddComponent<TpsPlayer>().Gm = &gm;
    gm.Brenko = brenko;
}

void BuildCameras(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    gm.PersonCamera = engine.CreateObject("PersonCamera");
    gm.TpsCamera = &gm.PersonCamera->AddComponent<Camera>();
    gm.TpsAudioListener = &gm.PersonCamera->AddComponent<AudioListener>();
    gm.PersonCamera->AddComponent<CameraController>().target = gm.Brenko;

    gm.RccCamera = engine.CreateObject("RccCamera");
    gm.RccCAmera = &gm.RccCamera->AddComponent<Camera>();
    gm.RccCam = &gm.RccCamera->AddComponent<CarCamera>();
    gm.RccCamera->AddComponent<AudioListener>();
    // Getting out, the on-foot camera takes over from where the driving
    // camera was, then turns to follow Brenko.
    gm.CameraPos = AddAt(engine, "CameraPos", gm.RccCamera, parts.content.places.at("CameraPos"));

    gm.HudNAv = &engine.CreateObject("HudNavigation")->AddComponent<HudNavigationSystem>();
}

namespace {
// Mission 1's end leads to the kill-or-spare choice; mission 2's middle
// scene leads to the puzzle (the controller shows its skip there).
constexpr size_t kChoiceMission = 1;
constexpr size_t kPuzzleMission = 2;
}  // namespace

// Each cut-scene's end moves its mission on: the openings lay out the first
// stage, the middle scenes the last (or the puzzle), the end scenes lead to
// the choice or to the victory.
void BuildCutScenes(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    const auto& seconds = parts.content.cutSceneSeconds;
    GameObject* scenes = engine.CreateObject("CutScenes");
    const auto& missions = parts.content.missions;
    for (size_t n = 0; n < missions.size(); ++n) {
        const GamePlayContent::Mission& mission = missions[n];
        gm.StartAniamtions.push_back(AddCutScene(engine, scenes, Numbered("Mission", n, "Opening"),
                                                 mission.openingSeconds, {Calls(gm, "sKIpAnim")}));
        gm.MidAniamtion.push_back(AddCutScene(engine, scenes, Numbered("Mission", n, "Middle"), mission.middleSeconds,
                                              {Calls(gm, n == kPuzzleMission ? "Puzzle" : "SKIpMid")}));
        gm.EndAniamtion.push_back(AddCutScene(engine, scenes, Numbered("Mission", n, "End"), mission.endSeconds,
                                              {Calls(gm, n == kChoiceMission ? "KillOrChip" : "complete")}));
    }
    gm.KillAnim = AddCutScene(engine, scenes, "KillScene", seconds.at("KillAnim"), {Calls(gm, "complete")});
    gm.ChipAnim = AddCutScene(engine, scenes, "SpareScene", seconds.at("ChipAnim"), {Calls(gm, "complete")});
    gm.MidAnim3Spare =
        AddCutScene(engine, scenes, "SpareMiddle", seconds.at("MidAnim3Spare"), {Calls(gm, "SKipSpare")});
    gm.EndAniamtionSpare =
        AddCutScene(engine, scenes, "SpareEnd", seconds.at("EndAniamtionSpare"), {Calls(gm, "complete")});
    gm.Mid24Anaimtion =
        AddCutScene(engine, scenes, "AfterKillsScene", seconds.at("Mid24Anaimtion"), {Calls(gm, "afterdead")});
}

void BuildSounds(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* sounds = engine.CreateObject("Sounds");
    auto sound = [&](const std::string& name, const std::string& clip) -> AudioSource& {
        auto& source = engine.CreateObject(name, sounds)->AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    };
    gm.bgmusic = &sound("BackgroundMusic", "gameplay_theme");
    gm.bgmusic->loop = true;
    gm.CarCrash = &sound("CarCrashSound", "car_crash");
    for (int i = 0; i < parts.content.hitSounds; ++i)
        gm.HitSounds.push_back(&sound(Numbered("HitSound", size_t(i)), Numbered("hit_", size_t(i))));
}

}  // namespace brenko
