/*
 * Checks that the profile form keeps its pictures, name texts and stored values in step. Choices
 * arrive either from the store when the scene opens or from button presses and typing afterwards.
 * The helpers turn each group of picture sets into lists of switched-on indices, so one comparison
 * covers the form and the places that repeat the choice, and also shows that no second picture
 * stayed on.
 */
#include <gmock/gmock.h>

#include "MenuSceneFixture.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

using ProfileTest = MenuSceneFixture;
using One = std::vector<int>;

// The result holds one list per set, in the order given: two sets that both show option 3 give
// {{3}, {3}}.
std::vector<std::vector<int>> Chosen(const std::vector<std::vector<Ref<GameObject>>>& sets) {
    std::vector<std::vector<int>> chosen;
    for (const auto& set : sets) chosen.push_back(On(set));
    return chosen;
}

std::vector<std::vector<int>> Avatars(ProfileSelection& f) {
    return Chosen({f.ProfileSelectImage, f.ProfileShowImage, f.ProfileShowImageInMainMenu,
                   f.ProfileShowImageInProfileComplete});
}
std::vector<std::vector<int>> Flags(ProfileSelection& f) {
    return Chosen({f.CountrySelectImage, f.CountryShowImageInMainMenu});
}
std::vector<std::vector<int>> Ages(ProfileSelection& f) { return Chosen({f.AgeSelect, f.AgeShowinPC}); }

TEST_F(ProfileTest, FirstRunShowsOptionZeroEverywhereAndStoresIt) {
    Open();
    EXPECT_EQ(Avatars(form()), std::vector<One>(4, One{0}));
    EXPECT_EQ(Flags(form()), std::vector<One>(2, One{0}));
    EXPECT_EQ(Ages(form()), std::vector<One>(2, One{0}));
    // GetInt alone could not tell a stored 0 from a missing key, so HasKey is checked first.
    for (const char* key : {keys::Profile, keys::Country, keys::Age}) {
        EXPECT_TRUE(prefs().HasKey(key)) << key;
        EXPECT_EQ(prefs().GetInt(key), 0) << key;
    }
    EXPECT_EQ(form().NameShowText->text, "");
}

TEST_F(ProfileTest, StoredProfileIsShownInTheFormTheSummaryAndTheMainMenu) {
    // The three numbers differ, so a value read from the wrong key would show up.
    prefs().SetInt(keys::Profile, 3);
    prefs().SetInt(keys::Country, 2);
    prefs().SetInt(keys::Age, 1);
    prefs().SetString(keys::Name, "Mira");
    Open();
    EXPECT_EQ(Avatars(form()), std::vector<One>(4, One{3}));
    EXPECT_EQ(Flags(form()), std::vector<One>(2, One{2}));
    EXPECT_EQ(Ages(form()), std::vector<One>(2, One{1}));
    EXPECT_EQ(form().NameInput->text, "Mira");
    for (Text* shown : {form().NameShowText, form().NameShowTextProfileCom, form().NameShowTextMain})
        EXPECT_EQ(shown->text, "Mira");
}

TEST_F(ProfileTest, OptionButtonsMoveEveryPictureSetToTheNewChoiceAndStoreIt) {
    // Step 1 opens the profile panel, which holds the tabs and option buttons pressed below.
    prefs().SetInt(keys::PrivacyStep, 1);
    Open();
    Press("AvatarTabButton");
    // Picking 2 before 1 proves that the earlier choice is switched off again: a leftover would
    // give {1, 2}.
    Press("AvatarButton2");
    Press("AvatarButton1");
    EXPECT_EQ(Avatars(form()), std::vector<One>(4, One{1}));
    EXPECT_EQ(prefs().GetInt(keys::Profile), 1);

    Press("FlagTabButton");
    Press("FlagButton3");
    EXPECT_EQ(Flags(form()), std::vector<One>(2, One{3}));
    EXPECT_EQ(prefs().GetInt(keys::Country), 3);

    Press("AgeTabButton");
    Press("AgeButton2");
    EXPECT_EQ(Ages(form()), std::vector<One>(2, One{2}));
    EXPECT_EQ(prefs().GetInt(keys::Age), 2);

    // The choices of one kind leave the others alone.
    EXPECT_EQ(Avatars(form()), std::vector<One>(4, One{1}));
}

TEST_F(ProfileTest, TheTypedNameFollowsEachKeystrokeInAllThreePlacesAndIsStored) {
    prefs().SetInt(keys::PrivacyStep, 1);
    Open();
    // The empty string comes last to check that clearing the field also clears the texts and the
    // stored name.
    for (std::string typed : {"M", "Mi", "Mira", ""}) {
        form().NameInput->Type(typed);
        Frames(1);
        for (Text* shown : {form().NameShowText, form().NameShowTextProfileCom, form().NameShowTextMain})
            EXPECT_EQ(shown->text, typed);
        EXPECT_EQ(prefs().GetString(keys::Name), typed);
    }
}

// A name longer than the field (10 MB pasted, or stored by another game)
// is cut at the field's length in characters, never inside one.
TEST_F(ProfileTest, ANameLongerThanTheFieldIsCutAtItsLength) {
    prefs().SetInt(keys::PrivacyStep, 1);
    prefs().SetString(keys::Name, std::string(1000, 'x'));
    Open();
    const int limit = form().NameInput->characterLimit;
    // A limit of 0 would make the expected names empty and the checks below meaningless.
    ASSERT_GT(limit, 0);
    EXPECT_EQ(form().NameInput->text, std::string(limit, 'x')) << "a stored name";
    std::string accented;
    for (int i = 0; i < limit + 5; ++i) accented += "\xC3\xA9";  // é, two bytes each
    for (const std::string& typed : {std::string(10 << 20, 'M'), accented}) {
        form().NameInput->Type(typed);
        Frames(1);
        // The limit counts characters while substr counts bytes. With a limit of 5, the accented
        // name would keep 10 bytes and the plain one 5.
        EXPECT_EQ(prefs().GetString(keys::Name), typed.substr(0, typed == accented ? 2 * limit : limit));
    }
}

// A stored option number beyond the pictures (a store written by another
// version of the game) must not index past them: the choice is left as the
// scene shows it and the stored value stays.
TEST_F(ProfileTest, AStoredOptionOutsideThePicturesChangesNothing) {
    // One value lies above the range and one below it, so both bounds are tested.
    prefs().SetInt(keys::Profile, 7);
    prefs().SetInt(keys::Country, -1);
    Open();
    // No picture is on in any set, not even option 0, which a missing key would have chosen.
    EXPECT_EQ(Avatars(form()), std::vector<One>(4, One{}));
    EXPECT_EQ(Flags(form()), std::vector<One>(2, One{}));
    EXPECT_EQ(prefs().GetInt(keys::Profile), 7);
    EXPECT_EQ(prefs().GetInt(keys::Country), -1);
    // Age has no stored value and still gets its default 0, so the two rejected choices do not
    // hold it back.
    EXPECT_EQ(Ages(form()), std::vector<One>(2, One{0}));
}

}  // namespace
}  // namespace brenko
