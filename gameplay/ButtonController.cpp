/*
 * Queues each press and release on the current Player with its lane, stamp and whether fingerId is
 * at least 0; without a Player the event is dropped.
 */
#include "gameplay/ButtonController.h"

#include "gameplay/Player.h"

namespace Quavera::GamePlay {

void ButtonController::OnPointerDown(const Engine::PointerEventData& e) {
    if (Player* player = Player::instance) player->QueuePointer(typeButton, true, e.stamp, e.fingerId >= 0);
}

void ButtonController::OnPointerUp(const Engine::PointerEventData& e) {
    if (Player* player = Player::instance) player->QueuePointer(typeButton, false, e.stamp, e.fingerId >= 0);
}

}  // namespace Quavera::GamePlay
