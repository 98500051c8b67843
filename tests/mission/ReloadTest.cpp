#include "PlaySceneFixture.h"

namespace brenko {
namespace {

// A player who restarts a mission again and again carries nothing of the
// earlier loads.
TEST_F(PlaySceneFixture, TwoHundredLoadsHoldNoMoreThanTheFirst) {
    Open(0);
    Frames(1);
    size_t objects = engine.objects().size();
    size_t components = engine.components().size();
    for (int load = 1; load < 200; ++load) {
        engine.scenes.LoadScene("GamePlay");
        Frames(1);
    }
    EXPECT_EQ(engine.objects().size(), objects);
    EXPECT_EQ(engine.components().size(), components);
    EXPECT_EQ(engine.scheduler.SequenceCount() + engine.scheduler.CallCount() < 64, true)
        << "pending work of earlier loads is kept";
}

}  // namespace
}  // namespace brenko
