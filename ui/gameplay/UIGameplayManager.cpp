/*
 * Directs the overlay during a song: it answers the game's requests to show a result, revive offer
 * or popup, and turns the back key, pause key and loss of focus into pausing. Awake registers it
 * as the world's GameplayOverlay service, and Start and Update do nothing if another object holds
 * that place. Panels and buttons are held by handle and looked up at each use, so one that is
 * absent is simply skipped. The pause button's state also acts as a guard: OnBack opens the pause
 * panel only while that button is visible and interactable.
 */
#include "ui/gameplay/UIGameplayManager.h"

#include "ui/common/PanelOfferSong.h"

#include "content/AsciiLower.h"
#include "currency/StoreCoin.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "services/SoundMusicManager.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/common/PanelRate.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/gameplay/GameplayFlow.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelNextSong.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelRevive.h"
#include "ui/gameplay/PanelWin.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

namespace {

// An empty handle counts as not showing, so callers need no separate null check.
template <typename T>
bool Showing(const Handle<T>& panel) {
    const T* p = panel.get();
    return p && p->isShowing();
}

template <typename T>
void HidePanel(const Handle<T>& panel) {
    if (T* p = panel.get()) p->gameObject().SetActive(false);
}

}  // namespace

// Picks the background's index from its arguments alone. No backgrounds gives -1, which matches no
// index; in free mode the songs "tutorial" and "midnight", in any letter case, get the first one
// without a draw.
int UIGameplayManager::ChooseBackground(int count, NameMode mode, const std::string& nameSong,
                                        const std::function<int(int)>& draw) {
    if (count <= 0) return -1;
    const std::string lower = Data::AsciiLower(nameSong);
    if (mode == NameMode::FreeMode && (lower == "tutorial" || lower == "midnight")) return 0;
    // The draw is clamped, so with 3 backgrounds a result of 5 becomes 2. Without a draw function
    // the first is used.
    return draw ? std::clamp(draw(count), 0, count - 1) : 0;
}

void UIGameplayManager::Awake() {
    // Set even when another overlay keeps the service, so `instance` does not prove that this
    // object runs the scene; IsOverlay does.
    instance = this;
    // A stand-in a test put there first keeps the place.
    if (!world().service<GamePlay::GameplayOverlay>()) world().SetService<GamePlay::GameplayOverlay>(this);
}

void UIGameplayManager::OnDestroy() {
    // Both registrations are cleared only if they still point here, so destroying this object does
    // not remove another overlay that has taken the place.
    if (world().service<GamePlay::GameplayOverlay>() == this) world().SetService<GamePlay::GameplayOverlay>(nullptr);
    if (instance == this) instance = nullptr;
    // A scene left from the pause panel must not leave the next one frozen.
    Time::timeScale = 1;
}

bool UIGameplayManager::IsOverlay() const { return world().service<GamePlay::GameplayOverlay>() == this; }

void UIGameplayManager::Start() {
    // Another overlay (a test's stand-in) runs the scene: this one stays out of the way.
    if (!IsOverlay()) return;
    if (VariableSystem::HideUI()) {
        // A recording aid: every picture and text of the scene goes transparent, the play field stays.
        std::vector<Graphic*> graphics;
        // Only colours change: the objects stay active, so the panels and buttons go on working
        // unseen.
        for (GameObject* root : world().activeScene().roots()) root->GetComponentsInChildren(graphics);
        for (Graphic* g : graphics) g->color = Color(0, 0, 0, 0);
    }
    timeStartGameplay = Time::time;
    VariableSystem::SetMaxScore(0);
    if (!VariableSystem::HideUI()) {
        // Skipped with the UI hidden, so in that case no number is taken from rulesRandom either.
        const int chosen = ChooseBackground(static_cast<int>(arrBg.size()), VariableSystem::TypeMode(),
                                            VariableSystem::NameSong(),
                                            [this](int n) { return world().rulesRandom().Range(0, n); });
        // Switches every background, not just the chosen one, so exactly one is on whatever state
        // the scene was saved in.
        for (size_t i = 0; i < arrBg.size(); ++i)
            if (GameObject* bg = arrBg[i].get()) bg->SetActive(static_cast<int>(i) == chosen);
    }
    HidePanel(panelLose);
    HidePanel(panelNextSong);
    HidePanel(panelWin);
    if (Button* hack = btnHackWin.get()) hack->gameObject().SetActive(VariableSystem::IsShowBtnWin());
    // The song brings its own music: the home loop (or a game-over loop before a replay) stops here.
    Services::SoundMusicManager::MusicHome(false);
    // Remembers the hearts held as a free-mode song starts; other modes leave the earlier value
    // alone.
    if (VariableSystem::TypeMode() == NameMode::FreeMode) VariableSystem::LastHeartCount = VariableSystem::StoreHeart();
    if (UiSystem* ui = world().service<UiSystem>()) ui->PushBack(*this, [this] { OnBack(); });
}

// An open pause panel takes the key in any case: it continues the song, or, while its countdown
// runs (isCount), ignores the press. Either way the function ends there, so one press cannot close
// and reopen the panel.
void UIGameplayManager::OnBack() {
    if (PanelPause* pause = panelPause.get(); pause && pause->isShowing()) {
        if (!pause->isCount) pause->OnClickContinue();
        return;
    }
    const Button* button = btnPause.get();
    if (button && button->gameObject().activeInHierarchy() && button->IsInteractable()) OnClickShowPause();
}

void UIGameplayManager::Update() {
    if (!IsOverlay()) return;
    // The popup clears CheckNetWork when it closes, so it comes back the next time the network is missed.
    if (const auto& reachable = Device::isReachable;
        reachable && !reachable() && !VariableSystem::CheckNetWork()) {
        // The flag is raised before the popup is shown, so the following frames do not open it
        // again. An unset isReachable skips the check altogether.
        VariableSystem::SetCheckNetWork(true);
        if (PopupNoNetwork* popup = popupNoNetwork.get()) popup->Show();
    }
    const Input* input = world().service<Input>();
    if (input && input->focusLostThisFrame()) OnApplicationPause();
    // The player's pause key does what the back key does in play: pause, or continue from the pause panel.
    const GamePlay::Song* song = GamePlay::Song::instance;
    // The key counts only between the song's start and the player's death; OnBack then applies its
    // own tests.
    if (input && input->GetKeyDown(GamePlay::Player::pauseKey) && song && song->songStarted && !song->isDead)
        OnBack();
}

// Pauses when focus is lost, unless a result or the pause panel is already up or the song has not
// begun. It does not go through the pause button, so it works even where that button is not
// interactable.
void UIGameplayManager::OnApplicationPause() {
    if (Showing(panelWin) || Showing(panelLose) || Showing(panelPause) || !panelPause.get()) return;
    const GamePlay::Song* song = GamePlay::Song::instance;
    if (!song || !song->songStarted) return;
    OnClickShowPause();
}

// Records quest progress first, then clears the way for the win panel. A hard win counts in any
// mode; in addition a story song finishes its quest, while a duet adds one to the amount.
void UIGameplayManager::ShowWin() {
    if (VariableSystem::TypePlay() == TypePlay::Hard)
        Data::DataQuest::SetAmountQuest(Data::QuestEvent::WinHard, 1);
    if (VariableSystem::TypeMode() == NameMode::StoryMode)
        Data::DataQuest::SetFinishQuest(Data::QuestEvent::StorySong, true);
    else if (VariableSystem::TypeMode() == NameMode::DuetMode)
        Data::DataQuest::SetAmountQuest(Data::QuestEvent::StorySong, 1);
    HidePanel(panelLose);
    HidePanel(panelPause);
    // Hiding the button also stops OnBack from opening the pause panel over the result.
    if (Button* pause = btnPause.get()) pause->gameObject().SetActive(false);
    if (PanelRate* rate = panelRate.get(); rate && PanelRate::CheckRate()) rate->Show();
    if (PanelWin* win = panelWin.get()) win->Show();
}

// A story song finishes its quest when lost as well as when won; the hard and duet counts are
// added only by ShowWin.
void UIGameplayManager::ShowLose() {
    if (VariableSystem::TypeMode() == NameMode::StoryMode)
        Data::DataQuest::SetFinishQuest(Data::QuestEvent::StorySong, true);
    HidePanel(panelWin);
    HidePanel(panelPause);
    if (Button* pause = btnPause.get()) pause->gameObject().SetActive(false);
    if (PanelLose* lose = panelLose.get()) lose->Show();
}

void UIGameplayManager::ShowNextSong() {
    if (Button* pause = btnPause.get()) pause->gameObject().SetActive(false);
    if (PanelNextSong* next = panelNextSong.get()) next->Show();
}

void UIGameplayManager::ShowPanelRevive() {
    if (PanelRevive* revive = panelRevive.get()) revive->Show();
}

void UIGameplayManager::ShowPanelInfo(bool isShow) {
    if (GameObject* info = panelInfo.get()) info->SetActive(isShow);
    // The pause button belongs to play: not over the revive offer.
    if (Button* pause = btnPause.get()) pause->gameObject().SetActive(isShow);
}

void UIGameplayManager::ShowPopupGetHeart(std::function<void()> restart) {
    SoundMusicManager::Cue(SoundCue::ShowPopup);
    if (HomeUI::PopupGetHeart* popup = popupGetHeart.get()) popup->ConfigAndShow(std::move(restart));
}

void UIGameplayManager::ShowPopupGetCoin() {
    if (PopupNotEnough* popup = popupNotEnough.get()) popup->ShowPopup(TypeNotEnough::Coin, storeCoin.get());
}

void UIGameplayManager::ShowPanelOfferSong(Engine::GameObject* objMrec) {
    PanelOfferSong* offer = panelOfferSong.get();
    if (!offer) return;
    // Handed over before Show, so the panel already knows which object carries the ad when it
    // opens.
    offer->objMrec = objMrec;
    offer->Show();
}

// Earn is called whether or not a counter exists; a missing counter costs only the display.
void UIGameplayManager::SetCoin(int coin) {
    Data::StoreCoin::Earn(coin, false);
    if (Data::StoreCoin* counter = storeCoin.get()) counter->SetCoin(coin, 1);
}

// Width over height, from the best source at hand: the scene camera, then the render device if its
// height is above zero, which avoids a division by zero, and last the portrait design size, 1080 /
// 1920 = 0.5625.
float UIGameplayManager::GetAspectCamera() const {
    if (const Camera* cam = mainCam.get()) return cam->aspect();
    if (const RenderDevice* device = world().service<RenderDevice>(); device && device->height() > 0)
        return static_cast<float>(device->width()) / static_cast<float>(device->height());
    return 1080.0f / 1920.0f;
}

void UIGameplayManager::SetPauseInteractable(bool on) {
    if (Button* pause = btnPause.get()) pause->interactable = on;
}

void UIGameplayManager::SetHackWinInteractable(bool on) {
    if (Button* hack = btnHackWin.get()) hack->interactable = on;
}

bool UIGameplayManager::IsPausePanelOpen() const { return Showing(panelPause); }

void UIGameplayManager::OnClickShowPause() {
    // Leaves before the sound, so a repeated request neither clicks nor shows the panel twice.
    if (Showing(panelPause)) return;
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (PanelPause* pause = panelPause.get()) pause->Show();
}

void UIGameplayManager::OnClickBackHome() {
    SoundMusicManager::Cue(SoundCue::ClickButtonExit);
    // Leaving from the pause panel would otherwise carry its stopped time into the loading of the
    // home scene.
    Time::timeScale = 1;
    GameplayFlow::LoadHome(world());
}

void UIGameplayManager::OnClickWinHack() {
    if (GamePlay::Song* song = GamePlay::Song::instance) song->Win_Hack();
}

}  // namespace Quavera::UI
