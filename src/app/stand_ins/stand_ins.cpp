#include "app/stand_ins/stand_ins.h"

#include "app/stand_ins/local_voice.h"
#include "app/stand_ins/marketing.h"
#include "app/stand_ins/test_channel.h"
#include "engine/core/application.h"

namespace Zentho::StandIns {

void Install() {
    const auto java = std::make_shared<Engine::InProcessJava>();
    DefineTestChannel(*java);
    DefineAttribution(*java);
    Engine::JavaRuntime::Current() = java;
    SDK::TrackingSdk::Current() = std::make_shared<LoggedTracking>();
    SDK::VoiceSdk::Current() = std::make_shared<LocalVoice>(Engine::Application::temporaryCachePath + "/voice-service");
}

}  // namespace Zentho::StandIns
