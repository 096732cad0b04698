/*
 * Checks how declared singletons are created, woken and started by module. The sample classes
 * write their hooks into one shared list, so the order of phases can be read from it. Initialize
 * makes the instances first, then runs the wake hooks, then the start hooks, which lets a wake
 * hook use a singleton declared after its own. The remaining tests cover which classes are
 * reported as unsuitable and what a throwing hook leaves behind.
 */
#include "foundation/singleton_initializer.h"
#include "foundation/singleton_root.h"
#include "foundation/vesk_behaviour.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Utilities;
using namespace testing;

namespace {

std::vector<std::string> gCalls;

class Plain final : public Singleton<Plain> {
    void SingletonAwake() override;
    void SingletonStart() override { gCalls.push_back("Plain starts"); }
};

class Attached final : public SingletonBehaviour<Attached> {
    // Instance() must still be null here, since it is set only after the object's own Awake.
    void Awake() override { gCalls.push_back(Instance() ? "too early" : "Attached is made"); }
    void SingletonAwake() override { gCalls.push_back("Attached wakes"); }
    void SingletonStart() override { gCalls.push_back("Attached starts"); }
};

// Defined after Attached because the body needs that class to be complete. Plain is declared
// first, yet finds Attached already made.
void Plain::SingletonAwake() {
    gCalls.push_back(Attached::Instance() ? "Plain wakes" : "too early");
}

class WithRoutines final : public SingletonVeskBehaviour<WithRoutines> {};
class Unsealed : public SingletonBehaviour<Unsealed> {};
class Indirect final : public Unsealed {};
template <class T>
class Generic : public Singleton<Generic<T>> {};

class Failing final : public Singleton<Failing> {
    void SingletonAwake() override { throw Exception("broken"); }
};
class Later final : public Singleton<Later> {
    void SingletonAwake() override { gCalls.push_back("Later wakes"); }
};

TEST(Singletons, AreAllMadeThenAllWokenThenAllStartedOnce) {
    TestWorld world;
    SingletonInitializer::Declare<Plain, Attached, WithRoutines>(Module::Game);
    EXPECT_EQ(Plain::Instance(), nullptr);
    SingletonInitializer::Initialize(Module::Game);
    // The second call finds nothing left to make, so it logs 0 and repeats no hook.
    SingletonInitializer::Initialize(Module::Game);

    EXPECT_THAT(gCalls,
                ElementsAre("Attached is made", "Plain wakes", "Attached wakes", "Plain starts", "Attached starts"));
    EXPECT_THAT(world.Infos(),
                ElementsAre("Initialize 3 singletons in Zentho.Game", "Initialize 0 singletons in Zentho.Game"));
    EXPECT_EQ(GameObject::Find("/SingletonRoot/WithRoutines"), WithRoutines::Instance()->gameObject());
    EXPECT_EQ(Attached::Instance()->gameObject()->scene(), SceneManager::GetPersistentScene());
    EXPECT_THAT(FindObjectOfType<SingletonRoot>()->singletonInstances, SizeIs(3));

    // The static property belongs to the generic base instantiated for Attached, so it is read
    // without a target object.
    const PropertyInfo* instance = TypeOf<Attached>().FindProperty("Instance");
    EXPECT_EQ(instance->owner->name, "Zentho.Utilities.SingletonBehaviour_Attached");
    EXPECT_EQ(instance->Get({}).AsObject(), Attached::Instance());
}

TEST(Singletons, OnlyAPlainClassThatIsNotFinalIsReported) {
    TestWorld world;
    // A root that already exists is adopted, as the parent check at the end shows.
    const auto root = world.Add<SingletonRoot>();
    // Of these, Unsealed alone is reported: Indirect reaches the singleton base through another
    // class, Generic<int> is a template instance, and Attached is final.
    SingletonInitializer::Declare<Unsealed, Indirect, Generic<int>, Attached>(Module::Asset);
    SingletonInitializer::Initialize(Module::Asset);

    EXPECT_THAT(world.Errors(), ElementsAre(StartsWith("Type Unsealed is not declared as a sealed type")));
    EXPECT_FALSE(Unsealed::Instance());
    EXPECT_EQ(Attached::Instance()->transform()->parent(), root->transform());
}

TEST(Singletons, AFailingHookEndsTheScanAndReachesTheCaller) {
    TestWorld world;
    SingletonInitializer::Declare<Failing, Later>(Module::Game);
    EXPECT_THROW(SingletonInitializer::Initialize(Module::Game), Exception);
    // Both instances exist because creation precedes the first hook. The throw then keeps Later
    // from waking and the summary from being logged.
    EXPECT_TRUE(Failing::Instance() && Later::Instance());
    EXPECT_THAT(gCalls, IsEmpty());
    EXPECT_THAT(world.Infos(), IsEmpty());
}

}  // namespace
