/*
 * Lays out trees of rectangles, the horizontal axis before the vertical. MarkLayoutForRebuild
 * climbs to the outermost rectangle that a change can affect and queues it;
 * ForceRebuildLayoutImmediate runs the controllers from a rectangle downwards. The list in
 * InProgress links the two, so that a layout's own changes do not queue the same rectangle again.
 * LayoutUtility merges what the elements on one object ask for.
 */
#include "engine/widgets/layout.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/widgets/rebuild_queue.h"

namespace Engine::UI {
namespace {

/// The rectangles that are being laid out, outermost first. The changes that this makes call for no second pass.
struct InProgress : std::vector<Ref<RectTransform>> {};

template <class Interface>
bool HasRunning(const Transform& transform) {
    return std::ranges::any_of(transform.gameObject()->components(),
                               [](const auto& each) { return Running<Interface>(*each); });
}

void SetLayout(Ref<RectTransform> rect, int axis) {
    // A rectangle without a running controller ends the descent, so layouts further below it are
    // not reached from here.
    if (!rect || !HasRunning<ILayoutController>(*rect)) return;
    // Its own size first, which is what the children are fitted into.
    for (const bool groups : {false, true}) {
        // Goes through a list of its own and checks each reference again, since a controller may
        // add or destroy components, or the rectangle itself.
        for (const Ref<Component> component : rect ? rect->GetComponents<Component>() : std::vector<Ref<Component>>()) {
            auto* controller = component ? Running<ILayoutController>(*component) : nullptr;
            if (controller && (dynamic_cast<ILayoutGroup*>(controller) != nullptr) == groups)
                Guarded([&] { controller->SetLayout(axis); });
        }
    }
    // Children come after their parent's controllers, which may have set their sizes. The count is
    // read anew each time because a layout can change it.
    for (int index = 0; rect && index < rect->childCount(); ++index)
        SetLayout(rect->GetChild(index).As<RectTransform>(), axis);
}

}  // namespace

void Describe(TypeBuilder<TextAnchor>& type) {
    using enum TextAnchor;
    type.Name("Engine.TextAnchor")
        .Value("UpperLeft", UpperLeft)
        .Value("UpperCenter", UpperCenter)
        .Value("UpperRight", UpperRight)
        .Value("MiddleLeft", MiddleLeft)
        .Value("MiddleCenter", MiddleCenter)
        .Value("MiddleRight", MiddleRight)
        .Value("LowerLeft", LowerLeft)
        .Value("LowerCenter", LowerCenter)
        .Value("LowerRight", LowerRight);
}

void LayoutUtility::Describe(TypeBuilder<LayoutUtility>& type) {
    type.Static("GetPreferredWidth", GetPreferredWidth).Static("GetPreferredHeight", GetPreferredHeight);
}

// Each part is settled by itself: the highest priority wins, and equals give the larger wish.
// Preferred sizes of 50 and 80 at priority 0 give 80, but one of 30 at priority 1 replaces both.
SizeWish LayoutUtility::GetWish(const RectTransform& rect, int axis) {
    constexpr float SizeWish::*kParts[] = {&SizeWish::min, &SizeWish::preferred, &SizeWish::flexible};
    constexpr int kLowest = std::numeric_limits<int>::min();
    SizeWish result{0, 0, 0};
    int priorities[] = {kLowest, kLowest, kLowest};

    for (const auto& component : rect.gameObject()->components()) {
        auto* element = Running<ILayoutElement>(*component);
        if (!element) continue;
        const SizeWish wish = element->LayoutWish(axis);
        const int priority = element->layoutPriority();
        for (size_t part = 0; part < std::size(kParts); ++part) {
            const float wanted = wish.*kParts[part];
            // Written as a negation so that NaN is passed over along with negative wishes, which
            // leave a part to the other elements.
            if (!(wanted >= 0) || priority < priorities[part]) continue;
            const bool overrules = std::exchange(priorities[part], priority) < priority;
            result.*kParts[part] = overrules ? wanted : std::max(wanted, result.*kParts[part]);
        }
    }
    // A preferred size of 30 with a minimum of 40 becomes 40.
    result.preferred = std::max(result.preferred, result.min);
    return result;
}

void LayoutRebuilder::Describe(TypeBuilder<LayoutRebuilder>& type) {
    type.Static("MarkLayoutForRebuild", MarkLayoutForRebuild)
        .Static("ForceRebuildLayoutImmediate", ForceRebuildLayoutImmediate);
}

void LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform> rect) {
    if (!rect) return;
    // A group sizes its children by their wishes, so a change inside may move everything up to the
    // outermost of the unbroken chain of groups.
    for (Ref<RectTransform> parent; (parent = rect->parent().As<RectTransform>()) && HasRunning<ILayoutGroup>(*parent);)
        rect = parent;
    if (HasRunning<ILayoutController>(*rect) && std::ranges::count(Immortal<InProgress>(), rect) == 0)
        RebuildQueue::AddLayoutRoot(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Ref<RectTransform> rect) {
    auto& inProgress = Immortal<InProgress>();
    // A controller that asks for the rectangle being laid out would otherwise recurse without end.
    if (std::ranges::count(inProgress, rect) != 0) return;
    inProgress.push_back(rect);
    // Widths are finished in the whole tree before heights, as a height may depend on the width,
    // as with wrapped text.
    for (const int axis : {0, 1}) SetLayout(rect, axis);
    inProgress.pop_back();
}

}  // namespace Engine::UI
