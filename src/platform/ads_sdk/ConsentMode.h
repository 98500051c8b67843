#pragma once

#include <optional>
#include <string_view>

namespace brenko {

// How the simulated consent part answers:
// - Required: the update succeeds, a form is shown and dismissed without error;
// - NotRequired: the update succeeds, the dismissal comes with no form;
// - UpdateFail: the update answers with an error;
// - FormFail: the update succeeds, the form answers with an error.
enum class ConsentMode { Required, NotRequired, UpdateFail, FormFail };

// The mode named by the runner's words "required", "notrequired",
// "updatefail", "formfail"; none for any other word.
std::optional<ConsentMode> ParseConsentMode(std::string_view name);

}  // namespace brenko
