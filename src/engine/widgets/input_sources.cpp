/*
 * Keeps the enabled input sources in the order in which they were enabled and answers with the
 * last. Disabling the one that serves therefore hands over to the one enabled before it.
 */
#include "engine/widgets/input_sources.h"

#include "engine/core/immortal.h"
#include "engine/widgets/event_system.h"

namespace Engine::UI {
namespace {

// The pointers own nothing, so a source must leave through OnDisable before it goes away.
std::vector<InputSource*>& Enabled() {
    return Immortal<std::vector<InputSource*>>();
}

}  // namespace

void InputSource::Describe(TypeBuilder<InputSource>& type) {
    type.Name("Engine.EventSystems.InputSource")
        .Base<UIBehaviour>()
        .StaticProperty("current", current)
        .Property("isCurrent", &InputSource::isCurrent)
        .Property("readsMouse", &InputSource::readsMouse);
}

// Null tells the caller to fall back on the built-in source.
Ref<InputSource> InputSource::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void InputSource::OnEnable() {
    EventSystem::JoinFrameLoop();
    Enabled().push_back(this);
}

void InputSource::OnDisable() {
    std::erase(Enabled(), this);
}

void TouchInputSource::Describe(TypeBuilder<TouchInputSource>& type) {
    type.Name("Engine.EventSystems.TouchInputSource").Base<InputSource>();
}

void MouseTouchInputSource::Describe(TypeBuilder<MouseTouchInputSource>& type) {
    type.Name("Engine.EventSystems.MouseTouchInputSource").Base<InputSource>();
}

}  // namespace Engine::UI
