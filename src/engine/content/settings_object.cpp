/*
 * Writes a settings object's stored members as JSON, after OnBeforeSerialize has let a subclass
 * prepare them.
 */
#include "engine/content/settings_object.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/json_mapping.h"

namespace Engine {

void SettingsObject::Describe(TypeBuilder<SettingsObject>& type) {
    type.Base<Asset>();
}

Json SettingsObject::Store() {
    OnBeforeSerialize();
    return JsonWriter().WriteMembers(ToValue(*this), TypeOf<Asset>());
}

}  // namespace Engine
