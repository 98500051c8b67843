#pragma once

#include <map>
#include <set>
#include <string>

namespace brenko {

// The player's input as the game reads it each frame: keys that went down
// in this frame, and axis values ("Mouse X", "Mouse Y", "Horizontal" ...).
// The front end or the runner queues input between frames; the engine makes
// it current at the start of the next frame. Main thread only.
class Input {
public:
    bool GetKeyDown(const std::string& key) const { return down_.count(key) != 0; }
    float GetAxis(const std::string& axis) const {
        auto it = axes_.find(axis);
        return it == axes_.end() ? 0.0f : it->second;
    }

    // The key goes down in the next frame.
    void PressKey(const std::string& key) { queued_.insert(key); }
    // The axis holds this value from the next frame on, until set again.
    void SetAxis(const std::string& axis, float value) { queuedAxes_[axis] = value; }

    // A pointer drag on the drag surface: from the next frame on, "Mouse X"
    // and "Mouse Y" hold dx and dy in every frame until EndDrag.
    void BeginDrag(float dx, float dy);
    void EndDrag();
    enum class DragPhase { None, Began, Dragging, Ended };
    DragPhase dragPhase() const { return dragPhase_; }

    // What is queued for the next frame: the keys that go down, the axes set,
    // a drag begun or going on, a drag's end (a recording of the player's
    // input reads them).
    const std::set<std::string>& queuedKeys() const { return queued_; }
    const std::map<std::string, float>& queuedAxes() const { return queuedAxes_; }
    bool dragQueued() const { return dragQueued_; }
    bool dragEndQueued() const { return endQueued_; }

    // Called by the engine at the start of each frame.
    void BeginFrame();

private:
    std::set<std::string> down_, queued_;
    std::map<std::string, float> axes_, queuedAxes_;
    DragPhase dragPhase_ = DragPhase::None;
    bool dragQueued_ = false;
    bool endQueued_ = false;
};

}  // namespace brenko
