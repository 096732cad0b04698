/*
 * Pins down when a component's callbacks run, from Awake to OnReclaim, and that the engine
 * survives whatever they do. Most tests step a TestWorld and read the calls that Probe wrote down,
 * or act from inside a callback through Probe::meddle. The last big test lets random callbacks
 * destroy, clone and reparent objects while it checks the order of each probe's life.
 */
#include <thread>

#include "engine/core/object_pool.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/probe.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

using namespace testing;

// Overrides nothing, so its callback mask has to be empty.
class Idle : public Behaviour {};
class PublicLate : public Behaviour {
public:
    void LateUpdate() override {}
};
// Adds a protected override to an inherited public one; the mask must find both, whatever their
// access.
class Heir : public PublicLate {
protected:
    void OnGUI() override {}
};

static_assert(Behaviour::CallbacksOf<Idle>() == 0);
static_assert(Behaviour::CallbacksOf<Heir>() == (BitOf(Callback::LateUpdate) | BitOf(Callback::OnGUI)));

TEST(Behaviour, HearsOfItsLifeInOrder) {
    TestWorld world;
    // A frame of 40 ms has room for two fixed steps, hence the two FixedUpdate calls below.
    world.frameTime = 40ms;
    const auto probe = world.NewObject("A")->AddComponent<Probe>();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Awake", "A.OnEnable"));

    // Destroy waits for the end of the frame, so the probe still gets its Start and updates first.
    // By OnReclaim the object is gone and the name before the dot is empty.
    Destroy(probe->gameObject());
    world.Step();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                                "A.OnDisable", "A.OnDestroy", ".OnReclaim"));
    EXPECT_FALSE(probe);
}

TEST(Behaviour, ThatNeverWokeIsOnlyReclaimed) {
    TestWorld world;
    const auto object = world.NewObject("A");
    object->SetActive(false);
    object->AddComponent<Probe>();
    DestroyImmediate(object);
    // Without Awake there is no OnDisable or OnDestroy either. Even an explicit collection does
    // not reclaim the probe at once; that comes with the next step.
    CollectGarbage();
    EXPECT_THAT(Probe::calls, IsEmpty());
    world.Step();
    EXPECT_THAT(Probe::calls, ElementsAre(".OnReclaim"));
}

TEST(Behaviour, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    world.NewObject("A")->AddComponent<Probe>();
    world.NewObject("B")->AddComponent<Probe>();
    Probe::meddle = [](Probe& probe, std::string_view callback) {
        if (callback == "Update" && probe.name() == "A") throw Exception("broken");
    };
    world.Step();
    // The throw costs A nothing but the rest of that one call: B is still updated and A still gets
    // its LateUpdate.
    EXPECT_THAT(Probe::calls, IsSupersetOf({"B.Update", "A.LateUpdate"}));
    EXPECT_THAT(world.Errors(), ElementsAre("broken"));
}

TEST(Behaviour, OnDestroyCanRescueAChild) {
    TestWorld world;
    const auto list = world.Add<Probe>();
    const auto item = world.NewObject("Item", list->gameObject());
    Probe::meddle = [item](Probe&, std::string_view callback) {
        // OnDestroy runs while the children are still attached, so one moved to the top level here
        // escapes the destruction.
        if (callback == "OnDestroy") item->transform()->SetParent(nullptr);
    };
    DestroyImmediate(list->gameObject());
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->activeInHierarchy());
}

TEST(Behaviour, DelayedDestructionFollowsScaledTime) {
    TestWorld world;
    const auto object = world.NewObject();
    Time::SetTimeScale(0.5f);
    EXPECT_FALSE(IsDestroyPending(object));
    Destroy(object, 1);
    EXPECT_TRUE(IsDestroyPending(object));
    EXPECT_FALSE(IsDestroyPending(world.NewObject()));
    // At half speed the delay of 1 lasts 2 real seconds. After 1.98 s just 0.99 has passed, and
    // one more frame completes it.
    world.Run(1.98s);
    EXPECT_TRUE(object);
    EXPECT_TRUE(IsDestroyPending(object));
    world.Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(IsDestroyPending(object));
}

TEST(FrameLoop, DeliversMessagesFromOtherThreads) {
    TestWorld world;
    world.NewObject("Inbox")->AddComponent<Probe>();
    // Joining before the step makes sure both messages are queued. They are delivered during the
    // step, and the one without a receiver becomes an error that names it.
    std::thread([] {
        FrameLoop::PostMessage("Inbox", "Hear", "hello");
        FrameLoop::PostMessage("Nobody", "Hear", "hello");
    }).join();
    world.Step();
    EXPECT_THAT(Probe::calls, Contains("Inbox.hello"));
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("Nobody")));
}

/// Does something drastic to a random object, from inside a callback.
void Havoc(std::vector<Ref<Probe>>& probes) {
    // Needs a non-empty list, which the caller checks. It returns a copy, so the handles stay good
    // when nested callbacks make the vector grow.
    const auto pick = [&] { return probes[Random::Range(0, static_cast<int>(probes.size()))]; };
    const Ref<Probe> victim = pick(), other = pick();
    if (!victim) return;
    const Ref<GameObject> object = victim->gameObject();
    // The upper bound is exclusive, so 10 and 11 both reach the default and reparenting comes up
    // twice as often as any other case. It may ask for a circle; SetParent then throws out of the
    // callback.
    switch (Random::Range(0, 12)) {
        case 0: return DestroyImmediate(object);
        case 1: return DestroyImmediate(victim);
        case 2: return Destroy(object);
        case 3: return victim->SetEnabled(!victim->enabled());
        case 4: return object->SetActive(!object->activeSelf());
        case 5: return probes.push_back(object->AddComponent<Probe>());
        case 6: return probes.push_back(Instantiate(victim, {.parent = other ? other->transform() : nullptr}));
        case 7: return void(object->AddComponent<RectTransform>());
        case 8: return CollectGarbage();
        case 9: return DontDestroyOnLoad(object);
        default: return object->transform()->SetParent(other ? other->transform() : nullptr);
    }
}

TEST(Behaviour, AnyCallbackMayDoAnythingToAnyObject) {
    TestWorld world;
    Log::SetSink(nullptr);
    // A fixed seed makes the random choices repeat from run to run.
    Random::InitState(7);
    std::vector<Ref<Probe>> probes;
    std::map<int, std::string> lastHeard;
    int budget = 0;
    Probe::meddle = [&](Probe& probe, std::string_view callback) {
        // Holds the last of the four life-cycle callbacks this probe heard, or an empty string if
        // it has heard none.
        std::string& last = lastHeard[probe.GetInstanceID()];
        if (callback == "OnEnable") EXPECT_THAT(last, AnyOf("Awake", "OnDisable"));
        if (callback == "OnDisable" || callback == "Update") EXPECT_EQ(last, "OnEnable");
        // Awake may come directly before OnDestroy when the probe was never enabled.
        if (callback == "OnDestroy") EXPECT_THAT(last, AnyOf("Awake", "OnDisable"));
        if (callback == "Awake" || callback == "OnEnable" || callback == "OnDisable" || callback == "OnDestroy")
            last = callback;
        // Comes after the bookkeeping, because the havoc can call back into this same probe. The
        // budget of 60 allows at most 59 acts a round, which also bounds how deep they nest.
        if (!probes.empty() && Random::value() < 0.4f && --budget > 0) Havoc(probes);
    };

    for (int round = 0; round < 300; ++round) {
        budget = 60;
        for (int count = 0; count < 8; ++count) probes.push_back(world.Add<Probe>());
        world.Step(2);
        // The list is emptied first, so callbacks during this clean-up find no probes to play
        // havoc with and cannot change the sequence being walked.
        for (const Ref<Probe> probe : std::exchange(probes, {})) {
            // Probes may have ended up below one another, so the whole tree goes; later handles
            // into it are then empty.
            if (probe) DestroyImmediate(probe->transform()->root()->gameObject());
        }
        Probe::calls.clear();
    }
    // Ends the remaining objects while `lastHeard` still exists, so that a probe that woke must
    // have heard OnDestroy.
    FrameLoop::Shutdown();
    EXPECT_THAT(lastHeard, Each(Pair(_, AnyOf("", "OnDestroy"))));
    // The hook refers to locals that are destroyed before `world`, so it must not be left in
    // place.
    Probe::meddle = nullptr;
}

/// A component that makes its instances itself, in the pool as transforms do, and counts them.
class SelfMade : public Behaviour {
public:
    template <class T>
    static std::shared_ptr<T> MakeShared() {
        // Counts calls, which shows that AddComponent goes through the type's own function exactly
        // once.
        ++made;
        return MakePooled<T>();
    }
    static inline int made = 0;
};

TEST(Behaviour, TheEngineMakesOneWhereItsTypeChooses) {
    TestWorld world;
    SelfMade::made = 0;
    const auto component = world.NewObject("Self-made")->AddComponent<SelfMade>();
    EXPECT_TRUE(component);
    EXPECT_EQ(SelfMade::made, 1);
}

}  // namespace
}  // namespace Engine
