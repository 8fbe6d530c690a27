// Draws the cast sheet: the player in every skin and pose, the companion, the eight opponents, and the
// arrow and food skins, labelled, into one PNG. It uses the game's own renderer, so what it shows is what
// the game draws.
//
//   castsheet --out docs/cast.png [--assets DIR]
#include <cstdio>
#include <string>
#include <vector>

#include "content/DataBoss.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "platform/rig/Rig.h"
#include "platform/rig/RigData.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/DataSkin.h"

using namespace Engine;

namespace {

// The sheet comes to 8 x 300 = 2400 by 90 + 5 x 440 = 2290 pixels. The scene below writes some
// columns out as numbers, such as 4 + i and 7, so with fewer than eight columns those figures
// would fall off the right edge.
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr float kCellW = 300, kCellH = 440;  // pixels
constexpr float kTitleH = 90;
constexpr float kUnit = 100;  // pixels per world unit

// Places things on the grid in two coordinate systems: figures and pictures in world units, from
// the centre of the sheet with y up, and text in canvas pixels, from the top left with y down.
// Both are worked out from the same cell constants, which keeps a label under its figure. It holds
// references, so it must not outlive the world or the canvas.
struct Sheet {
    World& world;
    RectTransform& canvas;
    float width, height;

    // World position of the feet in cell (column, row).
    Vec2 Feet(int column, float row) const {
        // Cell (0, 0) gives x = 150 and y = 90 + 440 - 72 = 458 pixels, which on the 2400 x 2290
        // sheet is (-10.5, 6.87) in world units. The 72 pixels left under the feet hold the label.
        const float px = (column + 0.5f) * kCellW;
        const float py = kTitleH + (row + 1) * kCellH - 72;
        return {(px - width / 2) / kUnit, (height / 2 - py) / kUnit};
    }
    // The box starts 62 pixels above the bottom of the cell, so 10 below the feet, and is 40 high,
    // which leaves 22 pixels free beneath it.
    void Label(int column, float row, const std::string& text, float size = 26) {
        Text& t = UiFactory::CreateText(canvas, "label", text, size, FontFace::Display);
        // Rects here are placed by their top-left corner, in pixels of the sheet.
        t.gameObject().GetComponent<RectTransform>()->AnchorAt(
            {0, 0}, {column * kCellW + 5, kTitleH + (row + 1) * kCellH - 62}, {kCellW - 10, 40});
        t.outlineWidth = 3;
        t.outlineColor = Color::Hex(0x2B0B4A);
    }
    void Heading(float row, const std::string& text) {
        Text& t = UiFactory::CreateText(canvas, "heading", text, 30, FontFace::Display, Color::Hex(0xFFD23F));
        t.alignment = Text::HAlign::Left;
        t.gameObject().GetComponent<RectTransform>()->AnchorAt({0, 0}, {24, kTitleH + row * kCellH + 6},
                                                               {width - 48, 40});
    }
    // A rig in `skin`, posed `at` seconds into `animation` (its end for a one-shot when at < 0).
    void Character(int column, float row, const std::string& rigPath, const std::string& skin,
                   const std::string& animation, float at, float scale, const std::string& label) {
        GameObject& g = world.Create(label);
        g.transform().localPosition = Feet(column, row);
        g.transform().localScale = {scale, scale};
        Rig& rig = g.AddComponent<Rig>();
        rig.SetData(RigData::Load(rigPath));
        // An empty name and "default" are treated alike: the default skin is set only if the data
        // is there and has one.
        if (!skin.empty() && skin != "default")
            rig.SetSkin(skin);
        else if (rig.data() && rig.data()->FindSkin("default"))
            rig.SetSkin("default");
        // When SetAnimation returns false the rig is not advanced, but the figure still gets its
        // place and its label.
        if (!animation.empty() && rig.SetAnimation(animation, false))
            rig.Advance(at < 0 ? rig.Duration(animation) : at);
        // Stops the rig's own clock once the pose is reached, so the world steps in main do not
        // carry it past the chosen moment.
        rig.timeScale = 0;
        Label(column, row, label);
    }
    // Centre and size are both in world units, so a size of 0.62 is 62 pixels on the sheet.
    void Picture(Vec2 centre, Vec2 size, const std::string& image) {
        GameObject& g = world.Create(image);
        g.transform().localPosition = centre;
        SpriteRenderer& s = g.AddComponent<SpriteRenderer>();
        s.image = image;
        s.size = size;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string out = "cast.png";
    std::string assets = QUAVERA_BUILD_ASSET_DIR;
    // Arguments are read as pairs of flag and value. A last flag without a value is ignored, and
    // an unknown flag is skipped together with the word after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--assets")
            assets = argv[i + 1];
    }
    Resources::SetRoot(assets);
    MemoryStore store;
    CustomPlayerPrefs::SetStore(&store);

    const float width = kColumns * kCellW, height = kTitleH + kRows * kCellH;
    PlatformOptions po;
    po.headless = true;
    po.width = static_cast<int>(width);
    po.height = static_cast<int>(height);
    po.fontDir = assets + "/fonts";
    auto platform = SdlPlatform::Open(po);
    if (!platform) return 1;

    Time::Reset();
    World world;
    TextureCache textures(platform->render(), Resources::Root().string());
    RenderPipeline pipeline(platform->render());
    WorldRenderLayer worldLayer(textures);
    // The world is given the addresses of locals, so these objects have to stay alive until
    // Shutdown has run.
    world.SetService<RenderDevice>(&platform->render());
    world.SetService<TextureCache>(&textures);
    world.SetService<WorldRenderLayer>(&worldLayer);
    pipeline.AddLayer(worldLayer);
    UiSystem ui(world, textures, &pipeline);
    world.AddSystem(pipeline);

    // The builder captures the locals of main by reference, so the scene has to be loaded while
    // they are in scope, as it is below.
    world.RegisterScene("sheet", 0, [&](World& w) {
        Camera& camera = w.Create("camera").AddComponent<Camera>();
        // Half the sheet's height in world units: 2290 / 2 / 100 = 11.45. That makes one unit 100
        // pixels, the scale Feet counts on; change one alone and the figures drift away from their
        // labels.
        camera.orthographicSize = height / 2 / kUnit;
        camera.backgroundColor = Color::Hex(0x26105C);
        Canvas& c = UiFactory::CreateCanvas(w, "labels");
        // The same size as the output picture, so one canvas unit is one pixel and Label can use
        // the cell constants as they are.
        c.referenceResolution = {width, height};
        RectTransform& root = *c.gameObject().GetComponent<RectTransform>();
        Sheet sheet{w, root, width, height};
        Text& title =
            UiFactory::CreateText(root, "title", "QUAVERA  -  CAST AND SKINS", 44, FontFace::Display);
        title.gameObject().GetComponent<RectTransform>()->AnchorAt({0, 0}, {0, 12}, {width, 70});

        // Alternating row bands, so the rows read apart.
        for (int row = 0; row < kRows; ++row) {
            GameObject& band = w.Create("band");
            const Vec2 top = sheet.Feet(0, static_cast<float>(row));
            // Only the height of the feet is used, since the band spans the sheet and is centred
            // at x = 0. The feet stand 72 pixels above the bottom of the cell and the band's
            // centre 150 above the feet, within 2 pixels of the middle of the row.
            band.transform().localPosition = {0, top.y + (kCellH / 2 - 70) / kUnit};
            ShapeRenderer& shape = band.AddComponent<ShapeRenderer>();
            shape.size = {width / kUnit, kCellH / kUnit - 0.1f};
            shape.color = Color::Hex(row % 2 ? 0x35177A : 0x2A1266);
            shape.sortingOrder = -10;
        }

        const std::string boy = "rigs/boy/boy.rig.json", girl = "rigs/girl/girl.rig.json";
        sheet.Heading(0, "PLAYER: SKINS AND SING POSES");
        const char* boySkins[] = {"default", "neon", "astro", "royal"};
        for (int i = 0; i < 4; ++i) sheet.Character(i, 0, boy, boySkins[i], "idle", 0.1f, 1, boySkins[i]);
        // Used again for the opponents below, where i % 4 runs through the four poses twice.
        const char* sings[] = {"sing_left", "sing_down", "sing_up", "sing_right"};
        for (int i = 0; i < 4; ++i) sheet.Character(4 + i, 0, boy, "default", sings[i], 0.12f, 1, sings[i]);

        sheet.Heading(1, "PLAYER: MISS, WIN, LOSE   -   COMPANION: SKINS AND CHEERS");
        sheet.Character(0, 1, boy, "default", "miss_left", 0.12f, 1, "miss_left");
        sheet.Character(1, 1, boy, "default", "miss_up", 0.12f, 1, "miss_up");
        sheet.Character(2, 1, boy, "neon", "win", 0.3f, 1, "win");
        // The negative time asks for the end of the animation, so the final pose is shown whatever
        // its length.
        sheet.Character(3, 1, boy, "astro", "lose", -1, 1, "lose");
        const char* girlSkins[] = {"default", "sunset", "cyber"};
        for (int i = 0; i < 3; ++i)
            sheet.Character(4 + i, 1, girl, girlSkins[i], "idle", 0.1f, 0.9f, girlSkins[i]);
        sheet.Character(7, 1, girl, "default", "cheer_up", 0.15f, 0.9f, "cheer_up");

        sheet.Heading(2, "OPPONENTS");
        const auto& bosses = Quavera::Data::DataBoss::GetListBossConfig();
        for (int i = 0; i < 8 && i < static_cast<int>(bosses.size()); ++i)
            sheet.Character(i, 2, bosses[i].objEnemy, "default", sings[i % 4], 0.12f, 0.95f,
                            bosses[i].nameBossShow);

        // One recolour of each opponent: the first catalogue entry after the eight that wears another skin.
        sheet.Heading(3, "OPPONENT RECOLOURS");
        // The next free column, advanced only when a recolour is drawn. An opponent without one
        // therefore leaves no gap, and the break limits each opponent to its first match.
        int shown = 0;
        for (int b = 0; b < 8 && b < static_cast<int>(bosses.size()); ++b) {
            for (size_t v = 8; v < bosses.size(); ++v) {
                if (bosses[v].objEnemy != bosses[b].objEnemy || bosses[v].skinBoss == "default") continue;
                sheet.Character(shown++, 3, bosses[v].objEnemy, bosses[v].skinBoss, "idle_win", 0.4f, 0.95f,
                                bosses[v].skinBoss);
                break;
            }
        }

        sheet.Heading(4, "ARROW SKINS AND FOOD");
        using Quavera::Data::DataSkin;
        const int arrows = DataSkin::Count(SkinFor::arrow);
        // Shared by both loops, so the food follows straight after the arrows. With an arrow count
        // of 4, ids 1 to 3 fill columns 0 to 2 and food starts in column 3. Arrows stop at five
        // columns, which keeps at least three for food. Both loops leave out id 0.
        int column = 0;
        for (int id = 1; id < arrows && column < 5; ++id, ++column) {
            const Vec2 base = sheet.Feet(column, 4);
            for (int lane = 0; lane < 4; ++lane) {
                const auto& group = DataSkin::GetSpriteNoteGroup(id, static_cast<ArrowDir>(lane));
                // The lanes sit at -1.05, -0.35, 0.35 and 1.05 around the middle of the cell.
                // Pictures 0.62 wide at a spacing of 0.7 take 2.72 units of the 3 in a cell.
                const Vec2 at{base.x - 1.05f + 0.7f * lane, base.y + 2.6f};
                sheet.Picture(at, {0.62f, 0.62f}, group.sprNoteButton);
                sheet.Picture({at.x, at.y - 0.9f}, {0.62f, 0.62f}, group.sprNoteObj);
                sheet.Picture({at.x, at.y - 1.8f}, {0.62f, 0.62f}, group.sprNoteObjPress);
            }
            sheet.Label(column, 4, DataSkin::GetNameSkin(id, SkinFor::arrow));
        }
        for (int id = 1; id < DataSkin::Count(SkinFor::food) && column < kColumns; ++id, ++column) {
            const Vec2 base = sheet.Feet(column, 4);
            sheet.Picture({base.x, base.y + 1.6f}, {1.8f, 1.8f}, DataSkin::GetSpriteFood(id));
            sheet.Label(column, 4, "food: " + DataSkin::GetNameSkin(id, SkinFor::food));
        }
    });
    world.LoadScene("sheet");
    // The pipeline is a system of the world, so stepping the world is what draws the sheet, and
    // SavePng has to come after it.
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    const bool ok = platform->render().SavePng(out);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", out.c_str());
    // The services are declared after the world and so are destroyed before it. Shutting down here
    // lets the world go while they still exist.
    world.Shutdown();
    CustomPlayerPrefs::SetStore(nullptr);
    return ok ? 0 : 1;
}
