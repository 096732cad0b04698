// A class that derives from a described class but is described on that class's own base loses the members in between:
// files cannot set them and scripts cannot see them. This walks every registered object type once.

#include <gmock/gmock.h>

#include "app/registries.h"
#include "engine/core/format.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "support/test_world.h"

using namespace Engine;
using testing::IsEmpty;

namespace {

/// An instance of `type`, or none for what cannot be made on its own, such as an abstract class.
std::shared_ptr<void> MakeInstance(TestWorld& world, const TypeInfo& type, const Object*& made) {
    made = nullptr;
    if (!type.create) return nullptr;
    if (type.Is(TypeOf<Component>())) {
        const Ref<GameObject> host = world.NewObject(std::string(type.ShortName()));
        // Asleep, so that no component starts doing its work.
        host->SetActive(false);
        const Ref<Component> existing = host->GetComponent(type);
        const Ref<Component> component = existing ? existing : host->AddComponent(type);
        made = component.get();
        return nullptr;
    }
    std::shared_ptr<void> instance = type.create();
    made = static_cast<const Object*>(instance.get());
    return instance;
}

TEST(DescribedBases, EveryDescribedClassOfAnObjectStandsInItsDescriptionsChain) {
    Zentho::App::InstallRegistries();
    TestWorld world;
    std::vector<const TypeInfo*> objectTypes;
    for (const TypeInfo* type : RegisteredTypes()) {
        if (type->kind == Kind::Object && type->isInstance) objectTypes.push_back(type);
    }

    std::vector<std::string> gaps;
    size_t checked = 0;
    for (const TypeInfo* type : objectTypes) {
        const Object* made = nullptr;
        std::shared_ptr<void> keep;
        try {
            keep = MakeInstance(world, *type, made);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << type->name << " cannot be made: " << failure.what();
        }
        if (!made) continue;
        ++checked;
        for (const TypeInfo* other : objectTypes) {
            if (other->Accepts(*made) && !type->Is(*other)) {
                gaps.push_back(
                    Format("{0} is a {1}, but {1} is not among its described bases", type->name, other->name));
            }
        }
    }
    EXPECT_THAT(gaps, IsEmpty()) << "Restate `using DescribedBase = X;` in each class X named last, and name X's own "
                                    "base with `type.Base<...>()` in its description";
    EXPECT_GT(checked, objectTypes.size() / 2);
}

}  // namespace
