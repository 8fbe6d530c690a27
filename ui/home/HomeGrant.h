#pragma once

namespace Engine {
class RectTransform;
}

// Rewards of the home panels (wheel, daily gift, quests): the balance first, durably, then the flight to
// the home counter, which only draws it. A kill during the flight keeps the reward; nothing pays it again.
namespace Quavera::UI::HomeUI::HomeGrant {

// Coins: StoreCoin (and TotalCoinEarn when countsAsEarned) grow by `amount`; 10 coins fly from `from`.
void Coins(int amount, bool countsAsEarned, const Engine::RectTransform* from);
// Hearts: StoreHeart grows by `amount`; as many hearts (at most 10) fly from `from`.
void Hearts(int amount, const Engine::RectTransform* from);

}  // namespace Quavera::UI::HomeUI::HomeGrant
