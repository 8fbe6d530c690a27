#pragma once
#include <string>

#include "currency/StoreCoin.h"
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class UiRig;
}  // namespace Engine

namespace Quavera::UI {

// The main menu: the logo, the girl dancing on her speaker, the coin and heart counters and the mode
// buttons. Buttons of panels the game does not have yet are left out rather than shown doing nothing.
class PanelHomeUI : public PanelBase {
public:
    static constexpr const char* kGirlRig = "rigs/girl/girl.rig.json";

    Engine::Handle<Engine::Button> btnPlayFree;
    Engine::Handle<Engine::Button> btnStoryMode;
    Engine::Handle<Engine::Button> btnDuetMode;
    Engine::Handle<Engine::Button> btnDailyGift;
    Engine::Handle<Engine::Button> btnLuckyWheel;
    Engine::Handle<Engine::Button> btnDailyQuest;
    Engine::Handle<Engine::Button> btnShopSkin;    // badged while a character skin is affordable
    Engine::Handle<Engine::Image> imgIconGame;     // empty: no cross-promotion
    Engine::Handle<Data::StoreCoin> storeCoin;
    Engine::Handle<Engine::UiRig> skeGirl;             // empty while the girl's rig is missing
    Engine::Handle<Engine::RectTransform> objSpeaker;  // what she sits on; bounces on the beat

    // The counter reloads, the panel shows, the buttons are configured.
    void ShowPanel();
    void ConfigUIGame();
    // The badge (the button's second child) shows exactly when isScale; the button pulses meanwhile.
    void ShowIconNoti(Engine::Button* btn, bool isScale);
    // The pulse: every 2 s the button grows to 1.2 in 0.3 s (out-bounce), back to 1, while the menu shows.
    void EffectScaleButton(Engine::Button* btn, bool isScale);
    void ChangeSkinGirl();  // the girl wears the skin in use (IdSkinGirlUsing), "default" when it names none

    void OnClickPlayFree();   // TypeMode FreeMode, then the free-mode list (UIHomeManager::ShowListSong)
    void OnClickStoryMode();  // TypeMode StoryMode, then the story list (UIHomeManager::ShowListSong)
    void OnClickDuetMode();   // TypeMode DuetMode, then the duet list (UIHomeManager::ShowListSong)

    // True when a song of a story week carries the new-for-story flag.
    static bool AnyNewStorySong();
    // Something to take: today's gift (GameDay), a free spin or a drawn wheel gift, a quest reward.
    static bool HasDailyGift();
    static bool HasLuckyWheelGift();
    static bool HasQuestReward();
    // The badges (the daily three and the shop's), each redrawn only when its answer changed (a redraw
    // restarts the pulse).
    void RefreshBadges(bool force);

    void Update() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void StartDance();
    int badges_ = -1;  // the last drawn answers, one bit per button
};

}  // namespace Quavera::UI
