#pragma once

#include <string>
#include <vector>

namespace brenko {

class EngineCore;

// The described reference fields of the live components that point at
// nothing live and do not say they may (FieldInfo::mayBeEmpty), as
// "GameManager on \"GameManager\": MidPoint2" (a list's element as
// "Enemies[2]"): what a scene's builder checks once the scene is built, so
// that data which forgets one fails at load rather than in a handler.
class UnsetReferences {
public:
    static std::vector<std::string> In(const EngineCore& core);
};

}  // namespace brenko
