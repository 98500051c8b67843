/*
 * Turns input queued between frames into the state of the current frame, and steps the drag phase
 * at most once per frame.
 */
#include "platform/engine/core/Input.h"

namespace brenko {

void Input::BeginDrag(float dx, float dy) {
    SetAxis("Mouse X", dx);
    SetAxis("Mouse Y", dy);
    dragQueued_ = true;
    endQueued_ = false;
}

void Input::EndDrag() {
    SetAxis("Mouse X", 0);
    SetAxis("Mouse Y", 0);
    endQueued_ = true;
}

void Input::BeginFrame() {
    down_ = std::move(queued_);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    queued_.clear();
    for (auto& [axis, value] : queuedAxes_) axes_[axis] = value;
    queuedAxes_.clear();
    // Began on one frame becomes Dragging on the next, and Ended becomes None.
    bool dragging = dragPhase_ == DragPhase::Began || dragPhase_ == DragPhase::Dragging;
    if (endQueued_ && dragging) dragPhase_ = DragPhase::Ended;
    else if (dragQueued_ && !dragging) dragPhase_ = DragPhase::Began;
    else if (dragging) dragPhase_ = DragPhase::Dragging;
    else dragPhase_ = DragPhase::None;
    dragQueued_ = endQueued_ = false;
}

}  // namespace brenko
