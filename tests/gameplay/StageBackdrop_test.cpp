/*
 * Runs a backdrop inside a small engine world and checks where its layer sprites end up as a
 * camera moves. The fixture holds the world, one camera and a stage of three layers; a test
 * adjusts the stage or camera, calls Build, then steps the world and reads sprite positions back
 * through At. A layer's expected world position is its offset plus the camera position times (1 -
 * parallax), so parallax 0.1 nearly follows the camera, 1 stands still and 1.15 slides against it.
 */
#include "gameplay/StageBackdrop.h"

#include <gtest/gtest.h>

#include "content/StageConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Engine::Vec2;
using Quavera::Data::StageConfig;
using Quavera::Data::StageLayer;
using Quavera::GamePlay::StageBackdrop;

constexpr double kFrame = 1.0 / 60;

class StageBackdropTest : public ::testing::Test {
protected:
    // Time and Log are set through static calls and outlive a test, so they are set here and put
    // back in TearDown. Without that, one test's clock would run on into the next.
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Log::SetQuiet(true);
        Engine::GameObject& eye = world.Create("mainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        // Bit 3 alone is set, so a sprite left on another layer would not be seen by this camera.
        camera->cullingMask = 1u << 3;
        stage.name = "test";
        stage.layers = {StageLayer{"sky", "art/stages/test/sky.svg", {8, 10}, {0, 0.5f}, 0.1f, -50},
                        StageLayer{"floor", "art/stages/test/floor.svg", {10, 4}, {0, -2.8f}, 1, -20},
                        StageLayer{"front", "art/stages/test/front.svg", {10.6f, 1.8f}, {0.2f, -4.1f}, 1.15f, 50}};
    }
    void TearDown() override {
        Engine::Time::Reset();
        Engine::Log::SetQuiet(false);
    }
    // The stage and the camera position are read when this runs, so a test changes them before
    // calling it. The component belongs to the world; the reference lasts as long as its object.
    StageBackdrop& Build() {
        StageBackdrop& backdrop = world.Create("stageBackdrop").AddComponent<StageBackdrop>();
        backdrop.Build(stage, *camera);
        return backdrop;
    }
    static Vec2 At(const StageBackdrop& backdrop, size_t i) {
        return backdrop.sprite(i)->transform().position();
    }

    Engine::World world;
    // Points at a component owned by the world, so it must not be used once its object has been
    // destroyed.
    Engine::Camera* camera = nullptr;
    StageConfig stage;
};

TEST_F(StageBackdropTest, MakesOneSpritePerLayerOnTheCamerasLayer) {
    const StageBackdrop& backdrop = Build();
    ASSERT_EQ(backdrop.layerCount(), 3u);
    for (size_t i = 0; i < stage.layers.size(); ++i) {
        const Engine::SpriteRenderer* sprite = backdrop.sprite(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->image, stage.layers[i].image);
        EXPECT_EQ(sprite->size, stage.layers[i].size);
        EXPECT_EQ(sprite->sortingOrder, stage.layers[i].sortingOrder);
        EXPECT_EQ(sprite->gameObject().layer, 3) << "drawn by the stage camera, which sees layer 3 only";
        EXPECT_TRUE(camera->Sees(sprite->gameObject().layer));
    }
    // One past the last layer gives null, so callers can probe an index without a range error.
    EXPECT_EQ(backdrop.sprite(3), nullptr);
}

TEST_F(StageBackdropTest, AnEmptyStageMakesNothing) {
    stage.layers.clear();
    StageBackdrop& backdrop = Build();
    EXPECT_EQ(backdrop.layerCount(), 0u);
    EXPECT_EQ(backdrop.gameObject().transform().childCount(), 0);
    world.Step(kFrame);
}

// Far layers follow the camera, the floor stays with the world, a foreground slides past faster.
TEST_F(StageBackdropTest, LayersFollowTheCameraByTheirParallax) {
    struct Case {
        Vec2 camera;
        Vec2 sky, floor, front;
    };
    // Second row: the sky is at 0 + 0.8 * (1 - 0.1) = 0.72, the front at 0.2 + 0.8 * (1 - 1.15) =
    // 0.08. The last row shows that y follows the same rule.
    const Case cases[] = {
        {{0, 0}, {0, 0.5f}, {0, -2.8f}, {0.2f, -4.1f}},
        {{0.8f, 0}, {0.72f, 0.5f}, {0, -2.8f}, {0.08f, -4.1f}},
        {{-0.8f, 0}, {-0.72f, 0.5f}, {0, -2.8f}, {0.32f, -4.1f}},
        {{0.5f, 3.2f}, {0.45f, 3.38f}, {0, -2.8f}, {0.125f, -4.58f}},
    };
    StageBackdrop& backdrop = Build();
    // One backdrop goes through all rows, so a position must come from the camera's current place;
    // adding up movements from wrong starting values would show here.
    for (const Case& c : cases) {
        camera->transform().localPosition = c.camera;
        world.Step(kFrame);
        const Vec2 want[] = {c.sky, c.floor, c.front};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(At(backdrop, i).x, want[i].x, 1e-5f) << stage.layers[i].name << " camera x " << c.camera.x;
            EXPECT_NEAR(At(backdrop, i).y, want[i].y, 1e-5f) << stage.layers[i].name << " camera y " << c.camera.y;
        }
    }
}

TEST_F(StageBackdropTest, LayersArePlacedForTheCameraAtOnceAndWhereverTheBackdropSits) {
    camera->transform().localPosition = {0.8f, 0};
    StageBackdrop& backdrop = Build();
    EXPECT_NEAR(At(backdrop, 0).x, 0.72f, 1e-5f) << "placed by Build, before any frame";
    // If the layers were placed in local space, moving the parent by 5 would put the sky at 5.72.
    backdrop.transform().localPosition = {5, 5};
    world.Step(kFrame);
    EXPECT_NEAR(At(backdrop, 0).x, 0.72f, 1e-5f) << "world positions, whatever the backdrop's own";
    EXPECT_NEAR(At(backdrop, 1).y, -2.8f, 1e-5f);
}

TEST_F(StageBackdropTest, LayersStayPutOnceTheCameraIsGone) {
    StageBackdrop& backdrop = Build();
    camera->transform().localPosition = {0.8f, 0};
    world.Step(kFrame);
    world.Destroy(camera->gameObject());
    // Two frames run after the destroy, so a backdrop that kept reading the camera, or fell back
    // to the plain offsets, would fail on either.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_NEAR(At(backdrop, 0).x, 0.72f, 1e-5f);
}

}  // namespace
