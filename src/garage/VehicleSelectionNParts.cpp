// The garage's customization: previews, purchases, ad unlocks and the
// stored choices of the body texture, rims, spoiler and plate.

#include "garage/VehicleSelectionN.h"

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Text.h"
#include "progress/Coins.h"

namespace brenko {

using keys::PartKind;

namespace {
constexpr const char* kEmissionMap = "_EmissionMap";

bool InRange(size_t size, int option) { return option >= 0 && size_t(option) < size; }
}  // namespace

VehicleSelectionN::Part VehicleSelectionN::PartOf(CarCustomization& car, PartKind kind) {
    switch (kind) {
        case PartKind::Texture:
            return {kind, nullptr, car.textureLockedImages, car.textureSelectedImages, car.texturePrices,
                    textureIndex, textureDummyIndex};
        case PartKind::Rim:
            return {kind, &car.rims, car.rimLockedImages, car.rimSelectedImages, car.rimPrices, rimIndex,
                    rimDummyIndex};
        case PartKind::Spoiler:
            return {kind, &car.spoilers, car.spoilerLockedImages, car.spoilerSelectedImages, car.spoilerPrices,
                    spoilerIndex, spoilerDummyIndex};
        case PartKind::Plate:
            break;
    }
    return {kind, &car.plates, car.plateLockedImages, car.plateSelectedImages, car.platePrices, plateIndex,
            plateDummyIndex};
}

bool VehicleSelectionN::KindOfPanel(int panel, PartKind& kind) {
    switch (panel) {
        case TexturePanel: kind = PartKind::Texture; return true;
        case RimPanel: kind = PartKind::Rim; return true;
        case SpoilerPanel: kind = PartKind::Spoiler; return true;
        case PlatePanel: kind = PartKind::Plate; return true;
        default: return false;
    }
}

bool VehicleSelectionN::Owns(int vehicle, PartKind kind, int option) const {
    return engine().settings().GetInt(keys::CarPartOwned(vehicle, kind, option)) == 1;
}

void VehicleSelectionN::ChangeBodyTexture(int index) { Preview(PartKind::Texture, index); }

void VehicleSelectionN::SelectRim(int index) { Preview(PartKind::Rim, index); }

void VehicleSelectionN::SelectSpoiler(int index) { Preview(PartKind::Spoiler, index); }

void VehicleSelectionN::SelectPlate(int index) { Preview(PartKind::Plate, index); }

// Shows the option on the display vehicle; an owned option also becomes
// the stored choice at once, an unowned one shows its price and the buy
// buttons. An option the vehicle does not have changes nothing.
void VehicleSelectionN::Preview(PartKind kind, int option) {
    CarCustomization& car = Cars[size_t(_index)];
    Part part = PartOf(car, kind);
    size_t options = part.options ? part.options->size() : car.textures.size();
    if (!InRange(options, option) || !InRange(part.selectedImages.size(), option) ||
        !InRange(part.prices.size(), option))
        return;
    ShowOnVehicle(car, part, option);
    ShowPartBuyState(part, option);
    part.previewed = option;
}

void VehicleSelectionN::ShowOnVehicle(CarCustomization& car, const Part& part, int option) {
    size_t j = size_t(option);
    if (!part.options) {
        // On the material itself: every object that uses it changes with it.
        car.bodyMaterial->SetMainTexture(car.textures[j]);
        car.bodyMaterial->SetTexture(kEmissionMap, car.textures[j]);
        for (GameObject* highlight : part.selectedImages) highlight->SetActive(false);
        part.selectedImages[j]->SetActive(true);
        return;
    }
    for (GameObject* highlight : part.selectedImages) highlight->SetActive(false);
    for (GameObject* shown : *part.options) shown->SetActive(false);
    (*part.options)[j]->SetActive(true);
    part.selectedImages[j]->SetActive(true);
}

void VehicleSelectionN::ShowPartBuyState(Part& part, int option) {
    if (Owns(_index, part.kind, option)) {
        part.selected = option;
        buyButton->SetActive(false);
        buyBtonAd->SetActive(false);
        selectButton->SetActive(true);
        price->text = "Owned";
        engine().settings().SetInt(keys::CarPartSelected(_index, part.kind), part.selected);
        return;
    }
    buyButton->SetActive(true);
    buyBtonAd->SetActive(true);
    selectButton->SetActive(false);
    price->text = std::to_string(part.prices[size_t(option)]);
}

void VehicleSelectionN::BuyBodyTexture() { BuyPart(PartKind::Texture); }

void VehicleSelectionN::BuyRim() { BuyPart(PartKind::Rim); }

void VehicleSelectionN::BuySpoiler() { BuyPart(PartKind::Spoiler); }

void VehicleSelectionN::BuyPlate() { BuyPart(PartKind::Plate); }

// The balance and the ownership are written in one frame, so the store
// commits both or neither. Afterwards a failed texture or rim purchase
// shows the selected option again; a failed spoiler or plate purchase keeps
// the previewed one with its price.
void VehicleSelectionN::BuyPart(PartKind kind) {
    Part part = PartOf(Cars[size_t(_index)], kind);
    int option = part.previewed;
    if (!InRange(part.prices.size(), option) || !InRange(part.lockedImages.size(), option)) return;
    Settings& settings = engine().settings();
    int cash = settings.GetInt(keys::TotalCash);
    int cost = part.prices[size_t(option)];
    bool keepsPreview = kind == PartKind::Spoiler || kind == PartKind::Plate;
    if (cash < cost) {
        Panel[0]->SetActive(true);
    } else {
        if (!keepsPreview) part.selected = option;
        ItemPurchaseSound->Play();
        coins::Change(settings, -cost);
        part.lockedImages[size_t(option)]->SetActive(false);
        settings.SetInt(keys::CarPartOwned(_index, kind, option), 1);
        settings.SetInt(keys::CarPartSelected(_index, kind), option);
    }
    Preview(kind, keepsPreview ? part.previewed : part.selected);
}

// No coins and no congratulations: the previewed option is owned, chosen
// and shown as owned.
void VehicleSelectionN::UnlockPart(PartKind kind) {
    Part part = PartOf(Cars[size_t(_index)], kind);
    int option = part.previewed;
    if (!InRange(part.lockedImages.size(), option)) return;
    Settings& settings = engine().settings();
    part.lockedImages[size_t(option)]->SetActive(false);
    settings.SetInt(keys::CarPartOwned(_index, kind, option), 1);
    part.selected = option;
    settings.SetInt(keys::CarPartSelected(_index, kind), option);
    Preview(kind, option);
}

// The plate comes last, so its state is what the buttons and price show.
void VehicleSelectionN::LoadCarCustomization(int index) {
    const Settings& settings = engine().settings();
    textureIndex = settings.GetInt(keys::CarPartSelected(index, PartKind::Texture));
    ChangeBodyTexture(textureIndex);
    rimIndex = settings.GetInt(keys::CarPartSelected(index, PartKind::Rim));
    SelectRim(rimIndex);
    spoilerIndex = settings.GetInt(keys::CarPartSelected(index, PartKind::Spoiler));
    SelectSpoiler(spoilerIndex);
    plateIndex = settings.GetInt(keys::CarPartSelected(index, PartKind::Plate));
    SelectPlate(plateIndex);
}

// Each vehicle's lock markers are scanned before its free options are
// stored, so on the very first garage start the free options' markers stay
// as the scene has them.
void VehicleSelectionN::AssignPrefs() {
    for (size_t c = 0; c < Cars.size(); ++c) {
        for (PartKind kind : {PartKind::Texture, PartKind::Spoiler, PartKind::Plate, PartKind::Rim})
            HideOwnedLocks(int(c), kind);
        Prefs(int(c));
    }
}

void VehicleSelectionN::HideOwnedLocks(int carIndex, PartKind kind) {
    Part part = PartOf(Cars[size_t(carIndex)], kind);
    for (size_t j = 0; j < part.lockedImages.size(); ++j)
        if (Owns(carIndex, kind, int(j))) part.lockedImages[j]->SetActive(false);
}

// The previews act on the browsed vehicle, whichever vehicle's free options
// were stored; the rims come last and decide the buttons and price.
void VehicleSelectionN::Prefs(int carIndex) {
    Settings& settings = engine().settings();
    for (PartKind kind : {PartKind::Rim, PartKind::Texture, PartKind::Spoiler, PartKind::Plate})
        settings.SetInt(keys::CarPartOwned(carIndex, kind, 0), 1);
    ChangeBodyTexture(textureIndex);
    SelectSpoiler(spoilerIndex);
    SelectPlate(plateIndex);
    SelectRim(rimIndex);
}

}  // namespace brenko
