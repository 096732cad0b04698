/*
 * Keeps one sheet of graphics for each enabled canvas and walks the object hierarchy to fill them
 * in drawing order. A single shared tree holds the sheets and the scopes, which are the groups,
 * masks and sorting canvases that graphics refer to by index. Update runs in the layout stage of
 * the frame: it fits the outermost canvases, flattens, rebuilds, evaluates the scopes and applies
 * the masks. Draw and GraphicsAt then read what the last update left, one from back to front and
 * the other from front to back.
 */
#include "engine/widgets/canvas_tree.h"

#include <ranges>
#include <tuple>

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rebuild_queue.h"
#include "engine/widgets/rect_transform_utility.h"

namespace Engine::UI {
namespace {

/// What one canvas group, rectangle mask or sorting canvas does to all below it, together with those above.
struct Scope {
    /// Always an earlier one. The first scope is the outside, which does nothing.
    size_t outer = 0;
    Ref<CanvasGroup> group;
    Ref<RectMask2D> mask;
    // Set for a canvas that overrides sorting: the clip of the outer scopes stops here, while
    // their alpha and blocking still pass through.
    bool escapesMasks = false;

    // From here on the values are results, already combined with those of the outer scopes by
    // EvaluateScopes.
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

struct Entry {
    Ref<Graphic> graphic;
    Ref<MaskableGraphic> maskable;
    // An index into the scopes, not a pointer, because that vector grows while the entries are
    // being made.
    size_t scope;
};

struct Sheet {
    Ref<Canvas> canvas;
    std::vector<Entry> entries;
};

struct Tree {
    Tree() {
        // The listeners come before the update, so what they change is laid out in the same frame.
        FrameLoop::At(Stage::Layout).Add([] {
            RaiseGuarded(Canvas::willRenderCanvases());
            CanvasTree::Update();
        });
        EventSystem::JoinFrameLoop();
    }

    /// The enabled ones, each with a sheet, which stays empty unless it takes a turn.
    std::vector<Sheet> sheets;
    std::vector<Scope> scopes;
    unsigned hierarchyVersion = 0;
    bool hasChanged = true;
    bool isUpdating = false;

    Sheet* SheetOf(const Canvas& canvas) {
        const auto found = std::ranges::find(sheets, &canvas, [](const Sheet& sheet) { return sheet.canvas.get(); });
        return found == sheets.end() ? nullptr : &*found;
    }

    void FlattenIfChanged() {
        // Takes over the new version while comparing the old one, so a change is answered by one
        // flattening.
        const bool hierarchyChanged =
            std::exchange(hierarchyVersion, Transform::hierarchyVersion()) != Transform::hierarchyVersion();
        // The flag is cleared first, even if the hierarchy changed too; otherwise the next call
        // would flatten again for nothing.
        if (!std::exchange(hasChanged, false) && !hierarchyChanged) return;
        scopes.assign(1, {});
        // All are emptied before any is filled, since walking an outermost canvas also fills the
        // sheets of the sorting canvases inside it.
        for (Sheet& sheet : sheets) sheet.entries.clear();
        for (Sheet& sheet : sheets) {
            if (sheet.canvas->isRootCanvas())
                Flatten(*sheet.canvas->gameObject(), &sheet, 0, sheet.canvas->scaleFactor());
        }
    }

    // Depth first, parents before children, which is the drawing order. Sheet and scope are passed
    // by value, so what an object enters holds for its own subtree and not for its siblings.
    void Flatten(const GameObject& object, Sheet* sheet, size_t scope, float pixelScale) {
        if (!object.activeInHierarchy()) return;
        const auto enter = [&](Scope inner) {
            // The new scope points to the current one and becomes current itself: with 3 scopes
            // and current scope 1, it gets outer 1 and index 3.
            inner.outer = std::exchange(scope, scopes.size());
            scopes.push_back(inner);
        };

        if (const Ref<Canvas> canvas = object.GetComponent<Canvas>(); canvas && canvas != sheet->canvas) {
            // A disabled inner canvas hides its whole subtree, so the walk stops here.
            if (!canvas->isActiveAndEnabled()) return;
            if (canvas->overrideSorting()) {
                sheet = SheetOf(*canvas);
                enter({.escapesMasks = true});
            }
        }
        // Entered before the object's graphics are listed, so a group also fades those on its own
        // object.
        if (const auto group = object.GetComponent<CanvasGroup>(); group && group->enabled()) enter({.group = group});
        for (const auto& component : object.components()) {
            if (auto* graphic = Running<Graphic>(*component)) {
                sheet->entries.push_back({graphic, dynamic_cast<MaskableGraphic*>(graphic), scope});
                graphic->SetPixelScale(pixelScale);
            }
        }
        // Entered after the object's own graphics, so a mask clips its children but not the
        // graphics beside it.
        if (const auto mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) enter({.mask = mask});
        for (const Transform* child : object.transform()->children())
            Flatten(*child->gameObject(), sheet, scope, pixelScale);
    }

    // One pass is enough because an outer scope has a lower index and is already done. Group
    // alphas multiply: 0.5 inside 0.5 gives 0.25. It runs at each update, since alphas and
    // rectangles can change without a new flattening.
    void EvaluateScopes() {
        for (Scope& scope : std::span(scopes).subspan(1)) {
            const Scope& outer = scopes[scope.outer];
            scope.alpha = outer.alpha * (scope.group ? scope.group->alpha() : 1);
            scope.blocksRaycasts = outer.blocksRaycasts && (!scope.group || scope.group->blocksRaycasts);
            scope.clip = scope.escapesMasks ? std::nullopt : outer.clip;
            // A mask on an object without a rectangle adds nothing and leaves the outer clip as it
            // is.
            if (const Ref<RectTransform> rect = scope.mask ? scope.mask->transform().As<RectTransform>() : nullptr) {
                scope.clip = scope.clip ? scope.clip->Intersection(WorldRectOf(*rect)) : WorldRectOf(*rect);
            }
        }
    }
};

/// Greater is nearer to the player.
auto NearnessOf(const Sheet* sheet) {
    Canvas& canvas = *sheet->canvas;
    const DrawOrder order = canvas.Order();
    const Ref<Camera> camera = canvas.eventCamera();
    const float distance = camera ? glm::distance(camera->transform()->position(), order.bounds.center) : 0;
    // Compared from left to right, so a later value matters only if all before it are equal. The
    // distance is negated to make the closer canvas greater: -5 beats -10.
    return std::tuple(order.isOverlay, camera ? camera->depth : 0, order.sortingLayer, order.sortingOrder, -distance,
                      canvas.shownAt());
}

}  // namespace

void CanvasTree::Describe(TypeBuilder<CanvasTree>& type) {
    type.Static("GraphicsAt", &CanvasTree::GraphicsAt);
}

void CanvasTree::Add(Canvas& canvas) {
    Immortal<Tree>().sheets.push_back({&canvas});
    MarkChanged();
}

void CanvasTree::Remove(Canvas& canvas) {
    std::erase_if(Immortal<Tree>().sheets, [&](const Sheet& sheet) { return sheet.canvas == &canvas; });
    MarkChanged();
}

void CanvasTree::MarkChanged() {
    Immortal<Tree>().hasChanged = true;
}

// By index wherever components are called, since what they do may enable or disable a canvas.
void CanvasTree::Update() {
    Tree& tree = Immortal<Tree>();
    // A call from inside a running update returns at once, so the walk is not started over
    // underneath itself.
    if (std::exchange(tree.isUpdating, true)) return;
    Guarded([&] {
        for (size_t index = 0; index < tree.sheets.size(); ++index) {
            if (Canvas& canvas = *tree.sheets[index].canvas; canvas.isRootCanvas()) canvas.FitToScreen();
        }
        tree.FlattenIfChanged();
        RebuildQueue::Flush();
        // Rebuilding may have changed the hierarchy, and the scopes and entries must match it
        // before they are evaluated. Without a change this costs just a comparison.
        tree.FlattenIfChanged();
        tree.EvaluateScopes();
        for (size_t sheet = 0; sheet < tree.sheets.size(); ++sheet) {
            // Both bounds are read afresh in each round, since applying a mask may run code that
            // removes a sheet.
            for (size_t index = 0; sheet < tree.sheets.size() && index < tree.sheets[sheet].entries.size(); ++index) {
                const Entry& entry = tree.sheets[sheet].entries[index];
                if (entry.maskable) ApplyMask(*entry.maskable, tree.scopes[entry.scope].clip);
            }
        }
    });
    tree.isUpdating = false;
}

void CanvasTree::ApplyMask(MaskableGraphic& graphic, const std::optional<Rect>& clip) {
    const bool isMasked = clip && graphic.maskable;
    // Skips graphics that were unmasked and still are. One that has just lost its mask goes on
    // once more, to have its clip lifted.
    if (!std::exchange(graphic.mIsUnderMask, isMasked) && !isMasked) return;
    const Rect rect = clip.value_or(Rect());
    graphic.SetClipRect(rect, isMasked);
    graphic.Cull(rect, isMasked);
}

void CanvasTree::Draw(const Canvas& canvas, Batcher& batcher) {
    Tree& tree = Immortal<Tree>();
    for (const Entry& entry : tree.SheetOf(canvas)->entries) {
        const float alpha = tree.scopes[entry.scope].alpha;
        // The tree may be older than the state of the graphic, so that is asked again here.
        if (entry.graphic && entry.graphic->isActiveAndEnabled() && alpha > 0) entry.graphic->Draw(batcher, alpha);
    }
}

std::vector<Ref<Graphic>> CanvasTree::GraphicsAt(Vector2 screenPoint) {
    Tree& tree = Immortal<Tree>();
    std::vector<const Sheet*> sheets;
    for (const Sheet& sheet : tree.sheets) sheets.push_back(&sheet);
    // Nearest first; canvases that tie keep the order in which they were added.
    std::ranges::stable_sort(sheets, std::greater(), NearnessOf);

    std::vector<Ref<Graphic>> hits;
    for (const Sheet* sheet : sheets) {
        const Ref<Camera> camera = sheet->canvas->eventCamera();
        // Without a camera there is no way to tell where a screen point falls on a canvas in the
        // world.
        if (!camera && sheet->canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
        // Later entries are drawn over earlier ones, so going backwards finds the frontmost first.
        for (const Entry& entry : std::views::reverse(sheet->entries)) {
            const Graphic* graphic = entry.graphic.get();
            if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled() ||
                !tree.scopes[entry.scope].blocksRaycasts)
                continue;
            const auto point = RectTransformUtility::ScreenToWorld(*graphic->transform(), screenPoint, camera);
            if (point && graphic->Covers(*point)) hits.push_back(entry.graphic);
        }
    }
    return hits;
}

}  // namespace Engine::UI
