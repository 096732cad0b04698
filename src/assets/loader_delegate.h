#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "engine/core/bytes.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"

namespace Zentho::Asset {

/// What a loader has loaded: an object, the bytes of a file or a scene. Nothing before it finishes or if it fails.
class LoadResult {
public:
    LoadResult() = default;
    explicit LoadResult(const Engine::Held<Engine::Object>& object) {
        if (object) mValue = object;
    }
    explicit LoadResult(Engine::Bytes bytes) : mValue(std::make_shared<const Engine::Bytes>(std::move(bytes))) {}
    explicit LoadResult(Engine::Scene scene) : mValue(scene) {}

    explicit operator bool() const { return mValue.index() != 0; }

    /// Each is none, or the empty scene, when the result is something else.
    Engine::Held<Engine::Object> AsObject() const { return As<Engine::Held<Engine::Object>>(); }
    std::shared_ptr<const Engine::Bytes> AsBytes() const { return As<std::shared_ptr<const Engine::Bytes>>(); }
    Engine::Scene AsScene() const { return As<Engine::Scene>(); }

private:
    template <class T>
    T As() const {
        return std::holds_alternative<T>(mValue) ? std::get<T>(mValue) : T();
    }

    std::variant<std::monostate, Engine::Held<Engine::Object>, std::shared_ptr<const Engine::Bytes>, Engine::Scene>
        mValue;
};

/// Hears that a loader has finished. Copies of one delegate are equal, so it is also the handle that cancels the call.
class LoaderDelgate {
public:
    LoaderDelgate() = default;
    LoaderDelgate(std::nullptr_t) {}
    template <std::invocable<bool, const LoadResult&> Function>
        requires(!std::same_as<Function, LoaderDelgate>)
    LoaderDelgate(Function function) : mCall(std::make_shared<const Call>(std::move(function))) {}

    explicit operator bool() const { return mCall != nullptr; }
    /// Does nothing when empty.
    void operator()(bool isOk, const LoadResult& resultObject) const {
        if (const auto call = mCall) (*call)(isOk, resultObject);
    }

    bool operator==(const LoaderDelgate&) const = default;

private:
    using Call = std::function<void(bool, const LoadResult&)>;

    std::shared_ptr<const Call> mCall;
};

}  // namespace Zentho::Asset
