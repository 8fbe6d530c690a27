/*
 * Runs the mediation's ads: it initialises once, loads each kind, retries failures and lets one
 * full-screen advert run at a time. A show opens a record with BeginShow; the network's events
 * then pass through Opened and Closed, which stop and restart the game through FullScreenGuard and
 * hand the result to the caller. AppOpenAdManager uses the same record for its own ads, marked as
 * backup. A watchdog closes a show whose end is never reported, and short linger flags hold
 * app-open ads back after another advert. Timers run on the real clock because the game's time is
 * stopped under an ad.
 */
#include "ads/CC_Ads.h"

#include <algorithm>
#include <utility>

#include "ads/AppOpenAdManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::Ads {

void FullScreenGuard::Begin(World& world) {
    // A second Begin would save the already stopped time scale of 0, and End would then leave the
    // game frozen.
    if (up_) return;
    up_ = true;
    timeScale_ = Time::timeScale;
    Time::timeScale = 0;
    if (AudioDevice* audio = world.service<AudioDevice>()) {
        // The earlier state is saved so that End does not start audio the game had paused itself.
        audioPaused_ = audio->paused();
        audio->SetPaused(true);
    }
}

void FullScreenGuard::End(World& world) {
    // Makes End harmless without a matching Begin, which Closed relies on for an ad that failed
    // before it was displayed, and OnDestroy when no ad is up.
    if (!up_) return;
    up_ = false;
    Time::timeScale = timeScale_;
    if (AudioDevice* audio = world.service<AudioDevice>()) audio->SetPaused(audioPaused_);
}

CC_Ads& CC_Ads::Create(World& world, std::function<AdNetwork*()> network, AdsSettings settings,
                       AdsHooks hooks) {
    GameObject& object = world.Create("CC_Ads");
    world.DontDestroyOnLoad(object);
    CC_Ads& ads = object.AddComponent<CC_Ads>();
    ads.network_ = std::move(network);
    ads.settings_ = std::move(settings);
    ads.hooks_ = std::move(hooks);
    Current = &ads;
    // The listener goes in after the settings and hooks, so an early event finds them in place.
    if (AdNetwork* n = ads.network())
        n->SetListener([h = Handle<CC_Ads>(&ads)](const AdEvent& e) {
            if (CC_Ads* a = h.get()) a->OnEvent(e);
        });
    return ads;
}

// Doubles with each attempt: 1 gives 2 s, 3 gives 8 s, and 6 or more gives 64 s.
float CC_Ads::RetryDelay(int attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

// Settles what is still open before the component goes: the game restarts, a waiting rewarded
// caller hears false, and the continuation of a show under way runs. Each callback is taken out of
// its place before it is called, so it cannot run twice.
void CC_Ads::OnDestroy() {
    guard_.End(world());
    if (auto callback = std::exchange(RewardedCompleteCallback, {})) callback(false);
    if (showing_ && showing_->done) std::exchange(showing_->done, {})();
    showing_.reset();
    if (Current == this) Current = nullptr;
}

std::string_view CC_Ads::UnitOf(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return settings_.interstitial;
        case AdKind::Rewarded:
            return settings_.rewarded;
        case AdKind::AppOpen:
            return settings_.appOpen;
        case AdKind::Banner:
            return settings_.banner;
        case AdKind::Mrec:
            return settings_.mrec;
    }
    return {};
}

void CC_Ads::Initialize(bool personalised) {
    // init_ goes from None to Pending to Done, and back to None when the network reports failure,
    // so a later call can try again. Consent is passed on before the network starts.
    if (init_ != Init::None) return;
    AdNetwork* n = network();
    if (!n) return;
    init_ = Init::Pending;
    personalised_ = personalised;
    n->SetConsent(personalised);
    n->Initialize();
}

void CC_Ads::Load(AdKind kind) {
    AdNetwork* n = network();
    // Requests before initialisation is done are dropped, not queued; SetUpAll makes the first
    // ones. The flag allows one request per kind until OnLoaded clears it.
    if (!n || init_ != Init::Done || loading_[static_cast<size_t>(kind)]) return;
    if (kind == AdKind::AppOpen && isWeakDevice) return;
    loading_[static_cast<size_t>(kind)] = true;
    n->Load(kind, UnitOf(kind));
}

void CC_Ads::SetUpAll() {
    // The order the SDK documents for its set-ups: app-open, MREC, interstitial, rewarded, banner.
    Load(AdKind::AppOpen);
    LoadMRec();
    Load(AdKind::Interstitial);
    Load(AdKind::Rewarded);
    InitializeBannerAds();
#ifndef NDEBUG
    if (VariableSystem::IsShowMediation())
        if (AdNetwork* n = network()) n->OpenDebugger();
#endif
}

void CC_Ads::OnEvent(const AdEvent& e) {
    using T = AdEvent::Type;
    switch (e.type) {
        case T::Initialized:
            if (!e.message.empty()) {
                Log::Warn("ads: the mediation failed to initialise: ", e.message);
                init_ = Init::None;
                return;
            }
            // A repeated success report must not set everything up a second time.
            if (init_ == Init::Done) return;
            init_ = Init::Done;
            SetUpAll();
            return;
        case T::Loaded:
            OnLoaded(e, false);
            return;
        case T::LoadFailed:
            OnLoaded(e, true);
            return;
        case T::Displayed:
            // Banners and MRECs do not cover the game, so they never enter the full-screen record
            // or stop the clock.
            if (e.kind == AdKind::Mrec || e.kind == AdKind::Banner) return;
            Opened(e.kind, false);
            return;
        case T::DisplayFailed:
            Log::Info("ads: ", AdKindName(e.kind), " failed to display: ", e.message);
            Closed(e.kind, true, false);
            return;
        case T::Reward:
            // Only a video on screen now can earn; a reward after its hidden pays nobody.
            if (showing_ && !showing_->backup && showing_->kind == AdKind::Rewarded && showing_->opened)
                isWatchedVideo = true;
            else
                Log::Info("ads: a reward with no video on screen; ignored");
            return;
        case T::Hidden:
            Closed(e.kind, false, false);
            return;
        case T::Revenue:
            if (hooks_.revenue) hooks_.revenue("mediation", e.kind, e.unitId, e.revenueUsd, personalised_);
            return;
    }
}

void CC_Ads::OnLoaded(const AdEvent& e, bool failed) {
    // Cleared first, because the retry below and the Show calls go through Load, which refuses
    // while it is set.
    loading_[static_cast<size_t>(e.kind)] = false;
    const AdKind kind = e.kind;
    if (!failed) {
        if (kind == AdKind::Interstitial) retryAttemptInter = 0;
        if (kind == AdKind::Rewarded) retryAttemptReward = 0;
        // A view asked for before it was ready is shown now; the wanted flag is cleared by hiding,
        // so one hidden in the meantime stays away.
        if (kind == AdKind::Banner && bannerWanted_) ShowBanner();
        if (kind == AdKind::Mrec && mrecWanted_) ShowMRec();
        return;
    }
    if (kind == AdKind::Mrec) {
        Log::Info("LogEventAdsFail : ", e.unitId, "---", e.message);
        return;
    }
    // App-open and banner failures get no timed retry here; the next ShowAdIfReady or ShowBanner
    // that finds none ready loads again.
    if (kind != AdKind::Interstitial && kind != AdKind::Rewarded) return;
    int& attempt = kind == AdKind::Interstitial ? retryAttemptInter : retryAttemptReward;
    ++attempt;
    // The first failure waits 2 s, the second 4 s, and the sixth and later ones 64 s, until a
    // success sets the count back to 0.
    const float delay = RetryDelay(std::min(6, attempt));
    Log::Info("ads: ", AdKindName(kind), " load failed (", e.message, "); retry ", attempt, " in ", delay,
              " s");
    // Real time: a paused game still gets its ads loaded for the panels that ask while it is paused.
    world().scheduler().Delay(
        *this, delay, [this, kind] { Load(kind); }, Scheduler::Clock::Real);
}

// Wider than the test in ShowInterstitial and ShowRewardedAd: it includes the flags that linger
// after an ad has closed. App-open ads use it, so they do not follow straight on another advert,
// while the other two kinds are not held back by a linger.
bool CC_Ads::FullScreenBusy() const {
    const AppOpenAdManager* backup = AppOpenAdManager::Instance;
    return showing_.has_value() || guard_.up() || isShowingNormalAd || isShowingAOA ||
           (backup && backup->isShowingAd);
}

// Call it with no show under way, as it replaces the record, and before the network's Show, whose
// events are matched against it. `opened` stays false until the display is reported.
void CC_Ads::BeginShow(AdKind kind, bool backup, std::function<void()> done) {
    showing_ = Showing{kind, backup, false, std::move(done), 0};
    ArmWatchdog();
}

void CC_Ads::ArmWatchdog() {
    // A displayed ad that never reports hidden would hold the game stopped for ever. One the SDK still
    // covers the screen with (a player reading an end card) is given another round.
    showing_->watchdog = world().scheduler().Delay(
        *this, watchdogSeconds,
        [this, kind = showing_->kind, backup = showing_->backup] {
            // The timer acts only on a show of the kind and network it was armed for.
            if (!showing_ || showing_->kind != kind || showing_->backup != backup) return;
            const AppOpenAdManager* manager = AppOpenAdManager::Instance;
            const bool onScreen =
                backup ? manager && manager->AdOnScreen() : network() && network()->IsShowing();
            if (onScreen) {
                ArmWatchdog();
                return;
            }
            Log::Warn("ads: the ", AdKindName(kind), " never reported hidden in ", watchdogSeconds,
                      " s; closed");
            // Closed as failed, so a rewarded video ended this way pays nothing, yet its caller
            // still gets an answer.
            Closed(kind, true, backup);
        },
        Scheduler::Clock::Real);
}

void CC_Ads::Opened(AdKind kind, bool backup) {
    // Accepts the first display report of the show under way. Anything else is ignored, since
    // stopping the game for it would leave no matching Closed to start it again.
    if (!showing_ || showing_->kind != kind || showing_->backup != backup || showing_->opened) {
        Log::Info("ads: ", AdKindName(kind), " displayed with no show of ours under way; ignored");
        return;
    }
    showing_->opened = true;
    // A backup app-open ad is tracked by AppOpenAdManager's own isShowingAd, so it sets no flag
    // here.
    if (kind == AdKind::AppOpen && !backup) {
        isShowingAOA = true;
        ++aoaEpoch_;
    }
    if (kind != AdKind::AppOpen) {
        isShowingNormalAd = true;
        ++normalEpoch_;
    }
    guard_.Begin(world());
    if (hooks_.displayed) hooks_.displayed(kind);
}

// Clears the flag after a delay unless the epoch has moved on. If closing raises it to 5 and
// another ad opens before the time is up, it becomes 6 and the old timer does nothing. Both
// references must be to members, because the timer uses them after this call has returned.
void CC_Ads::Linger(bool& flag, int& epoch, float seconds) {
    const int mine = ++epoch;
    world().scheduler().Delay(
        *this, seconds,
        [&flag, &epoch, mine] {
            if (epoch == mine) flag = false;
        },
        Scheduler::Clock::Real);
}

void CC_Ads::Closed(AdKind kind, bool failed, bool backup) {
    if (!showing_ || showing_->kind != kind || showing_->backup != backup) {
        if (kind == AdKind::Rewarded || kind == AdKind::Interstitial || kind == AdKind::AppOpen)
            Log::Info("ads: ", AdKindName(kind), failed ? " failure" : " hidden",
                      " with no show under way; ignored");
        return;
    }
    // The record is moved out and cleared before any callback runs, so a callback may start a new
    // show and a repeated close report is ignored. The guard ends here too, so callers go on with
    // the game's clock and audio restored.
    Showing show = std::move(*showing_);
    showing_.reset();
    world().scheduler().Cancel(show.watchdog);
    guard_.End(world());
    if (show.opened) {
        if (kind == AdKind::AppOpen && !backup) Linger(isShowingAOA, aoaEpoch_, kAoaLinger);
        if (kind != AdKind::AppOpen) Linger(isShowingNormalAd, normalEpoch_, kNormalAdLinger);
    }
    // The backup's loads belong to AppOpenAdManager, so only the mediation's next ad is requested
    // here.
    if (!backup) Load(kind);
    if (kind == AdKind::Rewarded) {
        // The reward event must come before the close. The flag is cleared at once so it cannot
        // pay for a later video; the rewarded hook runs before the caller's answer.
        const bool earned = !failed && isWatchedVideo;
        isWatchedVideo = false;
        if (earned && hooks_.rewarded) hooks_.rewarded();
        if (auto callback = std::exchange(RewardedCompleteCallback, {})) callback(earned);
        return;
    }
    if (kind == AdKind::AppOpen) {
        if (hooks_.overlay) hooks_.overlay(false);
        if (show.done) show.done();
        return;
    }
    // The overlay stays a moment after an interstitial, then goes, then the caller goes on.
    world().scheduler().Delay(
        *this, kOverlaySeconds,
        [this, done = std::move(show.done)] {
            if (hooks_.overlay) hooks_.overlay(false);
            if (done) done();
        },
        Scheduler::Clock::Real);
}

void CC_Ads::ShowInterstitial(std::function<void()> done) {
    AdNetwork* n = network();
    const bool playing = hooks_.songPlaying && hooks_.songPlaying();
    // Ends a request that shows nothing: after the same delay as a real close, the overlay is
    // taken down and the caller goes on. `done` therefore never runs inside ShowInterstitial
    // itself. It is captured by reference and moved from, so this may be called once.
    const auto nothing = [this, &done] {
        world().scheduler().Delay(
            *this, kOverlaySeconds,
            [this, done = std::move(done)] {
                if (hooks_.overlay) hooks_.overlay(false);
                if (done) done();
            },
            Scheduler::Clock::Real);
    };
    if (playing || showing_ || guard_.up()) {
        Log::Info("ads: interstitial refused: ", playing ? "a song is playing" : "a full-screen ad is up");
        nothing();
        return;
    }
    if (n && init_ == Init::Done && n->IsReady(AdKind::Interstitial)) {
        BeginShow(AdKind::Interstitial, false, std::move(done));
        n->Show(AdKind::Interstitial);
        return;
    }
    AppOpenAdManager* backup = AppOpenAdManager::Instance;
    if (backup) {
        // The record is opened before the backup is asked, because its display report may follow
        // at once. If it has nothing to show, the continuation is taken back from the record, the
        // watchdog cancelled and the record cleared; otherwise later shows would be refused.
        BeginShow(AdKind::Interstitial, true, std::move(done));
        if (backup->ShowAdmobInterstitialAd()) return;
        done = std::move(showing_->done);
        world().scheduler().Cancel(showing_->watchdog);
        showing_.reset();
    }
    Log::Info("ads: no interstitial ready");
    nothing();
}

// Applies the same refusals as ShowInterstitial, without starting a show or a load.
bool CC_Ads::InterstitialReady() const {
    if ((hooks_.songPlaying && hooks_.songPlaying()) || showing_ || guard_.up()) return false;
    const AdNetwork* n = network();
    const AppOpenAdManager* backup = AppOpenAdManager::Instance;
    return (n && init_ == Init::Done && n->IsReady(AdKind::Interstitial)) ||
           (backup && backup->interstitialHeld());
}

// On false the callback is neither kept nor called, so the caller has to give the answer itself,
// as AdsService does.
bool CC_Ads::ShowRewardedAd(std::function<void(bool)> callback) {
    AdNetwork* n = network();
    if (!n || init_ != Init::Done || !n->IsReady(AdKind::Rewarded) || showing_ || guard_.up()) {
        Log::Info("Show Reward Ads : False");
        // Asks for the next video on any refusal of this kind; Load drops the request if one is
        // already under way or the network is not initialised.
        Load(AdKind::Rewarded);
        return false;
    }
    if (hooks_.songPlaying && hooks_.songPlaying()) {
        Log::Info("Show Reward Ads : False (a song is playing)");
        return false;
    }
    // The reward flag and the callback are set before the show: whatever the SDK sends after belongs to
    // this request, and the callback is taken (and cleared) at its one use.
    isWatchedVideo = false;
    RewardedCompleteCallback = std::move(callback);
    BeginShow(AdKind::Rewarded, false, {});
    n->Show(AdKind::Rewarded);
    return true;
}

void CC_Ads::InitializeBannerAds() {
    // Set before loading, so OnLoaded puts the banner up as soon as it arrives.
    bannerWanted_ = true;
    Load(AdKind::Banner);
}

void CC_Ads::ShowBanner() {
    bannerWanted_ = true;
    AdNetwork* n = network();
    if (!n || init_ != Init::Done || bannerShown_) return;
    if (!n->IsReady(AdKind::Banner)) {
        // Nothing is shown yet; with bannerWanted_ set, OnLoaded calls this method again once the
        // banner is in.
        Load(AdKind::Banner);
        return;
    }
    bannerShown_ = true;
    n->Show(AdKind::Banner);
}

void CC_Ads::HideBanner() {
    // Cleared even when no banner is up, so a load still under way does not bring one back.
    bannerWanted_ = false;
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (AdNetwork* n = network()) n->Hide(AdKind::Banner);
}

void CC_Ads::LoadMRec() {
    Load(AdKind::Mrec);
}

void CC_Ads::StopMRecAutoRefresh() {
    Log::Info("ads: MREC auto-refresh stopped");
}

void CC_Ads::ShowMRec() {
    mrecWanted_ = true;
    AdNetwork* n = network();
    if (!n || init_ != Init::Done || mrecShown_) return;
    StopMRecAutoRefresh();
    if (!n->IsReady(AdKind::Mrec)) {
        LoadMRec();
        return;
    }
    // Set before Show and cleared by DestroyMREC; while it is true, further calls change nothing.
    mrecShown_ = true;
    n->Show(AdKind::Mrec);
}

void CC_Ads::DestroyMREC() {
    mrecWanted_ = false;
    StopMRecAutoRefresh();
    if (mrecShown_) {
        mrecShown_ = false;
        if (AdNetwork* n = network()) n->Hide(AdKind::Mrec);
    }
    // Loads the next one ahead of time; with mrecWanted_ false it is held ready until ShowMRec
    // asks.
    LoadMRec();
}

void CC_Ads::ShowAdIfReady() {
    if (isWeakDevice) return;
    AppOpenAdManager* backup = AppOpenAdManager::Instance;
    if (FullScreenBusy()) {
        Log::Info("ads: app-open refused: isShowingAOA ", isShowingAOA, ", isShowingNormalAd ",
                  isShowingNormalAd, ", backup isShowingAd ", backup && backup->isShowingAd);
        return;
    }
    if (hooks_.songPlaying && hooks_.songPlaying()) {
        Log::Info("ads: app-open refused: a song is playing");
        return;
    }
    AdNetwork* n = network();
    if (n && init_ == Init::Done && n->IsReady(AdKind::AppOpen)) {
        if (hooks_.overlay) hooks_.overlay(true);
        // As with the other kinds, the record comes before Show so the display report finds it.
        BeginShow(AdKind::AppOpen, false, {});
        n->Show(AdKind::AppOpen);
        return;
    }
    Log::Info("MAX AOA MISS => SHOW ADMOB AOA");
    // The backup makes its own checks and raises the overlay itself. Whether or not it shows, the
    // mediation's app-open ad is then requested for the next time.
    if (backup) backup->ShowAdIfAvailable();
    Load(AdKind::AppOpen);
}

}  // namespace Quavera::Ads
