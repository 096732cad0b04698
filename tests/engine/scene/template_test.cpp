/*
 * Follows JSON templates through reading, cloning, writing and scene loading. The fixture
 * registers Probe, resolves the one asset address and offers scenes to SceneManager by name. Tests
 * then check which callbacks run, where references point, how long parts live and what an error
 * says.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/probe.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

using namespace testing;

// Covers the kinds of reference: to a child, to the object itself and to an asset by address. The
// child's probe is disabled, so it should wake without OnEnable.
constexpr std::string_view kPair = R"({"name": "Left", "layer": 5, "rect": {"sizeDelta": [40, 20]},
    "components": [{"$type": "Engine.Probe", "partner": "#Right", "others": ["#Left", "icon"]}],
    "children": [{"name": "Right", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "localRotation": [0, 0, 90]},
                  "components": [{"$type": "Engine.Probe", "enabled": false}]}]})";

class TemplateTest : public Test {
protected:
    TemplateTest() {
        // Has to come before any read, since the JSON names the component by its type.
        RegisterTypes<Probe>();
        icon->address = "icon";
    }

    // An address other than "icon" resolves to null.
    Held<GameObject> Read(std::string_view json) {
        return world.ReadTemplate(
            json, [&](std::string_view address, const TypeInfo&) { return address == "icon" ? icon : nullptr; });
    }

    std::shared_ptr<SceneSource> Offer(std::string name, std::string json) {
        // Captures copies, since the scene is parsed when it is loaded, long after this call. A
        // mistake in the JSON therefore surfaces at the load, not here.
        const auto read = [=] { return Template::ReadScene(ParseJson(json, name), name); };
        auto source = std::make_shared<SceneSource>(SceneSource{name, 3, read});
        SceneManager::Offer(source);
        return source;
    }

    TestWorld world;
    std::shared_ptr<Asset> icon = std::make_shared<Asset>();
};

TEST_F(TemplateTest, ClonesPointIntoThemselvesAndWakeComplete) {
    const auto original = Read(kPair);
    // Reading alone wakes nothing; callbacks begin with the clone.
    EXPECT_THAT(Probe::calls, IsEmpty());
    Probe::meddle = [](Probe& probe, std::string_view callback) {
        // By the first Awake the whole clone must be in place, so a partner further down is
        // already active.
        if (callback == "Awake" && probe.partner) EXPECT_TRUE(probe.partner->gameObject()->activeInHierarchy());
    };

    const auto parent = world.NewObject("Parent")->transform();
    const Ref<GameObject> clone = Instantiate(original, {.parent = parent, .position = Vector3(1, 2, 3)});
    const auto probe = clone->GetComponent<Probe>();
    EXPECT_THAT(Probe::calls, ElementsAre("Left(Clone).Awake", "Left(Clone).OnEnable", "Right.Awake"));
    EXPECT_EQ(probe->partner->transform()->parent(), clone->transform());
    // The reference to "#Left" now means the clone, while the asset is shared and not copied.
    EXPECT_THAT(probe->others, ElementsAre(clone, Ref<Asset>(icon)));
    // The child is anchored to the top right corner of a 40 by 20 rect centred on (1, 2, 3), which
    // gives 1 + 20 and 2 + 10.
    EXPECT_THAT(probe->partner->transform()->position(), IsNear(Vector3(21, 12, 3)));
    EXPECT_EQ(clone->layer(), 5);
}

TEST_F(TemplateTest, LivesAsLongAsAnyPartIsHeld) {
    // The handle to the root is a temporary; holding the component alone must keep the whole
    // template alive.
    Held<Probe> part = Read(kPair)->GetComponent<Probe>();
    const Ref<GameObject> root = part->gameObject();
    world.Step();
    ASSERT_TRUE(root);
    // Objects of the running world cannot be put below a template.
    EXPECT_THROW(world.NewObject("Intruder", root), Exception);

    part = nullptr;
    world.Step();
    EXPECT_FALSE(root);
    // Just the fixture's own pointer is left, so the template has let go of its asset.
    EXPECT_EQ(icon.use_count(), 1);
}

TEST_F(TemplateTest, WritesWhatReadsBackTheSame) {
    const Json written = Template::Write(Read(kPair));
    EXPECT_EQ(Template::Write(Read(WriteJson(written))), written);
    // The name "#Right" is written as a numbered reference, so the reader has to accept both
    // forms.
    EXPECT_EQ(written["components"][0]["partner"], "#1:1");
}

TEST_F(TemplateTest, AMalformedFileNamesThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "test.json: top: expected an object"},
        {R"({"children": [{}, {"nmae": 1}]})", "children[1]: an object has no \"nmae\""},
        {R"({"layer": 32})", "no layer 32"},
        {R"({"components": [{"$type": "Engine.Time"}]})",
         "components[0]: expected the name of a kind of Engine.Component"},
        {R"({"components": [{}]})", "components[0]: A Engine.Component cannot be added"},
        {R"({"components": [{"$type": "Engine.Probe", "partner": "#Gone"}]})",
         "components[0].partner: \"#Gone\" cannot be found"},
        {R"({"components": [{"$type": "Engine.Probe", "partner": "icon"}]})",
         "partner: expected Engine.Probe, got Engine.Asset"},
        {R"({"transform": {"localScale": 2}})", "transform.localScale: expected Vector3"},
    };
    for (const auto& [json, message] : cases) {
        // The init capture gives the lambda its own copy, because structured bindings cannot be
        // captured portably by reference.
        const auto read = [&, json = json] { Read(json); };
        EXPECT_THAT(read, ThrowsMessage<Exception>(HasSubstr(message)));
    }
}

TEST_F(TemplateTest, ASceneLoadTakesEffectAtTheEndOfTheFrame) {
    const auto source = Offer("Town", R"({"objects": [{"name": "Mayor", "components": [{"$type": "Engine.Probe"}]}]})");
    const auto doomed = world.NewObject("Doomed");
    const auto survivor = world.NewObject("Survivor");
    DontDestroyOnLoad(survivor);
    SceneManager::sceneLoaded().Add([](Scene scene, LoadSceneMode) { Probe::calls.push_back(scene.name()); });

    const Scene town = SceneManager::LoadScene("town");
    // The lookup ignored case. The handle is valid at once, but the scene is not loaded and the
    // old objects live until the frame ends.
    EXPECT_TRUE(town.IsValid() && !town.isLoaded() && doomed);
    world.Step();
    // No Start or Update appears, as the objects arrive after that part of the frame. The
    // reclaimed probe is not the Mayor in the scene, who is still counted below.
    EXPECT_THAT(Probe::calls, ElementsAre("Mayor.Awake", "Mayor.OnEnable", "Town", ".OnReclaim"));
    EXPECT_TRUE(!doomed && survivor);
    EXPECT_EQ(SceneManager::GetActiveScene(), town);

    const auto loading = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
    world.Step();
    EXPECT_TRUE(loading->isDone());
    // The additive load keeps the first Mayor, so there are two until the older scene is unloaded.
    EXPECT_THAT(FindObjectsOfType(TypeOf<Probe>()), SizeIs(2));
    SceneManager::UnloadSceneAsync(town);
    world.Step();
    EXPECT_THAT(FindObjectsOfType(TypeOf<Probe>()), SizeIs(1));
}

TEST_F(TemplateTest, ASceneThatCannotBeReadLeavesTheOldOne) {
    const auto source = Offer("Broken", R"({"objects": [{"name": "Half"}, 5]})");
    const auto resident = world.NewObject();
    // The call itself does not throw. The failure shows during the step, as a logged error and a
    // handle that is no longer valid.
    const Scene broken = SceneManager::LoadScene("Broken");
    world.Step();
    EXPECT_TRUE(resident && !broken.IsValid());
    EXPECT_THAT(world.Errors(), ElementsAre("Broken: objects[1]: expected an object"));
}

}  // namespace
}  // namespace Engine
