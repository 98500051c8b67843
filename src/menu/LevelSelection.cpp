#include "menu/LevelSelection.h"

#include "platform/engine/Describe.h"

namespace brenko {

int LevelSelection::LevelNo = 0;

const TypeInfo& LevelSelection::describe() {
    static const TypeInfo info = TypeBuilder<LevelSelection>("LevelSelection")
        .Static("LevelNo", &LevelSelection::LevelNo)
        .Build();
    return info;
}

}  // namespace brenko
