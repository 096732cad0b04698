/*
 * Runs the JNI bridge against a real Java virtual machine. SetUp starts the machine, makes its
 * runtime the current one and binds test.Fixture, whose static methods the tests call. Text,
 * numbers and exceptions are checked as they cross, and an answer from a Java thread must arrive
 * as a method call on a named object.
 */
#include "engine/java/jni_runtime.h"

#include <jni.h>

#include "engine/java/java_class.h"
#include "support/test_world.h"

using namespace Engine;
using namespace std::string_literals;
using testing::HasSubstr, testing::ThrowsMessage;

namespace {

struct Jni : testing::Test {
    void SetUp() override {
        // JavaVMOption takes a char*, so both strings must be writable and live until the machine
        // is created.
        std::string classPath = "-Djava.class.path=" + (BuildFolder() / "tests/engine/java/jni/classes").string();
        std::string check = "-Xcheck:jni";
        JavaVMOption options[] = {{classPath.data()}, {check.data()}};
        JavaVMInitArgs arguments{JNI_VERSION_1_8, std::size(options), options};
        JavaVM* machine = nullptr;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&machine, &env, &arguments), JNI_OK);
        JavaRuntime::Current() = NewJniRuntime(*machine);
        fixture = JavaClass("test.Fixture");
    }

    TestWorld world;
    JavaClass fixture;
};

TEST_F(Jni, ArgumentsAndResultsCrossUnchanged) {
    EXPECT_EQ(fixture.CallStatic<JavaText>("recall"), std::nullopt);
    fixture.CallStatic("remember", JavaText(), -7, true);
    EXPECT_EQ(fixture.CallStatic<JavaText>("recall"), "null -7 true");

    // The s suffix keeps the text beyond its embedded zero. That zero and the emoji are also where
    // JNI's modified UTF-8 differs from the standard form.
    const std::string text = "中文\0😀"s;
    EXPECT_EQ(fixture.CallStatic<double>("countCharacters", text), 4.5);
    EXPECT_EQ(fixture.CallStatic<JavaText>("echo", text), text);
    EXPECT_EQ(fixture.CallStatic<JavaText>("echo", "\xFF"), "\uFFFD");
}

TEST_F(Jni, WhatJavaThrowsIsAnExceptionAndLeavesTheMachineUsable) {
    EXPECT_THAT([&] { fixture.CallStatic("fail"); }, ThrowsMessage<Exception>("java.lang.IllegalStateException: 坏了"));
    EXPECT_THAT([&] { fixture.CallStatic("echo", 1); }, ThrowsMessage<Exception>(HasSubstr("NoSuchMethodError")));
    EXPECT_THAT([] { JavaClass("test.Missing"); }, ThrowsMessage<Exception>(HasSubstr("ClassNotFoundException")));
    EXPECT_THROW(fixture.CallStatic("😀"), Exception);
    // A Java exception left pending would spoil later JNI calls, so this ordinary call shows that
    // each one above was cleared.
    EXPECT_EQ(fixture.CallStatic<JavaText>("echo", ""), "");
}

struct Ear final : Behaviour {
    static void Describe(TypeBuilder<Ear>& type) {
        type.Method("Hear", [](Ear& ear, std::string text) { ear.heard = std::move(text); });
    }
    std::string heard;
};

TEST_F(Jni, AnAnswerFromAnotherThreadArrivesInAFrame) {
    const auto ear = world.Add<Ear>();
    fixture.CallStatic("answerFromAnotherThread", ear->name());
    // However quick the other thread is, nothing may be delivered before a frame runs.
    EXPECT_EQ(ear->heard, "");
    ASSERT_TRUE(world.RunUntil([&] { return !ear->heard.empty(); }));
    EXPECT_EQ(ear->heard, "你好😀");
}

}  // namespace
