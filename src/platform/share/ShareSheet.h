#pragma once

#include <string>
#include <vector>

namespace brenko {

// The phone's share sheet. Each request is kept, in order, so that the
// runner and the window can show what the player was offered to share.
// Main thread only.
class ShareSheet {
public:
    struct Share {
        std::string subject;
        std::string text;
    };

    void Open(const std::string& subject, const std::string& text) { shared_.push_back({subject, text}); }
    const std::vector<Share>& shared() const { return shared_; }

private:
    std::vector<Share> shared_;
};

}  // namespace brenko
