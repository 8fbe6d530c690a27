/*
 * Builds in code the objects one song is played with: a session object holding Song, SongStage and
 * SongHud, an input object with Player, three cameras, four lanes, the note pools, the canvas and
 * the sound sources. BuildSceneGameplay creates and links the session's components first, because
 * the builders after it fill in their pointers. Two render layers keep the stage and the lanes
 * apart, each with its own cameras. The lane index 0 to 3 is shared by anchors, glows, sparks,
 * placeholder notes and touch zones, so one number finds every part of a lane.
 */
#include "gameplay/SceneGameplay.h"

#include <filesystem>
#include <string>

#include "gameplay/ButtonController.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Characters.h"
#include "gameplay/StageBackdrop.h"
#include "content/StageConfig.h"
#include "gameplay/HitErrorBar.h"
#include "gameplay/NoteObject.h"
#include "gameplay/PooledNote.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/NoteSkin.h"
#include "gameplay/Player.h"
#include "gameplay/RatingObject.h"
#include "gameplay/Song.h"
#include "gameplay/SongHud.h"
#include "gameplay/SongStage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// A layer is a bit position: the cameras build their cullingMask as 1u << layer, so the number has
// to lie between 0 and 31. An object left on the wrong layer is drawn by the other camera or by
// none.
constexpr int kStageLayer = 0;  // what mainCamera draws: the stage and its characters
constexpr int kLaneLayer = 1;   // what gamePlayCamera draws: lanes, notes, effects
// The camera looks at this height, so the receptor row (height 0) sits 1.8 units, about a fifth of the
// screen, above the bottom edge: room below for thumbs, and four seconds of notes falling from the top.
constexpr float kCameraY = 3.2f;
// Stage places, in the stage camera's units (it rests at the origin): the floor meets the back wall at
// y -1.2 and the characters stand in front of it.
constexpr Vec2 kBoyFeet{1.35f, -1.7f};
// Her feet are 0.65 units higher than the boy's and her scale below is 0.72 of his, so that she
// reads as standing farther back. Move one and the other should follow.
constexpr Vec2 kGirlFeet{0, -1.05f};
constexpr float kGirlScale = 0.72f;
constexpr size_t kTapPrewarm = 48;   // per lane
// One pool serves the holds of all four lanes and of both sides. A hold takes one object for each
// step of its length, so twenty holds of 16 steps on the lanes together would use all 320.
constexpr size_t kHoldPrewarm = 320;
constexpr size_t kPopupPrewarm = 12;

constexpr Color kNight = Color::Hex(0x120836);
constexpr Color kPink = Color::Hex(0xFF3EA5);
constexpr Color kCyan = Color::Hex(0x3FDDFF);
constexpr Color kYellow = Color::Hex(0xFFD23F);

// Takes the first candidate that can be found, so the order of the list is the order of
// preference. The result is null without an audio device or without a file, and that is a normal
// answer: Song tests startSound before it plays it, and the miss clips below are only kept when
// they loaded.
AudioClipRef Cue(World& world, std::initializer_list<std::string> candidates) {
    AudioDevice* device = world.service<AudioDevice>();
    const std::string path = Engine::Resources::FirstFile(candidates);
    return device && !path.empty() ? LoadClipAsset(*device, path) : nullptr;
}

// The position is in the parent's space. The layer defaults to the lanes' because the callers here
// all build lane parts; an object made with world.Create has to set its own layer.
GameObject& Child(World& world, const char* name, GameObject& parent, Vec2 position = {}, int layer = kLaneLayer) {
    GameObject& object = world.Create(name, &parent.transform());
    object.transform().localPosition = position;
    object.layer = layer;
    return object;
}

// The object is switched off while the source is added, so that playOnAwake is already false by
// the time the component wakes. On an active object it could wake inside AddComponent, before the
// flag is cleared.
AudioSource& Speaker(World& world, const char* name) {
    GameObject& object = world.Create(name);
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    object.SetActive(true);
    return source;
}

// Sets up one emitter for a lane, for taps or for holds. With no start, no loop and a rate of zero
// it gives off nothing by itself; particles come from explicit Emit calls. Hold sparks are
// smaller, slower and shorter lived and stay within a spread of 70 degrees, while a tap's fly all
// round.
ParticleSystem& Sparks(World& world, GameObject& parent, const SpriteNoteGroup& lane, bool hold) {
    GameObject& object = Child(world, hold ? "psHold" : "psClick", parent);
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.looping = false;
    ps.rateOverTime = 0;
    ps.look = ParticleSystem::Look::Circle;
    ps.startLifetime = hold ? ParticleRange(0.18f, 0.32f) : ParticleRange(0.22f, 0.42f);
    ps.startSpeed = hold ? ParticleRange(1.5f, 3.0f) : ParticleRange(3.0f, 6.5f);
    ps.direction = 90;
    ps.spread = hold ? 70.0f : 360.0f;
    ps.startSize = hold ? ParticleRange(0.1f, 0.2f) : ParticleRange(0.14f, 0.3f);
    ps.endSize = 0.2f;
    ps.emitterRadius = hold ? 0.12f : 0.35f;
    ps.startColor = Color::Lerp(lane.light, Color::White(), 0.5f);
    // The end colour is the lane's own light at zero alpha, so the sparks fade out in their hue
    // instead of turning dark on the way.
    ps.endColor = lane.light.WithAlpha(0);
    // Song::WarmPools emits this many from each system once before play, to grow its list to full
    // size: 4 lanes x 2 kinds x 96 = 768 particles. Raising the cap raises that cost as well.
    ps.maxParticles = 96;
    ps.sortingOrder = 50;
    return ps;
}

// One pool's note: a sprite for taps and pictured holds, a bar for holds without pictures.
NoteObject& MakeNote(World& world, const char* name, bool hold) {
    NoteObject& note = CreatePooledNote<NoteObject>(world, name, kLaneLayer, hold);
    if (hold) {
        // Each hold object gets a bar, because the pool is shared by the lanes and the object is
        // made before it is known which lane, and so which pictures, it will serve. The bar starts
        // disabled, and the note reaches it through _trail.
        ShapeRenderer& bar = note.gameObject().AddComponent<ShapeRenderer>();
        bar.sortingOrder = 20;
        bar.SetEnabled(false);
        note._trail = &bar;
    }
    return note;
}

std::unique_ptr<Pool<NoteObject>> NotePool(World& world, const char* name, bool hold, size_t prewarm) {
    // The factory keeps the pointer to the name, not a copy of the text, so the name must outlive
    // the pool. The string literals passed below do.
    auto pool = std::make_unique<Pool<NoteObject>>(
        world, [name, hold](World& w) -> NoteObject& { return MakeNote(w, name, hold); });
    pool->Prewarm(prewarm);
    return pool;
}

// The outline grows with the letters: size 50 gets 50 x 0.09 = 4.5, size 30 gets 2.7. Wrapping is
// off, so a text longer than its box stays on one line. A caller that wants a heavier outline sets
// it afterwards, as the judgement and the countdown do.
Text& Label(RectTransform& parent, const char* name, const std::string& text, float size, Vec2 anchor, Vec2 position,
            Vec2 box, Text::HAlign align = Text::HAlign::Center, Color color = Color::White()) {
    Text& t = UiFactory::CreateText(parent, name, text, size, FontFace::Display, color);
    t.gameObject().GetComponent<RectTransform>()->AnchorAt(anchor, position, box);
    t.alignment = align;
    t.wrap = false;
    t.outlineWidth = size * 0.09f;
    t.outlineColor = kArtOutline;
    return t;
}

// Makes the three cameras first, then the scenery and the singers, since the backdrop is built
// against the main camera. Depth settles who draws over whom: the death camera at 0.5 lies between
// the main camera, left at its default, and the lane camera at 1. The stage receives a pointer to
// each camera and each singer, and moves them from then on.
void BuildStage(World& world, SongStage& stage) {
    // The stage has its own camera, centred on the stage at rest, which swings to whoever sings; the lanes'
    // camera stays put, so the notes never move with it.
    GameObject& stageCam = world.Create("mainCamera");
    stageCam.tag = "MainCamera";
    Camera& main = stageCam.AddComponent<Camera>();
    main.orthographicSize = 5;
    main.backgroundColor = kNight;
    main.cullingMask = 1u << kStageLayer;
    stage.mainCamera = &main;
    // The same 5 as the camera's orthographicSize above. Change the two together, or the camera
    // starts at another zoom than the one the stage takes as its default.
    stage.defaultGameZoom = 5;
    CameraMovement& follow = stageCam.AddComponent<CameraMovement>();
    follow.playerOne = kBoyFeet;
    follow.playerOneOffset = {-0.95f, 0};
    follow.playerTwoOffset = {0.95f, 0};
    // His right-hand poses reach 1.84 units out with the microphone; 2 keeps them 35 px clear of the edge
    // through the beat zoom.
    follow.playerOneReach = 2.0f;

    // The death close-up: off until the player falls, then it takes over the stage camera's view.
    GameObject& deadCam = world.Create("deadCamera");
    Camera& dead = deadCam.AddComponent<Camera>();
    dead.orthographicSize = 5;
    dead.backgroundColor = kNight;
    dead.cullingMask = 1u << kStageLayer;
    dead.depth = 0.5f;
    // Starts disabled, or it would cover the main camera's view from the first frame.
    // Song::BoySetLose asks the stage to show the death camera, and GenerateSong hides it again
    // when a song is set up after a death.
    dead.SetEnabled(false);
    stage.deadCamera = &dead;

    GameObject& laneCam = world.Create("gamePlayCamera");
    // With a half height of 5 around 3.2, the lanes' view runs from -1.8 to 8.2 in world units.
    // The sizes of the strip and the lines in BuildLanes are chosen against this range.
    laneCam.transform().localPosition = {0, kCameraY};
    Camera& lanes = laneCam.AddComponent<Camera>();
    lanes.orthographicSize = 5;
    // The lanes are drawn over the picture the stage camera has just made. Clearing here would
    // wipe the stage and leave the notes on a plain background.
    lanes.clearBackground = false;
    lanes.depth = 1;
    lanes.cullingMask = 1u << kLaneLayer;
    stage.gamePlayCamera = &lanes;

    // The song's stage, layered with parallax on the swings; the loading screen's night stage when the
    // catalogue has none.
    const Data::StageConfig& config = Data::StageConfig::ForSong(VariableSystem::NameSong());
    // The song's name is read from the selection while the scene is being built, and the backdrop
    // is not chosen again later. The selection therefore has to be set before BuildSceneGameplay
    // runs.
    if (!config.empty()) {
        GameObject& backdrop = world.Create("objStage");
        backdrop.layer = kStageLayer;
        backdrop.AddComponent<StageBackdrop>().Build(config, main);
    } else {
        GameObject& backdrop = world.Create("imgStage");
        backdrop.layer = kStageLayer;
        SpriteRenderer& art = backdrop.AddComponent<SpriteRenderer>();
        art.image = "art/loading/background.svg";
        art.size = {8.0f, 13.0f};  // the art's 1440 x 2340, covering 3:4 to 9:19.5
        GameObject& dim = world.Create("imgDim");
        dim.layer = kStageLayer;
        ShapeRenderer& shade = dim.AddComponent<ShapeRenderer>();
        // One unit wider than the art, so no undimmed strip is left at its sides.
        shade.size = {9, 13};
        shade.color = Color::Hex(0x07031C, 0.35f);
        shade.sortingOrder = 1;
    }

    // The singers stand a little in from the edges, facing each other; the girl cheers from behind.
    stage.boy = &SpawnBoy(world, kBoyFeet, 1.0f, kStageLayer);
    stage.girlBackground = &SpawnGirl(world, kGirlFeet, kGirlScale, kStageLayer);
}

void BuildLanes(World& world, Song& song, SongHud& hud, Player& player, const NoteSkin& skin) {
    GameObject& root = world.Create("objLanes");
    root.layer = kLaneLayer;
    // A dark glass strip under the lanes keeps every note readable over a busy stage.
    GameObject& track = Child(world, "imgTrack", root, {0, 3.6f});
    ShapeRenderer& glass = track.AddComponent<ShapeRenderer>();
    glass.shape = ShapeRenderer::Shape::RoundedRectangle;
    // Centred on 3.6, a height of 11.4 runs from -2.1 to 9.3. That is past the camera's -1.8 to
    // 8.2 at both ends, so the strip seems to go on beyond the screen.
    glass.size = {5.5f, 11.4f};
    glass.cornerRadius = 0.4f;
    glass.color = Color::Hex(0x0A0320, 0.2f);
    glass.gradientColor = Color::Hex(0x0A0320, 0.7f);
    glass.gradient = ShapeRenderer::Gradient::Vertical;
    glass.sortingOrder = 0;
    // Thin lines between the lanes, and a faint line through the receptors where notes are judged.
    for (float x : {-1.325f, 0.0f, 1.325f}) {
        // The lines stand midway between the wide columns of Song::SetScaleNoteClick: (-2.0 -
        // 0.65) / 2 = -1.325, and 0 between the inner two. If those columns move, these numbers
        // have to move with them.
        ShapeRenderer& line = Child(world, "imgLaneLine", root, {x, 3.6f}).AddComponent<ShapeRenderer>();
        line.size = {0.025f, 11.0f};
        line.color = Color::Hex(0xB58CFF, 0.0f);
        line.gradientColor = Color::Hex(0xB58CFF, 0.22f);
        line.gradient = ShapeRenderer::Gradient::Vertical;
        line.sortingOrder = 1;
    }

    static constexpr const char* kAnchors[] = {"player1Left", "player1Down", "player1Up", "player1Right"};
    for (int d = 0; d < 4; ++d) {
        const SpriteNoteGroup& group = skin.Group(d);
        GameObject& anchor = Child(world, kAnchors[d], root);
        song.player1Anchors[static_cast<size_t>(d)] = &anchor;

        // The glow reaches from the receptor towards the coming notes: up, or down in downscroll.
        const bool down = OptionsV2::Downscroll;
        // The glow starts 0.75 units behind the receptor's centre and is 3.6 long, so it reaches
        // 2.85 units beyond it on the side the notes come from. The scroll direction is read while
        // building, so this glow does not turn round if the option changes later.
        GameObject& glowObject = Child(world, "imgGlow", anchor, {0, down ? 0.75f : -0.75f});
        ShapeRenderer& glow = glowObject.AddComponent<ShapeRenderer>();
        glow.shape = ShapeRenderer::Shape::RoundedRectangle;
        glow.size = {1.25f, 3.6f};
        // The pivot and the two alphas turn over together. The pivot pins the end at the receptor,
        // and the strong alpha of 0.34 belongs to that same end, fading to 0 at the far one.
        // Flipping only one of them would make the glow brightest away from the receptor.
        glow.pivot = {0.5f, down ? 1.0f : 0.0f};
        glow.cornerRadius = 0.6f;
        glow.color = group.light.WithAlpha(down ? 0.34f : 0.0f);
        glow.gradientColor = group.light.WithAlpha(down ? 0.0f : 0.34f);
        glow.gradient = ShapeRenderer::Gradient::Vertical;
        glow.sortingOrder = 2;
        glowObject.SetActive(false);
        hud.player1Glow[static_cast<size_t>(d)] = &glowObject;

        GameObject& receptorObject = Child(world, "sprReceptor", anchor);
        SpriteRenderer& receptor = receptorObject.AddComponent<SpriteRenderer>();
        receptor.image = group.sprNoteButton;
        receptor.sortingOrder = 10;
        hud.player1NoteSprites[static_cast<size_t>(d)] = &receptor;

        SpriteRenderer& splash = Child(world, "sprSplash", anchor).AddComponent<SpriteRenderer>();
        splash.image = group.sprSplash;
        splash.sortingOrder = 46;
        splash.SetEnabled(false);
        hud.player1Splash[static_cast<size_t>(d)] = &splash;

        ShapeRenderer& burst = Child(world, "imgBurst", anchor).AddComponent<ShapeRenderer>();
        burst.shape = ShapeRenderer::Shape::Ring;
        burst.color = Color::Lerp(group.light, Color::White(), 0.35f);
        burst.sortingOrder = 45;
        burst.SetEnabled(false);
        hud.player1Burst[static_cast<size_t>(d)] = &burst;

        player.particleClick[static_cast<size_t>(d)] = &Sparks(world, anchor, group, false);
        player.particleClickHold[static_cast<size_t>(d)] = &Sparks(world, anchor, group, true);

        // The placeholder a press of an empty lane is charged against: never stepped, never drawn.
        GameObject& dummyObject = world.Create("downArrow");
        // Switched off before the component is added, so the placeholder does not wake. It belongs
        // to no pool and is put in no lane, which keeps it out of the loops in Song that move and
        // release notes.
        dummyObject.SetActive(false);
        NoteObject& dummy = dummyObject.AddComponent<NoteObject>();
        dummy.type = d;
        // mustHit makes Song::NoteMiss charge the player for it, in health, score and combo.
        // dummyNote keeps the press out of the reported judgements and makes Song::NoteHit refuse
        // the object.
        dummy.mustHit = true;
        dummy.dummyNote = true;
        song.player1DummyNotes[static_cast<size_t>(d)] = &dummy;
    }

    // Song::PoolOf picks a tap pool by lane and one shared pool for hold pieces, and the notes of
    // both sides come from the same five. That makes 4 x 48 + 320 = 512 note objects before the
    // song begins.
    song.leftNotesPool = NotePool(world, "leftNote", false, kTapPrewarm);
    song.downNotesPool = NotePool(world, "downNote", false, kTapPrewarm);
    song.upNotesPool = NotePool(world, "upNote", false, kTapPrewarm);
    song.rightNotesPool = NotePool(world, "rightNote", false, kTapPrewarm);
    song.holdNotesPool = NotePool(world, "holdNote", true, kHoldPrewarm);
    hud.ratingPool = std::make_unique<Pool<RatingObject>>(world, [](World& w) -> RatingObject& {
        GameObject& object = w.Create("ratingObject");
        object.layer = kLaneLayer;
        object.SetActive(false);
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        // The lettering is drawn for a 1080-wide screen; at its half-size rest "SICK!!" spans 2 units.
        sprite.pixelsPerUnit = 136;
        // Room for the path is set aside now, so that copying another rating's picture path into
        // it during play needs no new memory as long as the path fits in 96 characters.
        sprite.image.reserve(96);
        RatingObject& popup = object.AddComponent<RatingObject>();
        popup.sprite = &sprite;
        return popup;
    });
    hud.ratingPool->Prewarm(kPopupPrewarm);
    // The place in this list is the index in hud.ratingSprites, so the order is an agreement with
    // SongHud: the four ratings from best to worst, then the miss at index 4. Reordering the names
    // would show the wrong word for a hit.
    static constexpr const char* kRatings[] = {"sick", "good", "bad", "shit", "miss"};
    for (size_t r = 0; r < 5; ++r)
        hud.ratingSprites[r] = Engine::Resources::FirstFile({"art/gameplay/rating_" + std::string(kRatings[r]) + ".svg"});
}

// The health bar across the top: the opponent's share from the left, the player's from the right, and the two
// portraits meeting where the shares do.
void BuildHealthBar(World& world, SongHud& hud, RectTransform& top) {
    const std::string frameArt = Engine::Resources::FirstFile({"art/gameplay/healthbar_frame.svg"});
    const std::string enemyArt = Engine::Resources::FirstFile({"art/gameplay/healthbar_fill_opponent.svg"});
    const std::string playerArt = Engine::Resources::FirstFile({"art/gameplay/healthbar_fill_player.svg"});
    // All three pictures or none. The two versions differ in size and nesting, so a drawn frame
    // would not fit round plain fills, nor the other way about.
    const bool pictured = !frameArt.empty() && !enemyArt.empty() && !playerArt.empty();
    RectTransform& bar = UiFactory::CreateObject(world, "healthBar", &top);
    hud.healthBar = &bar;
    // Both fills start at 0.5 and grow from opposite ends, so they meet in the middle. Without art
    // the corners are rounded by 17, half of the plain bar's inner height: 58 less 12 above and 12
    // below is 34.
    auto fill = [&](const char* name, RectTransform& parent, Color color, const std::string& art,
                    Image::FillOrigin origin) -> Image& {
        Image& image = UiFactory::CreateImage(parent, name, color, art);
        image.fillMethod = Image::FillMethod::Horizontal;
        image.fillOrigin = origin;
        image.fillAmount = 0.5f;
        image.cornerRadius = art.empty() ? 17 : 0;
        image.raycastTarget = false;
        return image;
    };
    if (pictured) {
        // The fills cover the frame's inside exactly and are cut at the split, so their ends stay round.
        bar.AnchorAt({0.5f, 0}, {0, 316}, {900, 64});
        // Replaces the hud's own width, which the plain bar below keeps and takes its size from.
        hud.healthBarWidth = 880;
        UiFactory::CreateImage(bar, "imgFrame", Color::White(), frameArt).raycastTarget = false;
        hud.enemyHealthBar = &fill("imgEnemy", bar, Color::White(), enemyArt, Image::FillOrigin::Left);
        hud.boyfriendHealthBar = &fill("imgPlayer", bar, Color::White(), playerArt, Image::FillOrigin::Right);
    } else {
        // The bar is 24 wider than the fills, and the inner object gives back 12 at each end, so
        // the fills come out exactly hud.healthBarWidth wide. Change the margin in both places.
        bar.AnchorAt({0.5f, 0}, {0, 318}, {hud.healthBarWidth + 24, 58});
        Image& frame = UiFactory::CreateImage(bar, "imgFrame", Color::Hex(0x120630, 0.85f));
        frame.cornerRadius = 29;
        frame.raycastTarget = false;
        RectTransform& inner = UiFactory::CreateObject(world, "objFill", &bar);
        inner.StretchFill({12, 12, 12, 12});
        hud.enemyHealthBar = &fill("imgEnemy", inner, Color::Hex(0xB44CFF), {}, Image::FillOrigin::Left);
        hud.boyfriendHealthBar = &fill("imgPlayer", inner, Color::Hex(0x2EE06A), {}, Image::FillOrigin::Right);
    }

    // Both portraits start on the bar's centre, which matches fills of one half. The flag also
    // chooses which of the hud's two rectangles is set, so the lambda must run once for each side.
    auto portrait = [&](const char* name, bool boss) -> Image& {
        RectTransform& rect = UiFactory::CreateObject(world, name, &bar);
        rect.AnchorAt({0.5f, 0.5f}, {0, 0}, {140, 140});
        Image& ring = UiFactory::CreateImage(rect, "imgRing", Color::Hex(0x2B0B4A, 0.9f));
        // Half of the 140 square, which makes the plate a full disc. The badge further down uses
        // 62 for the same reason: the face is 140 less 8 on either side, so 124 wide.
        ring.cornerRadius = 70;
        ring.raycastTarget = false;
        RectTransform& face = UiFactory::CreateObject(world, "objFace", &rect);
        face.StretchFill({8, 8, 8, 8});
        Image& icon = UiFactory::CreateImage(face, "imgIcon", boss ? Color::White() : Color::Hex(0x2A8CFF));
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        (boss ? hud.enemyHealthIconRect : hud.boyfriendHealthIconRect) = &rect;
        return icon;
    };
    // The opponent's portrait has no picture yet. Song::Start calls LoadPortraits on the hud once
    // it has copied the boss from the selection.
    hud.enemyHealthIcon = &portrait("enemyHealthIcon", true);
    Image& mine = portrait("boyfriendHealthIcon", false);
    hud.boyfriendHealthIcon = &mine;
    hud.boyfriendPortraitNormal = Engine::Resources::FirstFile({"art/player/icon.svg"});
    hud.boyfriendPortraitDead = Engine::Resources::FirstFile({"art/player/icon_die.svg"});
    if (!hud.boyfriendPortraitNormal.empty()) {
        mine.sprite = hud.boyfriendPortraitNormal;
        // The blue given at creation is meant for the badge; white leaves the picture in its own
        // colours.
        mine.color = Color::White();
    } else {
        // No portrait of the player yet: a round badge in the player's colours.
        mine.cornerRadius = 62;
        Text& you = UiFactory::CreateText(*mine.gameObject().GetComponent<RectTransform>(), "txtYou", "YOU", 40,
                                          FontFace::Display, Color::White());
        you.outlineWidth = 4;
        you.outlineColor = kArtOutline;
    }
}

// Lays out the canvas and hands its labels and images to SongHud, which changes them during play.
// Heights grow downwards from the anchor. Parts that show only at times, such as the judgement,
// the combo, the countdown picture and the message, are built once and switched off, so nothing
// has to be created for them mid-song. Pictures have raycastTarget switched off so that they do
// not take touches meant for the lane zones.
void BuildOverlay(World& world, SongHud& hud, const NoteSkin& skin) {
    Canvas& canvas = UiFactory::CreateCanvas(world, "battleCanvas", 10);
    hud.battleCanvas = &canvas;
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();

    RectTransform& top = UiFactory::CreateObject(world, "objTop", &root);
    // Tall enough for the rows placed in it from the top down: title 40 to 136, small labels from
    // 160, values 196 to 264, health bar 316 to 380.
    top.StretchTop(440);
    Image& shade = UiFactory::CreateImage(top, "imgShade", Color::Hex(0x07031C, 0.55f));
    shade.raycastTarget = false;

    // Title banner with the difficulty chip.
    RectTransform& banner = UiFactory::CreateObject(world, "rectFrameSong", &top);
    // Shifted 90 to the left to make room for the difficulty chip. From the centre the banner runs
    // from -470 to 290 and the chip from 275 to 505, so the chip overlaps the banner's end by 15.
    banner.AnchorAt({0.5f, 0}, {-90, 40}, {760, 96});
    hud.rectFrameSong = &banner;
    Image& plate = UiFactory::CreateImage(banner, "imgPlate", Color::Hex(0x35157A, 0.92f));
    plate.cornerRadius = 48;
    plate.raycastTarget = false;
    Text& title = Label(banner, "txtNameSong", "", 50, {0.5f, 0.5f}, {0, 2}, {720, 80});
    hud.txtNameSong = &title;
    hud.rectTxtNameSong = title.gameObject().GetComponent<RectTransform>();
    RectTransform& chip = UiFactory::CreateObject(world, "objDifficulty", &top);
    chip.AnchorAt({0.5f, 0}, {390, 40}, {230, 96});
    Image& chipPlate = UiFactory::CreateImage(chip, "imgChip", kPink);
    chipPlate.cornerRadius = 48;
    chipPlate.raycastTarget = false;
    hud.txtDifficul = &Label(chip, "txtDifficul", "", 42, {0.5f, 0.5f}, {0, 2}, {210, 80});

    BuildHealthBar(world, hud, top);

    // Score, misses and time left, between the title and the bar. Labels are pinned by the corner their anchor names.
    const Color muted = Color::Hex(0xE8DCFF);
    Label(top, "txtScoreLabel", Localization::GetUpper("Score"), 30, {0, 0}, {60, 160}, {300, 40},
          Text::HAlign::Left, muted);
    hud.playerOneScoringText =
        &Label(top, "txtScore", "0", 58, {0, 0}, {60, 196}, {420, 68}, Text::HAlign::Left, kYellow);
    Label(top, "txtMissLabel", Localization::GetUpper("MISS"), 30, {0.5f, 0}, {0, 160}, {240, 40},
          Text::HAlign::Center, muted);
    hud.playerOneMissText = &Label(top, "txtMiss", "0", 58, {0.5f, 0}, {0, 196}, {240, 68}, Text::HAlign::Center,
                                    Color::Hex(0xFF7AD0));
    Label(top, "txtTimeLabel", Localization::GetUpper("Time"), 30, {1, 0}, {-60, 160}, {300, 40}, Text::HAlign::Right, muted);
    hud.songDurationText =
        &Label(top, "songDurationText", "", 58, {1, 0}, {-60, 196}, {300, 68}, Text::HAlign::Right, kCyan);

    // The rating of the last hit and the combo, in the strip under the receptors (SongHud places them there).
    Text& judgement = Label(root, "txtJudgement", "", 84, {0, 0}, {270, 1816}, {500, 120});
    judgement.outlineWidth = 10;
    // Label pins a text by the corner its anchor names. With the pivot in the middle, 270 and 1816
    // become the centre of the word, as 810 and 1816 are the centre of the combo: the quarter
    // points of a screen 1080 wide.
    judgement.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    judgement.gameObject().SetActive(false);
    hud.txtJudgement = &judgement;
    RectTransform& combo = UiFactory::CreateObject(world, "objCombo", &root);
    combo.AnchorAt({0, 0}, {810, 1816}, {260, 150}, {0.5f, 0.5f});  // four digits wide
    hud.rectCombo = &combo;
    for (int n = 0; n < 10; ++n) hud.sprDigits[static_cast<size_t>(n)] = Engine::Resources::FirstFile({"art/gameplay/num_" + std::to_string(n) + ".svg"});
    const std::string comboWord = Engine::Resources::FirstFile({"art/gameplay/combo.svg"});
    // The digit 0 and the word stand for the whole set. Exactly one version is built, so either
    // the digit images or txtComboValue is filled in, and code that shows the combo has to test
    // which.
    if (!hud.sprDigits[0].empty() && !comboWord.empty()) {
        // The lettering at 0.55 of its drawn size: digits 100 tall over the word, 150 in all.
        for (size_t i = 0; i < hud.imgComboDigits.size(); ++i) {
            RectTransform& digit = UiFactory::CreateObject(world, "imgComboDigit", &combo);
            // The digits all start in the same spot. Whoever shows a combo of several digits has
            // to spread them.
            digit.AnchorAt({0.5f, 0.5f}, {0, -25}, {84, 100});
            Image& image = UiFactory::CreateImage(digit, "imgDigit", Color::White(), hud.sprDigits[0]);
            // The digits change picture as the combo counts up, and the reserved room lets a path
            // of up to 64 characters be copied in without a new allocation.
            image.sprite.reserve(64);
            image.raycastTarget = false;
            hud.imgComboDigits[i] = &image;
        }
        RectTransform& word = UiFactory::CreateObject(world, "imgComboWord", &combo);
        word.AnchorAt({0.5f, 0.5f}, {0, 48}, {149, 52});
        UiFactory::CreateImage(word, "imgWord", Color::White(), comboWord).raycastTarget = false;
    } else {
        hud.txtComboValue = &Label(combo, "txtComboValue", "0", 80, {0.5f, 0.5f}, {0, -22}, {260, 96});
        Label(combo, "txtCombo", "COMBO", 32, {0.5f, 0.5f}, {0, 50}, {260, 40}, Text::HAlign::Center,
              kYellow);
    }
    combo.gameObject().SetActive(false);

    Text& countdown = Label(root, "txtCountdown", "3", 260, {0.5f, 0.5f}, {0, -120}, {900, 320},
                            Text::HAlign::Center, kYellow);
    countdown.outlineWidth = 16;
    hud.txtCountdown = &countdown;
    static constexpr const char* kCounts[] = {"3", "2", "1", "go"};
    for (size_t i = 0; i < 4; ++i) hud.sprCountdown[i] = Engine::Resources::FirstFile({std::string("art/gameplay/countdown_") + kCounts[i] + ".svg"});
    // The text countdown exists in either case; the picture is an addition, and the 3 alone
    // decides whether it is built. It starts hidden, with the 3 already set.
    if (!hud.sprCountdown[0].empty()) {
        RectTransform& count = UiFactory::CreateObject(world, "imgCountdown", &root);
        count.AnchorAt({0.5f, 0.5f}, {0, -120}, {610, 396});
        Image& image = UiFactory::CreateImage(count, "imgCount", Color::White(), hud.sprCountdown[0]);
        image.preserveAspect = true;
        image.raycastTarget = false;
        hud.imgCountdown = &image;
        image.gameObject().SetActive(false);
    }

    // A card kept hidden until the hud has something to say; Song::Fail uses the hud's ShowMessage
    // when a song cannot be played.
    RectTransform& message = UiFactory::CreateObject(world, "objMessage", &root);
    message.AnchorAt({0.5f, 0.5f}, {0, -80}, {900, 300});
    Image& card = UiFactory::CreatePanel(message, "imgCard", Color::Hex(0x35157A, 0.95f), 40);
    card.raycastTarget = false;
    Text& text = UiFactory::CreateText(message, "txtMessage", "", 44, FontFace::Text, Color::White());
    text.gameObject().GetComponent<RectTransform>()->StretchFill({40, 30, 40, 30});
    hud.txtMessage = &text;
    hud.rectMessage = &message;
    message.gameObject().SetActive(false);

    // The lane zones: the bottom 40 % of the screen in four columns, one per lane.
    RectTransform& zones = UiFactory::CreateObject(world, "objLaneZones", &root);
    zones.anchorMin = {0, 0.6f};
    zones.anchorMax = {1, 1};
    zones.sizeDelta = {0, 0};
    for (int d = 0; d < 4; ++d) {
        RectTransform& zone = UiFactory::CreateObject(world, "btnLane", &zones);
        // Each zone takes a quarter of the width: lane 1 runs from 0.25 to 0.5. The zones touch
        // without a gap, so no touch in this part of the screen falls between two lanes.
        zone.anchorMin = {d * 0.25f, 0};
        zone.anchorMax = {(d + 1) * 0.25f, 1};
        zone.sizeDelta = {0, 0};
        // The image is invisible but has to be there, since it is what a touch lands on. The pad
        // picture below is the opposite, visible but not touchable, so a finger on it still
        // reaches the zone.
        zone.gameObject().AddComponent<Image>().color = Color::Clear();
        zone.gameObject().AddComponent<ButtonController>().typeButton = d;
        hud.laneZones[static_cast<size_t>(d)] = &zone;
        if (const std::string& pad = skin.Group(d).sprLanePad; !pad.empty()) {
            RectTransform& padRect = UiFactory::CreateObject(world, "imgPad", &zone);
            padRect.AnchorAt({0.5f, 1}, {0, -12}, {270, 300});
            Image& picture = UiFactory::CreateImage(padRect, "imgPadArt", Color(1, 1, 1, 0.8f), pad);
            picture.raycastTarget = false;
        }
    }
}

}  // namespace

// The order of the steps matters. The session's components exist and know each other before the
// builders store pointers in them, the error bar needs the canvas that BuildOverlay creates, and
// the panels come last so that they are given a complete session.
void BuildSceneGameplay(World& world, const GameplayOverlayBuilder& buildOverlay) {
    GameObject& session = world.Create("song");
    Song& song = session.AddComponent<Song>();
    SongStage& stage = session.AddComponent<SongStage>();
    SongHud& hud = session.AddComponent<SongHud>();
    // Song reaches the stage and the hud through these links and tests them before use, so it can
    // also run without one of them. The hud gets a link back to the session.
    song.stage = &stage;
    song.hud = &hud;
    hud.session = &song;
    GameObject& input = world.Create("player");
    Player& player = input.AddComponent<Player>();
    song.player = &player;

    // One copy for the lanes and the touch pads. Song::Start asks for the current skin again, so
    // the two agree as long as the choice does not change in between.
    const NoteSkin skin = NoteSkin::Current();
    BuildStage(world, stage);
    BuildLanes(world, song, hud, player, skin);
    BuildOverlay(world, hud, skin);
    if (Canvas* canvas = hud.battleCanvas.get())
        HitErrorBar::Create(*canvas->gameObject().GetComponent<RectTransform>(), song, hud);

    // Must be the first entry of musicSources: Song takes its clock, its end time and its pause
    // state from entry 0, and plays or pauses any others along with it.
    AudioSource& music = Speaker(world, "musicSource");
    song.musicSources.push_back(&music);
    song.soundSource = &Speaker(world, "soundSource");
    song.oopsSource = &Speaker(world, "oopsSource");
    // The length of this sound is also the length of the countdown. When it is null, Song falls
    // back to a fixed 2.4 seconds.
    song.startSound = Cue(world, {"audio/gameplay/countdown.ogg", "audio/gameplay/countdown.wav"});
    // A file that cannot be loaded is left out, so the list ends up with between 0 and 3 clips.
    // Song::NoteMiss picks from however many there are and stays silent when there are none.
    for (int i = 1; i <= 3; ++i)
        if (AudioClipRef miss = Cue(world, {"audio/gameplay/miss" + std::to_string(i) + ".ogg",
                                            "audio/gameplay/miss" + std::to_string(i) + ".wav"}))
            song.noteMissClip.push_back(std::move(miss));
    if (buildOverlay) buildOverlay(world, song);
}

}  // namespace Quavera::GamePlay
