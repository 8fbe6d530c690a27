/*
 * Takes the game's requests for rewarded videos and interstitials and refuses them while a song
 * plays. A rewarded request goes to the current CC_Interface, and its answer sits in a shared slot
 * that is emptied at first use; with no video, a toast shows and the answer is false. An
 * interstitial request goes to AdsConfig, which decides whether one is due. The toast lives on a
 * canvas of its own that outlasts scene changes and removes itself.
 */
#include "ads/AdsService.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ads/AdsConfig.h"
#include "ads/CC_Interface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/Localization.h"

using namespace Engine;

namespace Quavera::Ads {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr int kToastSortingOrder = 31000;  // over the game's canvases, under a showing test ad
constexpr const char* kToastCanvas = "CanvasToast";

// Holds the toast for its time on the unscaled clock (a paused game still sees it go), then fades it out
// and removes it.
class Toast : public Component {
public:
    Handle<CanvasGroup> group;
    Handle<Text> label;
    float elapsed = 0;

    void Update() override {
        // A negative delta counts as zero, so the toast's age never runs backwards.
        elapsed += std::max(0.0f, Time::unscaledDeltaTime);
        const float past = elapsed - AdsService::kToastSeconds;
        // While the toast is held, past is negative and the clamp keeps alpha at 1. At elapsed
        // 2.15, past is 0.15 and alpha is 0.5; at 2.3 it reaches 0 and the object is destroyed.
        if (CanvasGroup* g = group.get()) g->alpha = std::clamp(1.0f - past / kFadeSeconds, 0.0f, 1.0f);
        if (past >= kFadeSeconds) world().Destroy(gameObject());
    }
};

}  // namespace

AdsService::AdsService(World& world, std::function<bool()> songPlaying)
    : world_(world), songPlaying_(std::move(songPlaying)) {}

void AdsService::ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) {
    if (SongPlaying()) {
        Log::Warn("rewarded video asked for at ", where, " while the song plays; not shown, no reward");
        answer(false);
        return;
    }
    // The facade keeps the answer only when a video shows; otherwise this is the one answer.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    // The answer may come after this call has returned, when the view `where` may no longer be
    // valid, so the callback owns a copy.
    const std::string place(where);
    CC_Interface* facade = CC_Interface::current;
    const bool shown = facade && facade->ShowRewardAds(where, level, [pending, place](bool rewarded) {
        Log::Info("rewarded video at ", place, " closed: ", rewarded ? "reward" : "no reward");
        // The slot is emptied before the answer runs, so a second report, or one made from inside
        // the answer, finds nothing to call.
        if (*pending) std::exchange(*pending, {})(rewarded);
    });
    if (!shown) {
        Log::Info("rewarded video asked for at ", where, ", level ", level, ": none ready, no reward");
        ShowToast(world_, kNoVideoTerm);
        if (*pending) std::exchange(*pending, {})(false);
    }
}

void AdsService::CheckShowInter(std::string_view where, std::string_view nameSong) {
    CheckShowInter(where, nameSong, {});
}

void AdsService::CheckShowInter(std::string_view where, std::string_view nameSong,
                                std::function<void()> then) {
    AdsConfig* config = AdsConfig::Instance;
    // With no advert to wait for, the continuation runs at once so the caller's flow is not left
    // hanging.
    if (SongPlaying() || !config) {
        Log::Info("interstitial asked for at ", where,
                  SongPlaying() ? " while the song plays" : " with no ads", "; not shown");
        if (then) then();
        return;
    }
    config->CheckShowInterAds(where, nameSong, std::move(then));
}

void AdsService::ShowToast(World& world, std::string_view term) {
    const std::string text = Localization::GetTranslation(term);
    // The canvas is found by its name, which must therefore stay the one CreateCanvas is given
    // below. Setting elapsed back to 0 also undoes a fade already begun, since Update works alpha
    // out afresh from it.
    if (GameObject* old = world.Find(kToastCanvas)) {
        if (Toast* toast = old->GetComponent<Toast>()) {
            toast->elapsed = 0;
            if (Text* t = toast->label.get()) t->SetText(text);
            return;
        }
    }
    Canvas& canvas = UiFactory::CreateCanvas(world, kToastCanvas, kToastSortingOrder);
    world.DontDestroyOnLoad(canvas.gameObject());
    RectTransform& root = canvas.rectTransform();
    // A pill low on the screen that lets presses through: it tells, it does not block.
    // The art sheet's panel colours: a light border round the deep body.
    Image& pill = UiFactory::CreatePanel(root, "imgToast", Color::Hex(0xB58CFF), 56);
    pill.rectTransform().AnchorAt({0.5f, 1}, {0, -320}, {820, 112}, {0.5f, 1});
    pill.raycastTarget = false;
    Image& body = UiFactory::CreatePanel(pill.rectTransform(), "imgBody", Color::Hex(0x26105E), 50);
    body.rectTransform().StretchFill({6, 6, 6, 6});
    body.raycastTarget = false;
    Text& label = UiFactory::CreateText(pill.rectTransform(), "txtToast", text, 46, FontFace::Display);
    label.rectTransform().StretchFill({32, 8, 32, 8});
    label.bestFit = true;
    Toast& toast = canvas.gameObject().AddComponent<Toast>();
    toast.group = &canvas.gameObject().AddComponent<CanvasGroup>();
    // Together with the raycastTarget flags turned off above, this keeps the toast from taking
    // presses meant for what lies under it.
    toast.group->blocksRaycasts = false;
    toast.label = &label;
}

}  // namespace Quavera::Ads
