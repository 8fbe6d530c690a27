/*
 * Carries a coin from Config to one ending. A catch and a fall both pass through End into
 * SetActive(false), which fires the stored callback; isReady_ blocks a second scoring.
 */
#include "gameplay/CoinDuet.h"

#include "gameplay/GameplayOverlay.h"
#include "gameplay/SongDuet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace Quavera::GamePlay {

void CoinDuet::Config(Vec2 pos, Done onDisable, SongDuet* song) {
    gameObject().SetActive(true);
    transform().localPosition = pos;
    transform().localZ = 0;
    onDisable_ = std::move(onDisable);
    song_ = song;
    caught_ = false;
    isReady_ = true;
}

void CoinDuet::Update() {
    if (!isReady_) return;
    if (const SongDuet* song = song_.get(); song && song->isPause) return;
    transform().localPosition.y -= Time::deltaTime * speed;
    // With the default limit of -2 the coin is lost below -3: from height 5 at speed 3.2, after
    // 2.5 s.
    if (transform().localPosition.y < posMaxBottom - 1) End(false);
}

bool CoinDuet::OnAddScore() {
    if (!isReady_) return false;
    End(true);
    return true;
}

void CoinDuet::End(bool caught) {
    isReady_ = false;
    caught_ = caught;
    // Credited before the session counts the coin: the balance is on disk before the win can follow.
    if (caught)
        if (GameplayOverlay* overlay = world().service<GameplayOverlay>()) overlay->AddCoin(1);
    SetActive(false);
}

void CoinDuet::SetActive(bool isActive) {
    if (isActive) {
        gameObject().SetActive(true);
        return;
    }
    isReady_ = false;
    gameObject().SetActive(false);
    // Emptied before the call, so a repeated deactivation notifies nobody and a Config made inside
    // the callback keeps its new one.
    if (Done done = std::exchange(onDisable_, nullptr)) done(*this);
}

}  // namespace Quavera::GamePlay
