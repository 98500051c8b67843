// Apart from Add's file, so that a test build of the game can link a
// changed coin rule in Add's place and keep this.
#include "progress/Coins.h"
#include "progress/Keys.h"

namespace brenko::coins {

void Change(Settings& settings, int32_t amount) {
    settings.SetInt(keys::TotalCash, Add(settings.GetInt(keys::TotalCash), amount));
}

}  // namespace brenko::coins
