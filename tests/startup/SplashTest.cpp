/*
 * Runs the splash screen in a real engine, frame by frame, and checks its pages, its fades and its
 * move to the menu. Boot registers a start-up scene and a menu scene, loads the first and keeps a
 * pointer to its Splash; RunUntil then steps the engine to a point in game time where a test looks
 * at the pages or the active scene. With the default timing a page stands for 3 seconds and a fade
 * takes 1.5, so fades start at about 3, 7.5 and 12 seconds, and the menu loads at about 13.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "startup/Splash.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

// A start-up scene with `pages` splash pages on a phone with `memoryMB`.
class SplashTest : public ::testing::Test {
protected:
    // Must run before the other helpers, which need a loaded scene. Device is static and outlives
    // a test, so it is reset here; the memory size is set before the scene loads, so that the
    // splash finds it.
    void Boot(int pages, int memoryMB = 4096) {
        Splash::Device = 0;
        engine.device.systemMemoryMB = memoryMB;
        engine.scenes.Register("Startup", 0, [pages](Engine& e) {
            Splash& splash = e.CreateObject("Splash")->AddComponent<Splash>();
            for (int i = 0; i < pages; ++i)
                splash.groups.push_back(&e.CreateObject("Page" + std::to_string(i))->AddComponent<CanvasGroup>());
        });
        engine.scenes.Register("MainMenu", 1, [](Engine& e) { e.CreateObject("Menu"); });
        engine.LoadSceneNow(*engine.scenes.Find("Startup"));
        // Relies on the start-up scene creating the Splash object before its pages. The engine
        // owns the component, and the tests use this pointer only while that scene is active.
        splash = engine.objects().front()->GetComponent<Splash>();
    }

    // The small tolerance absorbs the rounding error of adding up sixtieths, which could otherwise
    // cost an extra frame. Game time stands still at a time scale of 0, so the loop would then
    // never end.
    void RunUntil(double gameTime) {
        while (engine.time.time < gameTime - 1e-9) engine.Frame(kFrame);
    }

    std::string Scene() const { return engine.scenes.active()->name; }

    // The pages whose objects are active, by index.
    std::vector<int> ShownPages() const {
        std::vector<int> shown;
        for (size_t i = 0; i < splash->groups.size(); ++i)
            if (splash->groups[i]->gameObject()->activeSelf()) shown.push_back(int(i));
        return shown;
    }

    Engine engine{std::make_unique<MemorySettings>()};
    Splash* splash = nullptr;
};

struct MemoryCase {
    int memoryMB;
    int deviceClass;
};

class SplashMemoryTest : public SplashTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(SplashMemoryTest, DeviceClassAndQualityFollowSystemMemory) {
    Boot(3, GetParam().memoryMB);
    engine.Frame(kFrame);
    EXPECT_EQ(Splash::Device, GetParam().deviceClass);
    EXPECT_EQ(engine.device.qualityLevel, GetParam().deviceClass);
    EXPECT_TRUE(engine.device.qualityExpensiveChanges);
}

// Both sides of two borders: 3071 MB gives class 0, 3072 and 5000 give 2, and 5001 gives 1. The
// class numbers do not rise with memory.
INSTANTIATE_TEST_SUITE_P(Boundaries, SplashMemoryTest,
                         ::testing::Values(MemoryCase{3071, 0}, MemoryCase{3072, 2}, MemoryCase{5000, 2},
                                           MemoryCase{5001, 1}));

TEST_F(SplashTest, FirstRunShowsOnlyOneRandomPageFullyAndLoadsTheMenuAfter13Seconds) {
    Boot(3);
    engine.Frame(kFrame);
    // The page is picked at random, so it is compared with the splash's own index instead of a
    // fixed one.
    ASSERT_EQ(ShownPages(), std::vector<int>{splash->currentIndex});
    CanvasGroup* page = splash->groups[splash->currentIndex];
    EXPECT_FLOAT_EQ(page->alpha, 1);
    EXPECT_TRUE(page->interactable);
    EXPECT_TRUE(page->blocksRaycasts);

    RunUntil(13.0);
    EXPECT_EQ(Scene(), "Startup");
    RunUntil(13.0 + 2 * kFrame);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SplashTest, FadeTimelineCrossFadesToADifferentPage) {
    Boot(3);
    engine.Frame(kFrame);
    int first = splash->currentIndex;

    RunUntil(2.95);
    EXPECT_EQ(ShownPages(), std::vector<int>{first});

    // Mid-fade: the outgoing page is already hidden, the incoming one is
    // the only page shown, half faded in and not yet taking input.
    RunUntil(3.0 + kFrame + 0.75);
    std::vector<int> shown = ShownPages();
    ASSERT_EQ(shown.size(), 1u);
    int incoming = shown[0];
    EXPECT_NE(incoming, first);
    // One frame moves the alpha by (1/60) / 1.5, about 0.011, so the tolerance allows for a fade
    // that is one frame off.
    EXPECT_NEAR(splash->groups[incoming]->alpha, 0.5, 0.02);
    EXPECT_FALSE(splash->groups[incoming]->interactable);
    // The index moves to the new page only once its fade is over.
    EXPECT_EQ(splash->currentIndex, first);

    RunUntil(4.6);
    EXPECT_EQ(splash->currentIndex, incoming);
    EXPECT_FLOAT_EQ(splash->groups[incoming]->alpha, 1);
    EXPECT_FLOAT_EQ(splash->groups[first]->alpha, 0);
    EXPECT_EQ(ShownPages(), std::vector<int>{incoming});
}

TEST_F(SplashTest, MenuLoadDoesNotWaitForTheFadeInProgress) {
    Boot(3);
    // With the defaults the third fade runs from 12 s to 13.5 s.
    RunUntil(12.9);
    // At 12.9 s the fade is about 0.9 / 1.5 = 0.6 done, and the menu is due before it ends.
    std::vector<int> shown = ShownPages();
    ASSERT_EQ(shown.size(), 1u);
    float alpha = splash->groups[shown[0]]->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);

    RunUntil(13.0 + 2 * kFrame);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SplashTest, WithoutPagesLogsTheErrorAndStaysWithoutClassOrLoad) {
    // 8000 MB would normally give class 1, so a Device still at 0 shows that the class was never
    // set.
    Boot(0, 8000);
    RunUntil(20);
    EXPECT_EQ(Scene(), "Startup");
    EXPECT_EQ(Splash::Device, 0);
    ASSERT_EQ(engine.log.lines().size(), 1u);
    EXPECT_EQ(engine.log.lines()[0].text, "No canvas groups assigned!");
    EXPECT_EQ(engine.log.lines()[0].level, Log::Level::Error);
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

TEST_F(SplashTest, OnePageStaysShownWithoutFadingAndStillOpensTheMenu) {
    Boot(1);
    // With more pages this moment lies inside the third fade, so a full alpha shows that a single
    // page does not fade.
    RunUntil(12.5);
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(splash->groups[0]->alpha, 1);
    EXPECT_EQ(splash->currentIndex, 0);
    RunUntil(13.1);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SplashTest, FadesFollowGameTimeAndStopWithTheTimeScale) {
    Boot(2);
    engine.Frame(kFrame);
    int first = splash->currentIndex;
    engine.time.timeScale = 0;
    // Ten seconds of frames, well past the first fade at 3 s. They are counted because RunUntil
    // cannot finish while time is stopped.
    for (int i = 0; i < 600; ++i) engine.Frame(kFrame);
    EXPECT_EQ(ShownPages(), std::vector<int>{first});
    EXPECT_EQ(Scene(), "Startup");
    engine.time.timeScale = 1;
    RunUntil(13.1);
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace brenko
