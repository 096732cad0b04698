/*
 * Collects layout roots, listeners and graphics that need work, and handles them together in
 * Flush. Layout comes first, between the two listener phases, and meshes follow, so that they are
 * built for the final sizes. All methods share one Queues object, and work that is added during a
 * flush is either picked up in a later round or left for the next flush.
 */
#include "engine/widgets/rebuild_queue.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"

namespace Engine::UI {
namespace {

/// One layout can resize another. Two that keep resizing each other go on in the next frame.
constexpr int kMaxRounds = 8;

struct Queues {
    std::vector<Ref<RectTransform>> roots;
    std::vector<Ref<UIBehaviour>> listeners;
    std::vector<Ref<Graphic>> graphics;
    bool isFlushing = false;
    bool isRebuildingLayout = false;
};

// Searches from the back, where a repeat of a recent item is found soonest. An item already listed
// keeps its place.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.rbegin(), list.rend(), item) == list.rend()) list.push_back(item);
}

int DepthOf(Ref<Transform> transform) {
    return transform ? 1 + DepthOf(transform->parent()) : 0;
}

void RebuildLayouts(Queues& queues) {
    // Taken out of the queue, so both phases reach the same listeners and any added meanwhile wait
    // for the next flush.
    const auto listeners = std::exchange(queues.listeners, {});
    const auto tell = [&](CanvasUpdate phase) {
        for (const Ref<UIBehaviour> listener : listeners) {
            // Checked anew in each phase, since layout or another listener may have destroyed or
            // disabled it.
            if (listener && listener->isActiveAndEnabled()) Guarded([&] { listener->Rebuild(phase); });
        }
    };

    tell(CanvasUpdate::Prelayout);
    for (int round = 0; round < kMaxRounds && !queues.roots.empty(); ++round) {
        // Roots that are added during this round land in the emptied queue and form the next
        // round. After the last round they stay there.
        auto roots = std::exchange(queues.roots, {});
        // Parents go before their children, whose room may depend on them. Equal depths keep the
        // order in which they were added.
        std::ranges::stable_sort(roots, {}, DepthOf);
        for (const Ref<RectTransform> root : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        RebuildQueue::layoutsRebuilt += static_cast<int>(roots.size());
    }
    tell(CanvasUpdate::PostLayout);
}

}  // namespace

void RebuildQueue::Describe(TypeBuilder<RebuildQueue>& type) {
    type.Static("Flush", &RebuildQueue::Flush)
        .StaticProperty("layoutsRebuilt", [] { return layoutsRebuilt; })
        .StaticProperty("meshesRebuilt", [] { return meshesRebuilt; });
}

void RebuildQueue::AddLayoutRoot(Ref<RectTransform> root) {
    AddOnce(Immortal<Queues>().roots, root);
}

void RebuildQueue::AddListener(Ref<UIBehaviour> element) {
    AddOnce(Immortal<Queues>().listeners, element);
}

// Does not look for duplicates: a graphic added twice is rebuilt and counted twice.
void RebuildQueue::AddGraphic(Ref<Graphic> graphic) {
    Immortal<Queues>().graphics.push_back(graphic);
}

void RebuildQueue::Flush() {
    auto& queues = Immortal<Queues>();
    // A call from inside a flush finds the flag already set and returns without doing anything.
    if (std::exchange(queues.isFlushing, true)) return;

    queues.isRebuildingLayout = true;
    RebuildLayouts(queues);
    queues.isRebuildingLayout = false;

    // The count is fixed beforehand, so graphics added by a rebuild wait for the next flush.
    // Indexing stays valid when such an addition reallocates the vector.
    const size_t count = queues.graphics.size();
    for (size_t index = 0; index < count; ++index) {
        if (Graphic* graphic = queues.graphics[index].get()) Guarded([&] { graphic->RebuildMesh(); });
    }
    // Removes just the handled ones; later additions move to the front.
    queues.graphics.erase(queues.graphics.begin(), queues.graphics.begin() + static_cast<std::ptrdiff_t>(count));
    meshesRebuilt += static_cast<int>(count);
    queues.isFlushing = false;
}

bool RebuildQueue::IsRebuildingLayout() {
    return Immortal<Queues>().isRebuildingLayout;
}

}  // namespace Engine::UI
