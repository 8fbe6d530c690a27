#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// How a keyframe blends into the next one.
enum class RigCurve { Linear, Stepped, Ease };

struct RigBone {
    std::string name;
    int parent = -1;      // index of the parent bone, always lower than this bone's; -1 for a root
    Vec2 position;        // rig units (world units at the rig object's scale 1), relative to the parent
    float rotation = 0;   // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

// An image a slot can show; sizes and offsets in rig units, in the bone's space.
struct RigAttachment {
    std::string image;         // asset path of an SVG
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of the size; this point sits at the offset
    Vec2 offset;               // from the bone's origin
    float rotation = 0;        // degrees, relative to the bone
};

struct RigSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; "" shows nothing
    std::map<std::string, RigAttachment> attachments;
    Color color = Color::White();
};

// What a skin changes in one slot: some of its attachments, and a tint over the slot's colour.
struct RigSkinSlot {
    std::map<std::string, RigAttachment> attachments;
    Color tint = Color::White();
};
struct RigSkin {
    std::map<int, RigSkinSlot> slots;  // by slot index
};

struct RigVecKey {
    float time = 0;  // seconds from the animation's start
    Vec2 value;
    RigCurve curve = RigCurve::Linear;
};
struct RigFloatKey {
    float time = 0;
    float value = 0;
    RigCurve curve = RigCurve::Linear;
};
struct RigColorKey {
    float time = 0;
    Color value;
    RigCurve curve = RigCurve::Linear;
};
struct RigAttachmentKey {
    float time = 0;
    std::string attachment;  // "" hides the slot
};

struct RigBoneTrack {
    int bone = 0;
    std::vector<RigVecKey> position;   // added to the setup position
    std::vector<RigFloatKey> rotation; // added to the setup rotation
    std::vector<RigVecKey> scale;      // multiplies the setup scale
};
struct RigSlotTrack {
    int slot = 0;
    std::vector<RigAttachmentKey> attachment;
    std::vector<RigColorKey> color;    // replaces the slot's setup colour (the skin's tint still applies)
};
struct RigEvent {
    float time = 0;
    std::string name;
};

struct RigAnimation {
    std::string name;
    float duration = 0;  // seconds
    bool loop = false;   // the default when a caller does not say
    std::vector<RigBoneTrack> bones;
    std::vector<RigSlotTrack> slots;
    std::vector<RigEvent> events;  // sorted by time
};

// A cut-out rig as its file describes it: bones, slots in draw order, skins and animations. Read only
// after loading; many Rig components share one.
class RigData {
public:
    static constexpr size_t kMaxBytes = 1u << 20;  // our biggest rig is a few kB
    static constexpr int kMaxDepth = 16;           // the format nests 6 deep
    static constexpr size_t kMaxItems = 4096;      // bones, slots, keys of one list

    // The rig at an asset path, through Resources (cached). nullptr after a logged warning when the
    // file is missing, too big or invalid.
    static std::shared_ptr<const RigData> Load(std::string_view path);
    // A rig from JSON text; `source` names it in warnings. nullptr after a logged warning when invalid.
    static std::shared_ptr<const RigData> Parse(const std::string& text, std::string_view source);

    std::vector<RigBone> bones;
    std::vector<RigSlot> slots;  // draw order: first is drawn first, at the back
    std::map<std::string, RigSkin> skins;
    std::map<std::string, RigAnimation> animations;

    int FindBone(std::string_view name) const;  // -1 if none
    int FindSlot(std::string_view name) const;  // -1 if none
    const RigAnimation* FindAnimation(std::string_view name) const;
    const RigSkin* FindSkin(std::string_view name) const;
    // The attachment a slot shows under a name, with the skin's override if it has one; nullptr if none.
    const RigAttachment* Attachment(int slot, const std::string& name, const RigSkin* skin) const;
};

// The curve-shaped fraction for t in 0..1.
float RigCurveApply(RigCurve curve, float t);

}  // namespace Engine
