/*
 * Builds the duet scene in code: camera, backdrop, lanes and note pools, then the singers with
 * their catchers and coins, then the song bar and the audio sources. Each step stores pointers to
 * what it made in the one SongDuet, which is how the session reaches its scene. The session and
 * the input object come first because the later steps link to them, and the camera made with the
 * stage is handed on to the singers' step. In world units y = 0 is the catchers' line, and the
 * lanes lie evenly on both sides of x = 0.
 */
#include "gameplay/SceneDuet.h"

#include <string>

#include "gameplay/Characters.h"
#include "gameplay/CoinDuet.h"
#include "gameplay/NoteObjectDuet.h"
#include "gameplay/PooledNote.h"
#include "gameplay/PlayerDuet.h"
#include "gameplay/PlayerMoveDuet.h"
#include "gameplay/PlayerMoveDuetTrigger.h"
#include "gameplay/SongDuet.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rig/Rig.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// The camera's culling mask holds only this layer, so a world object left off it is not drawn.
constexpr int kLayer = 1;
// As in the gameplay scene: the camera looks 3.2 units above the catchers' line, which so sits 1.8 units
// above the bottom edge, under the characters' heads, with four seconds of food above it.
constexpr float kCameraY = 3.2f;
// Lanes 1.13 units apart: four 0.85-unit foods fit the 4.6 units of a 1080 x 2340 screen with a margin.
constexpr std::array<float, 4> kLaneX{-1.7f, -0.57f, 0.57f, 1.7f};
constexpr float kCharacterScale = 0.5f;
constexpr Vec2 kFeetBelowCatcher{0, -1.75f};
// A catch needs the food within 0.55 units of the catcher's centre (half of 0.7 and half of the food's
// 0.4-unit box), less than the 0.565 from a side's middle to either of its lanes: a character must be
// steered under the food, and never catches a neighbouring lane's.
constexpr Vec2 kCatcherSize{0.7f, 0.8f};
constexpr size_t kTapPrewarm = 32;
constexpr size_t kHoldPrewarm = 240;
constexpr float kBarWidth = 760;  // canvas units of the progress bar

constexpr Color kNight = Color::Hex(0x120836);
constexpr Color kYellow = Color::Hex(0xFFD23F);

// Gives null when the world has no audio device or when none of the candidates is found, so a cue
// may be missing without stopping the build.
AudioClipRef Cue(World& world, std::initializer_list<std::string> candidates) {
    AudioDevice* device = world.service<AudioDevice>();
    const std::string path = Engine::Resources::FirstFile(candidates);
    return device && !path.empty() ? LoadClipAsset(*device, path) : nullptr;
}

AudioSource& Speaker(World& world, const char* name) {
    GameObject& object = world.Create(name);
    // The object stays inactive until playOnAwake is false, so the source cannot start by itself
    // when it is activated.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    object.SetActive(true);
    return source;
}

// An extra picture on a note, made as its child so that it moves with the note.
SpriteRenderer& FoodSprite(World& world, GameObject& parent, const char* name, int order) {
    GameObject& object = world.Create(name, &parent.transform());
    object.layer = kLayer;
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sortingOrder = order;
    sprite.image.reserve(96);
    return sprite;
}

// The note comes back still inactive. Only hold pieces get the two extra sprites; on a tap note
// this function leaves sprAdd1 and sprAdd2 unset.
NoteObjectDuet& MakeNote(World& world, const char* name, bool hold) {
    NoteObjectDuet& note = CreatePooledNote<NoteObjectDuet>(world, name, kLayer, hold);
    GameObject& object = note.gameObject();
    if (hold) {
        note.sprAdd1 = &FoodSprite(world, object, "sprAdd1", 20);
        note.sprAdd2 = &FoodSprite(world, object, "sprAdd2", 20);
    }
    BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
    // The smaller box makes a hold piece need a closer catcher: 0.35 + 0.15 = 0.5 units sideways,
    // against 0.35 + 0.2 = 0.55 for a tap.
    box.size = hold ? Vec2{0.3f, 0.3f} : Vec2{0.4f, 0.4f};
    box.isTrigger = true;
    return note;
}

std::unique_ptr<Pool<NoteObject>> NotePool(World& world, const char* name, bool hold, size_t prewarm) {
    auto pool = std::make_unique<Pool<NoteObject>>(
        world, [name, hold](World& w) -> NoteObject& { return MakeNote(w, name, hold); });
    pool->Prewarm(prewarm);
    return pool;
}

Camera& BuildStage(World& world, SongDuet& song) {
    GameObject& camObject = world.Create("gamePlayCamera");
    camObject.tag = "MainCamera";
    camObject.transform().localPosition = {0, kCameraY};
    Camera& cam = camObject.AddComponent<Camera>();
    // Half the height of the view: around y = 3.2 it shows -1.8 to 8.2. The width follows the
    // screen, 10 x 1080 / 2340 = 4.6 units on the tall one.
    cam.orthographicSize = 5;
    cam.backgroundColor = kNight;
    cam.cullingMask = 1u << kLayer;

    GameObject& backdrop = world.Create("imgStage");
    backdrop.layer = kLayer;
    backdrop.transform().localPosition = {0, kCameraY};
    SpriteRenderer& art = backdrop.AddComponent<SpriteRenderer>();
    art.image = "art/duet/background.svg";
    // The view is 10 units high and at 3:4 it is 7.5 wide, so 8 by 13 around the camera's centre
    // leaves no bare edge.
    art.size = {8.0f, 13.0f};  // the art's 1440 x 2340, covering 3:4 to 9:19.5
    art.sortingOrder = -10;

    // Faint guides down the lanes, brightest where the food is caught.
    static constexpr const char* kAnchors[] = {"player1Left", "player1Down", "player1Up", "player1Right"};
    GameObject& lanes = world.Create("objLanes");
    lanes.layer = kLayer;
    // The index d ties a lane together: kAnchors, kLaneX and player1Anchors must keep the same
    // order, left, down, up, right.
    for (size_t d = 0; d < 4; ++d) {
        GameObject& anchor = world.Create(kAnchors[d], &lanes.transform());
        anchor.layer = kLayer;
        anchor.transform().localPosition = {kLaneX[d], 0};
        song.player1Anchors[d] = &anchor;
        GameObject& guide = world.Create("imgLaneGuide", &anchor.transform());
        guide.layer = kLayer;
        // Nine units high around 4.2, a guide runs from -0.3 to 8.7, from just under the catchers'
        // line to beyond the top of the view.
        guide.transform().localPosition = {0, 4.2f};
        ShapeRenderer& line = guide.AddComponent<ShapeRenderer>();
        line.shape = ShapeRenderer::Shape::RoundedRectangle;
        line.size = {0.9f, 9.0f};
        line.cornerRadius = 0.45f;
        line.color = Color::Hex(0xFFFFFF, 0.0f);
        // The two left lanes share one tint and the two right lanes another, matching the pair of
        // lanes each singer starts between.
        line.gradientColor = Color::Hex(d < 2 ? 0xFF7AD0 : 0x7FF3FF, 0.16f);
        line.gradient = ShapeRenderer::Gradient::Vertical;
        line.sortingOrder = -5;
    }
    song.leftNotesPool = NotePool(world, "leftNote", false, kTapPrewarm);
    song.downNotesPool = NotePool(world, "downNote", false, kTapPrewarm);
    song.upNotesPool = NotePool(world, "upNote", false, kTapPrewarm);
    song.rightNotesPool = NotePool(world, "rightNote", false, kTapPrewarm);
    // Taps have a pool for each direction, 4 x 32 = 128 notes made up front, while the hold pieces
    // of all lanes share this one.
    song.holdNotesPool = NotePool(world, "holdNote", true, kHoldPrewarm);
    return cam;
}

PlayerMoveDuetTrigger& Catcher(World& world, const char* name, float x, Rig* rig) {
    GameObject& object = world.Create(name);
    object.layer = kLayer;
    object.transform().localPosition = {x, 0};
    BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
    box.size = kCatcherSize;
    box.isTrigger = true;
    PlayerMoveDuetTrigger& catcher = object.AddComponent<PlayerMoveDuetTrigger>();
    // The rig is only linked, not made a child: the catcher moves it, using the offset set below.
    catcher.character = rig;
    catcher.characterOffset = kFeetBelowCatcher;
    return catcher;
}

void BuildSingers(World& world, SongDuet& song, PlayerDuet& player, Camera& cam) {
    // Each singer starts midway between its two lanes, at x = -1.135 and 1.135.
    const float leftX = (kLaneX[0] + kLaneX[1]) / 2, rightX = (kLaneX[2] + kLaneX[3]) / 2;
    // The same feet offset is used here and in Catcher, so the rig already stands where its
    // catcher will hold it.
    GirlBackground& girl = SpawnGirl(world, Vec2{leftX, 0} + kFeetBelowCatcher, kCharacterScale, kLayer);
    Boy& boy = SpawnBoy(world, Vec2{rightX, 0} + kFeetBelowCatcher, kCharacterScale, kLayer);
    song.triggerLeftAnim = girl.girlAnim.get();
    song.triggerRightAnim = boy.boyAnimation.get();

    GameObject& moveObject = world.Create("playerMove");
    PlayerMoveDuet& move = moveObject.AddComponent<PlayerMoveDuet>();
    // Catcher returns a reference to a component that lives on its own object, so the stored
    // address stays good after this call.
    move.triggerLeft = &Catcher(world, "triggerLeft", leftX, girl.gameObject().GetComponent<Rig>());
    move.triggerRight = &Catcher(world, "triggerRight", rightX, boy.gameObject().GetComponent<Rig>());
    move.player = &player;
    move.song = &song;
    move.cam = &cam;
    const float reach = NoteObjectDuet::kFoodSize * 0.5f;
    // The outer values lie half a food beyond the outermost lanes; the inner ones stop 0.25 short
    // of the middle on each side, 0.5 apart. With food 0.85 wide, the outer ones are -2.125 and
    // 2.125.
    move.left_1 = kLaneX[0] - reach;
    move.left_2 = -0.25f;
    move.right_1 = 0.25f;
    move.right_2 = kLaneX[3] + reach;
    song.playerMove = &move;

    // The coins are made here, inactive, from the coinCount that the song has at this moment; a
    // later change of it does not alter how many exist.
    for (int i = 0; i < 2 * song.coinCount; ++i) {
        GameObject& object = world.Create("coinDuet");
        object.layer = kLayer;
        object.SetActive(false);
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.image = "art/ui/icon_coin.svg";
        sprite.size = {0.72f, 0.72f};
        sprite.sortingOrder = 40;
        CircleCollider2D& circle = object.AddComponent<CircleCollider2D>();
        circle.radius = 0.3f;
        circle.isTrigger = true;
        CoinDuet& coin = object.AddComponent<CoinDuet>();
        // This is -3.2 + 1.4 = -1.8, the bottom edge of the view.
        coin.posMaxBottom = -kCameraY + 1.4f;
        song.coins.emplace_back(&coin);
    }
}

Text& Label(RectTransform& parent, const char* name, const std::string& text, float size, Vec2 anchor,
            Vec2 position, Vec2 box, Color color = Color::White()) {
    Text& t = UiFactory::CreateText(parent, name, text, size, FontFace::Display, color);
    t.rectTransform().AnchorAt(anchor, position, box);
    t.wrap = false;
    // The outline grows with the letters: size 52 gets 4.68 units.
    t.outlineWidth = size * 0.09f;
    t.outlineColor = kArtOutline;
    return t;
}

void BuildBar(World& world, SongDuet& song) {
    Canvas& canvas = UiFactory::CreateCanvas(world, "battleCanvas", 10);
    RectTransform& root = canvas.rectTransform();

    RectTransform& top = UiFactory::CreateObject(world, "objTop", &root);
    top.StretchTop(330);
    // None of the pictures made in this function is a raycast target, so they do not catch the
    // touches that steer the singers.
    UiFactory::CreateImage(top, "imgShade", Color::Hex(0x07031C, 0.5f)).raycastTarget = false;
    Label(top, "txtNameSong", ActionHelper::GetSongTitle(VariableSystem::NameSong()), 52, {0.5f, 0}, {0, 70},
          {900, 80});

    RectTransform& bar = UiFactory::CreateObject(world, "objProcess", &top);
    bar.AnchorAt({0.5f, 0}, {-30, 200}, {kBarWidth, 56});
    UiFactory::CreateImage(bar, "imgFrame", Color::White(), "art/ui/bar_frame.svg").raycastTarget = false;
    RectTransform& inner = UiFactory::CreateObject(world, "objFill", &bar);
    // The inset of 10 on each side leaves a fill of 740 by 36 inside the frame of 760 by 56.
    inner.StretchFill({10, 10, 10, 10});
    Image& fill = UiFactory::CreateImage(inner, "imgProcess", Color::White(), "art/ui/bar_fill.svg");
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = Image::FillOrigin::Left;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    song.imgProcess = &fill;

    // The star pictures must be set before the loop, which gives each star the gray one to start
    // with.
    song.sprStarGold = "art/duet/star_gold.svg";
    song.sprStarGray = "art/duet/star_gray.svg";
    for (size_t i = 0; i < 3; ++i) {
        RectTransform& star = UiFactory::CreateObject(world, "imgStar", &bar);
        // Each star sits on the bar at its share of the song; the last one at the bar's end.
        const float x = -kBarWidth / 2 + kBarWidth * SongDuet::kStarAt[i];
        // The x is measured from the bar's centre: a share of 0.5 gives -380 + 380 = 0, a share of
        // 1 gives 380.
        star.AnchorAt({0.5f, 0.5f}, {x, -4}, {112, 112});
        Image& image = UiFactory::CreateImage(star, "imgStarArt", Color::White(), song.sprStarGray);
        image.preserveAspect = true;
        image.raycastTarget = false;
        song.imgStars[i] = &image;
    }

    Text& tuto = Label(root, "txtTuto", Localization::GetTranslation("Drag both singers to catch the food!"),
                       54, {0.5f, 0.5f}, {0, -260}, {1000, 90}, kYellow);
    // Label turns wrapping off; it is turned on again here because a translation may be longer
    // than the 1000 units of the box.
    tuto.wrap = true;
    tuto.gameObject().SetActive(true);
    song.txtTuto = &tuto;
}

}  // namespace

void BuildSceneDuet(World& world, const DuetOverlayBuilder& buildOverlay) {
    GameObject& session = world.Create("song");
    SongDuet& song = session.AddComponent<SongDuet>();
    GameObject& input = world.Create("player");
    PlayerDuet& player = input.AddComponent<PlayerDuet>();
    song.player = &player;

    Camera& cam = BuildStage(world, song);
    BuildSingers(world, song, player, cam);
    BuildBar(world, song);

    AudioSource& music = Speaker(world, "musicSource");
    song.musicSources.push_back(&music);
    song.soundSource = &Speaker(world, "soundSource");
    song.startSound = Cue(world, {"audio/gameplay/countdown.ogg", "audio/gameplay/countdown.wav"});
    // The builder may be empty. It runs last, so it is given a song whose scene, bar and sound
    // sources are already linked.
    if (buildOverlay) buildOverlay(world, song);
}

}  // namespace Quavera::GamePlay
