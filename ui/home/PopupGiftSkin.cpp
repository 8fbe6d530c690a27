/*
 * Shows the equipped boy or girl skin on its rig and closes itself after kSeconds. ShowFor picks
 * the character and calls Show, which hides the home counters, loads the rig, starts the rays and
 * schedules the hiding step. A tap and that step both end in Hide, which brings the counters back.
 */
#include "ui/home/PopupGiftSkin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataSkin.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::DataSkin;

namespace Quavera::UI::HomeUI {

namespace {


}  // namespace

PopupGiftSkin& PopupGiftSkin::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupGiftSkin", {900, 1100}, Localization::GetUpper("New Skin"));
    auto& popup = frame.root->gameObject().AddComponent<PopupGiftSkin>();
    popup.panelName = "PopupGiftSkin";
    RectTransform& card = *frame.card;

    // Created before the rig so that the rays are drawn behind the figure.
    Image& rays = UiFactory::CreateImage(card, "imgRays", Color::White(), "art/ui/gift_rays.svg");
    rays.raycastTarget = false;
    rays.rectTransform().AnchorAt({0.5f, 0}, {0, 540}, {800, 800}, {0.5f, 0.5f});
    popup.imgRays = &rays;

    RectTransform& rigRect = UiFactory::CreateObject(world, "ske", &card);
    rigRect.AnchorAt({0.5f, 0}, {0, 860}, {600, 640}, {0.5f, 1});
    UiRig& rig = rigRect.gameObject().AddComponent<UiRig>();
    rig.raycastTarget = false;
    rig.origin = {0.5f, 0};
    // A starting value: Show sets the scale again for the character it displays.
    rig.unitSize = 150;
    popup.ske = &rig;

    Text& name = UiFactory::CreateText(card, "txtNameSkin", "", 66, FontFace::Display, Color::White());
    name.rectTransform().AnchorAt({0.5f, 0}, {0, 950}, {760, 100}, {0.5f, 0.5f});
    name.outlineWidth = 6;
    name.outlineColor = kArtOutline;
    name.shadow = true;
    name.bestFit = true;
    name.wrap = false;
    popup.txtNameSkin = &name;

    // A tap anywhere takes it away sooner.
    Button& close = UiFactory::CreateButton(*frame.root, "btnClose", "", {10, 10}, Color(1, 1, 1, 0), 0);
    // Filling the root replaces the nominal 10 by 10 size. The button is made last, so it lies
    // over the card and catches taps there too.
    close.rectTransform().StretchFill();
    if (Text* label = ButtonLabel(close)) label->gameObject().SetActive(false);
    close.onClick.AddListener(popup, [&popup] { popup.Hide(); });

    frame.root->gameObject().SetActive(false);
    return popup;
}

void PopupGiftSkin::Awake() {
    panelName = "PopupGiftSkin";
}

void PopupGiftSkin::ShowFor(SkinFor kind) {
    // Just the two characters have a place here, so any kind but girl, arrow and food included,
    // becomes boy. It has to be set before Show, which reads it throughout.
    skinFor = kind == SkinFor::girl ? SkinFor::girl : SkinFor::boy;
    Show();
}

void PopupGiftSkin::Show() {
    PanelBase::Show();
    UIHomeManager* home = UIHomeManager::instance();
    if (home) home->OnOffCurrency(false);
    Services::SoundMusicManager::Cue(Services::SoundCue::GiftSkin);
    // The popup is not told which skin is new: it shows the one in use, so a gift must be equipped
    // before this call.
    const int equipped = DataSkin::GetIdSkinUsing(skinFor);
    if (Text* t = txtNameSkin.get())
        t->SetText(Localization::GetUpper(DataSkin::GetNameSkin(equipped, skinFor)));
    if (UiRig* rig = ske.get()) {
        rig->SetData(RigData::Load(DataSkin::GetSke(skinFor)));
        // The girl's rig is drawn at four fifths of the boy's scale, 120 against 150.
        rig->unitSize = skinFor == SkinFor::boy ? 150 : 120;
        if (rig->data()) {
            const std::string name = DataSkin::GetNameSkin(equipped, skinFor);
            // A skin without a name falls back to the rig's default skin.
            rig->SetSkin(name.empty() ? "default" : name);
            rig->SetToSetupPose();
            // The animation may be spelt either way; the first one found loops. If neither exists,
            // the figure stays in its setup pose.
            for (const char* idle : {"Idle", "idle"})
                if (rig->HasAnimation(idle)) {
                    rig->SetAnimation(idle, true);
                    break;
                }
            // Advancing by zero applies the pose now without moving the animation on.
            rig->Advance(0);
        }
    }
    if (Image* rays = imgRays.get()) {
        // A second Show would otherwise add another endless turn to the one still running.
        Tweens::Kill(rays->transform().gameObject());
        rays->transform().localRotation = 0;
        // One turn takes 12 seconds, or 30 degrees a second, so a full four-second showing sees a
        // third of a turn.
        Tweens::Rotate(rays->transform(), 360, 12).SetEase(Ease::Linear).SetLoops(-1).SetRelative();
    }
    // Without this, a showing that begins 3 seconds after another would be closed after 1 second
    // by the earlier step.
    if (hideStep_) world().scheduler().Cancel(hideStep_);
    Handle<PopupGiftSkin> self(this);
    hideStep_ = ActionHelper::StartAction(
        *this,
        [self] {
            if (PopupGiftSkin* p = self.get()) {
                // The step has run, so its id is cleared and a later Show does not try to cancel
                // it.
                p->hideStep_ = 0;
                p->Hide();
            }
        },
        kSeconds, false);
}

void PopupGiftSkin::Hide() {
    // Read before the base hides the popup, which changes the answer. If a tap closed it early and
    // the timed step still comes, was is false and the counters are left alone.
    const bool was = isShowing();
    PanelBase::Hide();
    if (!was) return;
    if (UIHomeManager* home = UIHomeManager::instance()) {
        home->OnOffCurrency(true);
        if (Data::StoreCoin* coin = home->coin.get()) coin->InitCoin();
    }
}

}  // namespace Quavera::UI::HomeUI
