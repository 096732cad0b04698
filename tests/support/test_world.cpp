/*
 * Builds an engine whose time moves when the test says so. The constructor installs the manual
 * clock, registers the scene types and points the application's paths into a fresh folder. `Step`
 * and `RunUntil` both advance the clock before they run a frame, the first by the fixed
 * `frameTime`, the second by the real time that went by.
 */
#include "support/test_world.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_types.h"

using namespace Engine;

namespace {

// Adds nothing to its base; `Start` needs some component that can carry the coroutine.
class RoutineHost final : public Behaviour {};

}  // namespace

TestWorld::TestWorld() {
    // The frame time of an earlier world in this process goes on from where it stood, so that its routines and
    // waits do not stand still until the new clock has caught up with it; the calendar stays at now.
    const double earlier = Time::unscaledTimeAsDouble();
    // If the earlier world stopped at 12 s, the new clock is advanced by 12 s and its start moved
    // back by 12 s, so start plus elapsed time is still now.
    clock->Advance(earlier);
    clock->start -= std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(earlier));
    Clock::Install(clock);
    RegisterSceneTypes();
    for (const auto& [path, name] : {std::pair{&Application::streamingAssetsPath, "package"},
                                     {&Application::persistentDataPath, "files"},
                                     {&Application::temporaryCachePath, "cache"}}) {
        std::filesystem::create_directory(*path = folder / name);
    }
    PlayerPrefs::Open(folder / "prefs.json");
}

TestWorld::~TestWorld() {
    FrameLoop::Shutdown();
}

void TestWorld::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        clock->Advance(frameTime.count());
        FrameLoop::Step();
    }
}

void TestWorld::Run(Seconds time) {
    // Rounds to whole frames: at 20 ms a frame, 45 ms is 2.25 frames and steps 2.
    Step(RoundToInt(time / frameTime));
}

bool TestWorld::RunUntil(const std::function<bool()>& done, Seconds patience) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + patience;
    for (auto last = Steady::now(); !done();) {
        // `last` is when the previous frame began, and `done` is asked before this check, so the
        // work of a late frame still counts.
        if (last > deadline) return false;
        std::this_thread::sleep_for(1ms);
        // Keeps the old time while storing the new one; the frame then lasts exactly the real time
        // between the two, the sleep included.
        const auto before = std::exchange(last, Steady::now());
        clock->Advance(Seconds(last - before).count());
        FrameLoop::Step();
    }
    return true;
}

Ref<GameObject> TestWorld::NewObject(std::string name, Ref<GameObject> parent) {
    const Ref<GameObject> object = GameObject::New(std::move(name));
    if (parent) object->transform()->SetParent(parent->transform(), false);
    return object;
}

Held<GameObject> TestWorld::ReadTemplate(std::string_view json, ObjectResolver resolve) {
    return Template::Read(ParseJson(json, "test.json"), "test.json", std::move(resolve))->root();
}

std::shared_ptr<Coroutine> TestWorld::Start(Routine routine) {
    return Add<RoutineHost>()->StartCoroutine(std::move(routine));
}
