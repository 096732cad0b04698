#include "lua/script_support.h"

#include "engine/core/log.h"
#include "engine/reflect/type_builder.h"

using namespace Engine;

namespace Scripting {
namespace {

void LogFailure(std::string_view message, std::string_view traceback) {
    Log::Write(LogType::Exception, message, Format("{0}\n", traceback));
}

}  // namespace

void ScriptSupport::Describe(TypeBuilder<ScriptSupport>& type) {
    type.Static("LogFailure", LogFailure)
        .Static("Euler", Euler)
        .Static("EulerAngles", EulerAngles)
        .Static("AngleAxis", AngleAxis)
        .Static("LookRotation", LookRotation, Defaults(kUp))
        .Static("FromToRotation", FromToRotation)
        .Static("Slerp", Slerp)
        .Static("RotationAngle", Overload<Quaternion, Quaternion>(Angle))
        .Static("VectorAngle", Overload<Vector3, Vector3>(Angle))
        .Static("ParseColor", Color::Parse);
}

}  // namespace Scripting
