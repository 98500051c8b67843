/*
 * Keeps the player's avatar, flag, age and name in step between the settings store and the
 * pictures and texts that show them. Start replays the stored numbers through the same select
 * functions that make a new choice, so both follow one path: check the number, hide the choice's
 * pictures, show the chosen one, store it. The name goes another way: Update copies it from the
 * input field to the texts and the store every frame.
 */
#include "menu/ProfileSelection.h"

#include <initializer_list>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"

namespace brenko {

namespace {
using Objects = ProfileSelection::Objects;

void HideAll(const Objects& objects) {
    for (GameObject* o : objects) o->SetActive(false);
}

// An option number that every picture set of its choice has an entry for.
// A stored number from outside the sets changes nothing: the form would
// otherwise index past its pictures.
bool IsOption(int n, std::initializer_list<const Objects*> sets) {
    // The sign is tested before the cast, since -1 as size_t would become a huge number. The
    // shortest set decides: with sets of 5 and 3 pictures, 3 is refused because the second ends at
    // 2.
    for (const Objects* set : sets)
        if (n < 0 || size_t(n) >= set->size()) return false;
    return true;
}

void ShowEntry(int n, std::initializer_list<const Objects*> sets) {
    // Indexes without a check, so the caller must have passed the same sets through IsOption
    // first.
    for (const Objects* set : sets) (*set)[n]->SetActive(true);
}
}  // namespace

void ProfileSelection::Start() {
    Settings& settings = engine().settings();
    CountrySelectFn(settings.GetInt(keys::Country));
    AgeSelectFn(settings.GetInt(keys::Age));
    ProfileSelectFn(settings.GetInt(keys::Profile));
    // Update stores whatever the field holds, so the saved name has to be in it before the first
    // Update or it would be overwritten.
    NameInput->text = NameInput->Capped(settings.GetString(keys::Name));
    ShowName();
}

void ProfileSelection::Update() { GetAndShowName(); }

void ProfileSelection::CountrySelectFn(int NumC) {
    // A refused number leaves the current flag showing and the stored one as it was, because the
    // return comes before the hiding.
    if (!IsOption(NumC, {&CountrySelectImage, &CountryShowImageInMainMenu})) return;
    DisableCurrentArray(CountrySelectImage, true, false, CountryShowImageInMainMenu);
    ShowEntry(NumC, {&CountrySelectImage, &CountryShowImageInMainMenu});
    engine().settings().SetInt(keys::Country, NumC);
}

void ProfileSelection::AgeSelectFn(int NumC) {
    if (!IsOption(NumC, {&AgeSelect, &AgeShowinPC})) return;
    // Ages have only two lists: the false flag skips the third, and the fourth is empty by
    // default.
    DisableCurrentArray(AgeSelect, true, false, AgeShowinPC);
    ShowEntry(NumC, {&AgeSelect, &AgeShowinPC});
    engine().settings().SetInt(keys::Age, NumC);
}

void ProfileSelection::ProfileSelectFn(int NumP) {
    std::initializer_list<const Objects*> avatars = {&ProfileShowImage, &ProfileSelectImage,
                                                     &ProfileShowImageInMainMenu,
                                                     &ProfileShowImageInProfileComplete};
    // The four sets are checked together before anything is hidden, so an avatar missing from one
    // of them is refused for all.
    if (!IsOption(NumP, avatars)) return;
    DisableCurrentArray(ProfileShowImage, true, true, ProfileSelectImage, ProfileShowImageInMainMenu,
                        ProfileShowImageInProfileComplete);
    ShowEntry(NumP, avatars);
    engine().settings().SetInt(keys::Profile, NumP);
}

void ProfileSelection::DisableCurrentArray(const Objects& Array, bool Has2Array, bool Has3Array,
                                           const Objects& Array2, const Objects& Array3,
                                           const Objects& Array4) {
    HideAll(Array);
    if (Has2Array) HideAll(Array2);
    if (Has3Array) HideAll(Array3);
    // The fourth list has no flag; left out, it is empty and the loop does nothing.
    HideAll(Array4);
}

void ProfileSelection::GetAndShowName() {
    ShowName();
    engine().settings().SetString(keys::Name, NameInput->text);
}

void ProfileSelection::ShowName() {
    NameShowText->text = NameInput->text;
    NameShowTextProfileCom->text = NameInput->text;
    NameShowTextMain->text = NameInput->text;
}

const TypeInfo& ProfileSelection::describe() {
    static const TypeInfo info = TypeBuilder<ProfileSelection>("ProfileSelection")
        .Field("ProfileSelectImage", &ProfileSelection::ProfileSelectImage)
        .Field("ProfileShowImage", &ProfileSelection::ProfileShowImage)
        .Field("ProfileShowImageInProfileComplete", &ProfileSelection::ProfileShowImageInProfileComplete)
        .Field("ProfileShowImageInMainMenu", &ProfileSelection::ProfileShowImageInMainMenu)
        .Field("CountrySelectImage", &ProfileSelection::CountrySelectImage)
        .Field("CountryShowImageInMainMenu", &ProfileSelection::CountryShowImageInMainMenu)
        .Field("AgeSelect", &ProfileSelection::AgeSelect)
        .Field("AgeShowinPC", &ProfileSelection::AgeShowinPC)
        .Field("NameInput", &ProfileSelection::NameInput)
        .Field("NameShowText", &ProfileSelection::NameShowText)
        .Field("NameShowTextProfileCom", &ProfileSelection::NameShowTextProfileCom)
        .Field("NameShowTextMain", &ProfileSelection::NameShowTextMain)
        .Field("BtonOn", &ProfileSelection::BtonOn)
        .Op("CountrySelectFn", &ProfileSelection::CountrySelectFn)
        .Op("AgeSelectFn", &ProfileSelection::AgeSelectFn)
        .Op("ProfileSelectFn", &ProfileSelection::ProfileSelectFn)
        .Op("GetAndShowName", &ProfileSelection::GetAndShowName)
        .Build();
    return info;
}

}  // namespace brenko
