/*
 * Caps typed text, stores it and tells the bindings, but only when the capped result differs from
 * the stored text.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

std::string InputField::Capped(const std::string& typed) const {
    if (characterLimit <= 0) return typed;
    int characters = 0;
    // With a limit of 2, "aéb" is cut at byte 3, where its third character starts, so the two-byte
    // é stays whole.
    for (size_t i = 0; i < typed.size(); ++i) {
        // A byte that starts a character (not a UTF-8 continuation byte).
        if ((static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80 && ++characters > characterLimit)
            return typed.substr(0, i);
    }
    return typed;
}

void InputField::Type(const std::string& typed) {
    std::string capped = Capped(typed);
    if (capped == text) return;
    text = std::move(capped);
    // A copy, so bindings may change the list while it runs.
    auto bindings = onValueChanged;
    for (auto& binding : bindings) binding(text);
}

const TypeInfo& InputField::describe() {
    static const TypeInfo info = TypeBuilder<InputField>("InputField")
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Build();
    return info;
}

}  // namespace brenko
