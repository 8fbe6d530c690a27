#pragma once
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ResourceAsset.h"
#include "platform/engine/Math.h"
#include "content/CatalogueLoader.h"
#include "profile/GameEnums.h"

// The pictures of one lane as an arrow skin gives them (asset paths). An empty hold picture means the hold
// is drawn as a rounded bar in the lane's colours instead.
struct SpriteNoteGroup {
    std::string sprNoteButton;        // receptor at rest
    std::string sprNoteObjPress;      // receptor pressed
    std::string sprNoteConfirm;       // receptor in the moment after a hit ("" : the pressed one)
    std::string sprSplash;            // the skin's hit effect (effSkin): a burst centred on the receptor
                                      // ("": a ring of light)
    std::string sprLanePad;           // the lane's touch zone at the bottom of the screen ("": none drawn)
    std::string sprNoteObj;           // the player's tap note
    std::string sprNoteHold;          // the player's hold body
    std::string sprNoteHoldEnd;       // the player's hold tail
    std::string sprNoteHoldClick;     // the body while held
    std::string sprNoteHoldEndClick;  // the tail while held
    std::string sprNoteBoss;          // the opponent's tap note
    std::string sprNoteBossHold;  // the opponent's hold body (lane 0's serves every lane); "": the lane's own
    std::string sprNoteBossHoldEnd;  // the opponent's hold tail, as the body
    Engine::Color light;             // the lane's colours: hold bars, hit sparks, receptor flashes
    Engine::Color dark;
    float receptorRotation = 0;  // degrees counter-clockwise: one receptor picture can serve every lane
};

// One entry of a skin list: the free-coin entry of the shop (isCoin) or a skin. The player's state for it
// lives in the store ("kind" is the EnumName of skinFor):
//   unlocked          nameSkin + "_" + kind + "_IsUnLock"   bool; the default skin (idSkin 0) always reads
//                                                          unlocked
//   videos watched    nameSkin + "_CountAdsWatched"         int; no kind in it, so names of sold skins are
//                                                          unique over all kinds; the free-coin entry's is
//                                                          "Coin_CountAdsWatched", one for every tab
struct SkinConfig {
    bool isCoin = false;
    SkinFor skinFor = SkinFor::none;
    std::string sprSkin;   // shop picture; for food the food note itself
    int valueCoin = 100;   // free-coin entry: coins of an advert before the day's bonus
    int idSkin = -1;       // 0 for the default skin; its list index is idSkin + 1; -1 for the free-coin entry
    std::string nameSkin;  // the skin's name inside the boy or girl rig, and the base of its keys
    SkillType skillType = SkillType::none;
    std::string skillDescription;  // term of a text with "{0}" where the percentage goes
    float skillPercent = 0;        // percent
    int costSkin = 0;              // coins; 0: not sold for coins
    int costAdsSkin = 0;           // completed rewarded videos that unlock it; 0: not sold for videos
    SpriteNoteGroup noteLeft, noteDown, noteUp, noteRight;  // arrow skins

    std::string UnlockKey() const;
    std::string CountAdsKey() const;
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
    int countAdsWatched() const;  // the stored count, without the free-coin entry's daily reset
    void SetCountAdsWatched(int value) const;
};

// An arrow skin; it has nothing of its own beyond SkinConfig.
struct SkinArrowConfig : SkinConfig {};

namespace Quavera::Data {

// The skin catalogue, assets/data/skins.json:
//   "skeBoy", "skeGirl"       rig assets of the boy and the girl; their named skins are the boy and girl
//   skins "listSkinConfig"          boy skins "listSkinConfigGirl"      girl skins "listSkinConfigArrow"
//   arrow skins "listSkinConfigFood"      food skins (the notes of the duet mode)
// Every list starts with the free-coin entry, {"isCoin": true, "valueCoin": 100}, and then the skins in
// shop order, the default skin first:
//   {"idSkin": 1, "nameSkin": "neon", "sprSkin": "rigs/boy/shop_neon.svg", "costSkin": 800,
//    "costAdsSkin": 3, "skillType": "bonusCoin", "skillPercent": 10, "skillDescription": "Skill Bonus Coin"}
// idSkin is the entry's index less one; skillType is a SkillType name (absent: none); a "skinFor", if
// written, names the list's kind. Names follow the name rules of CatalogueLoader. An arrow skin names the
// folder of its art, "art": "art/skins/arrow/candy", holding per lane (LANE = left, down, up, right):
//   note_LANE, receptor_LANE                     required
//   receptor_LANE_pressed, receptor_LANE_confirm the receptor pressed and just after a hit (else the one
//   before) splash_LANE                                  the hit burst (else a ring of light) hold_LANE,
//   hold_end_LANE and their _pressed  hold pieces (else a bar in the lane's colours) note_LANE_opponent the
//   opponent's note (else the player's, dimmed) hold_opponent, hold_end_opponent             the opponent's
//   hold pieces, every lane (else the lane's own) lane_pad_LANE                                the touch zone
//   (else the default set's, art/gameplay)
// all ".svg", and "lanes": [{"light": "#C66BFF", "dark": "#6A17C2"}, ...] the lane colours (absent: the
// default set's). A food skin's sprSkin is the note picture and must be there; an arrow skin's shop picture
// should be. Boy and girl shop pictures are drawn with the rigs and not looked for.
//
// A bad entry (not a usable record, a free-coin entry out of place, a wrong idSkin, a bad or repeated name,
// missing required art) ends its list with a problem: a skin is addressed by its index, so nothing after it
// may move. The player's unlocks are kept by name and come back with a mended file. Lesser faults (a negative
// price, a percentage outside 0..100) are read as 0 with a problem.
//
// Look-ups by index check the range: outside, a warning and the defaults noted (no entry, 0, "").
class DataSkin {
public:
    static constexpr int kCoinPerAdvert = 50;    // the free-coin entry grants 50 more per advert of the day
    static constexpr int kMaxCoinAdsPerDay = 5;  // free-coin adverts a day
    static constexpr int kDefaultIndex = 1;      // index of the default skin in every list

    std::vector<SkinConfig> listSkinConfig;
    std::vector<SkinConfig> listSkinConfigGirl;
    std::vector<SkinConfig> listSkinConfigArrow;
    std::vector<SkinConfig> listSkinConfigFood;
    std::string skeBoy = "rigs/boy/boy.rig.json";
    std::string skeGirl = "rigs/girl/girl.rig.json";

    static ResourceAsset<DataSkin> asset;  // "data/skins"

    // The list of the kind; boy, none and any other value give the boy list.
    static const std::vector<SkinConfig>& GetListSkinConfig(SkinFor skinFor);
    static int Count(SkinFor skinFor);
    static const std::string& GetSke(SkinFor skinFor);  // skeGirl for girl, else skeBoy
    // The entry at list index idSkin; nullptr with a warning outside the list.
    static const SkinConfig* GetSkin(int idSkin, SkinFor skinFor);

    static int GetCostSkin(int idSkin, SkinFor skinFor);
    static int GetCostAdsSkin(int idSkin, SkinFor skinFor);
    static std::string GetNameSkin(int idSkin, SkinFor skinFor);
    static std::string GetSpriteDemo(int idSkin, SkinFor skinFor);  // sprSkin
    static std::string GetSpriteFood(int id);                       // sprSkin of food entry id
    static SkillType GetSkillType(int idSkin, SkinFor skinFor);
    static float GetSkillPercent(int idSkin, SkinFor skinFor);  // percent
    // The translated skillDescription, "{0}" still in it; "" for a skin without one.
    static std::string GetSkillDescription(int idSkin, SkinFor skinFor);
    // GetSkillDescription with "{0}" replaced by the percentage ("10", "12.5").
    static std::string GetSkillText(int idSkin, SkinFor skinFor);

    // The lane's pictures of arrow entry id (noteLeft, noteDown, noteUp, noteRight); an empty group outside.
    static const SpriteNoteGroup& GetSpriteNoteGroup(int id, ArrowDir dir);
    // The hit effect of arrow entry id as the input reads it: noteLeft's for left, noteRight's for down,
    // noteUp's for up and noteDown's for right. Down and right are crossed against GetSpriteNoteGroup;
    // a caller that wants a lane's own burst takes GetSpriteNoteGroup(id, dir).sprSplash.
    static const std::string& GetEffArrow(int id, ArrowDir dir);

    static bool CheckUnlockSkin(int idSkin, SkinFor skinFor);
    // Stores the unlock durably, with whatever paid for it (a Spend just before).
    static void SetUnlock(int idSkin, bool isUnlock, SkinFor skinFor);
    // The entry's video count. For the free-coin entry the count is the day's: on the first read of a new
    // day (local day of the year differs from DateCountAdsShop) it is set to 0 and the day stored. A skin's
    // count is never reset, so videos watched for it carry over any number of days.
    static int GetCountAdsWatchedSkin(int idSkin, SkinFor skinFor);
    static void SetCountAdsWatchedSkin(int idSkin, int value, SkinFor skinFor);  // durably
    // Coins of the free-coin advert: valueCoin + 50 x the stored count of boy entry id (no daily reset).
    static int GetValueCoin(int id);

    // The equipped index of the kind (IdSkinUsing, IdSkinGirlUsing, IdSkinArrowUsing, IdSkinFoodUsing). A
    // stored index outside the list, or naming the free-coin entry, is logged and reads as 1; -1 for none and
    // for a list without a default skin.
    static int GetIdSkinUsing(SkinFor skinFor);
    // The equipped entry, as GetIdSkinUsing picks it; nullptr for none.
    static const SkinConfig* GetCurrentSkinUsed(SkinFor skinFor);
    // Equips a skin: writes the kind's equipped index, durably. false, with a warning, for an index that is
    // not a skin.
    static bool SetSkinUsing(int idSkin, SkinFor skinFor);

    // Whether a locked boy or girl skin costs no more coins than StoreCoin (boys first, then girls). A
    // locked skin priced 0 counts; free-coin entries never do.
    static bool EnoughCoinForSkin();

    // List index of the first skin named exactly nameSkin (the free-coin entry has no name); -1 when none is.
    static int GetIdByName(std::string_view nameSkin, SkinFor skinFor);
    // The first skin named exactly nameSkin; nullptr when none is.
    static const SkinConfig* GetSkinByName(std::string_view nameSkin, SkinFor skinFor);

    // The catalogue from its checked root.
    static std::shared_ptr<const DataSkin> Read(const nlohmann::json& root, CatalogueReport& report);
};

}  // namespace Quavera::Data
