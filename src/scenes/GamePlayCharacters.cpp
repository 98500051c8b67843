#include "mission/GameManager.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarEngineSound.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/CharacterWalker.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/kits/HudNavigationSystem.h"
#include "platform/kits/Weapon.h"
#include "progress/Keys.h"
#include "scenes/GamePlaySceneParts.h"
#include "scenes/SoundsContent.h"
#include "world/TpsPlayer.h"

namespace brenko {

// The walking rig holds Brenko, who is tagged and layered as the player so
// that the city's triggers know him, and walks by the input axes as a
// body of a person's weight that walls stop; he carries his weapon, every
// enemy watches him (and stands while the controller holds the fights), and
// his death fails the mission. The on-foot camera
// stands apart, so that its listener can hear while the rig is hidden.
void BuildWalkingRig(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    const FightContent& fights = parts.content.fights;
    gm.TpsPalyer = AddAt(engine, "TpsPalyer", nullptr, parts.content.places.at("TpsPalyer"));
    GameObject* brenko = engine.CreateObject("Brenko", gm.TpsPalyer);
    brenko->tag = "Player";
    brenko->layer = engine.NameToLayer("Character");
    auto& health = brenko->AddComponent<Health>();
    health.maxValue = health.value = fights.brenkoHealth;
    health.onDeath.push_back(Calls(gm, "Fail"));
    brenko->AddComponent<CharacterBrain>();
    auto& weapon = brenko->AddComponent<Weapon>();
    weapon.damage = fights.weapon.damage;
    weapon.range = fights.weapon.range;
    weapon.cooldown = fights.weapon.cooldown;
    AddFigureBox(brenko);
    auto& body = brenko->AddComponent<Rigidbody>();
    body.mass = kPersonMass;
    body.freezeRotation = true;
    brenko->AddComponent<CharacterWalker>();
    brenko->AddComponent<TpsPlayer>().Gm = &gm;
    gm.Brenko = brenko;
    for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
        enemy->target = brenko;
        enemy->fightHeld = [controller = Ref<GameManager>(&gm)] {
            const GameManager* live = controller;
            return live && live->FightsHeld();
        };
    }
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
// The puzzle mission's end scene pays the victory after the kill; after sparing him
// the bomber is still to be fought when it ends, and his death ends the
// mission instead.
std::function<void()> EndOfPuzzleMission(Engine& engine, GameManager& gm) {
    return [&engine, complete = Calls(gm, "complete")] {
        if (engine.settings().GetInt(keys::Chip) == 0) complete();
    };
}

std::function<void()> EndOf(int n, Engine& engine, GameManager& gm) {
    if (n == gm.missionRoles.endsInChoice) return Calls(gm, "KillOrChip");
    if (n == gm.missionRoles.puzzle) return EndOfPuzzleMission(engine, gm);
    return Calls(gm, "complete");
}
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
                                              {Calls(gm, int(n) == gm.missionRoles.puzzle ? "Puzzle" : "SKIpMid")}));
        gm.EndAniamtion.push_back(AddCutScene(engine, scenes, Numbered("Mission", n, "End"), mission.endSeconds,
                                              {EndOf(int(n), engine, gm)}));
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

namespace {

// Whichever car the player drives is heard through one engine sound.
void AddEngineSound(const SoundsContent::EngineTone& tone, AudioSource& source) {
    source.loop = true;
    auto& engineSound = source.gameObject()->AddComponent<CarEngineSound>();
    engineSound.source = &source;
    engineSound.idlePitch = tone.idlePitch;
    engineSound.topPitch = tone.topPitch;
    engineSound.idleVolume = tone.idleVolume;
    engineSound.topVolume = tone.topVolume;
}

// Brenko's weapon is heard on each shot, and an enemy's through a source of
// its own (its level follows the distance), heard from the side the enemy
// stands on; a hit, his on an enemy or an enemy's on him, is heard through
// one sound.
void AddFightSounds(Engine& engine, Weapon& weapon, AudioSource& shot, AudioSource& enemyShot, AudioSource& hit) {
    weapon.shotSound = &shot;
    weapon.hitSound = &hit;
    enemyShot.positioned = true;
    for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
        enemy->hitSound = &hit;
        enemy->shotSound = &enemyShot;
    }
}

}  // namespace

void BuildSounds(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* sounds = engine.CreateObject("Sounds");
    auto sound = [&](const std::string& name, const std::string& clip) -> AudioSource& {
        auto& source = engine.CreateObject(name, sounds)->AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    };
    gm.bgmusic = &sound("BackgroundMusic", SoundsContent::kPlayMusic);
    gm.bgmusic->loop = true;
    gm.CarCrash = &sound("CarCrashSound", SoundsContent::kCarCrash);
    for (size_t i = 0; i < parts.sounds.hitSounds; ++i)
        gm.HitSounds.push_back(&sound(Numbered("HitSound", i), SoundsContent::HitSound(i)));
    AddEngineSound(parts.sounds.engine, sound("EngineSound", SoundsContent::kEngine));
    AudioSource& shot = sound("ShotSound", SoundsContent::kShot);
    AudioSource& enemyShot = sound("EnemyShotSound", SoundsContent::kShot);
    AddFightSounds(engine, *gm.Brenko->GetComponent<Weapon>(), shot, enemyShot,
                   sound("FightHitSound", SoundsContent::kHit));
}

}  // namespace brenko
