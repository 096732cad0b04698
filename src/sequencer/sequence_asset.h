#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/// The provider of last resort: it reads files from the file system and has nothing else.
class DefaultSequenceAsset final : public ISequenceAsset {
public:
    /// Throws for a file that cannot be read.
    std::optional<Engine::Bytes> GetBytes(const std::string& fileName) override;
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    void RecycleObject(Engine::Ref<Engine::Object>) override {}
    void RecycleAll() override {}
};

/// The game's provider: files from the data group "Config" under "Timeline/", instances from the object pools under
/// the roots that the settings name. What is not downloaded yet is fetched, and missing until then.
class SequenceAsset final : public ISequenceAsset {
public:
    std::optional<Engine::Bytes> GetBytes(const std::string& fileName) override;
    /// This and `LoadEffect` throw for an asset that is no scene object.
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string& path) override;
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string& path) override;
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& path) override;
    void RecycleObject(Engine::Ref<Engine::Object> instance) override;
    void RecycleAll() override;

private:
    /// An instance out of the pool of `root` joined with `path`.
    Engine::Held<Engine::Object> Spawn(std::optional<std::string>& root, const std::string& (*rootOf)(),
                                       const std::string& path);

    std::vector<std::string> mObjectPoolList;
    std::optional<std::string> mAnimationRoot;
    std::optional<std::string> mEffectRoot;
    std::optional<std::string> mSoundRoot;
};

}  // namespace Ravo
