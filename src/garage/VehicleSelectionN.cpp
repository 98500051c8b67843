/*
 * Runs the garage: browsing the vehicles, buying them or unlocking them by a rewarded ad, and
 * stepping through the customization panels while the camera glides to each. `_index` picks the
 * vehicle in the parallel lists of models, specs, prices and customizations; `CameraPositionIndex`
 * picks the panel, and with it what a purchase or a reward applies to. Ownership and cash are kept
 * in the settings and read again whenever the display is refreshed. A panel change starts a glide
 * that Update carries on frame by frame until a delayed call ends it.
 */
#include "garage/VehicleSelectionN.h"

#include <algorithm>

#include "ads/AdmobAdManager.h"
#include "menu/MainMenu.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Text.h"
#include "progress/Coins.h"
#include "world/MouseOrbitScript.h"

namespace brenko {


namespace {
constexpr double kFreePartsDelaySeconds = 0.3;
constexpr double kNoticeSeconds = 2;
constexpr double kNoNetSeconds = 3;
// At 1.5 a second, 2.5 s of gliding leaves about 2 % of the way (e^-3.75), so the stop is hardly
// seen. A lower rate needs a longer time here.
constexpr double kGlideSeconds = 2.5;
constexpr double kFolderHideDelaySeconds = 0.2;
constexpr float kGlideRate = 1.5f;

// A camera without the orbit script is left as it is.
void SetOrbit(GameObject* camera, bool enabled) {
    if (auto* orbit = camera->GetComponent<MouseOrbitScript>()) orbit->SetEnabled(enabled);
}
}  // namespace

// The garage's set goes with its panel: after a hand-over hid it, coming
// back to the garage shows it again.
void VehicleSelectionN::OnEnable() {
    if (garageFolder) garageFolder->SetActive(true);
}

// Leaving the garage ends its timed notices with its sequences: hide them
// here, or they would stay up with nothing left to hide them.
void VehicleSelectionN::OnDisable() {
    for (GameObject* notice : Panel)
        if (notice) notice->SetActive(false);
    if (menu && menu->noNetPanel) menu->noNetPanel->SetActive(false);
}

void VehicleSelectionN::Start() {
    // The index is registered as a static, so it can hold a value from before this object started;
    // the garage opens on the first vehicle.
    _index = 0;
    // The first vehicle is free. It is marked as owned before SetVehicle reads the settings, or it
    // would be shown with a price and a lock.
    engine().settings().SetInt(keys::Vehicle(0), 1);
    // Delayed calls are given by name; each name used in this class is also registered as an
    // operation in describe(), and the two must stay alike.
    Invoke("AssignPrefs", kFreePartsDelaySeconds);
    SetVehicle();
    ChangeCustomizationPanel(VehiclePanel);
}

void VehicleSelectionN::Update() {
    if (ChangeCameraPosition) GlideCamera();
}

// Slows as it nears the pose and never quite arrives: a timer ends it.
void VehicleSelectionN::GlideCamera() {
    // The share of the remaining way covered in this frame: 0.03 for a frame of 0.02 s. The cap
    // keeps a long frame from overshooting: 1 s would give 1.5, and lands on the goal instead.
    float t = std::min(float(engine().time.deltaTime) * kGlideRate, 1.0f);
    const Transform& goal = CameraPositions[size_t(CameraPositionIndex)]->transform;
    Transform& camera = Camera->transform;
    camera.SetPose({Vec3::Slerp(camera.position(), goal.position(), t),
                    Quat::Slerp(camera.rotation(), goal.rotation(), t)});
}

// Shows the vehicle at `_index` from the stored state, so it is called again after whatever
// changes the index or the ownership. Only a stored 1 counts as owned.
void VehicleSelectionN::SetVehicle() {
    ShowVehicleBuyState(engine().settings().GetInt(keys::Vehicle(_index)) == 1);
    ShowBalance();
    // Everything is hidden first, then one pair shown, so it does not matter which was up before.
    // `Spec` needs an entry for each vehicle, as the loop runs by the size of `Vehicle`.
    for (size_t k = 0; k < Vehicle.size(); ++k) {
        Vehicle[k]->SetActive(false);
        Spec[k]->SetActive(false);
    }
    Vehicle[size_t(_index)]->SetActive(true);
    Spec[size_t(_index)]->SetActive(true);
}

// The buying controls and the customization controls exclude each other: parts can be reached only
// on an owned vehicle. The price list is read only for a vehicle not yet owned.
void VehicleSelectionN::ShowVehicleBuyState(bool owned) {
    price->text = owned ? "0" : std::to_string(VehiclePrice[size_t(_index)]);
    buyButton->SetActive(!owned);
    buyBtonAd->SetActive(!owned);
    lockbtn->SetActive(!owned);
    selectButton->SetActive(owned);
    Panels->SetActive(owned);
    panelButtons->SetActive(owned);
}

// Keeps the garage's own cash label and the menu's balance in step; the garage also works with no
// menu set.
void VehicleSelectionN::ShowBalance() {
    totalCoins->text = std::to_string(engine().settings().GetInt(keys::TotalCash));
    if (menu) menu->ShowBalance();
}

// Wraps round: with 5 vehicles, Left from 0 goes to 4, and Right from 4 goes to 0.
void VehicleSelectionN::Left() {
    int last = int(Vehicle.size()) - 1;
    Browse(_index > 0 ? _index - 1 : last);
}

void VehicleSelectionN::Right() {
    int last = int(Vehicle.size()) - 1;
    Browse(_index < last ? _index + 1 : 0);
}

// The vehicle's own buy state is what the buttons show afterwards.
void VehicleSelectionN::Browse(int index) {
    // Set before the calls below, since SetVehicle reads the index from here and not from an
    // argument.
    _index = index;
    LoadCarCustomization(_index);
    SetVehicle();
}

// One button serves all panels: the panel the camera is at decides what is bought. The balance is
// refreshed last, once the purchase has had its chance to change it.
void VehicleSelectionN::BuyBton() {
    ItemPurchaseSound->Play();
    switch (CameraPositionIndex) {
        case VehiclePanel: BuyVehicle(); break;
        case TexturePanel: BuyBodyTexture(); break;
        case RimPanel: BuyRim(); break;
        case SpoilerPanel: BuySpoiler(); break;
        case PlatePanel: BuyPlate(); break;
        default: break;
    }
    ShowBalance();
}

// The balance and the ownership are written in one frame, so the store
// commits both or neither.
void VehicleSelectionN::BuyVehicle() {
    Settings& settings = engine().settings();
    int cash = settings.GetInt(keys::TotalCash);
    int cost = VehiclePrice[size_t(_index)];
    // Cash equal to the price is enough: 500 buys a vehicle at 500, while 499 brings up the other
    // notice and changes nothing in the settings.
    if (settings.GetInt(keys::Vehicle(_index)) != 1 && cash >= cost) {
        ItemPurchaseSound->Play();
        coins::Change(settings, -cost);
        settings.SetInt(keys::Vehicle(_index), 1);
        StartSequence(Congrats());
    } else {
        StartSequence(Sorry());
    }
    // Reads the ownership back from the settings, so after a purchase the select button and the
    // panels replace the buy buttons at once.
    SetVehicle();
}

// The order of `Panel` matters: entry 1 is the notice of success, entry 0 the one of refusal.
Sequence VehicleSelectionN::Congrats() { return ShowFor(Panel[1], kNoticeSeconds); }

Sequence VehicleSelectionN::Sorry() { return ShowFor(Panel[0], kNoticeSeconds); }

Sequence VehicleSelectionN::nonetdelay() { return ShowFor(menu->noNetPanel, kNoNetSeconds); }

// The notice is taken by value, so the sequence holds its own reference across the wait. By then
// the object may be gone, hence the second check.
Sequence VehicleSelectionN::ShowFor(Ref<GameObject> notice, double seconds) {
    notice->SetActive(true);
    co_await Wait(seconds);
    if (notice) notice->SetActive(false);
}

// The reward comes later, through buyreward, which reads the vehicle and the panel when it runs
// and not when the ad was asked for.
void VehicleSelectionN::unlockbyAdd() {
    AdmobAdManager::instance->Show_RewardedVideoAd_RewardedIntersitialAd(
        CallWhileLive(this, &VehicleSelectionN::buyreward));
}

// The reward counts only with the internet there when it arrives.
void VehicleSelectionN::buyreward() {
    if (!engine().device.internetReachable) {
        StartSequence(nonetdelay());
        return;
    }
    ItemPurchaseSound->Play();
    // Filled in by KindOfPanel, and read only when that returns true; a panel that is neither the
    // vehicle's nor a part's unlocks nothing.
    keys::PartKind kind;
    if (CameraPositionIndex == VehiclePanel) UnlockVehicle();
    else if (KindOfPanel(CameraPositionIndex, kind)) UnlockPart(kind);
}

// The ad pays for the vehicle, so no coins are taken. SetVehicle comes after the write, to show
// the vehicle as owned.
void VehicleSelectionN::UnlockVehicle() {
    Settings& settings = engine().settings();
    if (settings.GetInt(keys::Vehicle(_index)) != 1) settings.SetInt(keys::Vehicle(_index), 1);
    StartSequence(Congrats());
    SetVehicle();
}

// Opens a panel and starts the camera towards its pose. `Index` must be valid in the panels, the
// tab highlights and the camera positions alike, the last being read by GlideCamera on later
// frames.
void VehicleSelectionN::ChangeCustomizationPanel(int Index) {
    for (GameObject* tab : SelectionButtonSelectedImage) tab->SetActive(false);
    for (GameObject* panel : CustomizationPanels) panel->SetActive(false);
    ShowCarPanels(Index);
    CustomizationPanels[size_t(Index)]->SetActive(true);
    SelectionButtonSelectedImage[size_t(Index)]->SetActive(true);
    // The drag-orbit is off during the glide, so that the two do not both move the camera.
    SetOrbit(Camera, false);
    // Keeping both indices equal lets GoToNextPanel carry on from a panel that was opened
    // directly.
    CameraPositionIndex = nextPanelIndex = Index;
    ChangeCameraPosition = true;
    // Drops the timer of an earlier glide. Left pending, it would cut this one short: after a
    // change 1 s into a glide, it would fire 1.5 s into the new one.
    CancelInvoke("DisableCameraChangeBool");
    Invoke("DisableCameraChangeBool", kGlideSeconds);
    // Only the vehicle panel gives the drag-orbit back, and a later panel
    // change does not take that back.
    if (Index == VehiclePanel) Invoke("DisableCameraChangeBool2", kGlideSeconds);
    PreviewSelected(Index);
    LoadCarCustomization(_index);
}

// At most one of the four is shown; an index that matches none, such as the vehicle panel's, hides
// them all.
void VehicleSelectionN::ShowCarPanels(int Index) {
    CarCustomization& car = Cars[size_t(_index)];
    car.texturePanel->SetActive(Index == TexturePanel);
    car.rimPanel->SetActive(Index == RimPanel);
    car.spoilerPanel->SetActive(Index == SpoilerPanel);
    car.noPlatePanel->SetActive(Index == PlatePanel);
}

// Puts the current choice of the opened kind back on the vehicle through the same calls that
// select a part. The vehicle panel has no part to preview.
void VehicleSelectionN::PreviewSelected(int Index) {
    switch (Index) {
        case TexturePanel: ChangeBodyTexture(textureIndex); break;
        case RimPanel: SelectRim(rimIndex); break;
        case SpoilerPanel: SelectSpoiler(spoilerIndex); break;
        case PlatePanel: SelectPlate(plateIndex); break;
        default: break;
    }
}

void VehicleSelectionN::DisableCameraChangeBool() { ChangeCameraPosition = false; }

// Ends the glide itself as well, before the orbit is turned on, so it does not depend on which of
// the two timers fires first.
void VehicleSelectionN::DisableCameraChangeBool2() {
    ChangeCameraPosition = false;
    SetOrbit(Camera, true);
}

// 0, 1 (interstitial), 2, 3 (interstitial), 4, then the mode panel, with
// the garage back on panel 0 behind it.
void VehicleSelectionN::GoToNextPanel() {
    // With 5 panels, 3 still steps on to 4, while 4 is the last and hands over to the mode panel.
    if (nextPanelIndex < int(CustomizationPanels.size()) - 1) {
        int n = ++nextPanelIndex;
        SelectBtonAdImage->SetActive(n == VehiclePanel || n == RimPanel || n == PlatePanel);
        if (n == TexturePanel || n == SpoilerPanel) AdmobAdManager::instance->ShowAdmobInterstitialAd();
    } else {
        nextPanelIndex = VehiclePanel;
        menu->gotonextPanel(ModePnl);
        Invoke("garagefolderdely", kFolderHideDelaySeconds);
    }
    // Both branches end here, so after the hand-over the first panel is set up too, and its glide
    // started, before the delayed call hides the garage's set.
    ChangeCustomizationPanel(nextPanelIndex);
}

void VehicleSelectionN::garagefolderdely() { garageFolder->SetActive(false); }

const TypeInfo& VehicleSelectionN::describe() {
    using V = VehicleSelectionN;
    // Built once, on the first call. The operations include the four methods that Invoke names as
    // strings; a method renamed in one place must be renamed in the other.
    static const TypeInfo info = TypeBuilder<V>("VehicleSelectionN")
        .Field("menu", &V::menu)
        .Field("ModePnl", &V::ModePnl)
        .Field("SelectBtonAdImage", &V::SelectBtonAdImage)
        .Field("garageFolder", &V::garageFolder)
        .Field("ItemPurchaseSound", &V::ItemPurchaseSound)
        .Field("Panel", &V::Panel)
        .Field("Vehicle", &V::Vehicle)
        .Field("Spec", &V::Spec)
        .Field("Panels", &V::Panels)
        .Field("panelButtons", &V::panelButtons)
        .Field("lockbtn", &V::lockbtn)
        .Field("VehiclePrice", &V::VehiclePrice)
        .Field("buyButton", &V::buyButton)
        .Field("buyBtonAd", &V::buyBtonAd)
        .Field("selectButton", &V::selectButton)
        .Field("totalCoins", &V::totalCoins)
        .Field("price", &V::price)
        .Static("_index", &V::_index)
        .Field("SelectionButtonSelectedImage", &V::SelectionButtonSelectedImage)
        .Field("CustomizationPanels", &V::CustomizationPanels)
        .Field("CameraPositions", &V::CameraPositions)
        .Field("Camera", &V::Camera)
        .Field("CameraPositionIndex", &V::CameraPositionIndex)
        .Field("ChangeCameraPosition", &V::ChangeCameraPosition)
        .Field("Cars", &V::Cars)
        .Field("textureIndex", &V::textureIndex)
        .Field("rimIndex", &V::rimIndex)
        .Field("spoilerIndex", &V::spoilerIndex)
        .Field("plateIndex", &V::plateIndex)
        .Field("textureDummyIndex", &V::textureDummyIndex)
        .Field("rimDummyIndex", &V::rimDummyIndex)
        .Field("spoilerDummyIndex", &V::spoilerDummyIndex)
        .Field("plateDummyIndex", &V::plateDummyIndex)
        .Field("nextPanelIndex", &V::nextPanelIndex)
        .Op("SetVehicle", &V::SetVehicle)
        .Op("Left", &V::Left)
        .Op("Right", &V::Right)
        .Op("BuyBton", &V::BuyBton)
        .Op("BuyVehicle", &V::BuyVehicle)
        .Op("unlockbyAdd", &V::unlockbyAdd)
        .Op("buyreward", &V::buyreward)
        .Op("ChangeCustomizationPanel", &V::ChangeCustomizationPanel)
        .Op("GoToNextPanel", &V::GoToNextPanel)
        .Op("DisableCameraChangeBool", &V::DisableCameraChangeBool)
        .Op("DisableCameraChangeBool2", &V::DisableCameraChangeBool2)
        .Op("garagefolderdely", &V::garagefolderdely)
        .Op("AssignPrefs", &V::AssignPrefs)
        .Op("Prefs", &V::Prefs)
        .Op("LoadCarCustomization", &V::LoadCarCustomization)
        .Op("ChangeBodyTexture", &V::ChangeBodyTexture)
        .Op("SelectRim", &V::SelectRim)
        .Op("SelectSpoiler", &V::SelectSpoiler)
        .Op("SelectPlate", &V::SelectPlate)
        .Op("BuyBodyTexture", &V::BuyBodyTexture)
        .Op("BuyRim", &V::BuyRim)
        .Op("BuySpoiler", &V::BuySpoiler)
        .Op("BuyPlate", &V::BuyPlate)
        .Build();
    return info;
}

}  // namespace brenko
