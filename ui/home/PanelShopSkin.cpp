/*
 * Builds the skin shop's screen and passes taps and openings on to its four tabs. Create makes the
 * tabs up front, while Init, run by the first Show, gives each its id and a callback that leads
 * back to OnSelectTab. selectedTab is the shared state: Show reopens it, and the unlock clicks go
 * to it. The tabs share the shop's one coin counter.
 */
#include "ui/home/PanelShopSkin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/TabShop.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kHeader = 290;  // canvas units: the title strip with the back button and the counter

}  // namespace

PanelShopSkin& PanelShopSkin::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    RectTransform& root = UiFactory::CreateObject(world, "PanelShopSkin", &canvasRoot);
    root.StretchFill();
    Image& backdrop =
        UiFactory::CreateImage(root, "imgBackground", Color::White(), "art/shop/background.svg");
    backdrop.rectTransform().StretchFill();  // swallows the taps meant for the menu under it
    auto& panel = root.gameObject().AddComponent<PanelShopSkin>();
    panel.panelName = "PanelShopSkin";

    Image& header = UiFactory::CreateImage(root, "imgHeader", Color::White(), "art/shop/header.svg");
    // Header and title are decoration and let taps through.
    header.raycastTarget = false;
    header.rectTransform().AnchorAt({0.5f, 0}, {0, 0}, {1080, 260}, {0.5f, 0});
    Text& title = UiFactory::CreateText(root, "txtTitle", Localization::GetUpper("Skin Shop"), 76,
                                        FontFace::Display, Color::White());
    title.rectTransform().AnchorAt({0.5f, 0}, {0, 190}, {560, 100}, {0.5f, 0.5f});
    title.outlineWidth = 7;
    title.outlineColor = kArtOutline;
    title.shadow = true;
    title.raycastTarget = false;

    Button& back = UiFactory::CreateButton(root, "btnBackHome", "", {130, 130}, Color::White(), 0);
    back.rectTransform().AnchorAt({0, 0}, {95, 95}, {130, 130}, {0.5f, 0.5f});
    if (Image* face = back.gameObject().GetComponent<Image>()) face->sprite = "art/ui/button_round_home.svg";
    // The home picture stands for the button, so its text label is switched off.
    if (Text* label = ButtonLabel(back)) label->gameObject().SetActive(false);
    back.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });
    panel.btnBackHome = &back;

    Data::StoreCoin& coin = Data::StoreCoin::Create(root, "storeCoinShop", {1, 0}, {-200, 95}, {300, 96});
    panel.storeCoin = &coin;

    RectTransform& body = UiFactory::CreateObject(world, "objTabs", &root);
    // The tabs' area starts at 290, which is 30 below the end of the 260-high header art.
    body.StretchFill({0, kHeader, 0, 0});
    // The order here fixes the tab ids: boy 0, girl 1, arrow 2, food 3. Create, Init and
    // OnSelectTab all use the same position in tabs.
    const SkinFor kinds[] = {SkinFor::boy, SkinFor::girl, SkinFor::arrow, SkinFor::food};
    for (int i = 0; i < 4; ++i) panel.tabs.emplace_back(&TabShop::Create(body, kinds[i], i, panel.storeCoin));

    root.gameObject().SetActive(false);
    return panel;
}

void PanelShopSkin::Awake() {
    panelName = "PanelShopSkin";
}

// Init must come before the selection because it sets selectedTab the first time. Later showings
// reopen the tab that was last selected.
void PanelShopSkin::Show() {
    PanelBase::Show();
    if (Data::StoreCoin* coin = storeCoin.get()) coin->InitCoin();
    if (!isInit) Init();
    if (TabShop* tab = selectedTab.get()) tab->OnClickSelect();
}

void PanelShopSkin::Hide() {
    // Goes through all the tabs, not just the selected one, before the base hides the panel.
    for (const auto& h : tabs)
        if (TabShop* tab = h.get()) tab->CancelVideos();
    PanelBase::Hide();
}

void PanelShopSkin::Init() {
    isInit = true;
    // The tabs keep the callback, so it holds a handle and does nothing once the panel is gone.
    Handle<PanelShopSkin> self(this);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (TabShop* tab = tabs[i].get())
            tab->Init(
                [self](int id) {
                    if (PanelShopSkin* p = self.get()) p->OnSelectTab(id);
                },
                static_cast<int>(i));
    if (!tabs.empty()) selectedTab = tabs.front();
}

// Records a change of tab and tells the one being left. It does not call OnSelect(true) on the new
// tab.
void PanelShopSkin::OnSelectTab(int id) {
    // Checked before the cast, which would turn a negative id into a huge index.
    if (id < 0 || id >= static_cast<int>(tabs.size())) return;
    TabShop* next = tabs[static_cast<size_t>(id)].get();
    TabShop* old = selectedTab.get();
    // Without the second test, choosing the current tab again would switch it off.
    if (!next || next == old) return;
    if (old) old->OnSelect(false);
    selectedTab = next;
}

void PanelShopSkin::OnClickUnlock() {
    if (TabShop* tab = selectedTab.get()) tab->OnClickUnlock();
}

void PanelShopSkin::OnClickUnlockAds() {
    if (TabShop* tab = selectedTab.get()) tab->OnClickUnlockAds();
}

// The home is brought up before the shop hides, and the counter's tweens are stopped so that none
// runs on under a hidden panel.
void PanelShopSkin::OnClickBackHome() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonExit);
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelHomeUI();
    if (Data::StoreCoin* coin = storeCoin.get()) coin->KillAllTween();
    Hide();
}

void PanelShopSkin::OpenFromOfferSkin(SkinFor skinFor, int idSkin) {
    // Showing first makes sure Init has wired the tabs. Show reopens the last tab, and the wanted
    // one then replaces it: for SkinFor::arrow that is tab 2.
    if (!isShowing()) Show();
    TabShop* target = nullptr;
    for (const auto& h : tabs)
        if (TabShop* tab = h.get(); tab && tab->skinFor == skinFor) {
            target = tab;
            break;
        }
    // With no tab of that kind the first one is opened instead, and idSkin is still passed to it.
    if (!target && !tabs.empty()) target = tabs.front().get();
    if (!target) return;
    target->OnClickSelect();
    target->SelectTile(idSkin);
}

}  // namespace Quavera::UI::HomeUI
