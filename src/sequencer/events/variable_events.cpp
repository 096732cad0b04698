/*
 * Finds the component member that a tween drives and writes the tween's value to it. OnInit turns
 * the two names into a component and a property, and ApplyProperty then writes through that pair,
 * or does nothing while either is unset. The template bodies live here, so the instantiations at
 * the end supply them to the rest of the program.
 */
#include "sequencer/events/variable_events.h"

#include "engine/reflect/type_builder.h"
#include "engine/scene/game_object.h"
#include "sequencer/easing.h"

namespace Ravo {

using namespace Engine;

template <class T>
T FTweenVariableEvent<T>::GetValueAt(float t) const {
    return Tween.GetValue(t);
}

template <class T>
void FTweenVariableEvent<T>::OnInit() {
    // Cleared first, so that a return below leaves no target from earlier names.
    mScriptReference = nullptr;
    mMember = nullptr;
    if (mClassName.empty()) return;
    // A name without a module is the sequencer's own first.
    const TypeInfo* type = FindType("Ravo." + mClassName);
    if (!type) type = FindType(mClassName);
    const auto owner = Owner();
    if (!type || !owner) return;
    mScriptReference = owner->GetComponent(*type);
    // The component is kept even without a variable name; setting the name runs all of this again.
    if (!mScriptReference || mVariableName.empty()) return;
    mMember = type->FindProperty(mVariableName);
}

template <class T>
void FTweenVariableEvent<T>::ApplyProperty(float t) {
    if (mMember && mScriptReference) mMember->Set(ToValue(mScriptReference), ToValue(GetValueAt(t)));
}

template <class T>
template <class Self>
void FTweenVariableEvent<T>::DescribeTween(TypeBuilder<Self>& type) {
    DescribeHeldTween<&Self::Tween>(type);
    type.Property("ClassName", &Self::ClassName, &Self::SetClassName, Stored)
        .Property("VariableName", &Self::VariableName, &Self::SetVariableName, Stored);
}

void FTweenFloatEvent::Describe(TypeBuilder<FTweenFloatEvent>& type) {
    DescribeTween(type);
}
void FTweenColorEvent::Describe(TypeBuilder<FTweenColorEvent>& type) {
    DescribeTween(type);
}
void FTweenVector2Event::Describe(TypeBuilder<FTweenVector2Event>& type) {
    DescribeTween(type);
}
void FTweenVector3Event::Describe(TypeBuilder<FTweenVector3Event>& type) {
    DescribeTween(type);
}
void FTweenVector4Event::Describe(TypeBuilder<FTweenVector4Event>& type) {
    DescribeTween(type);
}

// A new value type needs its own line here, or its users fail to link.
template class FTweenVariableEvent<float>;
template class FTweenVariableEvent<Color>;
template class FTweenVariableEvent<Vector2>;
template class FTweenVariableEvent<Vector3>;
template class FTweenVariableEvent<Vector4>;

}  // namespace Ravo
