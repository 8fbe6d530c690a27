// What the player sees in play, drawn for real on a phone of each shape (9:16 and 9:19.5): the rating popups
// and the combo keep off the lanes' last second before the receptors (in either scroll direction), the health bar's portraits stay on the
// screen, the opponent's holds are cut at the receptors, the player's poses stay in the stage's view, and
// the time left reads one way before and during play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>

#include "SessionWorld.h"
#include "tests/gameplay/CleanOptions.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Characters.h"
#include "gameplay/RatingObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Quavera::GamePlay::NoteObject;
using Quavera::GamePlay::RatingObject;
using Quavera::GamePlay::SongHud;
using SessionTest::N;
using SessionTest::Section;
using SessionTest::SessionWorld;

namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2340}};

// A box in output pixels, y down.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

Box OnScreen(const Camera& camera, const Bounds& b) {
    const Vec2 topLeft = camera.WorldToScreenPoint({b.min.x, b.max.y});
    const Vec2 bottomRight = camera.WorldToScreenPoint({b.max.x, b.min.y});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A UI rect as drawn, its pop (drawScale) included, in output pixels.
Box OnScreen(const RectTransform& rect) {
    const Rect r = rect.canvasRect();
    const float k = rect.canvas() ? rect.canvas()->scaleFactor() : 1.0f;
    const float grow = (rect.drawScale - 1.0f) * 0.5f;
    return {(r.x - r.w * grow) * k, (r.y - r.h * grow) * k, (r.x + r.w * (1 + grow)) * k,
            (r.y + r.h * (1 + grow)) * k};
}

// The session drawn by the software renderer at a phone's size, as a headless screenshot is.
class DrawnSession {
public:
    DrawnSession(Shape shape, SessionWorld::Setup setup) : shape_(shape) {
        PlatformOptions po;
        po.headless = true;
        po.width = shape.width;
        po.height = shape.height;
        po.fontDir = (Resources::Root() / "fonts").string();
        platform = SdlPlatform::Open(po);
        if (!platform) return;
        setup.render = &platform->render();
        setup.overlay = false;  // the game's own overlay, which serves the real screen's aspect
        w = std::make_unique<SessionWorld>(setup);
        w->services.pipeline().SetDrawing(false);  // laid out as drawn, but no frame is drawn
    }
    float width() const { return static_cast<float>(shape_.width); }
    float height() const { return static_cast<float>(shape_.height); }
    std::string name() const { return std::to_string(shape_.width) + "x" + std::to_string(shape_.height); }

    std::unique_ptr<Platform> platform;
    std::unique_ptr<SessionWorld> w;

private:
    Shape shape_;
};

// Player notes on every lane, two a beat at 150 bpm, with holds among them: a dense passage.
std::string DensePassage(double speed) {
    std::vector<N> notes;
    for (int i = 0; i < 40; ++i) notes.push_back({2600.0 + i * 200.0, i % 4, i % 7 == 3 ? 400.0 : 0.0});
    return SessionTest::ChartJson({{true, notes}}, 150, speed);
}

TEST(InPlayView, RatingPopupsAndComboKeepOffTheLastSecondOfEveryLane) {
    // The speeds of our slowest Easy and fastest Hard charts, with the notes falling to the receptors at
    // the bottom or, in downscroll, rising to them at the top.
    for (bool downscroll : {false, true})
    for (double speed : {1.3, 3.1}) {
        for (const Shape& shape : kShapes) {
            OptionsTest::CleanOptions clean;
            Quavera::GamePlay::OptionsV2::Downscroll = downscroll;
            DrawnSession d(shape, {.chart = DensePassage(speed), .musicSeconds = 14, .autoPlay = true});
            if (!d.platform) GTEST_SKIP() << "no software renderer here";
            SessionWorld& w = *d.w;
            SCOPED_TRACE(d.name() + " at speed " + std::to_string(speed) + (downscroll ? " in downscroll" : ""));
            w.StepUntilPlay();
            SongHud& hud = w.hud();
            const Camera& lanes = *w.stage().gamePlayCamera.get();
            int popupFrames = 0, comboFrames = 0;
            while (w.ms() < 11000 && !w.recorder.result) {
                w.Step();
                // The lanes' last second: from a due note's lower edge at the receptors up to where a note
                // is one second before its time, as wide as the receptors reach.
                float fall = 0;  // world units a millisecond
                for (const auto& lane : w.song().player1NotesObjects)
                    for (const NoteObject* note : lane) fall = std::max(fall, note->DrawnFallSpeed());
                Bounds receptors;
                for (const Handle<SpriteRenderer>& r : hud.player1NoteSprites) {
                    const Bounds b = r->WorldBounds();
                    receptors.Add(b.min);
                    receptors.Add(b.max);
                }
                if (fall <= 0) continue;
                const float half = (receptors.max.y - receptors.min.y) * 0.5f;
                Bounds last;
                const float row = w.song().ReceptorY();
                if (downscroll) {
                    last.Add(receptors.max);
                    last.Add({receptors.min.x, row - fall * 1000.0f - half});
                } else {
                    last.Add(receptors.min);
                    last.Add({receptors.max.x, row + fall * 1000.0f + half});
                }
                Box region = OnScreen(lanes, last);
                region.y0 = std::max(region.y0, 0.0f);
                region.y1 = std::min(region.y1, d.height());

                for (GameObject* root : w.world.activeScene().roots()) {
                    if (root->name != "ratingObject" || !root->activeInHierarchy()) continue;
                    const SpriteRenderer* sprite = root->GetComponent<SpriteRenderer>();
                    if (!sprite || sprite->color.a <= 0) continue;
                    ++popupFrames;
                    const Box popup = OnScreen(lanes, sprite->WorldBounds());
                    EXPECT_FALSE(popup.Overlaps(region))
                        << "popup " << popup << " on the lanes " << region << " at " << w.ms() << " ms";
                    EXPECT_TRUE(popup.Inside(d.width(), d.height()))
                        << "popup " << popup << " off the screen";
                }
                const RectTransform& combo = *hud.rectCombo.get();
                if (combo.gameObject().activeInHierarchy()) {
                    ++comboFrames;
                    const Box box = OnScreen(combo);
                    EXPECT_FALSE(box.Overlaps(region))
                        << "combo " << box << " on the lanes " << region << " at " << w.ms() << " ms";
                    EXPECT_TRUE(box.Inside(d.width(), d.height())) << "combo " << box << " off the screen";
                }
                if (::testing::Test::HasFailure()) return;
            }
            EXPECT_GT(popupFrames, 60) << "the popups were shown";
            EXPECT_GT(comboFrames, 60) << "the combo was shown";
        }
    }
}

TEST(InPlayView, BothPortraitsStayOnTheScreenAtEitherEndOfTheHealthBar) {
    for (const Shape& shape : kShapes) {
        for (float health : {0.0f, 1.0f}) {
            DrawnSession d(shape, {.chart = DensePassage(2.5), .musicSeconds = 14, .noDie = true});
            if (!d.platform) GTEST_SKIP() << "no software renderer here";
            SessionWorld& w = *d.w;
            SCOPED_TRACE(d.name() + (health > 0 ? " at full health" : " at no health"));
            w.StepUntilPlay();
            SongHud& hud = w.hud();
            // Through a few beats, so the portraits' pulse is seen at its largest.
            for (int frame = 0; frame < 90; ++frame) {
                w.song().health = health * Quavera::GamePlay::Song::MAXHealth;
                w.Step();
                for (const RectTransform* icon :
                     {hud.enemyHealthIconRect.get(), hud.boyfriendHealthIconRect.get()}) {
                    const Box box = OnScreen(*icon);
                    EXPECT_TRUE(box.Inside(d.width(), d.height()))
                        << icon->gameObject().name << " " << box << " at scale " << icon->drawScale;
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST(InPlayView, TheOpponentsHoldsAreCutAtTheReceptorsAsTheyAreSung) {
    std::vector<N> notes;
    for (int lane = 0; lane < 4; ++lane) notes.push_back({2600.0 + lane * 900.0, lane, 600.0});
    DrawnSession d({1080, 1920}, {.chart = SessionTest::ChartJson({{false, notes}}), .musicSeconds = 8});
    if (!d.platform) GTEST_SKIP() << "no software renderer here";
    SessionWorld& w = *d.w;
    w.StepUntilPlay();
    const float line = w.song().LineY();
    int seen = 0;
    while (w.ms() < 6500 && !w.recorder.result) {
        w.Step();
        for (const auto& lane : w.song().player2NotesObjects)
            for (const NoteObject* piece : lane) {
                if (!piece->susNote || piece->isReleased || !piece->gameObject().activeInHierarchy())
                    continue;
                const float top = piece->transform().localPosition.y;
                float drawn = 0;
                if (piece->_sprite && piece->_sprite->enabled()) drawn = piece->_sprite->size.y;
                if (piece->_trail && piece->_trail->enabled()) drawn = std::max(drawn, piece->_trail->size.y);
                if (drawn <= 0 || top > line + 3) continue;
                ++seen;
                const float tail = piece->lastSusNote && piece->_trail && piece->_trail->enabled()
                                       ? piece->_trail->cornerRadius
                                       : 0.0f;
                // Clear of its lane's receptor; a body piece reaches a hair (0.01) into the one below it, so
                // no seam shows between them.
                const float receptorTop =
                    w.hud().player1NoteSprites[static_cast<size_t>(piece->type)]->WorldBounds().max.y;
                EXPECT_GE(top - drawn + tail, receptorTop - 0.011f)
                    << "a piece of lane " << piece->type << " reaches " << receptorTop - (top - drawn)
                    << " into the receptor at " << w.ms() << " ms";
            }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(seen, 30) << "the opponent's holds were seen near the line";
}

// The columns of the frame where anything but the background colour was drawn.
std::pair<int, int> DrawnColumns(Platform& platform, Color background) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!platform.render().ReadPixels(rgba, width, height)) return {-1, -1};
    const auto differs = [&](size_t at) {
        const float c[3] = {background.r, background.g, background.b};
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(rgba[at + k] - c[k] * 255.0f) > 12) return true;
        return false;
    };
    int left = width, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (differs((static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(InPlayView, EveryPoseOfThePlayerStaysInsideTheStageWhenTheCameraFramesHim) {
    for (const Shape& shape : kShapes) {
        DrawnSession d(shape, {.chart = DensePassage(2.5), .musicSeconds = 14, .noDie = true});
        if (!d.platform) GTEST_SKIP() << "no software renderer here";
        SessionWorld& w = *d.w;
        SCOPED_TRACE(d.name());
        w.StepUntilPlay();
        Quavera::GamePlay::CameraMovement& camera = *Quavera::GamePlay::CameraMovement::instance;
        Camera& stage = *w.stage().mainCamera.get();
        GameObject& boy = w.stage().boy->gameObject();
        // The player alone on the stage camera's background, framed as when he sings.
        for (GameObject* root : w.world.activeScene().roots())
            if (root != &boy && !root->GetComponent<Camera>() && root->name != "song") root->SetActive(false);
        w.stage().ShowLanes(false);
        w.hud().SetVisible(false);
        camera.focusOnPlayerOne = true;
        const int margin = static_cast<int>(0.02f * d.width());  // px kept clear at the screen's sides
        for (int lane = 0; lane < 4; ++lane) {
            for (bool hit : {true, false}) {
                w.stage().BoyfriendPlayAnimation(lane, hit);
                for (int frame = 0; frame < 48; ++frame) {
                    const bool shoot = frame % 4 == 0;
                    d.w->services.pipeline().SetDrawing(shoot);
                    w.Step();
                    camera.focusOnPlayerOne = true;
                    camera.transform().localPosition = *camera.Goal();
                    stage.orthographicSize = 5;
                    if (!shoot) continue;
                    const auto [left, right] = DrawnColumns(*d.platform, stage.backgroundColor);
                    EXPECT_GE(left, margin) << "lane " << lane << (hit ? " sung" : " missed");
                    EXPECT_LE(right, d.width() - margin) << "lane " << lane << (hit ? " sung" : " missed");
                }
            }
        }
    }
}

TEST(InPlayView, TheTimeReadsMinutesColonSecondsBeforeAndDuringPlay) {
    struct Case {
        int seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0:00"}, Case{9, "0:09"}, Case{59, "0:59"}, Case{134, "2:14"},
                          Case{3725, "62:05"}, Case{-3, "0:00"}})
        EXPECT_EQ(SongHud::ClockText(c.seconds), c.shown) << c.seconds << " s";

    SessionWorld w({.chart = DensePassage(2.5), .musicSeconds = 75});
    w.Step();
    const std::regex form("[0-9]+:[0-5][0-9]");
    const std::string before = w.hud().songDurationText->text();
    EXPECT_EQ(before, "1:15");
    w.StepUntilPlay();
    w.StepSeconds(2);
    const std::string during = w.hud().songDurationText->text();
    EXPECT_TRUE(std::regex_match(during, form)) << during;
    EXPECT_NE(during, before) << "the time counts down in play";
}

}  // namespace
