/*
 * Builds the heart and coin counters side by side and lays a get-hearts button over the heart.
 * Create places the pair and passes the heart to AddGetHeart, which can also be used alone on a
 * heart counter made elsewhere.
 */
#include "ui/home/HomeCounters.h"

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

// size must be the counter's own size, since the "+" and the number's margins are worked out from
// it. The clear button fills the counter, so a tap anywhere on it counts.
Button& HomeCounters::AddGetHeart(Data::StoreHeart& heart, Vec2 size) {
    RectTransform& rect = *heart.gameObject().GetComponent<RectTransform>();
    Button& button = UiFactory::CreateButton(rect, "btnGetHeart", "", size, Color::Clear(), 0);
    button.rectTransform().StretchFill();
    // The "+" is two thirds of the pill's height, its centre 4 units in from the right end.
    const float plus = size.y * 0.67f;
    RectTransform& mark = UiFactory::CreateObject(rect.world(), "imgPlus", &button.rectTransform());
    // At a height of 84 the "+" is about 56 wide, so it reaches some 24 units past the pill's
    // right end.
    mark.AnchorAt({1, 0.5f}, {-4, 0}, {plus, plus}, {0.5f, 0.5f});
    Image& art = UiFactory::CreateImage(mark, "imgPlusArt", Color::White(), "art/ui/icon_plus.svg");
    art.raycastTarget = false;
    art.preserveAspect = true;
    // The counter's number box (currency/CurrencyFlight.cpp), its right edge moved off the "+".
    if (Text* number = heart.txtHeart.get())
        number->rectTransform().StretchFill(
            {size.y * 1.25f * 0.55f, 0, 4 + plus * 0.5f + size.y * 0.06f, size.y * 0.02f});
    button.onClick.AddListener(heart, [] {
        if (UIHomeManager* home = UIHomeManager::instance()) home->OnClickGetHeart();
    });
    return button;
}

HomeCounters HomeCounters::Create(RectTransform& parent, const char* heartName, const char* coinName,
                                  Vec2 anchor, Vec2 position, Vec2 size, float gap) {
    // Each counter is moved half the gap from position: at x -270 with a gap of 280, the heart is
    // centred at -410 and the coin at -130.
    HomeCounters counters;
    counters.heart =
        &Data::StoreHeart::Create(parent, heartName, anchor, position - Vec2{gap * 0.5f, 0}, size);
    AddGetHeart(*counters.heart, size);
    counters.coin = &Data::StoreCoin::Create(parent, coinName, anchor, position + Vec2{gap * 0.5f, 0}, size);
    return counters;
}

}  // namespace Quavera::UI::HomeUI
