#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

class Canvas;
class Component;
class RectTransform;
class Selectable;
class TextureCache;
class UiPainter;

// The UI's frame work: routes this frame's pointer, wheel and Escape input to the widgets (OnInput,
// before any Update), and draws every enabled canvas after the world (a RenderLayer), by sortingOrder.
// Hit testing: the topmost graphic with raycastTarget under the pointer (the last drawn) catches it;
// inactive objects and subtrees of a CanvasGroup with blocksRaycasts false catch nothing, and a RectMask
// limits its children to its rect. See PointerHandler.h for how events reach components.
class UiSystem : public FrameSystem, public RenderLayer {
public:
    static constexpr int kRenderOrder = 100;  // after the world layer (0)

    // Adds itself to the world as a system and as the UiSystem service (set it up before building
    // scenes), and to the pipeline's layers when given one. Destroy it before the world.
    UiSystem(World& world, TextureCache& textures, RenderPipeline* pipeline = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    float dragThreshold = 20;  // canvas units a finger moves before a drag begins and a click is off

    void OnInput(World& world) override;
    int renderOrder() const override { return kRenderOrder; }
    void Draw(World& world, RenderDevice& device) override;

    // The topmost raycast target under a point in output pixels, nullptr if none.
    GameObject* Raycast(Vec2 outputPixels);
    bool IsPointerOverUi(Vec2 outputPixels) { return Raycast(outputPixels) != nullptr; }
    // The finger went down on a UI object (true until the frame after it lifts): gameplay ignores it.
    bool IsFingerOnUi(int fingerId) const;

    // An object by a path of names, e.g. "PanelHome/btnPlay": the first segment is any object of that
    // name, at any depth, and each further one a direct child. An active match wins over an inactive one.
    static GameObject* FindByPath(World& world, std::string_view path);
    // Clicks the Button (or flips the Toggle, opens the Dropdown, focuses the InputField) at the path,
    // as a finger would; false, with a warning, when there is none or it is not interactable.
    static bool Click(World& world, std::string_view path);

    // Escape (and Android's back key) runs the newest callback whose owner is alive; the owner pops it
    // when its panel closes.
    using BackId = unsigned long long;
    BackId PushBack(const Object& owner, std::function<void()> onBack);
    void PopBack(BackId id);
    bool Back();  // false when no callback was there

    // The keyboard focus (an input field); a press anywhere else ends it.
    void SetFocus(Selectable* selectable);
    Selectable* focus() const { return focus_.get(); }

    // Canvases list themselves here while enabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Finger {
        int id = -1;
        Handle<Canvas> canvas;
        Handle<GameObject> pressObject;
        Handle<Component> press, drag;
        PointerHandler* pressHandler = nullptr;  // valid while its handle is
        PointerHandler* dragHandler = nullptr;
        Vec2 pressPosition, lastPosition;  // canvas units
        bool inside = false, dragging = false, overUi = false, ended = false;
    };
    struct Hit {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
    };
    struct BackEntry {
        BackId id;
        std::weak_ptr<const void> owner;
        std::function<void()> onBack;
    };

    std::vector<Canvas*> SortedCanvases() const;
    void UpdateCanvasSizes(Vec2 output);
    Hit HitTest(Vec2 outputPixels);
    void HitNode(RectTransform& rt, const Rect& parentRect, const Affine& parentToCanvas, const Rect* clip,
                 Vec2 point, GameObject*& best);
    void DrawNode(RectTransform& rt, const Rect& parentRect, const Affine& parentToPixels, float alpha,
                  UiPainter& painter);

    PointerEventData EventFor(const Finger& f, const PointerEvent& e, GameObject* hovered) const;
    void Press(const PointerEvent& e);
    void Move(Finger& f, const PointerEvent& e);
    void Release(Finger& f, const PointerEvent& e, bool canceled);
    void BeginDrag(Finger& f, PointerEventData& d);

    World& world_;
    TextureCache& textures_;
    RenderPipeline* pipeline_;
    std::vector<Canvas*> canvases_;
    std::vector<Finger> fingers_;
    std::vector<BackEntry> back_;
    BackId nextBack_ = 1;
    Handle<Selectable> focus_;
};

}  // namespace Engine
