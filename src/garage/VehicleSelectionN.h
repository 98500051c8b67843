#pragma once

#include <string>
#include <vector>

#include "garage/CarCustomization.h"
#include "platform/engine/core/Described.h"
#include "progress/Carried.h"
#include "progress/Keys.h"

namespace brenko {

class AudioSource;
class GameObject;
class MainMenu;
class Text;

// The garage of the menu scene: browses the vehicles with wrap-around,
// sells them for coins or unlocks them for a rewarded ad, previews, buys
// and stores the body texture, rims, spoiler and plate of the browsed
// vehicle, and leads through five panels (0 vehicle, 1 body texture,
// 2 rims, 3 spoiler, 4 plate) with the camera gliding to each panel's pose,
// then hands over to the mode panel. VehicleSelectionN.cpp holds the start,
// the vehicles and the panels; VehicleSelectionNParts.cpp the parts.
class VehicleSelectionN : public Described<VehicleSelectionN> {
public:
    Ref<MainMenu> menu;
    Ref<GameObject> ModePnl;
    Ref<GameObject> SelectBtonAdImage;
    Ref<GameObject> garageFolder;
    Ref<AudioSource> ItemPurchaseSound;
    // 0 the not-enough-coins panel, 1 the congratulations panel.
    std::vector<Ref<GameObject>> Panel;
    std::vector<Ref<GameObject>> Vehicle;
    std::vector<Ref<GameObject>> Spec;
    // Shown only while the browsed vehicle is owned.
    Ref<GameObject> Panels;
    Ref<GameObject> panelButtons;
    // Shown only while the browsed vehicle is not owned.
    Ref<GameObject> lockbtn;
    std::vector<int> VehiclePrice;
    Ref<GameObject> buyButton;
    Ref<GameObject> buyBtonAd;
    Ref<GameObject> selectButton;
    // The menu's coin bar: the one balance shown over the garage.
    Ref<Text> totalCoins;
    Ref<Text> price;
    // The vehicle browsed and chosen, carried into the play scene.
    static inline int& _index = carried::vehicleIndex;
    std::vector<Ref<GameObject>> SelectionButtonSelectedImage;
    std::vector<Ref<GameObject>> CustomizationPanels;
    std::vector<Ref<GameObject>> CameraPositions;
    Ref<GameObject> Camera;
    int CameraPositionIndex = 0;
    bool ChangeCameraPosition = false;
    std::vector<CarCustomization> Cars;
    int textureIndex = 0, rimIndex = 0, spoilerIndex = 0, plateIndex = 0;
    int textureDummyIndex = 0, rimDummyIndex = 0, spoilerDummyIndex = 0, plateDummyIndex = 0;
    int nextPanelIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Vehicles and panels.
    void SetVehicle();
    void Left();
    void Right();
    void BuyBton();
    void BuyVehicle();
    void unlockbyAdd();
    void buyreward();
    void ChangeCustomizationPanel(int Index);
    void GoToNextPanel();
    void DisableCameraChangeBool();
    void DisableCameraChangeBool2();
    void garagefolderdely();

    // Parts.
    void AssignPrefs();
    void Prefs(int carIndex);
    void LoadCarCustomization(int index);
    void ChangeBodyTexture(int index);
    void SelectRim(int index);
    void SelectSpoiler(int index);
    void SelectPlate(int index);
    void BuyBodyTexture();
    void BuyRim();
    void BuySpoiler();
    void BuyPlate();

    static const TypeInfo& describe();

private:
    enum PanelIndex { VehiclePanel, TexturePanel, RimPanel, SpoilerPanel, PlatePanel };

    // One kind's lists in the browsed vehicle's record, and the
    // controller's selected and previewed option of that kind.
    struct Part {
        keys::PartKind kind;
        std::vector<Ref<GameObject>>* options;  // none for textures: they go on the material
        std::vector<Ref<GameObject>>& lockedImages;
        std::vector<Ref<GameObject>>& selectedImages;
        std::vector<int>& prices;
        int& selected;
        int& previewed;
    };
    Part PartOf(CarCustomization& car, keys::PartKind kind);
    void Preview(keys::PartKind kind, int option);
    void ShowOnVehicle(CarCustomization& car, const Part& part, int option);
    void ShowPartBuyState(Part& part, int option);
    void BuyPart(keys::PartKind kind);
    void UnlockPart(keys::PartKind kind);
    void HideOwnedLocks(int carIndex, keys::PartKind kind);
    bool Owns(int vehicle, keys::PartKind kind, int option) const;
    // The kind whose options panel `panel` shows; false for the vehicle panel.
    static bool KindOfPanel(int panel, keys::PartKind& kind);

    void ShowVehicleBuyState(bool owned);
    void ShowBalance();
    void Browse(int index);
    void UnlockVehicle();
    void GlideCamera();
    void ShowCarPanels(int Index);
    void PreviewSelected(int Index);
    Sequence Congrats();
    Sequence Sorry();
    Sequence nonetdelay();
    Sequence ShowFor(Ref<GameObject> notice, double seconds);
};

}  // namespace brenko
