#pragma once
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Quavera::Data {
class StoreCoin;
class StoreHeart;
}  // namespace Quavera::Data

namespace Quavera::UI::HomeUI {

// The home scene's heart and coin counters, for the screens where both are spent (the menu and both song
// lists). Sizes and positions are canvas units.
struct HomeCounters {
    // The song lists' pair, from the right of their 1080-wide top bar: the title ends 540 units in, the
    // heart's icon starts 560 in, and the heart's "+" ends 36 units short of the coin's pill.
    static constexpr Engine::Vec2 kListSize{220, 84};
    static constexpr float kListGap = 280;
    static constexpr Engine::Vec2 kListAt{-270, 10};

    Data::StoreHeart* heart = nullptr;
    Data::StoreCoin* coin = nullptr;

    // The heart counter (object `heartName`) with its "+" (a tap opens the get-hearts popup) and the coin
    // counter (`coinName`) right of it, each `size`, their centres `gap` apart, the pair centred at
    // `position` from `anchor` of `parent`. The refill countdown stays under the heart.
    static HomeCounters Create(Engine::RectTransform& parent, const char* heartName, const char* coinName,
                               Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size, float gap);
    // Adds the "+" over the heart counter's right end and narrows its number to keep clear of it, so a
    // count up to 2,147,483,647 shrinks to fit rather than running under it.
    static Engine::Button& AddGetHeart(Data::StoreHeart& heart, Engine::Vec2 size);
};

}  // namespace Quavera::UI::HomeUI
