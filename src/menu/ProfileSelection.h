#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;
class InputField;
class Text;

// The profile form of the menu scene: the player's name, age range, avatar
// and flag. Each choice is an option number that indexes its pictures; the
// form shows it in the form, the profile summary and the main menu, and
// stores it at once. The typed name is stored every frame.
class ProfileSelection : public Described<ProfileSelection> {
public:
    using Objects = std::vector<Ref<GameObject>>;

    Objects ProfileSelectImage;
    Objects ProfileShowImage;
    Objects ProfileShowImageInProfileComplete;
    Objects ProfileShowImageInMainMenu;
    Objects CountrySelectImage;
    Objects CountryShowImageInMainMenu;
    Objects AgeSelect;
    Objects AgeShowinPC;
    Ref<InputField> NameInput;
    Ref<Text> NameShowText;
    Ref<Text> NameShowTextProfileCom;
    Ref<Text> NameShowTextMain;
    int BtonOn = 0;

    void Start() override;
    void Update() override;

    void CountrySelectFn(int NumC);
    void AgeSelectFn(int NumC);
    void ProfileSelectFn(int NumP);
    void GetAndShowName();

    // Hides every entry of `Array`, then of `Array2` when `Has2Array`, of
    // `Array3` when `Has3Array`, then of `Array4`; an empty list stands for
    // one not given.
    void DisableCurrentArray(const Objects& Array, bool Has2Array, bool Has3Array, const Objects& Array2,
                             const Objects& Array3 = {}, const Objects& Array4 = {});

    static const TypeInfo& describe();

private:
    void ShowName();
};

}  // namespace brenko
