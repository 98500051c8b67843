/*
 * Shows one splash page at a time and swaps it for another drawn at random. Start resets the
 * pages, picks the first and launches two independent sequences, the page loop and the menu timer,
 * so the menu does not wait for a fade to finish. The loop works from currentIndex, which moves on
 * only once a fade is complete.
 */
#include "startup/Splash.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace brenko {

int Splash::Device = 0;

namespace {
constexpr int kLowMemoryBelowMB = 3072;
constexpr int kMidMemoryUpToMB = 5000;
constexpr double kMenuAfterSeconds = 13;
}  // namespace

void Splash::Start() {
    if (groups.empty()) {
        engine().log.Error("No canvas groups assigned!");
        return;
    }
    for (CanvasGroup* group : groups) {
        if (!group) continue;
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        group->gameObject()->SetActive(false);
    }
    currentIndex = engine().random.Range(0, int(groups.size()));
    SetAlpha(groups[currentIndex], 1);
    // A single page has nothing to fade to: it simply stays shown.
    if (groups.size() > 1) StartSequence(TransitionLoop());
    CheckDeviceSpecs();
    StartSequence(LoadScene());
}

void Splash::SetAlpha(CanvasGroup* group, float alpha) {
    if (group) {
        group->alpha = alpha;
        // A page takes input only when nearly opaque; exactly 0.9 is still too low.
        group->interactable = alpha > 0.9f;
        group->blocksRaycasts = alpha > 0.9f;
    }
    for (CanvasGroup* g : groups)
        if (g) g->gameObject()->SetActive(false);
    if (group) group->gameObject()->SetActive(true);
}

Sequence Splash::FadeGroups(Ref<CanvasGroup> from, Ref<CanvasGroup> to, float duration) {
    double timer = 0;
    SetAlpha(to, 0);
    // A duration of 0 skips the loop, and with it the division. With 1.5 s, a timer of 0.75 gives
    // t = 0.5.
    while (timer < duration) {
        float t = std::clamp(float(timer / duration), 0.0f, 1.0f);
        SetAlpha(from, 1 - t);
        SetAlpha(to, t);
        timer += engine().time.deltaTime;
        co_await NextFrame();
    }
    // The steps rarely land exactly on the duration, so the end values are set outright. `to`
    // comes last because SetAlpha leaves only its own group active.
    SetAlpha(from, 0);
    SetAlpha(to, 1);
}

Sequence Splash::TransitionLoop() {
    for (;;) {
        co_await Wait(displayTime);
        int next = DrawOtherIndex();
        co_await FadeGroups(groups[currentIndex], groups[next], fadeDuration);
        currentIndex = next;
    }
}

// Redraws until the index differs, so it needs at least two groups; with one it would never
// return. Start guards this by running the loop only then.
int Splash::DrawOtherIndex() {
    int next;
    do {
        next = engine().random.Range(0, int(groups.size()));
    } while (next == currentIndex);
    return next;
}

void Splash::CheckDeviceSpecs() {
    int memoryMB = engine().device.systemMemoryMB;
    // Class numbers do not rise with memory: 3072 and 5000 both give 2, while 5001 gives 1.
    if (memoryMB < kLowMemoryBelowMB) Device = 0;
    else if (memoryMB <= kMidMemoryUpToMB) Device = 2;
    else Device = 1;
    engine().device.SetQualityLevel(Device, true);
}

Sequence Splash::LoadScene() {
    co_await Wait(kMenuAfterSeconds);
    engine().scenes.LoadScene("MainMenu");
}

const TypeInfo& Splash::describe() {
    static const TypeInfo info = TypeBuilder<Splash>("Splash")
        .Static("Device", &Splash::Device)
        .Field("groups", &Splash::groups)
        .Field("fadeDuration", &Splash::fadeDuration)
        .Field("displayTime", &Splash::displayTime)
        .Field("currentIndex", &Splash::currentIndex)
        .Op("CheckDeviceSpecs", &Splash::CheckDeviceSpecs)
        .Build();
    return info;
}

}  // namespace brenko
