// Rig files: UTF-8 JSON, at most 1 MiB and 16 levels deep. Lengths are rig units (world units when the
// rig's object has scale 1; y up), angles degrees counter-clockwise, times seconds, colours "RRGGBB" or
// "RRGGBBAA" hex. Every field but a name has a default, so files carry only what differs.
//
// {
//   "bones": [                          in order; a parent comes before its children
//     { "name": "root",                 unique, required
//       "parent": "",                   a bone listed earlier; "" or absent for a root
//       "x": 0, "y": 0,                 setup position relative to the parent (0, 0)
//       "rotation": 0,                  setup rotation (0)
//       "scaleX": 1, "scaleY": 1 }      setup scale (1, 1)
//   ],
//   "slots": [                          draw order: first drawn first, at the back
//     { "name": "body",                 unique, required
//       "bone": "root",                 required
//       "attachment": "default",        shown in the setup pose; "" or absent shows nothing
//       "color": "FFFFFF",              setup tint (white)
//       "attachments": {                images the slot can show, by name
//         "default": { "image": "rigs/sample/body.svg",   asset path, required
//                      "width": 1, "height": 1,           size (1, 1)
//                      "pivotX": 0.5, "pivotY": 0.5,      0..1 of the size placed at the offset (centre)
//                      "x": 0, "y": 0, "rotation": 0 } }  offset from the bone (0, 0, 0)
//     }
//   ],
//   "skins": {                          by name
//     "red": { "body": {                by slot name
//       "attachments": { "default": { "image": "..." } },  fields over the slot's own attachment of
//                                                            that name, or a new attachment
//       "tint": "FF8080" } }           multiplies the slot's colour (white)
//   },
//   "animations": {                     by name
//     "idle": {
//       "duration": 1.0,                seconds, > 0; keys past it are refused
//       "loop": true,                   the default when the caller does not say (false)
//       "bones": { "root": {            by bone name; each list sorted by time
//         "position": [ { "time": 0, "x": 0, "y": 0, "curve": "linear" } ],   added to the setup
//         "rotation": [ { "time": 0, "value": 0 } ],                           added to the setup
//         "scale":    [ { "time": 0, "x": 1, "y": 1 } ] } },                   multiplies the setup
//                                       curve: "linear" (default), "stepped" or "ease", from this key
//                                       to the next
//       "slots": { "body": {            by slot name
//         "attachment": [ { "time": 0.5, "name": "blink" } ],                  "" hides the slot
//         "color": [ { "time": 0, "color": "FFFFFF", "curve": "linear" } ] } },
//       "events": [ { "time": 0.5, "name": "Effect" } ]
//     }
//   }
// }
#include "platform/rig/RigData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Counts levels by handing each child a limit one lower. With limit 1, [[]] passes, but [[1]] does
// not, because the number inside the inner list is tried at -1. The walk turns back as soon as the
// limit is passed, so its own recursion stays bounded however deep the document goes.
bool DeeperThan(const Json& j, int limit) {
    if (limit < 0) return true;
    if (j.is_array() || j.is_object())
        for (const auto& child : j)
            if (DeeperThan(child, limit - 1)) return true;
    return false;
}

// Reads one rig; the first fault it meets is kept in `error` and stops the reading.
class Reader {
public:
    explicit Reader(RigData& rig) : rig_(rig) {}
    // Empty means no fault so far. List cannot report a fault through its null result alone, so
    // its callers read this field to tell a bad list from an absent one.
    std::string error;

    // Always returns false, so a check can record its message and leave in one statement. A later
    // call does not replace the message, which keeps the report on the cause rather than on what
    // followed from it.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }

    // An absent key succeeds and leaves `out` as it was. Defaults therefore come from whatever the
    // caller put there: the struct's initial value, {1, 1} for a scale key, or the slot's own
    // attachment for a skin.
    bool Number(const Json& j, const char* key, float& out, const std::string& where) {
        const auto it = j.find(key);
        if (it == j.end()) return true;
        const std::optional<float> number = Engine::JsonNumber::Get<float>(*it);
        if (!number) return Fail(where + ": '" + key + "' is not a finite number within a float's range");
        out = *number;
        return true;
    }
    // As with Number, an absent key is a success that leaves `out` alone. A null or a number under
    // the key is a fault, not a missing value.
    bool Text(const Json& j, const char* key, std::string& out, const std::string& where) {
        const auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return Fail(where + ": '" + key + "' is not a string");
        out = it->get<std::string>();
        return true;
    }
    bool Colour(const Json& j, const char* key, Color& out, const std::string& where) {
        std::string hex;
        if (!Text(j, key, hex, where)) return false;
        // Absent and "" end up the same here: the colour already in `out` stays.
        if (hex.empty()) return true;
        // Must come before stoul, which would throw on text with no digits, stop quietly at a bad
        // character further on, and accept a sign or a 0x prefix.
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Fail(where + ": '" + key + "' is not RRGGBB or RRGGBBAA hex");
        const uint32_t v = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
        // With eight digits the low byte is the alpha and the rest moves down: "FF808040" gives
        // the colour 0xFF8080 and alpha 0x40 / 255, about 0.25. Eight hex digits just fill the 32
        // bits of `v`.
        out = hex.size() == 6 ? Color::Hex(v) : Color::Hex(v >> 8, (v & 0xff) / 255.0f);
        return true;
    }
    // Unlike the other field readers this one writes `out` on every success, so a key without a
    // curve becomes linear whatever `out` held.
    bool Curve(const Json& j, RigCurve& out, const std::string& where) {
        std::string name = "linear";
        if (!Text(j, "curve", name, where)) return false;
        if (name == "linear") out = RigCurve::Linear;
        else if (name == "stepped") out = RigCurve::Stepped;
        else if (name == "ease") out = RigCurve::Ease;
        else return Fail(where + ": unknown curve '" + name + "'");
        return true;
    }
    // A null result means either that the key is absent, which is often fine, or that a fault was
    // recorded. Every caller has to look at `error` before treating null as "nothing listed".
    // `object` picks which of the two JSON containers is accepted.
    const Json* List(const Json& j, const char* key, bool object, const std::string& where) {
        const auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (object ? !it->is_object() : !it->is_array()) {
            Fail(where + ": '" + key + "' is not " + (object ? "an object" : "a list"));
            return nullptr;
        }
        // A list of exactly kMaxItems entries still passes. The cap also bounds the name searches,
        // which scan all earlier bones or slots for each new one.
        if (it->size() > RigData::kMaxItems) {
            Fail(where + ": '" + key + "' has more than " + std::to_string(RigData::kMaxItems) + " entries");
            return nullptr;
        }
        // Points into the parsed document, so it is good only while the root held by Parse lives.
        return &*it;
    }
    // Needed before fields are read: find on a JSON value that is not an object just returns
    // end(), so a stray number or string would otherwise pass as an entry with every field left
    // out.
    bool Entry(const Json& j, const std::string& where) {
        return j.is_object() ? true : Fail(where + " is not an object");
    }

    // Bones are read first because slots and animations refer to them by index. Each is appended
    // only once all its fields are good, so rig_.bones always holds exactly the bones listed
    // before the current one.
    bool Bones(const Json& root) {
        const Json* list = List(root, "bones", false, "rig");
        if (!error.empty()) return false;
        // The one list a rig cannot do without; slots, skins and animations may all be absent.
        if (!list || list->empty()) return Fail("rig has no bones");
        for (const Json& b : *list) {
            // Messages use the position in the list until the name is known to be present; the
            // first bone is "bone 0".
            const std::string where = "bone " + std::to_string(rig_.bones.size());
            if (!Entry(b, where)) return false;
            RigBone bone;
            std::string parent;
            if (!Text(b, "name", bone.name, where) || !Text(b, "parent", parent, where)) return false;
            if (bone.name.empty()) return Fail(where + " has no name");
            if (rig_.FindBone(bone.name) >= 0) return Fail("bone '" + bone.name + "' is listed twice");
            if (!parent.empty()) {
                // The search sees only bones already appended, so a bone cannot name itself or a
                // later one. Every parent index is thus smaller than its child's, which rules out
                // cycles and lets a single forward pass reach parents before children.
                bone.parent = rig_.FindBone(parent);
                if (bone.parent < 0) return Fail("bone '" + bone.name + "': parent '" + parent + "' is not listed before it");
            }
            if (!Number(b, "x", bone.position.x, where) || !Number(b, "y", bone.position.y, where) ||
                !Number(b, "rotation", bone.rotation, where) || !Number(b, "scaleX", bone.scale.x, where) ||
                !Number(b, "scaleY", bone.scale.y, where))
                return false;
            rig_.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Overwrites only the fields the JSON carries, so it serves both a fresh attachment and a
    // skin's copy of an existing one. It does not judge the result; CheckAttachment does that
    // afterwards.
    bool AttachmentFields(const Json& j, RigAttachment& a, const std::string& where) {
        if (!Entry(j, where)) return false;
        return Text(j, "image", a.image, where) && Number(j, "width", a.size.x, where) &&
               Number(j, "height", a.size.y, where) && Number(j, "pivotX", a.pivot.x, where) &&
               Number(j, "pivotY", a.pivot.y, where) && Number(j, "x", a.offset.x, where) &&
               Number(j, "y", a.offset.y, where) && Number(j, "rotation", a.rotation, where);
    }
    // Kept apart from the field reading so that it tests the merged attachment. A skin entry may
    // then leave out the image or the size, provided the slot's attachment supplies it.
    bool CheckAttachment(const RigAttachment& a, const std::string& where) {
        if (a.image.empty()) return Fail(where + " has no image");
        if (!(a.size.x > 0 && a.size.y > 0)) return Fail(where + " has no positive size");
        return true;
    }

    bool Slots(const Json& root) {
        const Json* list = List(root, "slots", false, "rig");
        // No slots at all is accepted; a "slots" of the wrong type or over the cap is not.
        if (!list) return error.empty();
        for (const Json& s : *list) {
            const std::string where = "slot " + std::to_string(rig_.slots.size());
            if (!Entry(s, where)) return false;
            RigSlot slot;
            std::string bone;
            if (!Text(s, "name", slot.name, where) || !Text(s, "bone", bone, where) ||
                !Text(s, "attachment", slot.attachment, where) || !Colour(s, "color", slot.color, where))
                return false;
            if (slot.name.empty()) return Fail(where + " has no name");
            if (rig_.FindSlot(slot.name) >= 0) return Fail("slot '" + slot.name + "' is listed twice");
            // Bone names are never empty, so a slot without a "bone" finds nothing here and is
            // refused as having an unknown bone.
            slot.bone = rig_.FindBone(bone);
            if (slot.bone < 0) return Fail("slot '" + slot.name + "': unknown bone '" + bone + "'");
            // An absent "attachments" skips the block and is settled by the error check after it,
            // which also catches a malformed one.
            if (const Json* atts = List(s, "attachments", true, "slot '" + slot.name + "'")) {
                for (const auto& [name, a] : atts->items()) {
                    const std::string at = "slot '" + slot.name + "' attachment '" + name + "'";
                    RigAttachment att;
                    if (!AttachmentFields(a, att, at) || !CheckAttachment(att, at)) return false;
                    slot.attachments[name] = std::move(att);
                }
            }
            if (!error.empty()) return false;
            // Can only be tested once the slot's attachments are in. They are the slot's own: a
            // name that only a skin adds does not count for the setup pose.
            if (!slot.attachment.empty() && !slot.attachments.count(slot.attachment))
                return Fail("slot '" + slot.name + "' shows unknown attachment '" + slot.attachment + "'");
            // The position in this vector is both the draw order and the index that skins and slot
            // tracks store, so slots must not be reordered after this point.
            rig_.slots.push_back(std::move(slot));
        }
        return true;
    }

    // Runs after Slots, since it turns slot names into indices and copies the slots' attachments
    // as starting points.
    bool Skins(const Json& root) {
        const Json* skins = List(root, "skins", true, "rig");
        if (!skins) return error.empty();
        // The JSON library keeps object members sorted by key, so skins are visited by name, not
        // in file order. When several are faulty, the one reported is the first by name.
        for (const auto& [skinName, s] : skins->items()) {
            const std::string where = "skin '" + skinName + "'";
            if (!Entry(s, where)) return false;
            RigSkin skin;
            for (const auto& [slotName, entry] : s.items()) {
                const int slot = rig_.FindSlot(slotName);
                if (slot < 0) return Fail(where + ": unknown slot '" + slotName + "'");
                const std::string at = where + " slot '" + slotName + "'";
                if (!Entry(entry, at)) return false;
                // Creates the entry even when the skin gives only a tint; the attachment lookup
                // then finds no override and falls back to the slot.
                RigSkinSlot& out = skin.slots[slot];
                if (!Colour(entry, "tint", out.tint, at)) return false;
                if (const Json* atts = List(entry, "attachments", true, at)) {
                    for (const auto& [name, a] : atts->items()) {
                        const auto base = rig_.slots[slot].attachments.find(name);
                        // Starts from a copy of the slot's attachment of the same name. If that
                        // one is 1 x 2 and the skin gives only an image, the result has the new
                        // image and is still 1 x 2. Under a new name it starts from the defaults,
                        // so the skin must bring the image itself.
                        RigAttachment att = base != rig_.slots[slot].attachments.end() ? base->second : RigAttachment{};
                        const std::string an = at + " attachment '" + name + "'";
                        if (!AttachmentFields(a, att, an) || !CheckAttachment(att, an)) return false;
                        // The merged attachment is stored whole, so nothing has to be combined
                        // when it is looked up later.
                        out.attachments[name] = std::move(att);
                    }
                }
                if (!error.empty()) return false;
            }
            rig_.skins[skinName] = std::move(skin);
        }
        return true;
    }

    // Key times lie in 0..duration and never go back.
    bool KeyTime(const Json& k, float duration, float& last, float& time, const std::string& where) {
        // `last` carries the previous key's time from call to call and must start at 0 for each
        // track.
        if (!Entry(k, where) || !Number(k, "time", time, where)) return false;
        // Both ends are allowed: with a duration of 1, keys at 0 and at 1 pass and one at 1.01 is
        // refused.
        if (time < 0 || time > duration) return Fail(where + ": time " + std::to_string(time) + " is outside 0.." + std::to_string(duration));
        // Equal times pass, so 0, 0.5, 0.5, 1 is a valid track, while 0.5 followed by 0.4 is not.
        if (time < last) return Fail(where + ": keys are not sorted by time");
        last = time;
        return true;
    }
    // Shared by every track and by events. The time is checked here, and `fill` reads the rest of
    // the key, returning false after recording a fault. Any Key type with a `time` member will do.
    template <typename Key, typename Fill>
    bool Keys(const Json& track, const char* key, float duration, std::vector<Key>& out, const std::string& where,
              Fill fill) {
        const Json* list = List(track, key, false, where);
        // A track may be left out, in which case `out` stays empty and the read succeeds.
        if (!list) return error.empty();
        float last = 0;
        for (const Json& k : *list) {
            const std::string at = where + " " + key + " key " + std::to_string(out.size());
            Key made;
            if (!KeyTime(k, duration, last, made.time, at) || !fill(k, made, at)) return false;
            out.push_back(std::move(made));
        }
        return true;
    }

    // Reads everything into a local animation and stores it only at the end. Bones and slots must
    // be complete by now, because tracks hold their indices and are checked against them.
    bool Animation(const std::string& name, const Json& a) {
        const std::string where = "animation '" + name + "'";
        if (!Entry(a, where)) return false;
        RigAnimation anim;
        anim.name = name;
        // Has to be read before any track, as it is the upper limit for every key time.
        if (!Number(a, "duration", anim.duration, where)) return false;
        if (!(anim.duration > 0)) return Fail(where + " has no positive duration");
        if (const auto it = a.find("loop"); it != a.end()) {
            if (!it->is_boolean()) return Fail(where + ": 'loop' is not true or false");
            anim.loop = it->get<bool>();
        }
        const float d = anim.duration;
        // Makes a key reader for a pair of field names. The inner lambda copies the two pointers,
        // which is enough because they point to string literals.
        const auto vec = [this](const char* x, const char* y) {
            return [this, x, y](const Json& k, RigVecKey& key, const std::string& at) {
                return Number(k, x, key.value.x, at) && Number(k, y, key.value.y, at) && Curve(k, key.curve, at);
            };
        };
        if (const Json* bones = List(a, "bones", true, where)) {
            for (const auto& [boneName, t] : bones->items()) {
                RigBoneTrack track;
                track.bone = rig_.FindBone(boneName);
                const std::string at = where + " bone '" + boneName + "'";
                if (track.bone < 0) return Fail(where + ": unknown bone '" + boneName + "'");
                if (!Entry(t, at)) return false;
                // Scale keys multiply the setup, so an axis left out must be 1 to change nothing:
                // {"time": 0.5, "x": 2} gives (2, 1).
                auto ones = [this](const Json& k, RigVecKey& key, const std::string& w) {
                    key.value = {1, 1};
                    return Number(k, "x", key.value.x, w) && Number(k, "y", key.value.y, w) && Curve(k, key.curve, w);
                };
                auto angle = [this](const Json& k, RigFloatKey& key, const std::string& w) {
                    return Number(k, "value", key.value, w) && Curve(k, key.curve, w);
                };
                if (!Keys(t, "position", d, track.position, at, vec("x", "y")) ||
                    !Keys(t, "rotation", d, track.rotation, at, angle) || !Keys(t, "scale", d, track.scale, at, ones))
                    return false;
                anim.bones.push_back(std::move(track));
            }
        }
        // A null bone list may have been a fault rather than an absence; this stops before the
        // slots are read.
        if (!error.empty()) return false;
        if (const Json* slots = List(a, "slots", true, where)) {
            for (const auto& [slotName, t] : slots->items()) {
                RigSlotTrack track;
                track.slot = rig_.FindSlot(slotName);
                const std::string at = where + " slot '" + slotName + "'";
                if (track.slot < 0) return Fail(where + ": unknown slot '" + slotName + "'");
                if (!Entry(t, at)) return false;
                const RigSlot& slot = rig_.slots[track.slot];
                // Holding `slot` by reference is sound because rig_.slots no longer grows once
                // animations are being read.
                auto swap = [this, &slot](const Json& k, RigAttachmentKey& key, const std::string& w) {
                    if (!Text(k, "name", key.attachment, w)) return false;
                    // An empty name passes, as it hides the slot. Any other must be among the
                    // slot's own attachments, so a key resolves with whichever skin is worn, or
                    // with none.
                    if (!key.attachment.empty() && !slot.attachments.count(key.attachment))
                        return Fail(w + ": unknown attachment '" + key.attachment + "'");
                    return true;
                };
                auto colour = [this](const Json& k, RigColorKey& key, const std::string& w) {
                    return Colour(k, "color", key.value, w) && Curve(k, key.curve, w);
                };
                if (!Keys(t, "attachment", d, track.attachment, at, swap) || !Keys(t, "color", d, track.color, at, colour))
                    return false;
                anim.slots.push_back(std::move(track));
            }
        }
        if (!error.empty()) return false;
        auto named = [this](const Json& k, RigEvent& e, const std::string& w) {
            if (!Text(k, "name", e.name, w)) return false;
            // An event without a name is refused, unlike an attachment key, where an empty name
            // has a meaning.
            return e.name.empty() ? Fail(w + " has no name") : true;
        };
        if (!Keys(a, "events", d, anim.events, where, named)) return false;
        rig_.animations[name] = std::move(anim);
        return true;
    }

    // The order follows the references: slots name bones, skins name slots, and animations name
    // both, each checked against what has been read already.
    bool Read(const Json& root) {
        if (!root.is_object()) return Fail("the file is not a JSON object");
        if (!Bones(root) || !Slots(root) || !Skins(root)) return false;
        const Json* anims = List(root, "animations", true, "rig");
        if (anims)
            for (const auto& [name, a] : anims->items())
                if (!Animation(name, a)) return false;
        // Also covers "animations" being present but malformed, where List gave null and the loop
        // was skipped.
        return error.empty();
    }

private:
    // Filled in place while reading, so after a fault it is left half built; Parse then discards
    // it.
    RigData& rig_;
};

}  // namespace

float RigCurveApply(RigCurve curve, float t) {
    t = Clamp01(t);
    switch (curve) {
        // Holds the earlier key for the whole interval and switches only when t reaches 1.
        case RigCurve::Stepped: return t < 1 ? 0.0f : 1.0f;
        // Smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
        case RigCurve::Ease: return t * t * (3 - 2 * t);
        case RigCurve::Linear: break;
    }
    return t;
}

// Gives either a fully checked rig or nullptr with one warning, never a partial rig. The checks go
// from cheap to costly: size before parsing, depth before reading. `source` is used only in the
// warnings.
std::shared_ptr<const RigData> RigData::Parse(const std::string& text, std::string_view source) {
    if (text.size() > kMaxBytes) {
        Log::Warn("rig ", source, ": ", text.size(), " bytes is over the cap of ", kMaxBytes, "; not loaded");
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before the root is used.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Warn("rig ", source, ": not valid JSON; not loaded");
        return nullptr;
    }
    if (DeeperThan(root, kMaxDepth)) {
        Log::Warn("rig ", source, ": nested deeper than ", kMaxDepth, " levels; not loaded");
        return nullptr;
    }
    auto rig = std::make_shared<RigData>();
    Reader reader(*rig);
    bool ok = false;
    // Turns an exception thrown during reading into an ordinary refusal. Fail keeps an earlier
    // message if there is one.
    try {
        ok = reader.Read(root);
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    if (!ok) {
        Log::Warn("rig ", source, ": ", reader.error, "; not loaded");
        return nullptr;
    }
    return rig;
}

// Hands the file's text to Parse, with the path as the name its warnings show.
std::shared_ptr<const RigData> RigData::Load(std::string_view path) {
    const std::string source(path);
    return Resources::LoadParsed<RigData>(path, [&source](const std::string& text) { return Parse(text, source); });
}

// Returns an index, or -1 when nothing matches. The reader calls it while the list is still
// growing, which is why references are kept as indices: a pointer could dangle when the vector
// reallocates.
int RigData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int RigData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this rig's own map, so it must not outlive the rig.
const RigAnimation* RigData::FindAnimation(std::string_view name) const {
    const auto it = animations.find(std::string(name));
    return it == animations.end() ? nullptr : &it->second;
}

const RigSkin* RigData::FindSkin(std::string_view name) const {
    const auto it = skins.find(std::string(name));
    return it == skins.end() ? nullptr : &it->second;
}

// Looks in the skin first, then in the slot, so a skin need list only what it changes. If a skin
// replaces "default" but not "blink", "blink" still comes from the slot. Null means there is
// nothing to show: an empty or unknown name, or a slot index out of range.
const RigAttachment* RigData::Attachment(int slot, const std::string& name, const RigSkin* skin) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || name.empty()) return nullptr;
    if (skin) {
        const auto s = skin->slots.find(slot);
        if (s != skin->slots.end()) {
            const auto a = s->second.attachments.find(name);
            if (a != s->second.attachments.end()) return &a->second;
        }
    }
    const auto a = slots[slot].attachments.find(name);
    return a == slots[slot].attachments.end() ? nullptr : &a->second;
}

}  // namespace Engine
