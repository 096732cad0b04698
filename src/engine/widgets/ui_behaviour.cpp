/*
 * Gives interface components a rectangle transform on demand and a way to ask for their layout to
 * be done again.
 */
#include "engine/widgets/ui_behaviour.h"

#include "engine/widgets/layout.h"

namespace Engine::UI {

void UIBehaviour::Describe(TypeBuilder<UIBehaviour>& type) {
    type.Name("Engine.EventSystems.UIBehaviour")
        .Base<Behaviour>()
        .Property("rectTransform", &UIBehaviour::rectTransform)
        .Method("IsActive", &UIBehaviour::IsActive);
}

Ref<RectTransform> UIBehaviour::rectTransform() const {
    if (const Ref<RectTransform> rect = transform().As<RectTransform>()) return rect;
    return gameObject() ? gameObject()->AddComponent<RectTransform>() : nullptr;
}

void UIBehaviour::SetLayoutDirty() const {
    // Casts without adding anything, so a plain transform reaches the rebuilder as null.
    LayoutRebuilder::MarkLayoutForRebuild(transform().As<RectTransform>());
}

}  // namespace Engine::UI
