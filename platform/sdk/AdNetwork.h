#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The ad kinds a mediation SDK serves. The first three cover the whole screen; the banner sits at the
// bottom centre and the MREC (medium rectangle) at the top centre, over the game but not over its input.
enum class AdKind { Interstitial, Rewarded, AppOpen, Banner, Mrec };
constexpr int kAdKinds = 5;
std::string_view AdKindName(AdKind kind);  // "interstitial", "rewarded", "appopen", "banner", "mrec"
constexpr bool IsFullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded || kind == AdKind::AppOpen;
}

// What an SDK tells the game. For one full-screen ad the order is Loaded, Displayed, Reward (rewarded
// videos only), Hidden; a show ends with exactly one Hidden or one DisplayFailed.
struct AdEvent {
    enum class Type { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, Reward, Hidden, Revenue };
    Type type = Type::Loaded;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;     // the ad unit the event is about
    double revenueUsd = 0;  // Revenue: what the impression paid, US dollars
    std::string message;    // LoadFailed, DisplayFailed, Initialized (empty on success): the SDK's reason
};
std::string_view AdEventName(AdEvent::Type type);  // "loaded", "display-failed", ...

// An ad SDK as the game reaches it: the mediation service, or the direct network behind it. Every event
// reaches the listener on the main thread, from the frame loop, never from inside the call that caused it.
// The desktop has no such SDK; TestAdNetwork stands in for it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetListener(std::function<void(const AdEvent&)> listener) = 0;
    virtual void SetConsent(bool personalised) = 0;  // before Initialize; false: non-personalised ads only
    virtual void Initialize() = 0;                   // answered once by Initialized
    // Starts loading an ad of the unit; answered by Loaded or LoadFailed. Nothing while one of the kind is
    // loading; a held, unshown ad of the kind is replaced only when the new one has arrived.
    virtual void Load(AdKind kind, std::string_view unitId) = 0;
    virtual bool IsReady(AdKind kind) const = 0;  // an ad of the kind is loaded and has not been shown
    virtual bool IsShowing() const = 0;           // a full-screen ad covers the screen now
    // Full-screen kinds: shows the loaded ad (it is used up), answered by Displayed ... Hidden, or by
    // DisplayFailed when it was not ready or could not show. Banner and MREC: shows the view.
    virtual void Show(AdKind kind) = 0;
    virtual void Hide(AdKind kind) = 0;  // banner and MREC: hides the view, which keeps its ad
    virtual void OpenDebugger() = 0;     // the SDK's mediation debugger; developer builds only
};

// The user's consent for ads, as the consent SDK gathers it. Answers come from the frame loop, never from
// inside the call; an empty error is success.
class ConsentService {
public:
    enum class Status { Unknown = 0, NotRequired = 1, Obtained = 2, Denied = 3 };
    virtual ~ConsentService() = default;
    virtual void RequestUpdate(std::function<void(std::string error)> done) = 0;
    // Shows the consent form when the update said one is needed; `done` once it is dismissed.
    virtual void LoadAndShowFormIfRequired(std::function<void(std::string error)> done) = 0;
    // The privacy options form, reachable from the settings; `done` once it is dismissed.
    virtual void ShowPrivacyOptions(std::function<void(std::string error)> done) = 0;
    virtual Status status() const = 0;
    virtual bool CanRequestAds() const = 0;  // not required, obtained or denied (non-personalised ads)
};

}  // namespace Engine
