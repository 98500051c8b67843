#include "platform/engine/core/CutScene.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Engine.h"

namespace brenko {

void CutScene::OnEnable() {
    shownAt_ = engine().time.time;
    StartSequence(Play());
}

double CutScene::played() const { return engine().time.time - shownAt_; }

Sequence CutScene::Play() {
    co_await Wait(length);
    auto bindings = onEnd;
    for (auto& binding : bindings) binding();
}

const TypeInfo& CutScene::describe() {
    static const TypeInfo info = TypeBuilder<CutScene>("CutScene")
        .Field("length", &CutScene::length)
        .Computed("played", [](CutScene& c) { return c.played(); })
        .Build();
    return info;
}

}  // namespace brenko
