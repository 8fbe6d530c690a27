#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/render/RenderDevice.h"
#include "platform/rig/RigData.h"

namespace Engine {

class TextureCache;

// The animation state of one cut-out rig: plays one animation at a time from a RigData, with a queue,
// a skin and events, and poses the bones. Rig (world) and UiRig (UI) build on it and draw the pose.
class RigPlayer {
public:
    using EventHandler = std::function<void(const std::string& name, float time)>;

    float timeScale = 1;   // on top of the time the owner advances by; 0 holds the pose
    EventHandler onEvent;  // animation events with their time in the animation, in seconds

    // The rig to play; resets to the setup pose with no animation and no skin. nullptr draws nothing.
    void SetData(std::shared_ptr<const RigData> data);
    const RigData* data() const { return data_.get(); }

    // Starts an animation now, dropping the queue; false with a warning (and the setup pose) for an
    // unknown name.
    bool SetAnimation(const std::string& name, bool loop);
    bool SetAnimation(const std::string& name);  // with the animation's own loop flag
    // Queues an animation to start `delay` seconds after the current one ends its pass (the end of its
    // duration; a loop keeps looping through the delay, a one-shot holds its last frame). With nothing
    // playing it starts after `delay`, in the setup pose until then. false with a warning for an
    // unknown name.
    bool AddAnimation(const std::string& name, bool loop, float delay = 0);
    // Seconds of an animation; 0 with a warning for an unknown name.
    float Duration(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    // Shows a skin's images and tints; "" for none. false with a warning (and no skin) for an unknown name.
    bool SetSkin(const std::string& name);
    const std::string& skin() const { return skinName_; }
    // Back to the setup pose with no animation playing; attachments set by SetAttachment are dropped.
    void SetToSetupPose();
    // Makes `attachment` ("" for none) the slot's setup attachment until the next SetToSetupPose (an
    // animation's own keys still swap it). false with a warning for an unknown slot.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    // Drops the attachments set by SetAttachment; the animation goes on.
    void SetSlotsToSetupPose();

    const std::string& animation() const { return current_.name; }  // "" when none; also while waiting
    float animationTime() const;        // seconds into the current pass
    bool animationDone() const;         // a one-shot reached its end, or nothing plays

    // Moves time on by `seconds` (the owner's scaled time; timeScale is applied by the owner): fires
    // events, starts queued entries, poses the bones.
    void Advance(float seconds);

    struct BonePose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    const BonePose* Bone(const std::string& name) const;                // posed local values; nullptr if none
    const std::string* SlotAttachment(const std::string& name) const;  // attachment shown; nullptr if no slot
    const RigAttachment* SlotImage(const std::string& name) const;     // with the skin; nullptr if hidden
    Color SlotColor(const std::string& name) const;                    // posed colour times the skin tint

protected:
    Affine BonePosed(int bone) const { return boneWorld_[bone]; }  // rig units, from the rig's origin
    // A slot's corners after `rigTo` (top-left, top-right, bottom-right, bottom-left of the image as
    // seen unflipped); false if it shows nothing.
    bool SlotQuad(int slot, const Affine& rigTo, Vec2 (&out)[4]) const;
    Bounds QuadBounds(const Affine& rigTo) const;
    // Draws every visible slot in order; rigToPixels maps rig units to output pixels.
    void DrawSlots(RenderDevice& device, TextureCache& textures, const Affine& rigToPixels, Color tint);

private:
    struct Entry {
        std::string name;
        const RigAnimation* anim = nullptr;
        bool loop = false;
        float delay = 0;
        double time = 0;  // seconds since it started; below 0 while waiting
    };
    struct SlotState {
        std::string attachment;
        Color color;
        std::string textureFor;
        int stepW = -1, stepH = -1;
        bool exact = true;  // false: a stand-in while the cache makes this size
        std::shared_ptr<Texture> texture;
    };

    const RigAnimation* Find(const std::string& name, const char* what) const;
    void Start(Entry entry, double time);
    void FireEvents(const Entry& e, double from, double to);
    void Pose();
    Color SlotColorAt(int slot) const;

    std::shared_ptr<const RigData> data_;
    const RigSkin* skin_ = nullptr;
    std::string skinName_;
    Entry current_;
    std::deque<Entry> queue_;
    bool zeroPending_ = false;  // the current entry has not yet delivered its events at time 0
    std::vector<BonePose> pose_;
    std::vector<Affine> boneWorld_;  // rig units, from the rig's origin
    std::vector<SlotState> slots_;
    std::map<int, std::string> attachmentOverride_;  // by slot index
    const RigSkin* preparedFor_ = nullptr;  // the skin whose images were asked for at the first draw
    bool prepared_ = false;
};

}  // namespace Engine
