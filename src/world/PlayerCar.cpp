#include "world/PlayerCar.h"

// Up to mission/ by design: the components on vehicles, the character and
// street objects move the missions on through the controller they hold.
#include "mission/GameManager.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "progress/Carried.h"
#include "progress/Keys.h"

namespace brenko {

namespace {
// A stored choice outside the vehicle's options shows none of that kind.
template <class T>
const T* Option(const std::vector<T>& options, int index) {
    return index >= 0 && size_t(index) < options.size() ? &options[size_t(index)] : nullptr;
}
}  // namespace

void PlayerCar::Awake() {
    Gm = GameManager::Instance;
    if (!isPlayerCar) return;
    ApplyStoredParts();
}

// The plates and spoilers not chosen are left as the scene holds them;
// every rim is switched off before the chosen set goes on; the body takes
// the chosen paint.
void PlayerCar::ApplyStoredParts() {
    using keys::PartKind;
    const Settings& settings = engine().settings();
    int v = carried::vehicleIndex;
    if (auto plate = Option(NoPlate, settings.GetInt(keys::CarPartSelected(v, PartKind::Plate))))
        (*plate)->SetActive(true);
    if (auto spoiler = Option(Spoiler, settings.GetInt(keys::CarPartSelected(v, PartKind::Spoiler))))
        (*spoiler)->SetActive(true);
    if (auto paint = Option(textures, settings.GetInt(keys::CarPartSelected(v, PartKind::Texture))); paint && bodyMaterial)
        bodyMaterial->SetMainTexture(*paint);
    for (const brenko::carRims& rims : carRims)
        for (GameObject* rim : rims.Rim1) rim->SetActive(false);
    if (auto rims = Option(carRims, settings.GetInt(keys::CarPartSelected(v, PartKind::Rim))))
        for (GameObject* rim : rims->Rim1) rim->SetActive(true);
}

const TypeInfo& PlayerCar::describe() {
    static const TypeInfo info = TypeBuilder<PlayerCar>("PlayerCar")
        .Field("Gm", &PlayerCar::Gm).MayBeEmpty()
        .Field("Driver", &PlayerCar::Driver)
        .Field("Yaret", &PlayerCar::Yaret)
        .Field("Lights", &PlayerCar::Lights)
        .Field("carEnterCheckPoint", &PlayerCar::carEnterCheckPoint)
        .Field("Spoiler", &PlayerCar::Spoiler)
        .Field("NoPlate", &PlayerCar::NoPlate)
        .Field("personExitPos", &PlayerCar::personExitPos)
        .Field("playerCarPos", &PlayerCar::playerCarPos)
        .Field("carRims", &PlayerCar::carRims)
        .Field("textures", &PlayerCar::textures).MayBeEmpty()
        .Field("bodyMaterial", &PlayerCar::bodyMaterial)
        .Field("isPlayerCar", &PlayerCar::isPlayerCar)
        .Build();
    return info;
}

}  // namespace brenko
