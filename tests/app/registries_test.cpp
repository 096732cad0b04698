#include <set>

#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "app/reference.h"
#include "engine/core/files.h"
#include "lua/delegate_factory.h"

using namespace Engine;
using namespace Zentho::App;
using testing::IsEmpty;

namespace {

TEST(Registries, EveryEntryIsFoundUnderItsName) {
    BootedWorld world;
    std::set<std::string_view> names;
    for (const auto registry : {ScriptTypes(), ScriptDelegates()}) {
        for (const Scripting::Binding& entry : registry) {
            const std::string_view name = entry.ScriptName();
            if (name.empty()) continue;
            EXPECT_TRUE(names.insert(name).second) << name << " is there twice";
            if (entry.isPreloaded) world.RunScript(Format("assert({0} == nil and require '{0}' == {0})", name));
            const std::string check = entry.type ? "return {0}.GetClassType().FullName" : "return {0}(print) == print";
            EXPECT_EQ(world.RunScript(Format(check, name)), entry.type ? entry.type().name : "True");
        }
    }
}

TEST(Registries, ScriptsCanSupplyEveryCallbackThatAMemberTakes) {
    InstallRegistries();
    Scripting::DelegateFactory::Init(ScriptDelegates());

    std::vector<std::string> missing;
    const auto check = [&](const MemberInfo& member, const Shape& shape) {
        if (shape.kind != Kind::Callback || (member.flags & Hidden) || Scripting::DelegateFactory::Has(shape)) return;
        missing.push_back(Format("{0}.{1}: {2}", member.owner->name, member.name, shape));
    };
    for (const TypeInfo* type : RegisteredTypes()) {
        for (const PropertyInfo& property : type->properties) check(property, *property.shape);
        for (const MethodInfo& method : type->methods) {
            for (const Shape* input : method.inputs) check(method, *input);
        }
    }
    EXPECT_THAT(missing, IsEmpty()) << "Add their types to src/app/script_delegates.cpp";
}

TEST(Registries, TheCommittedReferenceIsUpToDate) {
    InstallRegistries();
    const Bytes committed = ReadWholeFile(SourceFolder() / "docs/reference.md");
    EXPECT_TRUE(AsText(committed) == ScriptReference())
        << "Refresh it with: build/release/zentho --print-reference > docs/reference.md";
}

}  // namespace
