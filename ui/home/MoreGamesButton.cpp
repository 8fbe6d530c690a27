/*
 * Builds the menu's more-games button and ties it to the CC_PushMoreGames feed. Create makes the
 * button and its icon, Start decides whether it shows and subscribes to the feed's load callback,
 * and OnDestroy ends that subscription.
 */
#include "ui/home/MoreGamesButton.h"

#include "net/CC_PushMoreGames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/home/PanelHomeUI.h"

using namespace Engine;
using Quavera::TavNetWork::CC_PushMoreGames;

namespace Quavera::UI {

MoreGamesButton& MoreGamesButton::Create(RectTransform& menu, PanelHomeUI& panel) {
    Button& button =
        UiFactory::CreateButton(menu, "btnMoreGames", "", {170, 170}, Color::Hex(0xFFFFFF, 0.92f), 0);
    if (auto* back = button.gameObject().GetComponent<Image>()) back->cornerRadius = 36;
    Image& icon = UiFactory::CreateImage(button.rectTransform(), "imgIconGame", Color::White());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    icon.rectTransform().StretchFill({14, 14, 14, 14});
    icon.gameObject().SetActive(false);
    auto& self = button.gameObject().AddComponent<MoreGamesButton>();
    self.icon = &icon;
    // The panel holds the same icon object, not a second one.
    panel.imgIconGame = &icon;
    button.onClick.AddListener(self, [] {
        // The feed is looked up at each tap, so a tap without one does nothing.
        if (CC_PushMoreGames* feed = CC_PushMoreGames::current()) feed->OnClickMoreGame();
    });
    return self;
}

void MoreGamesButton::Start() {
    CC_PushMoreGames* feed = CC_PushMoreGames::current();
    GameObject& object = gameObject();
    // Hidden until the feed has a link to open.
    object.SetActive(feed && !feed->linkApp.empty());
    if (!feed) return;
    feed->RandomIconMoregame(icon);
    // A later load shows the button even if it was hidden above. The handle covers a callback that
    // comes after the button is gone.
    subscription_ = feed->AddCbLoadMoregame([handle = Handle<MoreGamesButton>(this)] {
        MoreGamesButton* self = handle.get();
        CC_PushMoreGames* current = CC_PushMoreGames::current();
        if (!self || !current) return;
        self->gameObject().SetActive(true);
        current->GeneralIcon(self->icon);
    });
}

void MoreGamesButton::OnDestroy() {
    if (CC_PushMoreGames* feed = CC_PushMoreGames::current()) feed->RemoveCbLoadMoregame(subscription_);
}

}  // namespace Quavera::UI
