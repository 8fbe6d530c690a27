/*
 * Turns a frame's input into calls on widgets, and draws the canvases they sit on. OnInput
 * refreshes the canvas sizes, then sends each pointer event through Press, Move or Release, and
 * after that handles the wheel and Escape. HitNode and DrawNode walk the same tree in the same
 * order, so what is drawn last is also what a pointer hits. A Finger carries a touch from press to
 * lift; its handles are checked again before each callback, because an earlier callback may have
 * disabled or destroyed the widget. Focus and the back stack share Escape, focus first.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPainter.h"

namespace Engine {
namespace {

// An object counts as under itself. A null object or a null ancestor gives false, so a pointer
// over nothing is inside nothing.
bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* g = object; g; g = g->parentObject())
        if (g == ancestor) return true;
    return false;
}

// The nearest enabled handler from `from` up to the canvas root that wants this kind of event.
template <typename Wants>
Component* FindHandler(GameObject* from, const GameObject* stop, Wants wants, PointerHandler*& handler) {
    // Climbing lets a label inside a button pass the press on to the button. Within one object the
    // first matching component in list order wins.
    for (GameObject* g = from; g; g = g->parentObject()) {
        for (const auto& c : g->components()) {
            if (!c->isActiveAndEnabled()) continue;
            // The handler is found by a cross-cast, so the Component is returned beside it: the
            // caller keeps a handle to the component and learns from it whether the handler
            // pointer still holds.
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && wants(*h)) {
                handler = h;
                return c.get();
            }
        }
        // Tested after the components, so the canvas root itself may still handle the event.
        if (g == stop) break;
    }
    handler = nullptr;
    return nullptr;
}

// Gives the raw handler pointer back only while its component is alive and enabled. Call it again
// after every callback rather than keeping its result.
PointerHandler* Live(const Handle<Component>& c, PointerHandler* h) {
    const Component* p = c.get();
    return p && p->isActiveAndEnabled() ? h : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, TextureCache& textures, RenderPipeline* pipeline)
    : world_(world), textures_(textures), pipeline_(pipeline) {
    world_.AddSystem(*this);
    world_.SetService<UiSystem>(this);
    if (pipeline_) pipeline_->AddLayer(*this);
    // Canvases enabled before the system existed.
    for (Scene* scene : {&world_.activeScene(), &world_.persistentScene()})
        for (GameObject* root : scene->roots())
            if (Canvas* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) Add(*c);
}

UiSystem::~UiSystem() {
    // A canvas may outlive the system; clearing its back pointer keeps it from reaching a
    // destroyed one.
    for (Canvas* c : canvases_) c->system_ = nullptr;
    if (pipeline_) pipeline_->RemoveLayer(*this);
    world_.RemoveSystem(*this);
    // Another system may have taken the service over since, and its entry must stay.
    if (world_.service<UiSystem>() == this) world_.SetService<UiSystem>(nullptr);
}

// Keeps a canvas in at most one system's list: adding it twice changes nothing, and adding it
// elsewhere first takes it out of the old list.
void UiSystem::Add(Canvas& canvas) {
    if (canvas.system_ == this) return;
    if (canvas.system_) canvas.system_->Remove(canvas);
    canvas.system_ = this;
    canvases_.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    if (canvas.system_ != this) return;
    std::erase(canvases_, &canvas);
    canvas.system_ = nullptr;
}

// Returns a sorted copy, back to front. Equal sorting orders fall back to creation order, so
// drawing and hit testing agree on which canvas is on top: orders 0, 10, 0 give the older 0, the
// newer 0, then 10.
std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> sorted = canvases_;
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    });
    return sorted;
}

// Runs before input as well as before drawing, so both lay out against the current output size.
void UiSystem::UpdateCanvasSizes(Vec2 output) {
    for (Canvas* c : canvases_) c->SetOutputSize(output);
}

// Hit testing

void UiSystem::HitNode(RectTransform& rt, const Rect& parentRect, const Affine& parentToCanvas,
                       const Rect* clip, Vec2 point, GameObject*& best) {
    GameObject& g = rt.gameObject();
    if (!g.activeInHierarchy() || g.destroying()) return;
    Rect rect;
    Affine m;
    // A canvas starts its own coordinate space: the parent rect is ignored and the rect is the
    // canvas size from (0, 0).
    if (Canvas* c = rt.canvasHere()) {
        rect = {0, 0, c->size().x, c->size().y};
    } else {
        const RectTransform::Placement placed = rt.Place(parentRect, false);
        rect = placed.rect;
        m = parentToCanvas * placed.toParent;
    }
    // Returning before the children are visited is what takes the whole subtree out of hit
    // testing.
    if (const CanvasGroup* group = rt.group(); group && !group->blocksRaycasts) return;
    // A later hit overwrites `best`, so children beat their parent and later siblings beat earlier
    // ones. The clip used here comes from the ancestors; this node's own mask applies only to its
    // children.
    if (const Graphic* graphic = rt.graphic(); graphic && (!clip || clip->Contains(point)))
        if (graphic->Raycast(m.Inverse().Apply(point), rect)) best = &g;
    // Declared outside the block because `clip` may point to it during the recursion below.
    Rect narrowed;
    if (rt.mask()) {
        narrowed = UiGeometry::TransformedBounds(m, rect);
        // Nested masks can only shrink the area: a mask spanning x 0..100 inside a clip of 50..200
        // leaves 50..100.
        if (clip) narrowed = narrowed.Intersect(*clip);
        clip = &narrowed;
    }
    for (RectTransform* child : rt.uiChildren()) HitNode(*child, rect, m, clip, point, best);
}

UiSystem::Hit UiSystem::HitTest(Vec2 pixels) {
    const std::vector<Canvas*> sorted = SortedCanvases();
    // Goes from the front canvas to the back and stops at the first hit. The point is converted
    // for each canvas, as their scales can differ.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Canvas* canvas = *it;
        GameObject* best = nullptr;
        HitNode(canvas->rectTransform(), {}, {}, nullptr, canvas->ToCanvas(pixels), best);
        if (best) return {best, canvas};
    }
    return {};
}

GameObject* UiSystem::Raycast(Vec2 outputPixels) {
    return HitTest(outputPixels).object;
}

// A lifted finger still counts until the next OnInput erases it, so code running later in the
// frame of the lift still sees the touch as the UI's.
bool UiSystem::IsFingerOnUi(int fingerId) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.id == fingerId && f.overUi; });
}

// Pointer routing

PointerEventData UiSystem::EventFor(const Finger& f, const PointerEvent& e, GameObject* hovered) const {
    PointerEventData d;
    d.fingerId = e.fingerId;
    d.canvas = f.canvas.get();
    // Without a canvas the position stays in output pixels.
    d.position = d.canvas ? d.canvas->ToCanvas(e.position) : e.position;
    d.pressPosition = f.pressPosition;
    // Measured from the last event handled, so callers must build the event before they update
    // lastPosition.
    d.delta = d.position - f.lastPosition;
    d.stamp = e.stamp;
    d.hovered = hovered;
    d.dragging = f.dragging;
    return d;
}

void UiSystem::BeginDrag(Finger& f, PointerEventData& d) {
    // The event was built before the drag began, so its flag is set along with the finger's.
    f.dragging = d.dragging = true;
    if (PointerHandler* drag = Live(f.drag, f.dragHandler)) drag->OnBeginDrag(d);
    // The drag takes the finger over: the widget it went down on does not click.
    if (f.press.get() && f.press.get() != f.drag.get()) {
        if (PointerHandler* press = Live(f.press, f.pressHandler)) press->OnPointerUp(d);
        // With the press forgotten, Release sends neither a second OnPointerUp nor a click. When
        // one component takes both press and drag, the press stays and `dragging` holds back the
        // click instead.
        f.press.reset();
        f.pressHandler = nullptr;
    }
}

void UiSystem::Press(const PointerEvent& e) {
    const Hit hit = HitTest(e.position);
    Finger f;
    f.id = e.fingerId;
    f.overUi = hit.object != nullptr;
    Canvas* canvas = hit.canvas;
    // A touch that hits nothing is still measured in the front canvas's units.
    if (!canvas && !canvases_.empty()) canvas = SortedCanvases().back();
    f.canvas = canvas;
    f.pressPosition = f.lastPosition = canvas ? canvas->ToCanvas(e.position) : e.position;

    // Focus ends before any press callback runs, so a focus set by the pressed widget is not
    // undone here. A press inside the focused widget keeps it.
    if (Selectable* focused = focus_.get(); focused && !IsUnder(hit.object, &focused->gameObject()))
        SetFocus(nullptr);

    if (hit.object) {
        const GameObject* root = &hit.canvas->gameObject();
        f.press = FindHandler(
            hit.object, root, [](const PointerHandler& h) { return h.TakesPress(); }, f.pressHandler);
        f.drag = FindHandler(
            hit.object, root, [](const PointerHandler& h) { return h.TakesDrag(); }, f.dragHandler);
        if (Component* p = f.press.get()) f.pressObject = &p->gameObject();
    }
    PointerEventData d = EventFor(f, e, hit.object);
    if (PointerHandler* drag = Live(f.drag, f.dragHandler)) drag->OnInitializePotentialDrag(d);
    if (PointerHandler* press = Live(f.press, f.pressHandler)) {
        press->OnPointerDown(d);
        f.inside = true;
    }
    // Such a handler skips the drag threshold. It is looked up afresh because OnPointerDown may
    // have disabled it.
    if (PointerHandler* drag = Live(f.drag, f.dragHandler); drag && drag->DragsAtOnce()) BeginDrag(f, d);
    // Stored last, with whatever BeginDrag changed; during the callbacks above, IsFingerOnUi does
    // not know this finger yet.
    fingers_.push_back(f);
}

void UiSystem::Move(Finger& f, const PointerEvent& e) {
    GameObject* hovered = HitTest(e.position).object;
    PointerEventData d = EventFor(f, e, hovered);
    f.lastPosition = d.position;
    if (PointerHandler* press = Live(f.press, f.pressHandler)) {
        // Enter and exit are sent only when the state flips, not on every move.
        const bool inside = IsUnder(hovered, f.pressObject.get());
        if (inside != f.inside) {
            f.inside = inside;
            if (inside)
                press->OnPointerEnter(d);
            else
                press->OnPointerExit(d);
        }
    }
    // Distance counts from the press point, not from the last event: with a threshold of 20, a
    // press at (100, 100) moved to (112, 116) is exactly 20 away and starts the drag.
    if (!f.dragging && Live(f.drag, f.dragHandler) &&
        (d.position - f.pressPosition).Length() >= dragThreshold)
        BeginDrag(f, d);
    // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
    if (f.dragging)
        if (PointerHandler* drag = Live(f.drag, f.dragHandler)) drag->OnDrag(d);
}

void UiSystem::Release(Finger& f, const PointerEvent& e, bool canceled) {
    GameObject* hovered = HitTest(e.position).object;
    PointerEventData d = EventFor(f, e, hovered);
    f.lastPosition = d.position;
    if (PointerHandler* press = Live(f.press, f.pressHandler)) {
        press->OnPointerUp(d);
        // A click needs a real lift, no drag, and the finger still over the pressed object or
        // something inside it.
        if (!canceled && !f.dragging && IsUnder(hovered, f.pressObject.get())) press->OnPointerClick(d);
    }
    if (f.dragging)
        if (PointerHandler* drag = Live(f.drag, f.dragHandler)) drag->OnEndDrag(d);
    // Only marked here; OnInput erases it at the start of its next run.
    f.ended = true;
}

void UiSystem::OnInput(World& world) {
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    const RenderDevice& device = textures_.device();
    UpdateCanvasSizes({static_cast<float>(device.width()), static_cast<float>(device.height())});
    const Input* input = world.service<Input>();
    if (!input) return;

    for (const PointerEvent& e : input->pointerEvents()) {
        // Handlers may call back into the UI; work on a copy of the finger and put it back by id.
        auto at = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == e.fingerId && !f.ended; });
        if (e.phase == TouchPhase::Began) {
            if (at != fingers_.end()) {
                Finger lost = *at;  // it never lifted (a missed event): cancel it first
                fingers_.erase(at);
                Release(lost, e, true);
            }
            Press(e);
            continue;
        }
        // Events of a finger with no recorded press are dropped.
        if (at == fingers_.end() || e.phase == TouchPhase::Stationary) continue;
        Finger f = *at;
        if (e.phase == TouchPhase::Moved)
            Move(f, e);
        else
            Release(f, e, e.phase == TouchPhase::Canceled);
        // Callbacks may have changed the list, so `at` cannot be reused. The stored finger is not
        // marked ended yet, so this still finds it after Release has marked the copy.
        auto again = std::find_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& g) { return g.id == f.id && !g.ended; });
        if (again != fingers_.end()) *again = f;
    }

    // The wheel needs no press: it goes to the nearest scroll handler at or above the object under
    // the mouse.
    if (input->wheel() != Vec2{}) {
        const Hit hit = HitTest(input->mousePosition());
        PointerHandler* handler = nullptr;
        if (hit.object && FindHandler(
                              hit.object, &hit.canvas->gameObject(),
                              [](const PointerHandler& h) { return h.TakesScroll(); }, handler)) {
            PointerEventData d;
            d.canvas = hit.canvas;
            d.position = d.pressPosition = hit.canvas->ToCanvas(input->mousePosition());
            d.scrollDelta = input->wheel();
            d.hovered = hit.object;
            handler->OnScroll(d);
        }
    }

    for (const KeyEvent& k : input->keyEvents()) {
        // Key repeats are skipped, or holding Escape would run one back callback after another.
        if (k.key != Key::Escape || !k.down || k.repeat) continue;
        // With a field focused over an open panel, the first Escape ends the focus and the second
        // reaches the panel.
        if (focus_)
            SetFocus(nullptr);
        else
            Back();
    }
}

// Drawing

void UiSystem::DrawNode(RectTransform& rt, const Rect& parentRect, const Affine& parentToPixels, float alpha,
                        UiPainter& painter) {
    GameObject& g = rt.gameObject();
    if (!g.activeInHierarchy() || g.destroying()) return;
    Rect rect;
    Affine m = parentToPixels;
    if (Canvas* c = rt.canvasHere()) {
        rect = {0, 0, c->size().x, c->size().y};
    } else {
        const RectTransform::Placement placed = rt.Place(parentRect, true);
        rect = placed.rect;
        m = parentToPixels * placed.toParent;
    }
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    if (const CanvasGroup* group = rt.group()) alpha *= group->alpha;
    if (alpha <= 0) return;  // nothing under a faded-out group shows
    painter.SetPlace(m, alpha);
    if (Graphic* graphic = rt.graphic()) graphic->Draw(painter, rect);
    const bool masked = rt.mask() != nullptr;
    if (masked) {
        // Set again in case the graphic's Draw moved the painter's place. The clip follows the
        // graphic, so a mask never cuts its own graphic, as in HitNode.
        painter.SetPlace(m, alpha);
        painter.PushClip(rect);
    }
    for (RectTransform* child : rt.uiChildren()) DrawNode(*child, rect, m, alpha, painter);
    if (masked) painter.PopClip();
}

void UiSystem::Draw(World&, RenderDevice& device) {
    const Vec2 output{static_cast<float>(device.width()), static_cast<float>(device.height())};
    UpdateCanvasSizes(output);
    for (Canvas* canvas : SortedCanvases()) {
        // The root matrix carries canvas units to pixels: at a factor of 2, (10, 5) lands on (20,
        // 10).
        const float s = canvas->scaleFactor();
        UiPainter painter(device, &textures_, s);
        DrawNode(canvas->rectTransform(), {}, Affine::Scale({s, s}), 1, painter);
    }
}

// Paths, back stack, focus

GameObject* UiSystem::FindByPath(World& world, std::string_view path) {
    std::vector<std::string_view> names;
    for (size_t start = 0; start <= path.size();) {
        // A missing slash gives npos, which min turns into the path's end. Empty segments are
        // skipped, so "/PanelHome//btnPlay" yields two names.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (names.empty()) return nullptr;
    GameObject* inactive = nullptr;
    std::vector<GameObject*> queue;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* g : scene->roots()) queue.push_back(g);
    // Breadth first, with the queue growing as it is read: shallower objects are tried first, and
    // the active scene's before the persistent scene's at the same depth.
    for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* g = queue[i];
        for (Transform* t : g->transform().children()) queue.push_back(&t->gameObject());
        if (g->destroying() || g->name != names[0]) continue;
        Transform* at = &g->transform();
        for (size_t n = 1; at && n < names.size(); ++n) at = at->Find(names[n]);
        if (!at || at->gameObject().destroying()) continue;
        if (at->gameObject().activeInHierarchy()) return &at->gameObject();
        // Kept as a fallback while the search for an active match goes on.
        if (!inactive) inactive = &at->gameObject();
    }
    return inactive;
}

bool UiSystem::Click(World& world, std::string_view path) {
    GameObject* g = FindByPath(world, path);
    if (!g) {
        Log::Warn("nothing to click at ", path);
        return false;
    }
    bool done = false;
    // The first widget type found decides: a Button that refuses the click does not fall through
    // to a Toggle on the same object.
    if (auto* b = g->GetComponent<Button>()) {
        done = b->Click();
    } else if (auto* t = g->GetComponent<Toggle>()) {
        done = t->Click();
    } else if (auto* d = g->GetComponent<Dropdown>()) {
        // Success is read from the resulting state, here and for the input field.
        d->Show();
        done = d->expanded();
    } else if (auto* f = g->GetComponent<InputField>()) {
        f->Focus();
        done = f->focused();
    }
    if (!done) Log::Warn("cannot click ", path, ": no interactable widget there");
    return done;
}

UiSystem::BackId UiSystem::PushBack(const Object& owner, std::function<void()> onBack) {
    // Only a weak token of the owner is kept, so the entry lapses with it. Ids start at 1 and
    // count up, so a stale id removes nothing.
    back_.push_back({nextBack_, owner.Token(), std::move(onBack)});
    return nextBack_++;
}

void UiSystem::PopBack(BackId id) {
    std::erase_if(back_, [id](const BackEntry& b) { return b.id == id; });
}

bool UiSystem::Back() {
    std::erase_if(back_, [](const BackEntry& b) { return b.owner.expired(); });
    if (back_.empty()) return false;
    // Copied because the callback may call PopBack on its own entry, which would destroy the
    // function while it runs. Back itself leaves the entry in place.
    const std::function<void()> onBack = back_.back().onBack;
    onBack();
    return true;
}

void UiSystem::SetFocus(Selectable* selectable) {
    Selectable* old = focus_.get();
    if (old == selectable) return;
    // Stored before the callbacks, so focus() already gives the new widget inside them, and an
    // OnDeselect that clears an already cleared focus returns at once.
    focus_ = selectable;
    if (old) old->OnDeselect();
    if (selectable) selectable->OnSelect();
}

}  // namespace Engine
