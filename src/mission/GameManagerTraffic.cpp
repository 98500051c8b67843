#include "mission/GameManager.h"
#include "world/Traffic.h"

namespace brenko {

// The take-over and leave buttons act on the traffic vehicle the player
// stands at, or did last; with none, they do nothing.
void GameManager::EnterTrafficCar() {
    if (trafficCar) trafficCar->EnterCarFn();
}

void GameManager::ExitTrafficCar() {
    if (trafficCar) trafficCar->ExitCarFn();
}

}  // namespace brenko
