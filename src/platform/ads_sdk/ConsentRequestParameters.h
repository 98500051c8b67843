#pragma once

namespace brenko {

// What goes with a consent information update. New parameters are
// default-constructed ones.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

}  // namespace brenko
