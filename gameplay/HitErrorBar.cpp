/*
 * Draws the session's press timing errors on a small scale and keeps it current. Create builds the
 * whole widget once, with its ticks hidden; LateUpdate then reads the session's timing log each
 * frame, sets the scale, places a tick for each new hit, fades the old ones and moves the median
 * marker. XOf turns milliseconds into bar positions for all of these, so the scale has to be set
 * before anything is placed.
 */
#include "gameplay/HitErrorBar.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "gameplay/Song.h"
#include "gameplay/SongHud.h"
#include "gameplay/TimingStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr const char* kOptionKey = "HitErrorBar";
constexpr float kBarHeight = 22;
constexpr float kTickHeight = 40;
constexpr std::array<Color, 3> kBandColors{Color::Hex(0x9a3c22, 0.9f), Color::Hex(0x2483b0, 0.95f),
                                           Color::Hex(0xf2c744)};
constexpr Color kTick = Color::White();
constexpr Color kMedian = Color::Hex(0xff4fb4);

}  // namespace

bool HitErrorBar::Enabled() {
    return CustomPlayerPrefs::GetInt(kOptionKey, 1) != 0;
}

void HitErrorBar::SetEnabled(bool on) {
    CustomPlayerPrefs::SetInt(kOptionKey, on ? 1 : 0);
}

HitErrorBar& HitErrorBar::Create(RectTransform& canvasRoot, Song& session, SongHud& hud) {
    World& world = canvasRoot.world();
    RectTransform& bar = UiFactory::CreateObject(world, "objHitErrorBar", &canvasRoot);
    bar.AnchorAt({0, 0}, {540, 1500}, {2 * kHalfWidth, kTickHeight}, {0.5f, 0.5f});
    auto& self = bar.gameObject().AddComponent<HitErrorBar>();
    self.session = &session;
    self.hud = &hud;
    self.bar = &bar;
    static constexpr std::array<const char*, 3> kNames{"imgBandBad", "imgBandGood", "imgBandSick"};
    for (size_t i = 0; i < 3; ++i) {
        Image& band = UiFactory::CreateImage(bar, kNames[i], kBandColors[i]);
        band.raycastTarget = false;
        band.cornerRadius = kBarHeight / 2;
        band.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {2 * kHalfWidth, kBarHeight});
        self.bands[i] = &band;
    }
    Image& centre = UiFactory::CreateImage(bar, "imgBarCentre", Color::White().WithAlpha(0.8f));
    centre.raycastTarget = false;
    centre.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {3, kTickHeight});
    for (size_t i = 0; i < kTicks; ++i) {
        Image& tick = UiFactory::CreateImage(bar, "imgTick", kTick);
        tick.raycastTarget = false;
        tick.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {5, kTickHeight});
        tick.gameObject().SetActive(false);
        self.ticks[i] = &tick;
        // A full age marks the slot as idle, so the fade loop skips it until a hit claims it.
        self.age_[i] = kFadeSeconds;
    }
    for (const auto& [name, word, x] :
         {std::tuple{"txtEarly", "EARLY", -kHalfWidth}, std::tuple{"txtLate", "LATE", kHalfWidth}}) {
        Text& label =
            UiFactory::CreateText(bar, name, word, 22, FontFace::TextBold, Color::White().WithAlpha(0.75f));
        label.raycastTarget = false;
        label.rectTransform().AnchorAt({0.5f, 0.5f}, {x, -kTickHeight * 0.5f - 12}, {120, 28});
    }
    Image& median = UiFactory::CreateImage(bar, "imgMedian", kMedian);
    median.raycastTarget = false;
    median.cornerRadius = 4;
    median.rectTransform().AnchorAt({0.5f, 0.5f}, {0, kTickHeight * 0.5f + 10}, {16, 16});
    median.gameObject().SetActive(false);
    self.median = &median;
    // The option is read once here; SetEnabled by itself only stores the value and leaves a built
    // bar as it is.
    bar.gameObject().SetActive(Enabled() && !VariableSystem::HideUI());
    return self;
}

// Maps an error to an offset from the beat, negative for early. With a scale of 200 ms, 50 ms
// gives 35 and -300 ms is held at the left end, -140. Until a scale is known everything sits at 0,
// which also avoids dividing by zero.
float HitErrorBar::XOf(double errorMs) const {
    if (!(badMs_ > 0)) return 0;
    return static_cast<float>(std::clamp(errorMs / badMs_, -1.0, 1.0)) * kHalfWidth;
}

// Follows the height the HUD reports, keeping x. Zero or less is ignored, and an unchanged height
// costs no write.
void HitErrorBar::LayOut() {
    const SongHud* h = hud.get();
    RectTransform* rect = bar.get();
    if (!h || !rect || h->errorBarY() <= 0 || h->errorBarY() == laidOutAt_) return;
    laidOutAt_ = h->errorBarY();
    rect->anchoredPosition = {rect->anchoredPosition.x, laidOutAt_};
}

void HitErrorBar::LateUpdate() {
    Song* song = session.get();
    if (!song) return;
    LayOut();
    const TimingLog& log = song->timing;
    const auto& hits = log.hits();
    // The log only being shorter than what was already ticked shows that it began again, so
    // counting starts over.
    if (hits.size() < seen_) seen_ = 0;  // a restart
    // The Bad band is centred after the beat, so its late edge is its half width plus that shift:
    // 180 ms and 20 ms give a scale of 200.
    const double scale = log.bandsMs()[2] + log.centreMs();
    if (scale > 0 && scale != badMs_) {
        // Stored before the loop because XOf divides by it.
        badMs_ = scale;
        for (size_t i = 0; i < 3; ++i)
            if (Image* band = bands[i].get()) {
                RectTransform& r = band->rectTransform();
                // The log's half widths run from narrow to wide and bands from wide to narrow,
                // hence 2 - i. At 180 of 200 ms the band is 252 wide, centred at 14, so it ends
                // exactly at 140. The minimum keeps room for the rounded ends.
                r.sizeDelta.x =
                    std::max(kBarHeight, static_cast<float>(log.bandsMs()[2 - i] / badMs_) * 2 * kHalfWidth);
                r.anchoredPosition.x = XOf(log.centreMs());
            }
    }
    // Catches up on all hits since the last frame. Slots are used in a ring, so the 33rd tick
    // takes over the first one's image and restarts its age.
    for (; seen_ < hits.size(); ++seen_) {
        const auto i = static_cast<size_t>(nextTick_);
        nextTick_ = (nextTick_ + 1) % kTicks;
        age_[i] = 0;
        if (Image* tick = ticks[i].get()) {
            tick->rectTransform().anchoredPosition.x = XOf(hits[seen_].errorMs);
            tick->gameObject().SetActive(true);
        }
    }
    const float dt = Time::deltaTime;
    for (size_t i = 0; i < kTicks; ++i) {
        Image* tick = ticks[i].get();
        if (!tick || age_[i] >= kFadeSeconds) continue;
        age_[i] += dt;
        // Opacity falls in a straight line: 0.75 after half a second, 0 at two.
        tick->color = kTick.WithAlpha(std::clamp(1.0f - age_[i] / kFadeSeconds, 0.0f, 1.0f));
        if (age_[i] >= kFadeSeconds) tick->gameObject().SetActive(false);
    }
    if (Image* m = median.get()) {
        m->gameObject().SetActive(!hits.empty());
        if (!hits.empty()) {
            std::vector<double> recent;
            // Starts at index 70 for 100 hits. The size test comes first because the unsigned
            // subtraction would wrap with fewer than 30.
            for (size_t k = hits.size() > kMedianOf ? hits.size() - kMedianOf : 0; k < hits.size(); ++k)
                recent.push_back(hits[k].errorMs);
            m->rectTransform().anchoredPosition.x = XOf(MeasureSpread(std::move(recent)).median);
        }
    }
}

}  // namespace Quavera::GamePlay
