#pragma once

#include <exception>

namespace brenko {

// What using a Ref whose target is gone or was never set throws (through
// -> or *): the phone engine's null reference. The engine's
// ReferenceBoundary around each callback it dispatches catches it, so the
// callback stops there and the game goes on. `ref` is the Ref's address,
// for telling which field it is.
class MissingReference : public std::exception {
public:
    MissingReference(const void* ref, bool unset) : ref_(ref), unset_(unset) {}

    const void* ref() const { return ref_; }
    // Never set, rather than set to something since removed.
    bool unset() const { return unset_; }
    const char* what() const noexcept override {
        return unset_ ? "a reference that is not set was used" : "a reference whose target is gone was used";
    }

private:
    const void* ref_;
    bool unset_;
};

}  // namespace brenko
