#pragma once

#include "engine/core/json.h"
#include "engine/core/object.h"

namespace Engine {

/// An asset that is nothing but its stored members, and may keep them in another form while it is loaded.
class SettingsObject : public Asset {
public:
    using DescribedBase = SettingsObject;
    static void Describe(TypeBuilder<SettingsObject>& type);

    /// The document that a content file would hold for it.
    Json Store();

    /// Before `Store` reads the stored members.
    virtual void OnBeforeSerialize() {}
    /// After a bundle has set the stored members.
    virtual void OnAfterDeserialize() {}
};

}  // namespace Engine
