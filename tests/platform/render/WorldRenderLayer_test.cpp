#include "platform/render/WorldRenderLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

#include "../store/TempFolder.h"
#include "WorldFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"

using namespace Engine;

namespace {

// Shapes told apart in the recorded draws by their red channel.
ShapeRenderer& Marker(World& world, int id, Vec2 at = {0, 0}) {
    GameObject& g = world.Create("Marker " + std::to_string(id));
    g.transform().localPosition = at;
    auto& s = g.AddComponent<ShapeRenderer>();
    s.size = {0.5f, 0.5f};
    s.color = Color(id / 100.0f, 0, 0);
    return s;
}

std::vector<int> DrawnIds(const FakeRenderDevice& device) {
    std::vector<int> ids;
    for (const auto& c : device.calls) ids.push_back(static_cast<int>(c.vertices[0].color.r * 100 + 0.5f));
    return ids;
}

struct QuietWorld : DrawnWorld {
    QuietWorld() {
        Camera& c = world.Create("Camera").AddComponent<Camera>();
        c.clearBackground = false;  // only the renderers' draws are recorded
    }
};

}  // namespace

TEST(WorldRenderLayer, SortsByLayerThenOrderThenCreation) {
    struct Setup {
        int id, layer, order;
    };
    // In creation order; equal keys keep it.
    const Setup setups[] = {{1, 0, 0}, {2, 1, -5}, {3, 0, 10}, {4, 0, 0}, {5, -1, 100}, {6, 1, -5}, {7, 0, -1}};
    QuietWorld w;
    std::vector<ShapeRenderer*> shapes;
    for (const auto& s : setups) {
        auto& r = Marker(w.world, s.id);
        r.sortingLayer = s.layer;
        r.sortingOrder = s.order;
        shapes.push_back(&r);
    }
    w.Frame();
    EXPECT_EQ(DrawnIds(w.device), (std::vector<int>{5, 7, 1, 4, 3, 2, 6}));

    // A change of order shows on the next frame; switching off and on keeps the creation place.
    shapes[0]->sortingOrder = 20;  // id 1 goes after id 3
    shapes[3]->gameObject().SetActive(false);
    shapes[3]->gameObject().SetActive(true);
    w.Frame();
    EXPECT_EQ(DrawnIds(w.device), (std::vector<int>{5, 7, 4, 3, 1, 2, 6}));
}

TEST(WorldRenderLayer, SkipsWhatIsFullyOffScreen) {
    // Size 5 at 9:16 shows x in [-2.8125, 2.8125] and y in [-5, 5]; markers are 0.5 wide.
    struct Case {
        Vec2 at;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0}, true},    {{3.0f, 0}, true},  {{3.1f, 0}, false},  {{-3.0f, 0}, true},
        {{0, 5.2f}, true}, {{0, 5.3f}, false}, {{0, -5.3f}, false}, {{40, 40}, false},
    };
    for (const auto& c : cases) {
        QuietWorld w;
        Marker(w.world, 1, c.at);
        w.Frame();
        EXPECT_EQ(w.layer.drawnLastFrame(), c.drawn ? 1u : 0u) << c.at.x << "," << c.at.y;
        EXPECT_EQ(w.device.calls.size(), c.drawn ? 1u : 0u) << c.at.x << "," << c.at.y;
    }
}

TEST(WorldRenderLayer, CullingUsesTheRotatedAndScaledExtent) {
    QuietWorld w;
    // A 0.5-wide marker at x 3.5 is off screen, but scaled by 4 it reaches back to 2.5.
    ShapeRenderer& wide = Marker(w.world, 1, {3.5f, 0});
    wide.transform().localScale = {4, 1};
    // A long thin bar standing up beside the screen; turned 90 degrees it lies across the edge.
    ShapeRenderer& bar = Marker(w.world, 2, {3.5f, 0});
    bar.size = {0.1f, 3};
    w.Frame();
    EXPECT_EQ(DrawnIds(w.device), (std::vector<int>{1}));
    bar.transform().localRotation = 90;
    w.Frame();
    EXPECT_EQ(DrawnIds(w.device), (std::vector<int>{1, 2}));
}

TEST(WorldRenderLayer, RenderersListThemselvesWhileActiveAndEnabled) {
    QuietWorld w;
    ShapeRenderer& a = Marker(w.world, 1);
    ShapeRenderer& b = Marker(w.world, 2);
    EXPECT_EQ(w.layer.rendererCount(), 2u);
    a.SetEnabled(false);
    EXPECT_EQ(w.layer.rendererCount(), 1u);
    b.gameObject().SetActive(false);
    EXPECT_EQ(w.layer.rendererCount(), 0u);
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    EXPECT_EQ(w.layer.rendererCount(), 2u);

    w.world.Destroy(b.gameObject());
    EXPECT_EQ(w.layer.rendererCount(), 2u);  // destroys land at the end of the frame
    w.Frame();
    EXPECT_EQ(w.layer.rendererCount(), 1u);
    EXPECT_EQ(DrawnIds(w.device), (std::vector<int>{1}));
}

TEST(WorldRenderLayer, ChildrenOfAnInactiveParentAreNotDrawn) {
    QuietWorld w;
    GameObject& parent = w.world.Create("Parent");
    GameObject& child = w.world.Create("Child", &parent.transform());
    child.AddComponent<ShapeRenderer>();
    parent.SetActive(false);
    w.Frame();
    EXPECT_TRUE(w.device.calls.empty());
    parent.SetActive(true);
    w.Frame();
    EXPECT_EQ(w.device.calls.size(), 1u);
}

TEST(WorldRenderLayer, WithoutTheServiceNothingIsListedAndNothingBreaks) {
    World world;
    GameObject& g = world.Create("Loose");
    g.AddComponent<ShapeRenderer>();
    g.AddComponent<Camera>();
    world.Step(1.0 / 60);
    EXPECT_EQ(Camera::main(world), g.GetComponent<Camera>());
}

TEST(WorldRenderLayer, ALayerGoneBeforeTheWorldLeavesNoDanglingList) {
    FakeRenderDevice device;
    TextureCache textures(device, "assets");
    auto layer = std::make_unique<WorldRenderLayer>(textures);
    auto world = std::make_unique<World>();
    world->SetService<WorldRenderLayer>(layer.get());
    world->Create("Shape").AddComponent<ShapeRenderer>();
    world->Create("Camera").AddComponent<Camera>();
    EXPECT_EQ(layer->rendererCount(), 1u);
    world->SetService<WorldRenderLayer>(nullptr);
    layer.reset();
    world.reset();  // OnDisable of every renderer and camera runs here
}

// The whole path through SDL's software renderer: camera background, a shape and an SVG sprite.
TEST(WorldRenderLayer, DrawsIntoTheSoftwareRenderer) {
    TempFolder folder;
    std::ofstream(folder.path() / "green.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<rect width='100' height='100' fill='#00ff00'/></svg>";
    {
        SdlRenderDevice device(nullptr, 108, 192, "");
        ASSERT_TRUE(device.ok());
        TextureCache textures(device, folder.path().string());
        WorldRenderLayer layer(textures);
        RenderPipeline pipeline(device);
        pipeline.AddLayer(layer);
        World world;
        world.SetService<WorldRenderLayer>(&layer);
        world.AddSystem(pipeline);

        Camera& camera = world.Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Hex(0x0000ff);
        GameObject& box = world.Create("Box");
        auto& shape = box.AddComponent<ShapeRenderer>();
        shape.color = Color::Hex(0xff0000);
        GameObject& leaf = world.Create("Leaf");
        leaf.transform().localPosition = {0, 3};
        leaf.AddComponent<SpriteRenderer>().image = "green.svg";  // 100 x 100 at 100 per unit: 1 x 1

        world.Step(1.0 / 60);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(device.ReadPixels(rgba, w, h));
        auto pixel = [&](int x, int y) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        // 19.2 px per unit; the box covers x 44..63 around the centre (54, 96); the leaf is 57.6 px higher.
        EXPECT_EQ(pixel(54, 96), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixel(54, 38), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(pixel(54, 70), (std::array<int, 3>{0, 0, 255}));
    }
}
