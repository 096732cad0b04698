#pragma once

#include "engine/scene/behaviour.h"

namespace Engine::UI {

/// The base of the interface's components. All of it is in this header, so deriving from it links nothing.
class UIBehaviour : public Behaviour {
public:
    using DescribedBase = UIBehaviour;
    static void Describe(TypeBuilder<UIBehaviour>& type) {
        type.Base<Behaviour>().Method("IsActive", &UIBehaviour::IsActive);
    }

    virtual bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UIBehaviour() = default;
};

}  // namespace Engine::UI
