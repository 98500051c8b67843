#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class CanvasGroup;

// The start-up screen: cross-fades splash pages in random order, sorts the
// device into a class by its memory, sets the quality level and opens the
// menu scene 13 s after it first runs.
class Splash : public Described<Splash> {
public:
    // Device class: 0 below 3072 MB of system memory, 2 up to 5000 MB, 1 above.
    static int Device;

    std::vector<Ref<CanvasGroup>> groups;
    float fadeDuration = 1.5f;
    float displayTime = 3;
    int currentIndex = -1;

    void Start() override;

    static const TypeInfo& describe();

private:
    void SetAlpha(CanvasGroup* group, float alpha);
    Sequence FadeGroups(Ref<CanvasGroup> from, Ref<CanvasGroup> to, float duration);
    Sequence TransitionLoop();
    void CheckDeviceSpecs();
    Sequence LoadScene();
    int DrawOtherIndex();
};

}  // namespace brenko
