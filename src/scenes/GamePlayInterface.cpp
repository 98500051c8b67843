/*
 * Builds the play scene's overlays, buttons, popups and panels, and stores what the controller has
 * to switch later in the controller's own fields. The driving and walking overlays get canvases of
 * their own; the other builders share one canvas made by BuildInterface. A click reaches the
 * controller either through a lambda on its pointer or through Calls, which looks an operation up
 * by name while the scene is being built. gm.Brenko, with its Weapon, and gm.MidAnim3Spare are
 * used here, so they must be set beforehand.
 */
#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/Health.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/kits/Weapon.h"
#include "scenes/GamePlaySceneParts.h"
#include "scenes/SoundsContent.h"

namespace brenko {

namespace {

// A banner's sting plays each time the banner shows.
void AddSting(GameObject& banner, const char* clip) {
    // Both banners are already hidden when they get here, so the source with playOnAwake is added
    // to an inactive object.
    auto& sting = banner.AddComponent<AudioSource>();
    sting.clip = clip;
    sting.playOnAwake = true;
}

// The canvas has no parent and starts active; a caller that wants it off wraps the call in Hidden,
// as the minimap does.
GameObject* AddCanvas(Engine& engine, const std::string& name) {
    GameObject* object = engine.CreateObject(name);
    object->AddComponent<Canvas>();
    return object;
}

// Only the panel itself is switched off. What is put in it later keeps its own state, so parts
// that must stay out of sight when the panel opens have to be hidden separately.
GameObject* AddPanel(Engine& engine, GameObject* parent, const std::string& name) {
    return Hidden(engine.CreateObject(name, parent));
}

// The driving overlay: the leave buttons and the in-play control cycle.
void BuildDrivingOverlays(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    // The lambdas copy this plain pointer, so the controller must live as long as the buttons.
    // Calls holds a Ref instead and checks it on each click.
    GameManager* controller = &gm;
    gm.RccCanvas = AddCanvas(engine, "RccCanvas");
    // True is the way out of the car; EnterButton passes false to the same method for the way in.
    gm.Exit = AddButton(engine, gm.RccCanvas, "ExitButton", [controller] { controller->ToogleTpsControler(true); });
    // No action is attached here. BuildCityTraffic binds the traffic buttons, which is why it runs
    // after the interface is built.
    gm.ExitTrafficBtn = Hidden(AddUnboundButton(engine, gm.RccCanvas, "ExitTrafficButton"));
    AddButton(engine, gm.RccCanvas, "ControlButton", [controller] { controller->Control(); });

    gm.minimapCanvas = Hidden(AddCanvas(engine, "MinimapCanvas"));
    // The route object sits under the minimap canvas, so it is shown and hidden along with it,
    // while the controller keeps a direct pointer to the component.
    gm.MiniMap = &engine.CreateObject("MiniMapRoute", gm.minimapCanvas)->AddComponent<MiniMapRoute>();
}

// The on-foot overlay is switched as a component; the hit marker draws on
// it, with Brenko's health bar, and its Fire button is the key "fire", as
// the keyboard's are.
void BuildWalkingOverlay(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* overlay = engine.CreateObject("TpsCanvas");
    // The controller gets pointers to two components of one object: switching the Canvas off
    // leaves the object itself active.
    gm.TpsCanvas = &overlay->AddComponent<Canvas>();
    gm.TpsHitmaker = &overlay->AddComponent<HitMarker>();
    // The weapon and the controller share this one marker. Brenko must already exist and carry a
    // Weapon, since both are dereferenced directly.
    gm.Brenko->GetComponent<Weapon>()->hitMarker = gm.TpsHitmaker;
    // The capture refers to the engine itself, not to the local name, so it stays valid after this
    // function returns.
    AddButton(engine, overlay, "FireButton", [&engine] { engine.input.PressKey("fire"); });
}

// The cut-scenes' cover and captions, and their skip buttons; each skip's
// ad indicator sits inside its button and goes with it.
void BuildCutSceneControls(const PlayParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameManager* controller = &gm;
    gm.BlackPanel = engine.CreateObject("BlackPanel", canvas);
    gm.AniamtionText = engine.CreateObject("CutSceneCaptions", canvas);
    AddLabel(engine, gm.AniamtionText, "OpeningCaption", "Brenko's city, some years from now...");

    // The indicator is hidden in its own right as well as its button. Showing the button therefore
    // does not bring up the connection text until that is switched on too. The other two skips
    // follow the same pattern.
    gm.Skip = Hidden(AddButton(engine, canvas, "SkipButton", [controller] { controller->skipAnimation(); }));
    gm.CheckingNet = Hidden(AddLabel(engine, gm.Skip, "CheckingNet", "Checking connection..."));
    gm.SkipMid = Hidden(AddButton(engine, canvas, "SkipMidButton", Calls(gm, "skipMid")));
    gm.CheckingNetMid = Hidden(AddLabel(engine, gm.SkipMid, "CheckingNetMid", "Checking connection..."));
    // The name is matched as a string, so its unusual capitals must equal the described operation
    // name. A mismatch throws while the scene is built rather than on the first click.
    gm.SkipPuzle = Hidden(AddButton(engine, canvas, "SkipPuzzleButton", Calls(gm, "SKIpPuzzle")));
    gm.CheckingNetPuzzle = Hidden(AddLabel(engine, gm.SkipPuzle, "CheckingNetPuzzle", "Checking connection..."));
    // The spare middle scene carries its own skip, shown while it plays.
    AddButton(engine, gm.MidAnim3Spare, "SkipSpareButton", Calls(gm, "skipspare"));
}

// The buttons over play: getting in, taking over traffic, music, pause,
// restart and the health refill.
void BuildPlayButtons(const PlayParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameManager* controller = &gm;
    gm.Enter = Hidden(AddButton(engine, canvas, "EnterButton",
                                [controller] { controller->ToogleTpsControler(false); }));
    gm.EnterTrafficCarbtn = Hidden(AddUnboundButton(engine, canvas, "EnterTrafficCarButton"));
    // Both music buttons start hidden, so neither is seen until one is switched on.
    gm.MusicOnBtn = Hidden(AddButton(engine, canvas, "MusicOnButton", [controller] { controller->MusicOn(); }));
    gm.MusicOfBtn = Hidden(AddButton(engine, canvas, "MusicOffButton", [controller] { controller->MusicOf(); }));
    // Pause and restart are left active from the start, unlike the other buttons made here.
    gm.pausebtn = AddButton(engine, canvas, "PauseButton", Calls(gm, "Pause"));
    gm.Restart = AddButton(engine, canvas, "RestartButton", Calls(gm, "restart"));

    // The refill button's face is its first image; the second, off until
    // the ad is watched, shows the refill coming.
    gm.HealthButton = Hidden(AddButton(engine, canvas, "HealthButton", Calls(gm, "heath")));
    // The animator is attached but disabled, so it stays idle until the component is enabled.
    gm.HealthButton->AddComponent<Animator>().SetEnabled(false);
    // This image goes on the button itself and the refill image on a child added later, so a
    // search that starts at the button meets the face first. Adding another image in between would
    // upset that order.
    gm.HealthButton->AddComponent<Image>();
    AddLabel(engine, gm.HealthButton, "HealthIcon", "+");
    Hidden(AddLabel(engine, gm.HealthButton, "HealthAdBadge", "AD"));
    // Here the Image component is off while its object stays active, so enabling the component is
    // enough to show it. The badge above is hidden as a whole object.
    engine.CreateObject("HealthRefilled", gm.HealthButton)->AddComponent<Image>().SetEnabled(false);
}

// Everything placed directly on the canvas here starts hidden. The text and close buttons inside a
// popup are left active, so they appear together with it.
void BuildPopups(const PlayParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameManager* controller = &gm;
    gm.Navigation = Hidden(engine.CreateObject("NavigationMarker", canvas));
    gm.NoNetPanel = Hidden(AddLabel(engine, canvas, "NoInternetNotice", "No internet connection"));
    gm.carTalk = AddPanel(engine, canvas, "CarTalkPopup");
    AddLabel(engine, gm.carTalk, "CarTalkText", parts.content.carTalk);
    AddButton(engine, gm.carTalk, "CarTalkCloseButton", [controller] { controller->CarTalkOff(); });
    const auto& texts = parts.content.instructions;
    // Popups are appended in the order of the texts, so their order in gm.Instructions follows the
    // content. The first is named "Instruction0" and its button "Instruction0CloseButton".
    for (size_t i = 0; i < texts.size(); ++i) {
        GameObject* popup = Hidden(AddLabel(engine, canvas, Numbered("Instruction", i), texts[i]));
        // Every close button calls the same operation without an index, so the call does not tell
        // the controller which popup was closed.
        AddButton(engine, popup, Numbered("Instruction", i, "CloseButton"), Calls(gm, "hideInstruction"));
        gm.Instructions.push_back(popup);
    }
    gm.loading = Hidden(AddLabel(engine, canvas, "LoadingScreen", "Loading..."));
}

// One label per mission on a result panel, all hidden.
std::vector<Ref<GameObject>> AddMissionLabels(const PlayParts& parts, GameObject* panel, const std::string& suffix,
                                          const std::string& text) {
    // Entry n belongs to mission n, so the result can be indexed by mission. With the suffix
    // "CompleteLabel", entry 2 is named "Mission2CompleteLabel" and reads as the mission's name
    // followed by ": complete".
    std::vector<Ref<GameObject>> labels;
    for (size_t n = 0; n < parts.content.missions.size(); ++n)
        labels.push_back(Hidden(AddLabel(parts.engine, panel, Numbered("Mission", n, suffix),
                                         parts.content.missions[n].name + text)));
    return labels;
}

// The scheme choices with their highlights, and the music volume.
void BuildPauseSettings(const PlayParts& parts, GameObject* pausePanel) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameManager* controller = &gm;
    // Returns the highlight rather than the button, because the highlights are what the controller
    // keeps. Capturing by reference is enough, as the helper is called only within this function.
    auto choice = [&](const std::string& name, std::function<void()> apply) {
        GameObject* button = AddButton(engine, pausePanel, name + "Button", std::move(apply));
        return Hidden(engine.CreateObject(name + "Highlight", button));
    };
    // The position is the scheme's index: 0 steering, 1 buttons, 2 tilt. A braced list is
    // evaluated left to right, so the buttons are created in this order too.
    gm.Selectedcontrol = {choice("Steering", [controller] { controller->steering(); }),
                          choice("Buttons", [controller] { controller->button(); }),
                          choice("Tilt", [controller] { controller->tilt(); })};
    Slider& slider = engine.CreateObject("MusicSlider", pausePanel)->AddComponent<Slider>();
    slider.minValue = parts.content.musicMin;
    slider.maxValue = parts.content.musicMax;
    // The range and the starting value, the loudest setting, are in place before the listener is
    // attached, so this setup cannot call MusicSliderFn while gm.musicSlider is still unset.
    slider.value = parts.content.musicMax;
    // The slider's new value is dropped, since MusicSliderFn takes no argument.
    slider.onValueChanged = {[controller](float) { controller->MusicSliderFn(); }};
    gm.musicSlider = &slider;
}

// The victory, fail and pause panels (entries 0, 1, 2) and the banners
// before them.
void BuildResultPanels(const PlayParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    gm.victory = Hidden(AddLabel(engine, canvas, "VictoryBanner", "Mission complete"));
    gm.defeat = Hidden(AddLabel(engine, canvas, "DefeatBanner", "Mission failed"));
    AddSting(*gm.victory, SoundsContent::kVictory);
    AddSting(*gm.defeat, SoundsContent::kDefeat);

    GameObject* won = AddPanel(engine, canvas, "VictoryPanel");
    gm.lvlNoc = AddMissionLabels(parts, won, "CompleteLabel", ": complete");
    // The text is put together once, when the scene is built, from the controller's constant.
    AddLabel(engine, won, "VictoryRewardLabel", "Reward: " + std::to_string(GameManager::kReward) + " coins");
    AddButton(engine, won, "NextButton", Calls(gm, "next"));
    AddButton(engine, won, "VictoryRestartButton", Calls(gm, "restart"));
    AddButton(engine, won, "VictoryMainMenuButton", Calls(gm, "mainMenu"));
    GameObject* lost = AddPanel(engine, canvas, "FailPanel");
    gm.lvlNoF = AddMissionLabels(parts, lost, "FailedLabel", ": failed");
    AddButton(engine, lost, "FailRestartButton", Calls(gm, "restart"));
    AddButton(engine, lost, "FailMainMenuButton", Calls(gm, "mainMenu"));
    GameObject* paused = AddPanel(engine, canvas, "PausePanel");
    AddButton(engine, paused, "ResumeButton", Calls(gm, "resume"));
    AddButton(engine, paused, "PauseRestartButton", Calls(gm, "restart"));
    AddButton(engine, paused, "PauseMainMenuButton", Calls(gm, "mainMenu"));
    BuildPauseSettings(parts, paused);
    // Assigned in one go when all three panels are complete. The entries are told apart by
    // position, so a new panel belongs at the end.
    gm.panel = {won, lost, paused};
}

// The kill-or-spare choice and the puzzle, whose answers each carry an
// animator and, as first child, their result mark.
void BuildChoiceAndPuzzle(const PlayParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    gm.killorChipp = AddPanel(engine, canvas, "KillOrSparePanel");
    // Both buttons are hidden inside a hidden panel, so opening the panel alone shows no choice;
    // each button has to be switched on as well.
    gm.Killbtn = Hidden(AddButton(engine, gm.killorChipp, "KillButton", Calls(gm, "kill")));
    gm.Chipbtn = Hidden(AddButton(engine, gm.killorChipp, "SpareButton", Calls(gm, "chipp")));

    GameManager* controller = &gm;
    gm.puzlePanel = AddPanel(engine, canvas, "PuzzlePanel");
    const auto& answers = parts.content.puzzleAnswers;
    // The button's place in gm.PuzzleButtons and the number its click passes to the controller
    // both follow the answer's index. The lambda copies i, because the loop variable is gone by
    // the time of a click.
    for (size_t i = 0; i < answers.size(); ++i) {
        GameObject* answer = AddButton(engine, gm.puzlePanel, Numbered("PuzzleAnswer", i),
                                       [controller, i] { controller->pass(int(i)); });
        answer->AddComponent<Animator>().SetEnabled(false);
        // Created before the symbol label so that it is the first child. Swapping the two lines
        // would put the symbol in the mark's place.
        Hidden(engine.CreateObject(Numbered("PuzzleAnswer", i, "Mark"), answer));
        AddLabel(engine, answer, Numbered("PuzzleAnswer", i, "Symbol"), answers[i]);
        gm.PuzzleButtons.push_back(answer);
    }
    gm.loadingCircle = Hidden(engine.CreateObject("PuzzleLoadingCircle", gm.puzlePanel));
}

}  // namespace

void BuildInterface(const PlayParts& parts) {
    BuildDrivingOverlays(parts);
    BuildWalkingOverlay(parts);
    // This canvas stays active; each builder below decides which of its own parts start hidden.
    GameObject* canvas = AddCanvas(parts.engine, "GameCanvas");
    BuildCutSceneControls(parts, canvas);
    BuildPlayButtons(parts, canvas);
    BuildPopups(parts, canvas);
    BuildResultPanels(parts, canvas);
    BuildChoiceAndPuzzle(parts, canvas);
}

}  // namespace brenko
