/*
 * Plots a song's presses by time and timing error, and offers a better audio offset. Create builds
 * the widgets once, including a fixed pool of dots. OnEnable calls Fill, which reads the current
 * song's timing log, lays out bands and dots and works out the suggestion. Fill leaves
 * playedOffsetMs_ and suggestion_ behind for Apply, which reaches the same target from them and
 * saves it.
 */
#include "ui/gameplay/TimingCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/Song.h"
#include "platform/audio/SongClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "services/SoundMusicManager.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr Vec2 kGraphSize{600, 200};
// Widest band first: Fill gives index i the width b[2 - i], and the bands are created in this
// order so that the narrower ones lie over the wider.
constexpr std::array<Color, 3> kBandColors{Color::Hex(0x5a2418), Color::Hex(0x17506e), Color::Hex(0x6b5c1c)};
constexpr Color kDot = Color::White();
// Marks each press not rated Sick, whether it came early or late.
constexpr Color kMissLate = Color::Hex(0xff8fd6);

}  // namespace

TimingCard& TimingCard::Create(RectTransform& parent) {
    Image& plate = UiFactory::CreatePanel(parent, "TimingCard", Color::Hex(0x1d1240, 0.92f), 28);
    plate.rectTransform().AnchorAt({0.5f, 1}, {0, -14}, {1000, 290});
    auto& card = plate.gameObject().AddComponent<TimingCard>();

    RectTransform& graph = UiFactory::CreateObject(parent.world(), "objTimingGraph", &plate.rectTransform());
    graph.AnchorAt({0, 0.5f}, {24, 0}, kGraphSize, {0, 0.5f});
    card.graph = &graph;
    Image& back = UiFactory::CreateImage(graph, "imgGraphBack", Color::Hex(0x0c0722, 0.9f));
    back.raycastTarget = false;
    for (size_t i = 0; i < 3; ++i) {
        Image& band = UiFactory::CreateImage(graph, "imgBand", kBandColors[i]);
        band.raycastTarget = false;
        card.bands.emplace_back(&band);
    }
    Image& beat = UiFactory::CreateImage(graph, "imgBeatLine", Color::White().WithAlpha(0.7f));
    beat.raycastTarget = false;
    // Sits at y 0 of the graph's left-middle anchor, the height yOf gives to an error of 0 ms.
    beat.rectTransform().AnchorAt({0, 0.5f}, {0, 0}, {kGraphSize.x, 2}, {0, 0.5f});
    // The dots are made once and start inactive; Fill only moves, colours and toggles them. Their
    // centre pivot puts the middle of the dot on the plotted point.
    for (int i = 0; i < kMaxDots; ++i) {
        Image& dot = UiFactory::CreateImage(graph, "imgDot", kDot);
        dot.raycastTarget = false;
        dot.cornerRadius = 3;
        dot.rectTransform().AnchorAt({0, 0.5f}, {0, 0}, {6, 6}, {0.5f, 0.5f});
        dot.gameObject().SetActive(false);
        card.dots.emplace_back(&dot);
    }
    Text& late = UiFactory::CreateText(graph, "txtLate", "LATE", 20, FontFace::TextBold,
                                       Color::White().WithAlpha(0.6f));
    late.raycastTarget = false;
    late.rectTransform().AnchorAt({0, 0}, {6, 4}, {80, 24}, {0, 0});
    late.alignment = Text::HAlign::Left;
    Text& early = UiFactory::CreateText(graph, "txtEarly", "EARLY", 20, FontFace::TextBold,
                                        Color::White().WithAlpha(0.6f));
    early.raycastTarget = false;
    early.rectTransform().AnchorAt({0, 1}, {6, -4}, {80, 24}, {0, 1});
    early.alignment = Text::HAlign::Left;

    Text& stats = UiFactory::CreateText(plate.rectTransform(), "txtTimingStats", "", 25, FontFace::TextBold);
    stats.rectTransform().AnchorAt({1, 0}, {-16, 16}, {350, 96}, {1, 0});
    card.txtStats = &stats;
    Text& suggestion = UiFactory::CreateText(plate.rectTransform(), "txtSuggestion", "", 24, FontFace::Text,
                                             Color::Hex(0xFFE3F3));
    suggestion.rectTransform().AnchorAt({1, 0}, {-16, 116}, {350, 70}, {1, 0});
    card.txtSuggestion = &suggestion;
    Button& apply = BuildButton(plate.rectTransform(), "btnApplyOffset", "APPLY", ButtonArt::Green, {1, 1},
                                {-191, -56}, {210, 76});
    // card refers to the component itself, not to a local copy, so the capture stays valid after
    // Create returns, for as long as the component lives.
    apply.onClick.AddListener(card, [&card] { card.Apply(); });
    card.btnApplyOffset = &apply;
    return card;
}

void TimingCard::OnEnable() {
    Fill();
}

void TimingCard::Fill() {
    GamePlay::Song* song = GamePlay::Song::instance;
    // With no song, a duet or an empty log there is nothing to plot, so the card switches itself
    // off and the code below can count on at least one hit.
    const bool timed = song && song->typeMode != NameMode::DuetMode && !song->timing.hits().empty();
    if (!timed) {
        gameObject().SetActive(false);
        return;
    }
    const GamePlay::TimingLog& log = song->timing;
    const auto& hits = log.hits();
    const auto& b = log.bandsMs();
    // The scale: the Bad band's far edge either way, so every rated press is on the graph.
    const double scale = std::max(1.0, b[2] + log.centreMs());
    // Positive errors are late and go down, toward the LATE label. At a scale of 140, an error of
    // +70 ms lands at -50, halfway to the lower edge; anything beyond the scale is held at the
    // edge, 100 from the middle.
    const auto yOf = [&](double ms) {
        return static_cast<float>(-std::clamp(ms / scale, -1.0, 1.0)) * kGraphSize.y * 0.5f;
    };
    for (size_t i = 0; i < bands.size(); ++i)
        if (Image* band = bands[i].get()) {
            const double half = b[2 - i];
            // top is the band's late edge, which yOf places lower on the screen, so bottom - top
            // is the positive height. With centre 5, half 45 and scale 140 the edges are about
            // -35.7 and 28.6, which makes the band 64.3 high.
            const float top = yOf(log.centreMs() + half), bottom = yOf(log.centreMs() - half);
            band->rectTransform().AnchorAt({0, 0.5f}, {0, (top + bottom) * 0.5f},
                                           {kGraphSize.x, bottom - top}, {0, 0.5f});
        }
    // Starts at 1 so the division for x below never meets 0. The latest press sets the full width
    // of the graph.
    double last = 1;
    for (const auto& h : hits) last = std::max(last, h.songMs);
    // Rounds up, so the samples cover the whole song and still fit the pool: 500 hits on 200 dots
    // would give a step of 3 and use 167 dots.
    const size_t step = hits.size() > dots.size() ? (hits.size() + dots.size() - 1) / dots.size() : 1;
    size_t used = 0;
    for (size_t k = 0; k < hits.size() && used < dots.size(); k += step, ++used)
        if (Image* dot = dots[used].get()) {
            const float x = static_cast<float>(hits[k].songMs / last) * kGraphSize.x;
            dot->rectTransform().anchoredPosition = {x, yOf(hits[k].errorMs)};
            dot->color = hits[k].rating == GamePlay::Rating::Sick ? kDot : kMissLate;
            dot->gameObject().SetActive(true);
        }
    // Switches off the dots this fill did not need, which may still be lit from an earlier one.
    for (; used < dots.size(); ++used)
        if (Image* dot = dots[used].get()) dot->gameObject().SetActive(false);

    const GamePlay::TimingSpread s = GamePlay::MeasureSpread(log.errors());
    char text[160];
    std::snprintf(text, sizeof text, "Mean %+.1f ms\nSpread %.0f ms\n%d presses", s.mean, s.iqr(), s.count);
    if (Text* t = txtStats.get()) t->SetText(text);

    const SongClock* clock = song->clock();
    // The offset this song was played with, taken from its clock and rounded to whole
    // milliseconds; without a clock it counts as 0.
    playedOffsetMs_ = clock ? static_cast<int>(std::lround(clock->audioOffset())) : 0;
    suggestion_ = GamePlay::SuggestOffset(log.errors());
    // The suggestion is relative to the played offset, and the result is held within 500 ms either
    // way: 480 with a change of 40 gives 500, not 520.
    const int target = suggestion_ ? std::clamp(playedOffsetMs_ + suggestion_->changeMs, -500, 500) : 0;
    if (Text* t = txtSuggestion.get()) {
        if (suggestion_) {
            // The change runs against the error, so a negative one means the presses were late. A
            // change of -12 on an offset of 20 reads "Median 12 ms late" and proposes 8.
            std::snprintf(text, sizeof text, "Median %d ms %s: audio offset %d -> %d ms?",
                          std::abs(suggestion_->changeMs), suggestion_->changeMs < 0 ? "late" : "early",
                          playedOffsetMs_, target);
            t->SetText(text);
        } else {
            t->SetText("");
        }
    }
    if (Button* apply = btnApplyOffset.get()) apply->gameObject().SetActive(suggestion_.has_value());
}

void TimingCard::Apply() {
    if (!suggestion_) return;
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    // Must stay the same sum and limits as in Fill, or the saved value would differ from the one
    // the player was shown.
    const int target = std::clamp(playedOffsetMs_ + suggestion_->changeMs, -500, 500);
    // Only the preference is written; the current song's clock is not touched here.
    CustomPlayerPrefs::SetFloat("Audio Offset", static_cast<float>(target));
    Log::Info("audio offset set to ", target, " ms from the result screen's suggestion");
    char text[96];
    std::snprintf(text, sizeof text, "Audio offset set to %d ms.", target);
    if (Text* t = txtSuggestion.get()) t->SetText(text);
    // Cleared once the target has been used, so another click returns at the top. The confirmation
    // text stays until the next Fill.
    suggestion_.reset();
    if (Button* apply = btnApplyOffset.get()) apply->gameObject().SetActive(false);
}

}  // namespace Quavera::UI
