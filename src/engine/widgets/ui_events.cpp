/*
 * Gives each kind of event its script name and hands the rest of its description to the shared
 * `DescribeListeners`.
 */
#include "engine/widgets/ui_events.h"

namespace Engine::UI {
namespace {

// Serves the kind without arguments; a kind lacking a specialization of its own would share this
// name.
template <class... Args>
constexpr std::string_view kNames = "Engine.Events.UIEvent";
template <>
constexpr std::string_view kNames<bool> = "Engine.Events.UIEvent_bool";
template <>
constexpr std::string_view kNames<float> = "Engine.Events.UIEvent_float";
template <>
constexpr std::string_view kNames<const std::string&> = "Engine.Events.UIEvent_string";
template <>
constexpr std::string_view kNames<Vector2> = "Engine.Events.UIEvent_Engine_Vector2";

}  // namespace

void UIEventBase::Describe(TypeBuilder<UIEventBase>& type) {
    type.Name("Engine.Events.UIEventBase")
        .Method("GetListenerCount", &UIEventBase::GetListenerCount)
        .Method("RemoveAllListeners", &UIEventBase::RemoveAllListeners);
}

template <class... Args>
void UIEvent<Args...>::Describe(TypeBuilder<UIEvent>& type) {
    type.Name(std::string(kNames<Args...>));
    DescribeListeners(type);
}

// The body of `Describe` is visible only here, so a kind used elsewhere has to be in this list to
// link.
template class UIEvent<>;
template class UIEvent<bool>;
template class UIEvent<float>;
template class UIEvent<const std::string&>;
template class UIEvent<Vector2>;

}  // namespace Engine::UI
