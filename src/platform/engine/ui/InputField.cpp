#include "platform/engine/ui/InputField.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

void InputField::Type(const std::string& typed) {
    if (typed == text) return;
    text = typed;
    auto bindings = onValueChanged;
    for (auto& binding : bindings) binding(text);
}

const TypeInfo& InputField::describe() {
    static const TypeInfo info = TypeBuilder<InputField>("InputField")
        .Field("text", &InputField::text)
        .Build();
    return info;
}

}  // namespace brenko
