/*
 * Reads the menu's designer data from menu.json and builds the menu scene from it: a canvas with
 * hidden panels, their buttons, the overlays and the sounds. BuildMainMenuScene creates the three
 * components that run the menu and hands them round in MenuParts; the builders hang objects under
 * the panels and store pointers to them in the components' fields. The buttons' callbacks lead
 * back into the components' methods. All the panels exist before a button is made, so a callback
 * can hold a panel whose contents are built later.
 */
#include "scenes/MainMenuScene.h"

#include <functional>

#include "menu/LevelSelection.h"
#include "menu/MainMenu.h"
#include "menu/ProfileSelection.h"
#include "platform/engine/runtime/Engine.h"
#include "progress/Keys.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "content/Content.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SoundsContent.h"

namespace brenko {

namespace {

using namespace menu_scene;

// As many characters of the player's name as the name field shows.
constexpr int kNameCharacters = 24;

// The position in the returned list is the option number that the pictures and pickers go by, so
// the order in the file counts.
std::vector<std::string> OptionNames(const ContentEntry& menu, const std::string& key) {
    std::vector<std::string> names;
    for (const ContentEntry& option : menu.List(key)) names.push_back(option.String("name"));
    if (names.empty()) menu.Fail(key + ": needs at least one option");
    return names;
}

// The top-level panels, all hidden until the menu's start chooses.
struct MenuPanels {
    // AddPanels fills these by position. As all are of one type, swapping two here without
    // swapping them there would still compile and mix up the panels.
    GameObject *privacy, *profile, *profileSummary, *mainMenu, *settings, *garage, *mode, *level;

    // The menu gets this list as its `Panels`: privacy is entry 0, mainMenu entry 3, level entry
    // 7.
    std::vector<Ref<GameObject>> InMenuOrder() const {
        return {privacy, profile, profileSummary, mainMenu, settings, garage, mode, level};
    }
};

// One picture per option, named prefix + option number, all hidden.
std::vector<Ref<GameObject>> AddPictures(Engine& engine, GameObject* parent, const std::string& prefix,
                                     const std::vector<std::string>& options) {
    std::vector<Ref<GameObject>> pictures;
    for (size_t i = 0; i < options.size(); ++i)
        pictures.push_back(Hidden(Label(engine, parent, prefix + std::to_string(i), options[i])));
    return pictures;
}

// The picker of one profile choice: a button per option that passes its
// option number to `choose`; returns the option highlights.
std::vector<Ref<GameObject>> AddPicker(const MenuParts& parts, GameObject* panel, const std::string& prefix,
                                   const std::vector<std::string>& options, std::function<void(int)> choose) {
    std::vector<Ref<GameObject>> highlights;
    for (size_t i = 0; i < options.size(); ++i) {
        // With the prefix "Age", option 2 becomes "AgeButton2" with the highlight "AgeHighlight2".
        std::string n = std::to_string(i);
        // `choose` and `i` are captured by value, since both are gone by the time a button is
        // clicked.
        highlights.push_back(AddHighlightedButton(parts, panel, prefix + "Button" + n, prefix + "Highlight" + n,
                                                  [choose, i] { choose(int(i)); }));
    }
    return highlights;
}

MenuPanels AddPanels(Engine& engine, GameObject* canvas, const MainMenuContent::PanelNames& names) {
    auto panel = [&](const std::string& name) { return Hidden(engine.CreateObject(name, canvas)); };
    // The order is that of the members of MenuPanels. A braced list is evaluated left to right, so
    // the panels are also created in this order.
    return {panel(names.privacy), panel(names.profile), panel(names.profileSummary), panel(names.mainMenu),
            panel(names.settings), panel(names.garage), panel(names.mode), panel(names.level)};
}

void BuildPrivacyPanel(const MenuParts& parts, GameObject* panel) {
    MainMenu* menu = &parts.menu;
    // Copied so that the callback owns its text: `parts` is a local of BuildMainMenuScene and does
    // not live until the click. The pointer to the menu is taken out of `parts` for the same
    // reason.
    std::string policy = parts.content.privacyPolicyLink;
    Label(parts.engine, panel, "PrivacyNotice", parts.content.privacyNotice);
    AddButton(parts, panel, "PrivacyPolicyButton", [menu, policy] { menu->openlink(policy); });
    AddButton(parts, panel, "PrivacyAcceptButton", [menu] { menu->privacyAccepy(); });
}

// The form: four tabs over four sub-panels, the name and avatar as they
// will look, and the confirm button. The name tab is open first.
void BuildProfilePanel(const MenuParts& parts, GameObject* panel) {
    Engine& engine = parts.engine;
    MainMenu* menu = &parts.menu;
    ProfileSelection* form = &parts.form;
    GameObject* tabs = engine.CreateObject("ProfileTabs", panel);
    // The highlights here and `ProfilePanels` below keep one order (name, age, avatar, flag), so
    // entry n of both belongs to the same tab.
    menu->ProfileGold = {
        AddHighlightedButton(parts, tabs, "NameTabButton", "NameTabHighlight", [menu] { menu->userName(); }),
        AddHighlightedButton(parts, tabs, "AgeTabButton", "AgeTabHighlight", [menu] { menu->aGe(); }),
        AddHighlightedButton(parts, tabs, "AvatarTabButton", "AvatarTabHighlight", [menu] { menu->avaTar(); }),
        AddHighlightedButton(parts, tabs, "FlagTabButton", "FlagTabHighlight", [menu] { menu->fLag(); }),
    };
    // Goes with the name panel, the one sub-panel below that is not created hidden.
    menu->ProfileGold[0]->SetActive(true);

    GameObject* namePanel = engine.CreateObject("NamePanel", panel);
    GameObject* agePanel = Hidden(engine.CreateObject("AgePanel", panel));
    GameObject* avatarPanel = Hidden(engine.CreateObject("AvatarPanel", panel));
    GameObject* flagPanel = Hidden(engine.CreateObject("FlagPanel", panel));
    menu->ProfilePanels = {namePanel, agePanel, avatarPanel, flagPanel};

    form->NameInput = &engine.CreateObject("NameInput", namePanel)->AddComponent<InputField>();
    form->NameInput->characterLimit = kNameCharacters;
    form->AgeSelect = AddPicker(parts, agePanel, "Age", parts.content.ages, [form](int n) { form->AgeSelectFn(n); });
    form->ProfileSelectImage =
        AddPicker(parts, avatarPanel, "Avatar", parts.content.avatars, [form](int n) { form->ProfileSelectFn(n); });
    form->CountrySelectImage =
        AddPicker(parts, flagPanel, "Flag", parts.content.flags, [form](int n) { form->CountrySelectFn(n); });

    GameObject* preview = engine.CreateObject("ProfilePreview", panel);
    form->ProfileShowImage = AddPictures(engine, preview, "ProfileAvatar", parts.content.avatars);
    form->NameShowText = &AddText(engine, preview, "ProfileNameText");

    AddButton(parts, panel, "ProfileConfirmButton", [menu] { menu->profile(); });
}

// The summary's flag follows the flag buttons (and starts on the stored
// flag): the form itself shows the chosen flag only in the main menu.
void AddSummaryFlags(const MenuParts& parts, GameObject* panel) {
    std::vector<Ref<GameObject>> flags = AddPictures(parts.engine, panel, "SummaryFlag", parts.content.flags);
    // Shows picture n and hides the others: of four flags, 2 leaves only "SummaryFlag2" visible. A
    // number outside the list hides them all. The list is captured by value, so it lives on in the
    // buttons' callbacks.
    auto showOnly = [flags](int n) {
        for (size_t i = 0; i < flags.size(); ++i)
            if (flags[i]) flags[i]->SetActive(int(i) == n);
    };
    // The stored setting is used directly as an option number.
    showOnly(parts.engine.settings().GetInt(keys::Country));
    // BuildProfilePanel fills this list, so it has to run first. With the list still empty, no
    // flag button would be hooked up and the summary would stay on the stored flag.
    const std::vector<Ref<GameObject>>& highlights = parts.form.CountrySelectImage;
    // The button is looked for on the highlight's parent. The handler is added to `onClick`
    // instead of replacing it, so the picker's own call to the form stays.
    for (size_t i = 0; i < highlights.size(); ++i)
        if (Button* button = highlights[i]->parent()->GetComponent<Button>())
            button->onClick.push_back([showOnly, i] { showOnly(int(i)); });
}

void BuildProfileSummaryPanel(const MenuParts& parts, GameObject* panel) {
    Engine& engine = parts.engine;
    ProfileSelection& form = parts.form;
    form.ProfileShowImageInProfileComplete = AddPictures(engine, panel, "SummaryAvatar", parts.content.avatars);
    AddSummaryFlags(parts, panel);
    form.AgeShowinPC = AddPictures(engine, panel, "SummaryAge", parts.content.ages);
    form.NameShowTextProfileCom = &AddText(engine, panel, "SummaryNameText");
    MainMenu* menu = &parts.menu;
    // The destination is read from the menu at the click, not copied while building.
    AddButton(parts, panel, "SummaryContinueButton", [menu] { menu->gotonextPanel(menu->mainMenuPanel); });
}

void BuildMainMenuPanel(const MenuParts& parts, const MenuPanels& panels) {
    Engine& engine = parts.engine;
    GameObject* panel = panels.mainMenu;
    MainMenu* menu = &parts.menu;
    ProfileSelection& form = parts.form;

    GameObject* card = engine.CreateObject("MenuProfileCard", panel);
    form.ProfileShowImageInMainMenu = AddPictures(engine, card, "MenuAvatar", parts.content.avatars);
    form.CountryShowImageInMainMenu = AddPictures(engine, card, "MenuFlag", parts.content.flags);
    form.NameShowTextMain = &AddText(engine, card, "MenuNameText");
    // Taken out of `panels` so that the callback holds the panel itself; a captured reference to
    // `panels` would dangle once the scene is built.
    GameObject* profile = panels.profile;
    AddButton(parts, card, "EditProfileButton", [menu, profile] { menu->gotonextPanel(profile); });

    GameObject* settings = panels.settings;
    std::string store = parts.content.storeLink, moreGames = parts.content.moreGamesLink;
    AddButton(parts, panel, "PlayButton", [menu] { menu->play(); });
    AddButton(parts, panel, "ExtraCoinsButton", [menu] { menu->extraCoins(); });
    // The rectangleBanner(true) here is paired with the rectangleBanner(false) of
    // SettingsBackButton. Another way out of the settings would need that call as well.
    AddButton(parts, panel, "SettingsButton", [menu, settings] {
        menu->gotonextPanel(settings);
        menu->rectangleBanner(true);
    });
    AddButton(parts, panel, "ShareButton", [menu] { menu->share(); });
    AddButton(parts, panel, "RateButton", [menu, store] { menu->openlink(store); });
    AddButton(parts, panel, "MoreGamesButton", [menu, moreGames] { menu->openlink(moreGames); });
    AddButton(parts, panel, "QuitButton", [menu] { menu->ExitGame(); });
}

// Control schemes, the music volume and full screen.
void BuildSettingsPanel(const MenuParts& parts, GameObject* panel) {
    MainMenu* menu = &parts.menu;
    // Entries 0, 1 and 2 are steering, buttons and tilt. Unlike the first tab of the profile form,
    // none of these highlights is switched on here.
    menu->Selectedcontrol = {
        AddHighlightedButton(parts, panel, "SteeringButton", "SteeringHighlight", [menu] { menu->steering(); }),
        AddHighlightedButton(parts, panel, "ButtonsButton", "ButtonsHighlight", [menu] { menu->button(); }),
        AddHighlightedButton(parts, panel, "TiltButton", "TiltHighlight", [menu] { menu->tilt(); }),
    };
    Slider& slider = parts.engine.CreateObject("MusicSlider", panel)->AddComponent<Slider>();
    slider.minValue = parts.content.musicMin;
    slider.maxValue = parts.content.musicMax;
    // The slider is built at its upper end: with a range of 0 to 0.5 it starts at 0.5.
    slider.value = parts.content.musicMax;
    // The new value is dropped because MusicSlider takes no argument; the menu reaches the slider
    // through the pointer set below.
    slider.onValueChanged = {[menu](float) { menu->MusicSlider(); }};
    menu->musicSlider = &slider;
    AddButton(parts, panel, "FullScreenButton", [menu] { menu->fullScreen(); });
    AddButton(parts, panel, "SettingsBackButton", [menu] {
        menu->rectangleBanner(false);
        menu->gotonextPanel(menu->mainMenuPanel);
    });
}

void BuildModePanel(const MenuParts& parts, const MenuPanels& panels) {
    MainMenu* menu = &parts.menu;
    GameObject* level = panels.level;
    AddButton(parts, panels.mode, "StoryModeButton", [menu, level] { menu->gotonextPanel(level); });
    AddButton(parts, panels.mode, "ModeBackButton", [menu] {
        // Belongs to the way back only: StoryModeButton goes on to the levels without it.
        menu->Showintestitial();
        menu->gotonextPanel(menu->mainMenuPanel);
    });
}

// The first level is always open; the button of level i + 1 is entry i of
// the unlockable buttons, released by winning level i.
void BuildLevelPanel(const MenuParts& parts, const MenuPanels& panels) {
    Engine& engine = parts.engine;
    LevelSelection* levels = &parts.levels;
    GameObject* panel = panels.level;
    levels->LevelPanel = panel;
    levels->TotalCoins = &AddText(engine, panel, "LevelCoinText");
    AddButton(parts, panel, "Level1Button", [levels] { levels->LevelSelect(0); });
    // Levels count from 0 in the calls and from 1 in the object names. With two unlockable levels,
    // i = 0 makes "Level2Button" calling LevelSelect(1) and i = 1 makes "Level3Button" calling
    // LevelSelect(2). With none, only "Level1Button" is there.
    for (int i = 0; i < parts.content.unlockableLevels; ++i) {
        int level = i + 1;
        std::string name = "Level" + std::to_string(level + 1);
        GameObject* button = AddButton(parts, panel, name + "Button", [levels, level] { levels->LevelSelect(level); });
        // Locked until released. The button and its lock go into their lists in the same pass, so
        // one index finds both; adding to one list alone would shift the pairs.
        button->GetComponent<Button>()->interactable = false;
        levels->UnLockbtn.push_back(button);
        levels->Lockbtn.push_back(engine.CreateObject(name + "Lock", button));
    }
    MainMenu* menu = &parts.menu;
    GameObject* mode = panels.mode;
    AddButton(parts, panel, "LevelBackButton", [menu, mode] { menu->gotonextPanel(mode); });
}

// Over every panel: the coin balance, the loading panel and the
// no-internet notice.
void BuildOverlays(const MenuParts& parts, GameObject* canvas) {
    Engine& engine = parts.engine;
    MainMenu& menu = parts.menu;
    menu.Coin = engine.CreateObject("CoinBar", canvas);
    menu.TotalCoin = &AddText(engine, menu.Coin, "TotalCoinText");
    GameObject* loading = Hidden(Label(engine, canvas, "LoadingPanel", "Loading..."));
    // The menu and the level selection share this one panel, so either of them shows and hides the
    // same object.
    menu.Loading = loading;
    parts.levels.LoadingPanel = loading;
    menu.noNetPanel = Hidden(Label(engine, canvas, "NoNetPanel", "No internet connection"));
}

// The music is set to loop and to start by itself, while the click gets just its clip. Both sit on
// objects outside the canvas, so hiding a panel does not touch them.
void AddSounds(const MenuParts& parts) {
    AudioSource& music = parts.engine.CreateObject("MenuMusic")->AddComponent<AudioSource>();
    music.clip = SoundsContent::kMenuMusic;
    music.loop = true;
    music.playOnAwake = true;
    AudioSource& click = parts.engine.CreateObject("ClickSound")->AddComponent<AudioSource>();
    click.clip = SoundsContent::kClick;
    parts.menu.bgmusic = &music;
    parts.menu.Click = &click;
}

// The garage set is a template under a hidden holder: the menu's start
// puts the copy in the scene.
void AddGarageTemplate(const MenuParts& parts) {
    // Only the holder is hidden, not the set itself, so a copy placed outside the holder need not
    // be switched on.
    GameObject* templates = Hidden(parts.engine.CreateObject("Templates"));
    parts.menu.Garage = parts.engine.CreateObject("GarageSet", templates);
}

}  // namespace

MainMenuContent MainMenuContent::Load() { return Content::Load("menu.json").ReadAll(Read); }

MainMenuContent MainMenuContent::Read(const Content& file) {
    ContentEntry menu = file.root()["menu"];
    MainMenuContent content;
    content.shareLink = menu.String("shareLink");
    ContentEntry links = menu["links"];
    content.storeLink = links.String("store");
    content.moreGamesLink = links.String("moreGames");
    content.privacyPolicyLink = links.String("privacyPolicy");
    content.privacyNotice = menu.String("privacyNotice");
    ContentEntry panels = menu["panels"];
    // Filled by position as well: the order has to be that of the members of PanelNames, and a
    // swap of two strings would compile.
    content.panels = {panels.String("privacy"), panels.String("profile"), panels.String("profileSummary"),
                      panels.String("mainMenu"), panels.String("settings"), panels.String("garage"),
                      panels.String("mode"), panels.String("level")};
    ContentEntry slider = menu["musicSlider"];
    content.musicMin = float(slider.Number("min"));
    content.musicMax = float(slider.Number("max"));
    // Equal bounds are refused too. The comparison is made after narrowing to float, so two
    // numbers that differ by less than a float can hold count as equal.
    if (content.musicMin >= content.musicMax) slider.Fail("min must be below max");
    // Counts the levels after the first: 4 gives five level buttons.
    content.unlockableLevels = menu.Count("unlockableLevels");
    content.avatars = OptionNames(menu, "avatars");
    // The stored country is a position in this list, so reordering the flags in the file changes
    // which flag a stored number shows.
    content.flags = OptionNames(menu, "flags");
    content.ages = OptionNames(menu, "ages");
    // Reads a file of its own, so unusable garage data makes the menu's load fail as well.
    content.garage = GarageContent::Load();
    return content;
}

void BuildMainMenuScene(Engine& engine, const MainMenuContent& content) {
    GameObject* canvas = engine.CreateObject("MenuCanvas");
    // The components come before the panels because the builders put pointers to them into the
    // callbacks. Each sits on its own object outside the canvas, apart from the panels that get
    // hidden.
    MenuParts parts{engine, content, engine.CreateObject("MainMenu")->AddComponent<MainMenu>(),
                    engine.CreateObject("ProfileSelection")->AddComponent<ProfileSelection>(),
                    engine.CreateObject("LevelSelection")->AddComponent<LevelSelection>()};
    MainMenu& menu = parts.menu;
    // This is the link for sharing, despite the field's name; the store link goes straight into
    // the callback of RateButton.
    menu.storePageLink = content.shareLink;
    MenuPanels panels = AddPanels(engine, canvas, content.panels);
    // `Panels` and the three fields below point at the same objects. The level panel has no field
    // here: BuildLevelPanel gives it to the level selection.
    menu.Panels = panels.InMenuOrder();
    menu.mainMenuPanel = panels.mainMenu;
    menu.garagePanel = panels.garage;
    menu.modePanel = panels.mode;

    AddSounds(parts);
    AddGarageTemplate(parts);
    BuildPrivacyPanel(parts, panels.privacy);
    BuildProfilePanel(parts, panels.profile);
    BuildProfileSummaryPanel(parts, panels.profileSummary);
    BuildMainMenuPanel(parts, panels);
    BuildSettingsPanel(parts, panels.settings);
    BuildModePanel(parts, panels);
    BuildLevelPanel(parts, panels);
    BuildOverlays(parts, canvas);
    BuildGarage(parts, panels.garage, panels.mode);
}

}  // namespace brenko
