/*
 * Carries calls between the engine and a Java virtual machine through JNI. `NewJniRuntime` finds
 * the messages class and registers the native function by which Java answers; `Bind` finds further
 * classes through that class's loader, and a `JniBinding` calls their static methods. Work that
 * starts in C++ happens inside a `Visit`, which supplies the `JNIEnv` and bounds the life of local
 * references, so a class that is kept longer sits in a `GlobalClass`. A Java exception is cleared
 * and thrown on as an engine exception.
 */
#include "engine/java/jni_runtime.h"

#include <jni.h>

#include "engine/core/exception.h"
#include "engine/core/text.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

constexpr const char* kMessagesClass = "com/zentho/engine/Messages";
constexpr jint kLocalReferences = 32;

// Text crosses as UTF-16: what JNI calls UTF-8 is not, for NUL and for anything beyond 16 bits.

jstring ToJava(JNIEnv& env, const JavaText& text) {
    if (!text) return nullptr;
    const std::u16string units = ToUtf16(*text);
    // The length is passed along, so a NUL inside the text does not end it.
    return env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

JavaText FromJava(JNIEnv& env, jobject object) {
    const auto text = static_cast<jstring>(object);
    if (!text) return std::nullopt;
    std::u16string units(env.GetStringLength(text), u'\0');
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return FromUtf16(units);
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument) {
    // A null string from Java is posted as empty text.
    const auto read = [env](jstring text) { return FromJava(*env, text).value_or(""); };
    FrameLoop::PostMessage(read(objectName), read(method), read(argument));
}

/// A stay in the machine. The local references made meanwhile go with it, since the engine's thread never returns to
/// Java to free them.
class Visit {
public:
    explicit Visit(JavaVM& machine) {
        // Attaching fills `mEnv`, so it must come before the frame is pushed. It does nothing on a
        // thread that is attached already, which lets visits nest. If either step fails the
        // constructor throws and the destructor does not run, so no frame is popped that was not
        // pushed.
        if (machine.AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&mEnv), nullptr) != JNI_OK ||
            mEnv->PushLocalFrame(kLocalReferences) != JNI_OK) {
            throw Exception("Cannot enter the Java machine");
        }
    }
    // A copy would pop the same frame twice.
    Visit(const Visit&) = delete;
    ~Visit() { mEnv->PopLocalFrame(nullptr); }

    JNIEnv* operator->() const { return mEnv; }
    JNIEnv& operator*() const { return *mEnv; }

    /// Passes `result` on, unless Java has thrown.
    template <class T>
    T Checked(T result) const {
        // The JNI call that made `result` ran while the argument was evaluated, so its exception
        // is already visible here.
        Check();
        return result;
    }

    void Check() const {
        const jthrowable thrown = mEnv->ExceptionOccurred();
        if (!thrown) return;
        // JNI allows very few calls while an exception is pending, so it is cleared before
        // `toString` is looked up.
        mEnv->ExceptionClear();
        const jmethodID toString = mEnv->GetMethodID(mEnv->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
        const jobject description = mEnv->CallObjectMethod(thrown, toString);
        // `toString` can throw as well, and that must not stay pending for the next JNI call.
        mEnv->ExceptionClear();
        throw Exception(FromJava(*mEnv, description).value_or("Java has thrown an exception"));
    }

private:
    JNIEnv* mEnv = nullptr;
};

// Keeps a class reference valid after the visit that found it, and on other threads.
class GlobalClass {
public:
    // `local` must belong to a visit that is still open in the caller. The visit made here is a
    // nested one, and ending it leaves the global reference alone.
    GlobalClass(JavaVM& machine, jobject local)
        : machine(machine), handle(static_cast<jclass>(Visit(machine)->NewGlobalRef(local))) {}
    GlobalClass(const GlobalClass&) = delete;
    // Enters the machine by itself, since the last owner may let go outside of any visit.
    ~GlobalClass() { Visit(machine)->DeleteGlobalRef(handle); }

    JavaVM& machine;
    const jclass handle;
};

class JniBinding final : public JavaRuntime::Binding {
public:
    JniBinding(JavaVM& machine, jobject local) : mClass(machine, local) {}

    JavaValue Call(const std::string& method, const std::string& signature,
                   std::span<const JavaValue> arguments) override {
        if (!IsValidUtf8(method)) throw Exception("The name of a Java method must be UTF-8");
        const Visit java(mClass.machine);
        // For an unknown name or signature Java throws, and `Checked` turns that into an
        // `Exception` before the null id can be used.
        const jmethodID id = java.Checked(java->GetStaticMethodID(mClass.handle, method.c_str(), signature.c_str()));
        std::vector<jvalue> values;
        // Making a string can fail with a pending exception, so each argument is checked before
        // the next is converted.
        for (const JavaValue& argument : arguments) values.push_back(java.Checked(Convert(*java, argument)));

        // The end of the signature tells which JNI call to use: "(Ljava/lang/String;)V" ends in
        // "V" and is void despite its text parameter, while "(I)D" gives a double.
        if (signature.ends_with(kJavaType<JavaText>)) {
            return FromJava(*java, java.Checked(java->CallStaticObjectMethodA(mClass.handle, id, values.data())));
        }
        if (signature.ends_with(kJavaType<double>)) {
            return java.Checked(java->CallStaticDoubleMethodA(mClass.handle, id, values.data()));
        }
        java->CallStaticVoidMethodA(mClass.handle, id, values.data());
        return java.Checked(JavaValue());
    }

private:
    static jvalue Convert(JNIEnv& env, const JavaValue& argument) {
        if (const auto* text = std::get_if<JavaText>(&argument)) return {.l = ToJava(env, *text)};
        if (const auto* integer = std::get_if<int>(&argument)) return {.i = *integer};
        if (const auto* flag = std::get_if<bool>(&argument)) return {.z = *flag};
        // An argument that holds no value at all makes `std::get` throw.
        return {.d = std::get<double>(argument)};
    }

    const GlobalClass mClass;
};

class JniRuntime final : public JavaRuntime {
public:
    JniRuntime(JavaVM& machine, jclass messages) : mMessages(machine, messages) {}

    std::shared_ptr<Binding> Bind(const std::string& className) override {
        // A thread that Java did not start has only the system's loader, which knows none of the app's classes.
        const Visit java(mMessages.machine);
        // The class of a class object is `java.lang.Class`, which has both methods looked up
        // below.
        const jclass classClass = java->GetObjectClass(mMessages.handle);
        const jmethodID getLoader = java->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        const jmethodID forName = java->GetStaticMethodID(
            classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
        const jobject loader = java.Checked(java->CallObjectMethod(mMessages.handle, getLoader));
        const jstring name = java.Checked(ToJava(*java, className));
        // `forName` takes the name with dots. `JNI_TRUE` also initialises the class, so a failing
        // static initialiser shows here and not at the first call.
        const jobject found = java.Checked(java->CallStaticObjectMethod(classClass, forName, name, JNI_TRUE, loader));
        // `found` is a local reference, so the binding must take its global one before `java`
        // ends.
        return std::make_shared<JniBinding>(mMessages.machine, found);
    }

private:
    const GlobalClass mMessages;
};

}  // namespace

std::shared_ptr<JavaRuntime> NewJniRuntime(JavaVM& machine) {
    const Visit java(machine);
    const jclass messages = java.Checked(java->FindClass(kMessagesClass));
    // `JNINativeMethod` wants pointers to mutable characters, so both strings are locals that live
    // until the registration is done.
    std::string name = "send";
    std::string signature = JavaSignature<void, JavaText, JavaText, JavaText>();
    const JNINativeMethod send{name.data(), signature.data(), reinterpret_cast<void*>(SendMessage)};
    java.Checked(java->RegisterNatives(messages, &send, 1));
    return std::make_shared<JniRuntime>(machine, messages);
}

}  // namespace Engine
