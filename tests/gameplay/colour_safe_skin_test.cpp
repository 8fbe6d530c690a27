// The colour-safe arrows, drawn by the game's own renderer and looked at through the three common
// colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB): every two
// lanes stay apart in colour for each, and in lightness alone, which a reader of any vision sees.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gameplay/NoteSkin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "platform/sdl/SdlPlatform.h"

using namespace Engine;
using Quavera::GamePlay::NoteSkin;

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Vision {
    const char* name;
    Matrix m;
};
constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* (D65) of a linear RGB colour.
Rgb Lab(Rgb lin) {
    for (double& c : lin) c = std::clamp(c, 0.0, 1.0);
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Rgb Seen(const Vision& v, const Rgb& lin) {
    Rgb out{};
    for (size_t r = 0; r < 3; ++r) out[r] = v.m[r][0] * lin[0] + v.m[r][1] * lin[1] + v.m[r][2] * lin[2];
    return out;
}

double Distance(const Rgb& a, const Rgb& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Each lane's note drawn at scale 1 (160 px) on grey, and the mean linear colour of the arrow's head, 35 px
// from its centre the way it points (a 12 px square of the body, clear of the gem).
std::optional<std::array<Rgb, 4>> DrawnHeads(const NoteSkin& skin) {
    PlatformOptions po;
    po.headless = true;
    po.width = 800;
    po.height = 200;
    po.fontDir = (Resources::Root() / "fonts").string();
    auto platform = SdlPlatform::Open(po);
    if (!platform) return std::nullopt;
    Time::Reset();
    World world;
    TextureCache textures(platform->render(), Resources::Root().string());
    RenderPipeline pipeline(platform->render());
    WorldRenderLayer layer(textures);
    world.SetService<RenderDevice>(&platform->render());
    world.SetService<TextureCache>(&textures);
    world.SetService<WorldRenderLayer>(&layer);
    pipeline.AddLayer(layer);
    world.AddSystem(pipeline);
    world.RegisterScene("notes", 0, [&skin](World& w) {
        Camera& camera = w.Create("camera").AddComponent<Camera>();
        camera.orthographicSize = 1;  // 100 px a unit
        camera.backgroundColor = Color::Hex(0x808080);
        for (int d = 0; d < 4; ++d) {
            GameObject& note = w.Create("note");
            note.transform().localPosition = {-3.0f + 2.0f * static_cast<float>(d), 0};
            note.AddComponent<SpriteRenderer>().image = skin.Group(d).sprNoteObj;
        }
    });
    world.LoadScene("notes");
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!platform->render().ReadPixels(rgba, width, height) || width != 800 || height != 200)
        return std::nullopt;
    world.Shutdown();
    static constexpr int kHead[4][2] = {
        {-35, 0}, {0, 35}, {0, -35}, {35, 0}};  // left, down, up, right; y down
    std::array<Rgb, 4> heads{};
    for (int d = 0; d < 4; ++d) {
        const int cx = 100 + 200 * d + kHead[d][0], cy = 100 + kHead[d][1];
        Rgb sum{};
        int n = 0;
        for (int y = cy - 6; y < cy + 6; ++y)
            for (int x = cx - 6; x < cx + 6; ++x, ++n)
                for (size_t k = 0; k < 3; ++k)
                    sum[k] +=
                        Linear(rgba[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4 + k] / 255.0);
        for (double& c : sum) c /= n;
        heads[static_cast<size_t>(d)] = sum;
    }
    return heads;
}

struct Apart {
    double colour = 1e9;     // the smallest colour difference (CIE76) of two lanes
    double lightness = 1e9;  // the smallest lightness difference of two lanes
};
Apart Measure(const Vision& v, const std::array<Rgb, 4>& heads, bool print, const char* skin) {
    std::array<Rgb, 4> lab{};
    for (size_t d = 0; d < 4; ++d) lab[d] = Lab(Seen(v, heads[d]));
    Apart apart;
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b) {
            apart.colour = std::min(apart.colour, Distance(lab[a], lab[b]));
            apart.lightness = std::min(apart.lightness, std::fabs(lab[a][0] - lab[b][0]));
        }
    if (print)
        std::printf("%-8s %-13s L* %5.1f %5.1f %5.1f %5.1f   closest pair dE %5.1f, dL* %5.1f\n", skin,
                    v.name, lab[0][0], lab[1][0], lab[2][0], lab[3][0], apart.colour, apart.lightness);
    return apart;
}

TEST(ColourSafeArrows, EveryTwoLanesStayApartForEachColourVisionAndInLightnessAlone) {
    const auto safe = DrawnHeads(NoteSkin::ColourSafe());
    if (!safe) GTEST_SKIP() << "no software renderer here";
    const auto standard = DrawnHeads(NoteSkin::Default());
    for (const Vision& v : kVisions) {
        const Apart a = Measure(v, *safe, true, "safe");
        if (standard) Measure(v, *standard, true, "default");
        // 20 is a difference seen at a glance; 10 of lightness reads apart in grey.
        EXPECT_GE(a.colour, 20.0) << v.name;
        EXPECT_GE(a.lightness, 10.0) << v.name;
    }
    EXPECT_NE(NoteSkin::ColourSafe().Group(0).sprNoteObj, NoteSkin::Default().Group(0).sprNoteObj)
        << "the colour-safe art is in the asset folder";
}

}  // namespace
