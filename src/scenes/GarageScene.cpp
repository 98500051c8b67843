/*
 * Reads the garage's data from garage.json, checks it, and builds the garage screen of the main
 * menu from it. Read turns the file into a GarageContent, and BuildGarage creates the
 * VehicleSelectionN component and hands it to three builders: the set with its display vehicles
 * and camera, the tabs and options panels, and the controls. They share state through that
 * component, whose lists run in parallel: entry i of Vehicle, Cars, Spec and VehiclePrice is the
 * same vehicle. Cars has to be sized before the builders run. Buttons call back into the component
 * through a raw pointer, so it must live as long as they do.
 */
#include "scenes/GarageScene.h"

#include <cmath>
#include <memory>

#include "garage/VehicleSelectionN.h"
#include "menu/MainMenu.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Text.h"
#include "content/Content.h"
#include "content/ContentLimits.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SoundsContent.h"
#include "world/MouseOrbitScript.h"

namespace brenko {

namespace {

// Loads one kind of part. The order in the file matters: an entry's position becomes the option
// number that names its objects, indexes its lock, highlight and price, and reaches the preview
// call.
std::vector<GarageContent::Option> LoadOptions(const ContentEntry& parts, const std::string& kind) {
    std::vector<GarageContent::Option> options;
    for (const ContentEntry& entry : parts.List(kind)) {
        GarageContent::Option option{entry.String("name"), entry.Int("price", 0, ContentLimits::kMostCoins)};
        // The list is still empty only while the first entry is read, so this tests option 0
        // alone. Prices 0, 500, 0 pass, while 500, 0 is rejected.
        if (options.empty() && option.price != 0) entry.Fail("option 0 of every kind is free: price must be 0");
        options.push_back(option);
    }
    // The free option 0 has to exist, so a kind with an empty list is refused as well.
    if (options.empty()) parts.Fail(kind + ": needs at least one option");
    return options;
}

constexpr float kFastestKmh = 400;
// Card() writes the scale as a literal "/5", so a change here needs the same change there.
constexpr int kMostStars = 5;

// A rating of the card, 1 to 5 stars.
int ReadStars(const ContentEntry& entry, const std::string& key) { return entry.Int(key, 1, kMostStars); }

Vec3 LoadPoint(const ContentEntry& at) {
    return {at.Metres("x"), at.Metres("y"), at.Metres("z")};
}

}  // namespace

// The speed is rounded, not cut off: 179.6 shows as 180 km/h, where a plain cast to int would show
// 179.
std::string GarageContent::Vehicle::Card() const {
    return name + ": top speed " + std::to_string(int(std::lround(topSpeed))) + " km/h, grip " +
           std::to_string(grip) + "/5, armour " + std::to_string(armour) + "/5";
}

GarageContent GarageContent::Load() { return Content::Load("garage.json").ReadAll(Read); }

// Builds the content in file order and checks each value as it is read, so that the scene builders
// can index the lists without checks of their own.
GarageContent GarageContent::Read(const Content& file) {
    ContentEntry garage = file.root()["garage"];
    GarageContent content;
    std::vector<ContentEntry> vehicles = garage.List("vehicles");
    // The vehicle's name is the prefix of its display, body, part and button objects, so two
    // vehicles of one name would produce objects that share names.
    ContentEntry::UniqueNames(vehicles);
    for (const ContentEntry& entry : vehicles) {
        Vehicle vehicle{entry.String("name"), entry.Int("price", 0, ContentLimits::kMostCoins),
                        entry.Float("topSpeed"), ReadStars(entry, "grip"), ReadStars(entry, "armour")};
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // The upper bound itself is allowed: 400 passes, 0 does not.
        if (!(vehicle.topSpeed > 0 && vehicle.topSpeed <= kFastestKmh))
            entry.Fail("topSpeed must be above 0 and at most " + std::to_string(int(kFastestKmh)) + " km/h");
        content.vehicles.push_back(vehicle);
    }
    if (content.vehicles.empty()) garage.Fail("vehicles: needs at least one vehicle");
    ContentEntry parts = garage["parts"];
    // The four lists have the same type, so the compiler would not notice two of them swapped.
    // Keep this order in step with the fields of Parts.
    content.parts = {LoadOptions(parts, "textures"), LoadOptions(parts, "rims"), LoadOptions(parts, "spoilers"),
                     LoadOptions(parts, "plates")};
    content.showcase = LoadPoint(garage["showcase"]);
    content.orbitDistance = float(garage.Number("orbitDistance"));
    if (content.orbitDistance <= 0) garage.Fail("orbitDistance must be above 0");
    std::vector<ContentEntry> poses = garage.List("cameraPoses");
    // BuildGarageSet indexes the poses by panel number, and also uses pose 0 for the camera's
    // start, so a shorter list would be read past its end.
    if (poses.size() != kPanels)
        garage.Fail("cameraPoses: needs one pose per garage panel (" + std::to_string(kPanels) + "), got " +
                    std::to_string(poses.size()));
    // Only pitch and yaw come from the file. The third angle is fixed at 0, so the camera's
    // horizon stays level.
    for (const ContentEntry& pose : poses)
        content.cameraPoses.push_back(
            {LoadPoint(pose), Quat::Euler({float(pose.Number("pitch")), float(pose.Number("yaw")), 0})});
    return content;
}

namespace menu_scene {

namespace {

using keys::PartKind;

// What the garage builders below wire together.
struct GarageParts {
    // These are borrowed references, and the struct itself is a local of BuildGarage. Button
    // callbacks outlive it, so they must copy the pointers they need and never capture this struct
    // by reference.
    const MenuParts& menu;
    const GarageContent& content;
    VehicleSelectionN& garage;
};

// The lists of one kind in a vehicle's record.
struct KindLists {
    // References into one CarCustomization: passing the struct by value still fills the vehicle's
    // own lists. Index j means option j in all three.
    std::vector<Ref<GameObject>>& locks;
    std::vector<Ref<GameObject>>& highlights;
    std::vector<int>& prices;
};

struct PanelNames {
    std::string tab, kind;
};
// In panel order: 0 vehicle, 1 body texture, 2 rims, 3 spoiler, 4 plate.
const PanelNames kPanelNames[GarageContent::kPanels] = {
    {"Vehicle", ""}, {"Texture", "Texture"}, {"Rim", "Rim"}, {"Spoiler", "Spoiler"}, {"Plate", "Plate"}};

GameObject* AddAt(Engine& engine, const std::string& name, GameObject* parent, const Pose& pose) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform.SetPose(pose);
    return object;
}

// One object per option on the display vehicle, all hidden: the previews
// show one.
std::vector<Ref<GameObject>> AddDisplayParts(Engine& engine, GameObject* car, const std::string& prefix,
                                             const std::vector<GarageContent::Option>& options) {
    // The holder takes the plural name and the parts are numbered under it: for the prefix
    // "VanRim" and two options, "VanRims" holds "VanRim0" and "VanRim1".
    GameObject* holder = engine.CreateObject(prefix + "s", car);
    std::vector<Ref<GameObject>> parts;
    for (size_t j = 0; j < options.size(); ++j)
        parts.push_back(Hidden(engine.CreateObject(prefix + std::to_string(j), holder)));
    return parts;
}

// The display vehicle: its body drawn with a material of its own, which
// the body texture previews change.
GameObject* BuildDisplayVehicle(const GarageParts& parts, GameObject* folder, const GarageContent::Vehicle& vehicle,
                                CarCustomization& car) {
    // Besides returning the display object, this fills the vehicle's record with the material,
    // texture names and part objects that belong to it.
    Engine& engine = parts.menu.engine;
    const GarageContent::Parts& options = parts.content.parts;
    // Every display vehicle stands on the same showcase point, so they start hidden. Showing two
    // at once would draw them inside each other.
    GameObject* display = Hidden(AddAt(engine, vehicle.name + "Display", folder, {parts.content.showcase, {}}));
    car.bodyMaterial = std::make_shared<Material>(vehicle.name + "Body");
    // The renderer and the record share one Material, so a change made through car.bodyMaterial
    // appears on this vehicle and on no other.
    engine.CreateObject(vehicle.name + "Body", display)->AddComponent<MeshRenderer>().sharedMaterial =
        car.bodyMaterial;
    // Each vehicle has its own texture per option, named from both: vehicle "Van" with the option
    // "Red" looks for "Van_Red".
    for (const GarageContent::Option& texture : options.textures)
        car.textures.push_back({vehicle.name + "_" + texture.name});
    car.rims = AddDisplayParts(engine, display, vehicle.name + "Rim", options.rims);
    car.spoilers = AddDisplayParts(engine, display, vehicle.name + "Spoiler", options.spoilers);
    car.plates = AddDisplayParts(engine, display, vehicle.name + "Plate", options.plates);
    return display;
}

// A vehicle's options panel of one kind: a button per option with its lock
// marker (on for the priced options as shipped, carrying the price tag, so
// that the price goes with the lock once bought), its highlight and its name.
GameObject* BuildOptionsPanel(const GarageParts& parts, GameObject* kindPanel, const std::string& vehicle,
                              const std::string& kind, const std::vector<GarageContent::Option>& options,
                              KindLists lists, std::function<void(int)> preview) {
    Engine& engine = parts.menu.engine;
    GameObject* panel = Hidden(engine.CreateObject(vehicle + kind + "Panel", kindPanel));
    for (size_t j = 0; j < options.size(); ++j) {
        std::string n = std::to_string(j);
        // The callback captures this copy by value, so each button keeps its own number after the
        // loop has ended.
        int option = int(j);
        GameObject* button = AddButton(parts.menu, panel, vehicle + kind + "Button" + n,
                                       [preview, option] { preview(option); });
        GameObject* lock = engine.CreateObject(vehicle + kind + "Lock" + n, button);
        // A free option still gets a lock object, only switched off. Skipping it would shift the
        // later entries of the locks list against the option numbers.
        lock->SetActive(options[j].price > 0);
        Label(engine, lock, vehicle + kind + "Price" + n, std::to_string(options[j].price));
        lists.locks.push_back(lock);
        lists.highlights.push_back(Hidden(engine.CreateObject(vehicle + kind + "Highlight" + n, button)));
        Label(engine, button, vehicle + kind + "Name" + n, options[j].name);
        lists.prices.push_back(options[j].price);
    }
    return panel;
}

void BuildCarOptions(const GarageParts& parts, const std::vector<Ref<GameObject>>& kindPanels,
                     const std::string& vehicle, CarCustomization& car) {
    // Presses pass only the option number, not the vehicle, although every vehicle has its own
    // panels. The component has to know by itself which vehicle is meant.
    VehicleSelectionN* g = &parts.garage;
    const GarageContent::Parts& options = parts.content.parts;
    // The literal indices 1 to 4 follow the order of kPanelNames. Panel 0, the vehicle tab's, gets
    // no options panels.
    car.texturePanel = BuildOptionsPanel(parts, kindPanels[1], vehicle, "Texture", options.textures,
                                         {car.textureLockedImages, car.textureSelectedImages, car.texturePrices},
                                         [g](int j) { g->ChangeBodyTexture(j); });
    car.rimPanel = BuildOptionsPanel(parts, kindPanels[2], vehicle, "Rim", options.rims,
                                     {car.rimLockedImages, car.rimSelectedImages, car.rimPrices},
                                     [g](int j) { g->SelectRim(j); });
    car.spoilerPanel = BuildOptionsPanel(parts, kindPanels[3], vehicle, "Spoiler", options.spoilers,
                                         {car.spoilerLockedImages, car.spoilerSelectedImages, car.spoilerPrices},
                                         [g](int j) { g->SelectSpoiler(j); });
    car.noPlatePanel = BuildOptionsPanel(parts, kindPanels[4], vehicle, "Plate", options.plates,
                                         {car.plateLockedImages, car.plateSelectedImages, car.platePrices},
                                         [g](int j) { g->SelectPlate(j); });
}

// The garage set: the showcase the camera orbits, the display vehicles,
// the camera and its panel poses.
void BuildGarageSet(const GarageParts& parts, GameObject* panel) {
    Engine& engine = parts.menu.engine;
    VehicleSelectionN& g = parts.garage;
    GameObject* folder = engine.CreateObject("GarageFolder", panel);
    g.garageFolder = folder;
    // An empty object at the point where the display vehicles stand. It gives the camera one fixed
    // target, whichever vehicle is shown.
    GameObject* showcase = AddAt(engine, "Showcase", folder, {parts.content.showcase, {}});
    // Writes into g.Cars[i], which must already exist: BuildGarage sizes the list before calling
    // this.
    for (size_t i = 0; i < parts.content.vehicles.size(); ++i)
        g.Vehicle.push_back(BuildDisplayVehicle(parts, folder, parts.content.vehicles[i], g.Cars[i]));
    for (size_t p = 0; p < GarageContent::kPanels; ++p)
        g.CameraPositions.push_back(
            AddAt(engine, "CameraPose" + std::to_string(p), folder, parts.content.cameraPoses[p]));
    // The camera starts in the pose of panel 0, the vehicle panel.
    GameObject* camera = AddAt(engine, "GarageCamera", folder, parts.content.cameraPoses[0]);
    camera->AddComponent<Camera>();
    MouseOrbitScript& orbit = camera->AddComponent<MouseOrbitScript>();
    orbit.target = showcase;
    orbit.distance = parts.content.orbitDistance;
    g.Camera = camera;
}

// The tabs (shown only for an owned vehicle) and the five panels; the
// kind panels hold each vehicle's options.
void BuildPanels(const GarageParts& parts, GameObject* panel) {
    Engine& engine = parts.menu.engine;
    VehicleSelectionN* g = &parts.garage;
    GameObject* tabs = engine.CreateObject("GarageTabs", panel);
    GameObject* panels = engine.CreateObject("GaragePanels", panel);
    g->panelButtons = tabs;
    g->Panels = panels;
    for (size_t p = 0; p < GarageContent::kPanels; ++p) {
        const std::string& name = kPanelNames[p].tab;
        int index = int(p);
        g->SelectionButtonSelectedImage.push_back(AddHighlightedButton(
            parts.menu, tabs, name + "TabButton", name + "TabHighlight",
            [g, index] { g->ChangeCustomizationPanel(index); }));
        g->CustomizationPanels.push_back(Hidden(engine.CreateObject(name + "OptionsPanel", panels)));
    }
    // A second loop, because each vehicle puts a panel under every kind panel, and those must all
    // exist first. With three vehicles, the rim panel ends up holding three rim panels.
    for (size_t i = 0; i < parts.content.vehicles.size(); ++i)
        BuildCarOptions(parts, g->CustomizationPanels, parts.content.vehicles[i].name, g->Cars[i]);
}

// Browsing, the vehicles' data cards, the price and balance, the buy, ad
// and select buttons, the lock marker and the two notices.
void BuildControls(const GarageParts& parts, GameObject* panel) {
    Engine& engine = parts.menu.engine;
    VehicleSelectionN* g = &parts.garage;
    GameObject* specs = engine.CreateObject("GarageSpecs", panel);
    for (const GarageContent::Vehicle& vehicle : parts.content.vehicles) {
        g->Spec.push_back(Hidden(Label(engine, specs, vehicle.name + "Spec", vehicle.Card())));
        g->VehiclePrice.push_back(vehicle.price);
    }
    AddButton(parts.menu, panel, "GarageLeftButton", [g] { g->Left(); });
    AddButton(parts.menu, panel, "GarageRightButton", [g] { g->Right(); });
    // The garage shares the menu's balance text instead of adding its own. It is taken here, so
    // the menu's TotalCoin must be set before BuildGarage runs.
    g->totalCoins = parts.menu.menu.TotalCoin;
    g->price = &AddText(engine, panel, "GaragePriceText");
    g->lockbtn = Hidden(Label(engine, panel, "GarageLock", "Locked"));
    g->buyButton = Hidden(AddButton(parts.menu, panel, "GarageBuyButton", [g] { g->BuyBton(); }));
    g->buyBtonAd = Hidden(AddButton(parts.menu, panel, "GarageAdButton", [g] { g->unlockbyAdd(); }));
    g->selectButton = AddButton(parts.menu, panel, "GarageSelectButton", [g] { g->GoToNextPanel(); });
    // The next press of the select button shows an interstitial.
    g->SelectBtonAdImage = engine.CreateObject("GarageSelectAdImage", g->selectButton);
    GameObject* sorry = Hidden(Label(engine, panel, "NotEnoughCoinsPanel", "Not enough coins"));
    AddButton(parts.menu, sorry, "NotEnoughCoinsOkButton", [sorry = Ref<GameObject>(sorry)] {
        sorry->SetActive(false);
    });
    // The order is part of the contract with the component: entry 0 is the shortage notice, entry
    // 1 the congratulations.
    g->Panel = {sorry, Hidden(Label(engine, panel, "CongratsPanel", "Congratulations!"))};
    MainMenu* menu = &parts.menu.menu;
    // mainMenuPanel is read when the button is pressed, not now, so the menu may set it after the
    // garage is built.
    AddButton(parts.menu, panel, "GarageBackButton", [menu] { menu->gotonextPanel(menu->mainMenuPanel); });
}

}  // namespace

void BuildGarage(const MenuParts& parts, GameObject* garagePanel, GameObject* modePanel) {
    Engine& engine = parts.engine;
    const GarageContent& content = parts.content.garage;
    GameObject* controller = engine.CreateObject("VehicleSelectionN", garagePanel);
    VehicleSelectionN& garage = controller->AddComponent<VehicleSelectionN>();
    garage.menu = &parts.menu;
    garage.ModePnl = modePanel;
    // One record per vehicle, sized once up front: the builders index into the list and hold
    // references to its elements, which growing it midway could invalidate.
    garage.Cars.resize(content.vehicles.size());
    AudioSource& sound = engine.CreateObject("ItemPurchaseSound", controller)->AddComponent<AudioSource>();
    sound.clip = SoundsContent::kPurchase;
    garage.ItemPurchaseSound = &sound;

    GarageParts garageParts{parts, content, garage};
    // Drags anywhere on the garage panel's backdrop turn the camera.
    engine.CreateObject("GarageDragSurface", garagePanel)->AddComponent<EventTrigger>();
    BuildGarageSet(garageParts, garagePanel);
    BuildPanels(garageParts, garagePanel);
    BuildControls(garageParts, garagePanel);
}

}  // namespace menu_scene
}  // namespace brenko
