/*
 * Times a cut-scene with a sequence started on each enable: it waits for `length`, marks the scene
 * ended, then calls the end bindings.
 */
#include "platform/engine/core/CutScene.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/EngineCore.h"

namespace brenko {

void CutScene::OnEnable() {
    shownAt_ = core().time.time;
    ended_ = false;
    StartSequence(Play());
}

double CutScene::played() const { return core().time.time - shownAt_; }

bool CutScene::playing() const { return gameObject()->activeInHierarchy() && !ended_; }

Sequence CutScene::Play() {
    co_await Wait(length);
    ended_ = true;
    // The loop runs over a copy, so a binding that edits onEnd cannot invalidate it. ended_ is
    // already set, so bindings see playing() as false.
    auto bindings = onEnd;
    for (auto& binding : bindings) binding();
}

const TypeInfo& CutScene::describe() {
    static const TypeInfo info = TypeBuilder<CutScene>("CutScene")
        .Field("length", &CutScene::length)
        .Computed("played", [](CutScene& c) { return c.played(); })
        .Computed("playing", [](CutScene& c) { return c.playing(); })
        .Build();
    return info;
}

}  // namespace brenko
