#include "platform/render/RenderTweens.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"

using namespace Engine;

namespace {

struct TweenWorld {
    TweenWorld() {
        Time::Reset();
        world.SetService<TweenSystem>(&tweens);
        world.AddSystem(tweens);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.Step(0.1);
    }
    TweenSystem tweens;
    World world;
};

}  // namespace

TEST(RenderTweens, TintAndFadeASprite) {
    TweenWorld w;
    auto& s = w.world.Create("Sprite").AddComponent<SpriteRenderer>();
    s.color = Color(1, 1, 1, 1);
    Tweens::Tint(s, Color(1, 0, 0, 0.5f), 1).SetEase(Ease::Linear);
    w.Run(0.5);  // halfway, give or take the frame in which the start is read
    EXPECT_NEAR(s.color.g, 0.5f, 0.11f);
    EXPECT_NEAR(s.color.a, 0.75f, 0.06f);
    EXPECT_EQ(s.color.r, 1);
    w.Run(1);
    EXPECT_EQ(s.color, Color(1, 0, 0, 0.5f));

    s.color = Color(0.2f, 0.4f, 0.6f, 1);
    Tweens::Fade(s, 0, 0.5f);
    w.Run(1);
    EXPECT_EQ(s.color, Color(0.2f, 0.4f, 0.6f, 0));  // the colour itself stays
}

TEST(RenderTweens, FadeAShapeKeepsItsGradient) {
    TweenWorld w;
    auto& s = w.world.Create("Shape").AddComponent<ShapeRenderer>();
    s.color = Color(1, 0, 0, 1);
    s.gradientColor = Color(0, 0, 1, 0.5f);
    Tweens::Fade(s, 0, 1).SetEase(Ease::Linear);
    w.Run(0.5);
    // Both ends at the same point of the way, whatever the frame in which the start is read.
    EXPECT_NEAR(s.color.a, 0.5f, 0.11f);
    EXPECT_NEAR(s.gradientColor.a, s.color.a / 2, 1e-5f);
    w.Run(1);
    EXPECT_EQ(s.color, Color(1, 0, 0, 0));
    EXPECT_EQ(s.gradientColor, Color(0, 0, 1, 0));
}

TEST(RenderTweens, CameraSizeZoomsAndStopsWithTheCamera) {
    TweenWorld w;
    GameObject& g = w.world.Create("Camera");
    auto& camera = g.AddComponent<Camera>();
    Tweens::CameraSize(camera, 2.5f, 0.5f);
    w.Run(1);
    EXPECT_EQ(camera.orthographicSize, 2.5f);

    Tweens::CameraSize(camera, 8, 1);
    w.Run(0.3);
    w.world.Destroy(camera);
    w.Run(1);  // the tween ends with its target rather than touching it
    EXPECT_EQ(w.tweens.activeCount(), 0u);
}
