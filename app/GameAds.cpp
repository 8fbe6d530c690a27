#include "app/GameAds.h"

#include <memory>
#include <thread>

#include "ads/AdsConfig.h"
#include "ads/AdsService.h"
#include "ads/AppOpenAdManager.h"
#include "ads/CC_Ads.h"
#include "ads/CC_Interface.h"
#include "gameplay/Song.h"
#include "net/NetManager.h"
#include "net/RemoteConfigData.h"
#include "net/Tracking.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestConsent.h"
#include "state/ActionHelper.h"
#include "state/DataQuest.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/home/SceneBegin.h"

using namespace Engine;

namespace Quavera {

namespace {

// Keeps the interstitial pacing on the remote configuration's values: the stored copy at start, then each
// reply as it arrives.
class RemotePacing : public Component {
public:
    void Awake() override {
        Apply();
        subscription_ = TavNetWork::NetManager::Instance().AddOnCallback([this] { Apply(); });
    }
    void OnDestroy() override { TavNetWork::NetManager::Instance().RemoveOnCallback(subscription_); }

private:
    void Apply() {
        const TavNetWork::RemoteConfigData& remote = TavNetWork::RemoteConfigManager::Config();
        Ads::AdsConfig* pacing = gameObject().GetComponent<Ads::AdsConfig>();
        // Only a change restarts the timed pacing's clock.
        if (pacing && (pacing->indexShowAds != remote.data.Ads_IndexShowAds ||
                       pacing->timeAutoShowAds != remote.data.Ads_TimeAutoShow))
            pacing->GetConfig(remote.data.Ads_IndexShowAds, remote.data.Ads_TimeAutoShow);
    }
    int subscription_ = 0;
};

}  // namespace

std::string DefaultAdsScript(bool headless) {
    // Headless runs watch every video and get no other fill, so a script that does not ask for ads sees
    // none cover its screens; a window shows the rest and lets the player answer. No banner unless asked:
    // the screens keep no room for it yet, and it would hide the home's lower buttons.
    return headless ? "rewarded=complete,interstitial=unavailable,appopen=unavailable,banner=unavailable,"
                      "mrec=unavailable,consent=not-required"
                    : "rewarded=manual,interstitial=manual,appopen=manual,banner=unavailable,mrec=manual,"
                      "consent=manual";
}

void WireAds(World& world, const std::string& adsScript, bool headless, const std::string& dataDir) {
    using namespace Ads;
    std::string error;
    TestAdNetwork::Script script =
        *TestAdNetwork::ParseScript(DefaultAdsScript(headless), TestAdNetwork::Everything({}), error);
    if (!adsScript.empty()) {
        if (auto s = TestAdNetwork::ParseScript(adsScript, script, error))
            script = *s;
        else
            Log::Warn(error, "; the default ads run");
    }
    Handle<TestAdNetwork> mediation = &TestAdNetwork::Create(world, script, "mediation");
    Handle<TestAdNetwork> backup = &TestAdNetwork::Create(world, script, "backup");
    Handle<TestConsent> consent =
        &TestConsent::Create(world, script.consent, AppOpenAdManager::KeptConsent());

    const auto overlay = [](bool show) {
        if (UI::PanelLoadingShowAoa* panel = UI::PanelLoadingShowAoa::instance()) {
            if (show)
                panel->Show();
            else
                panel->Hide();
        }
    };
    AdsHooks hooks;
    hooks.songPlaying = &GamePlay::Song::Playing;
    hooks.overlay = overlay;
    hooks.revenue = [](std::string_view network, AdKind kind, std::string_view unit, double usd,
                       bool personalised) {
        Log::Info("ads revenue: ", network, " ", AdKindName(kind), " unit '", unit, "' ", usd, " USD, ",
                  personalised ? "personalised" : "non-personalised");
        Tracking::FirebaseTracking::LogMediationImpression(std::string(network), std::string(unit),
                                                           std::string(AdKindName(kind)), usd);
    };
    // The ad-view milestones count ads that reached the screen, not requests.
    hooks.displayed = [](AdKind kind) {
        Log::Info("ads displayed: ", AdKindName(kind));
        if (kind == AdKind::Interstitial) Tracking::CC_Tracking::LogInter();
    };
    // The video quest counts videos watched to their reward, not requests: a refused or unfilled video
    // must not move it.
    hooks.rewarded = [] {
        Log::Info("ads rewarded");
        Tracking::CC_Tracking::LogReward();
        Quavera::Data::DataQuest::SetAmountQuest(Quavera::Data::QuestEvent::RewardVideo, 1);
    };
    const AdsSettings settings = AdsSettings::Load(dataDir);
    CC_Ads::Create(
        world, [mediation] { return static_cast<AdNetwork*>(mediation.get()); }, settings, hooks);
    // Two cores or fewer: the app-open ad's extra load costs such a phone its launch.
    const bool weak = std::thread::hardware_concurrency() != 0 && std::thread::hardware_concurrency() <= 2;
    AppOpenAdManager::Create(
        world, [backup] { return static_cast<AdNetwork*>(backup.get()); },
        [consent] { return static_cast<ConsentService*>(consent.get()); }, weak);
    AdsConfig& pacing = AdsConfig::Create(world, settings.indexShowAds, settings.timeAutoShowAds);
    if (!settings.pacingGiven) pacing.gameObject().AddComponent<RemotePacing>();
    pacing.showInter =
        [](std::string_view where, std::string_view nameSong, std::function<void()> then) {
            if (CC_Interface* facade = CC_Interface::current)
                facade->ShowInterAds(where, nameSong, std::move(then));
            else if (then)
                then();
        };
    CC_Interface& facade = CC_Interface::Create(world);
    facade.overlay = overlay;
    facade.openStorePage = [](std::string_view url) { Log::Info("ads: store page ", url, " opened"); };
    UI::PanelLoadingStartGame::requestAppOpenAd = [] {
        if (CC_Interface* f = CC_Interface::current) {
            f->isJustLaunch = false;
            f->ShowAppOpenAd();
        }
    };
    ActionHelper::SetAdsGateway(std::make_unique<AdsService>(world, &GamePlay::Song::Playing));
}

}  // namespace Quavera
