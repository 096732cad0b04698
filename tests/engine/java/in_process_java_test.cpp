/*
 * Checks that C++ lambdas defined on an InProcessJava can be called through JavaClass once it is
 * the current runtime. An overload must fit in name, arguments and result.
 */
#include "engine/java/in_process_java.h"

#include "engine/core/exception.h"
#include "engine/java/java_class.h"

using namespace Engine;

namespace {

TEST(InProcessJava, PicksAMethodByNameArgumentsAndResult) {
    // Has to run before the runtime is installed, since a.B can be bound afterwards.
    EXPECT_THROW(JavaClass("a.B"), Exception);
    const auto java = std::make_shared<InProcessJava>();
    JavaRuntime::Current() = java;
    java->Define("a.B")
        .Define("f", [](const JavaText& text, bool wanted) { return wanted ? text : std::nullopt; })
        .Define("f", [](int number) { return number / 2.0; });

    JavaClass bound("a.B");
    EXPECT_EQ(bound.CallStatic<JavaText>("f", "x", true), "x");
    EXPECT_EQ(bound.CallStatic<double>("f", 3), 1.5);
    // Asks for no result, which f(int), returning a double, does not match.
    EXPECT_THROW(bound.CallStatic("f", 3), Exception);
    EXPECT_THROW(bound.CallStatic<double>("f", true), Exception);
    EXPECT_THROW(JavaClass("a.C"), Exception);

    bound.Dispose();
    EXPECT_THROW(bound.CallStatic<double>("f", 3), NullReference);
}

}  // namespace
