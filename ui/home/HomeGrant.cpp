/*
 * Pays a reward into the coin or heart balance and then shows it on the home counter if there is
 * one. An amount of zero or less does nothing.
 */
#include "ui/home/HomeGrant.h"

#include <algorithm>

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/home/UIHomeManager.h"

namespace Quavera::UI::HomeUI::HomeGrant {

void Coins(int amount, bool countsAsEarned, const Engine::RectTransform* from) {
    if (amount <= 0) return;
    Data::StoreCoin::Earn(amount, countsAsEarned);
    UIHomeManager* home = UIHomeManager::instance();
    Data::StoreCoin* counter = home ? home->coin.get() : nullptr;
    if (!counter) return;
    if (from && counter->gameObject().activeInHierarchy())
        counter->EffectCoinFrom(*from, amount);
    else
        counter->InitCoin();
}

void Hearts(int amount, const Engine::RectTransform* from) {
    if (amount <= 0) return;
    UIHomeManager* home = UIHomeManager::instance();
    Data::StoreHeart* counter = home ? home->heart.get() : nullptr;
    // With no counter or no starting point the balance is raised here; otherwise EffectHeart
    // raises it. Doing both would pay twice.
    if (!counter || !from) {
        Data::StoreHeart::AddHeart(amount);
        if (counter) counter->InitHeart();
        return;
    }
    // The counter adds the hearts to the balance, durably, before its first heart flies.
    const Engine::Rect r = from->canvasRect();
    // The clamp limits what is drawn, not what is paid: 3 hearts fly as 3, while 25 fly as 10.
    counter->EffectHeart(r.Center(), r.Size(), amount, std::clamp(amount, 1, 10), 0.5f, 0.1f, true);
}

}  // namespace Quavera::UI::HomeUI::HomeGrant
