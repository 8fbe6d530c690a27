/*
 * Settles consent, then starts the mediation and this component's own network, and runs that
 * network's app-open and interstitial ads. Start asks the consent service, ConsentAnswered judges
 * the reply, and Settle opens the gate that Init checks. The network reports back through OnEvent,
 * which keeps the loading and ready flags and steps through the tiers. Shows share CC_Ads's record
 * of the advert under way: it must be opened with BeginShow before the network is told to show,
 * and OnEvent passes displays and closes on to it.
 */
#include "ads/AppOpenAdManager.h"

#include <utility>

#include "ads/CC_Ads.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "profile/CustomPlayerPrefs.h"

using namespace Engine;

namespace Quavera::Ads {
namespace {
using Status = ConsentService::Status;

// Tiers count from 1 and the array from 0: 2 gives units[1], 3 gives units[2], and any other
// number gives units[0]. The result is a view into the caller's array.
std::string_view TierUnit(const std::array<std::string, 3>& units, int tier) {
    return units[tier == 2 ? 1 : tier == 3 ? 2 : 0];
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::Create(World& world, std::function<AdNetwork*()> network,
                                           std::function<ConsentService*()> consent, bool weakDevice) {
    GameObject& object = world.Create("AppOpenAdManager");
    world.DontDestroyOnLoad(object);
    AppOpenAdManager& m = object.AddComponent<AppOpenAdManager>();
    m.network_ = std::move(network);
    m.consent_ = std::move(consent);
    m.isWeakDevice = weakDevice;
    Instance = &m;
    if (AdNetwork* n = m.network())
        n->SetListener([h = Handle<AppOpenAdManager>(&m)](const AdEvent& e) {
            if (AppOpenAdManager* a = h.get()) a->OnEvent(e);
        });
    return m;
}

Status AppOpenAdManager::KeptConsent() {
    const int v = CustomPlayerPrefs::GetInt(kConsentKey, 0);
    // The stored number is checked before the cast; anything outside 0 to 3 is treated as Unknown,
    // as if no answer were kept.
    return v >= 0 && v <= 3 ? static_cast<Status>(v) : Status::Unknown;
}

void AppOpenAdManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppOpenAdManager::Start() {
    ConsentService* c = consent();
    if (!c) {
        Log::Warn("ads: no consent service; no ads this run");
        return;
    }
    // Consent takes two steps, the update and then the form if one is required. An update error
    // skips the form and goes straight to ConsentAnswered. Each callback checks the handle again,
    // because the component may have gone in the meantime.
    c->RequestUpdate([h = Handle<AppOpenAdManager>(this)](std::string error) {
        AppOpenAdManager* self = h.get();
        if (!self) return;
        if (!error.empty()) {
            self->ConsentAnswered(error);
            return;
        }
        if (ConsentService* again = self->consent())
            again->LoadAndShowFormIfRequired([h](std::string formError) {
                if (AppOpenAdManager* s = h.get()) s->ConsentAnswered(formError);
            });
    });
}

void AppOpenAdManager::ConsentAnswered(const std::string& error) {
    ConsentService* c = consent();
    if (!error.empty() || !c || !c->CanRequestAds()) {
        const Status kept = KeptConsent();
        Log::Warn("ads: consent not gathered (", error.empty() ? "ads may not be requested" : error, ")",
                  kept == Status::Unknown ? "; no ads this run" : "; the last run's answer stands");
        // Settling on the kept state starts the networks just as a fresh answer would. With
        // nothing kept, settled_ stays false and Init goes on refusing.
        if (kept != Status::Unknown) Settle(kept);
        return;
    }
    Log::Info("Consent has been gathered. -> init admob");
    Settle(c->status());
}

// Stores the state and starts both networks. It can run twice, for example when the privacy
// options settle consent before the startup answer arrives. The second run stores the newer state
// but does not start this network again, and CC_Ads::Initialize ignores a call once it is pending
// or done.
void AppOpenAdManager::Settle(Status status) {
    CustomPlayerPrefs::SetInt(kConsentKey, static_cast<int>(status));
    const bool personalised = status == Status::Obtained || status == Status::NotRequired;
    const bool first = !settled_;
    // Must be set before InitializeGoogleMobileAds, since Init returns early while it is false.
    settled_ = true;
    if (CC_Ads* ads = CC_Ads::Current) ads->Initialize(personalised);
    if (AdNetwork* n = network(); n && first) n->SetConsent(personalised);
    if (first) InitializeGoogleMobileAds();
}

void AppOpenAdManager::ShowPrivacyOptions() {
    ConsentService* c = consent();
    if (!c) return;
    c->ShowPrivacyOptions([h = Handle<AppOpenAdManager>(this)](std::string error) {
        AppOpenAdManager* self = h.get();
        ConsentService* again = self ? self->consent() : nullptr;
        if (!again) return;
        if (!error.empty()) {
            Log::Warn("ads: privacy options: ", error);
            return;
        }
        // Kept for the next run; the networks take the new answer when they next start.
        CustomPlayerPrefs::SetInt(kConsentKey, static_cast<int>(again->status()));
        // If the startup request settled nothing, an answer given here can still start the ads in
        // this run.
        if (!self->settled_ && again->CanRequestAds()) self->Settle(again->status());
    });
}

void AppOpenAdManager::InitializeGoogleMobileAds() {
    Init(false);
}

void AppOpenAdManager::ReInitializeGoogleMobileAds() {
    Init(true);
}

void AppOpenAdManager::Init(bool again) {
    if (!settled_) {
        Log::Info("ads: the back-up waits for consent before it initialises");
        return;
    }
    // A plain call is dropped while initialisation is under way or done; `again` forces a new
    // round. A failed round resets _isInitialized to none, so a plain call can try again.
    if (_isInitialized.has_value() && !again) return;
    AdNetwork* n = network();
    if (!n) return;
    // Set before the call, so an answer delivered from inside Initialize is not overwritten. While
    // it is false, no load starts.
    _isInitialized = false;
    Log::Info(again ? "Re---Google Mobile Ads Initializing." : "Google Mobile Ads Initializing.");
    n->Initialize();
}

void AppOpenAdManager::LoadAd() {
    AdNetwork* n = network();
    // Comparing the optional with true refuses both the not-started and the under-way state.
    // appOpenLoading_ allows one request at a time and is cleared when the network reports loaded
    // or failed.
    if (isWeakDevice || !n || _isInitialized != true || appOpenLoading_) return;
    Log::Info("Start request Open App Ads Tier ", tierIndex);
    Log::Info("Load AOA Ads");
    appOpenLoading_ = true;
    n->Load(AdKind::AppOpen,
            CC_Ads::Current ? TierUnit(CC_Ads::Current->settings().appOpenTiers, tierIndex) : "");
}

void AppOpenAdManager::RequestAndLoadInterstitialAd() {
    AdNetwork* n = network();
    if (!n || _isInitialized != true || interLoading_) return;
    Log::Info("Loading interstitial ad.");
    Log::Info("Start request Inter Ads Admob Tier ", tier_inter_index);
    interLoading_ = true;
    n->Load(AdKind::Interstitial,
            CC_Ads::Current ? TierUnit(CC_Ads::Current->settings().interTiers, tier_inter_index) : "");
}

void AppOpenAdManager::ShowAdIfAvailable() {
    AdNetwork* n = network();
    CC_Ads* ads = CC_Ads::Current;
    if (!n || !appOpenReady_) {
        Log::Info("_appOpenAd null");
        return;
    }
    const bool normal = ads && ads->isShowingNormalAd, aoa = ads && ads->isShowingAOA;
    // Testing `!ads` here is what lets the lines below use ads without a check; normal and aoa are
    // merely false when it is null. The linger flags behind FullScreenBusy also refuse a show
    // shortly after another advert.
    if (isWeakDevice || !n->IsReady(AdKind::AppOpen) || isShowingAd || normal || aoa || !ads ||
        ads->FullScreenBusy()) {
        Log::Info("AOA is not available - reason IsAdAvai ", n->IsReady(AdKind::AppOpen), " isShowingAd ",
                  isShowingAd, " isShowingNormalAd ", normal, " isShowingAOA ", aoa);
        return;
    }
    // This return leaves appOpenReady_ set, so the loaded ad is kept for a later request.
    if (ads->hooks().songPlaying && ads->hooks().songPlaying()) return;
    Log::Info("Display AOA");
    appOpenReady_ = false;
    if (ads->hooks().overlay) ads->hooks().overlay(true);
    // The record must exist before Show, or CC_Ads::Opened would ignore the display and the game
    // would not be stopped under the ad.
    ads->BeginShow(AdKind::AppOpen, true, {});
    n->Show(AdKind::AppOpen);
}

// Does not open the record itself: CC_Ads::ShowInterstitial calls BeginShow first and takes the
// record back on false. The miss is also what requests the next interstitial, as OnEvent does not
// reload one after it closes.
bool AppOpenAdManager::ShowAdmobInterstitialAd() {
    AdNetwork* n = network();
    if (!n || !interReady_ || !n->IsReady(AdKind::Interstitial)) {
        interReady_ = false;
        RequestAndLoadInterstitialAd();
        Log::Info("Interstitial ad Admob is not ready yet.");
        return false;
    }
    interReady_ = false;
    n->Show(AdKind::Interstitial);
    return true;
}

void AppOpenAdManager::OnEvent(const AdEvent& e) {
    using T = AdEvent::Type;
    CC_Ads* ads = CC_Ads::Current;
    const bool appOpen = e.kind == AdKind::AppOpen;
    switch (e.type) {
        case T::Initialized:
            if (!e.message.empty()) {
                Log::Error("Google Mobile Ads initialization failed.");
                // Back to none rather than false, so that the failure does not look like a round
                // still under way.
                _isInitialized.reset();
                return;
            }
            Log::Info("Google Mobile Ads initialization complete.");
            _isInitialized = true;
            LoadAd();
            RequestAndLoadInterstitialAd();
            return;
        case T::Loaded:
            if (appOpen) {
                appOpenLoading_ = false;
                appOpenReady_ = true;
                Log::Info("App open ad loaded with response : ", e.unitId);
            } else if (e.kind == AdKind::Interstitial) {
                interLoading_ = false;
                interReady_ = true;
                Log::Info("Interstitial ad loaded with response : ", e.unitId);
            }
            return;
        case T::LoadFailed:
            if (appOpen) {
                appOpenLoading_ = false;
                Log::Info("App open ad failed to load an ad with error : ", e.message);
                // A failure at tier 1 loads tier 2, then 3. After the third, the index returns to
                // 1 without a load, which ends the chain until something else calls LoadAd. A
                // success leaves the index on the tier that filled. The loading flag is cleared
                // first, or LoadAd would return at once.
                if (++tierIndex <= 3) {
                    LoadAd();
                } else {
                    tierIndex = 1;
                }
            } else if (e.kind == AdKind::Interstitial) {
                interLoading_ = false;
                Log::Error("Interstitial ad failed to load an ad with error : ", e.message);
                Log::Info("Failed to load inter ads tier : ", tier_inter_index);
                Log::Info("tier_inter = ", ++tier_inter_index);
                // The same walk as for app-open ads: the tier number is raised in the log call
                // above, and 4 wraps to 1 without a new request.
                if (tier_inter_index < 4)
                    RequestAndLoadInterstitialAd();
                else
                    tier_inter_index = 1;
            }
            return;
        case T::Displayed:
            if (appOpen) {
                Log::Info("Displayed app open ad");
                isShowingAd = true;
                // Raising the epoch voids a linger timer still running from an earlier close,
                // which would otherwise clear isShowingAd under this ad.
                ++lingerEpoch_;
            } else {
                Log::Info("HandleAdOpening event received");
            }
            if (ads) ads->Opened(e.kind, true);
            return;
        case T::Hidden:
        case T::DisplayFailed: {
            const bool failed = e.type == T::DisplayFailed;
            if (appOpen) {
                Log::Info(failed ? "App open ad failed to open full screen content with error : "
                                 : "Closed app open ad",
                          e.message);
                // An ad that failed before it was displayed never set isShowingAd, so it leaves no
                // linger. Otherwise the timer clears the flag only if no display or close has
                // raised the epoch since.
                if (isShowingAd) {
                    const int mine = ++lingerEpoch_;
                    world().scheduler().Delay(
                        *this, kShowingLinger,
                        [this, mine] {
                            if (lingerEpoch_ == mine) isShowingAd = false;
                        },
                        Scheduler::Clock::Real);
                }
                LoadAd();
            } else {
                Log::Info(failed ? "Interstitial failed to show content: " : "HandleAdClosed event received",
                          e.message);
            }
            // The final true marks the backup network; Closed compares it with the record, so this
            // report cannot end a show of the mediation.
            if (ads) ads->Closed(e.kind, failed, true);
            return;
        }
        case T::Reward:
            return;
        case T::Revenue:
            Log::Info("REVENUE ADMOB ", e.revenueUsd);
            if (ads && ads->hooks().revenue)
                ads->hooks().revenue("backup", e.kind, e.unitId, e.revenueUsd, ads->personalised());
            return;
    }
}

}  // namespace Quavera::Ads
