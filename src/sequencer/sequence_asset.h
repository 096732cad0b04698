#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/object.h"

namespace Engine {
class AudioClip;
class GameObject;
}  // namespace Engine

namespace Ravo {

/// Where the sequencer gets its files and instances from. Whoever hands out an instance takes it back.
class ISequenceAsset {
public:
    virtual ~ISequenceAsset() = default;

    /// The bytes of a sequence or settings file; none when there is no such file.
    virtual std::optional<Engine::Bytes> GetBytes(const std::string& fileName) = 0;
    virtual Engine::Ref<Engine::GameObject> LoadAnimation(const std::string& path) = 0;
    virtual Engine::Ref<Engine::GameObject> LoadEffect(const std::string& path) = 0;
    virtual std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& path) = 0;
    virtual void RecycleObject(Engine::Ref<Engine::Object> instance) = 0;
    virtual void RecycleAll() = 0;
};

/// The provider of last resort: it has nothing.
class DefaultSequenceAsset final : public ISequenceAsset {
public:
    std::optional<Engine::Bytes> GetBytes(const std::string&) override { return std::nullopt; }
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    void RecycleObject(Engine::Ref<Engine::Object> instance) override;
    void RecycleAll() override {}
};

}  // namespace Ravo
