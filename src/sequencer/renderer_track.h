#pragma once

#include <memory>

#include "engine/render/material.h"
#include "sequencer/track.h"

namespace Engine {
class Renderer;
}
namespace Engine::UI {
class Text;
}

namespace Ravo {

/// The property overrides that all renderer tracks of one actor share, cleared once a frame.
struct MaterialPropertyBlockInfo {
    Engine::MaterialPropertyBlock block;
    int frameGotCleared = 0;

    void Clear(int frame) {
        block.Clear();
        frameGotCleared = frame;
    }
};

/// Lets its events write shader properties of its actor's renderer into a shared override block, which it applies
/// after they ran; stopping removes every override.
class FRendererTrack final : public FTrack {
public:
    static void Describe(Engine::TypeBuilder<FRendererTrack>& type);

    /// One record for each actor; a record goes with its actor.
    static std::shared_ptr<MaterialPropertyBlockInfo> GetMaterialPropertyBlockInfo(
        Engine::Ref<Engine::GameObject> actor);
    /// How many records there are.
    static size_t RecordCount();

    Engine::MaterialPropertyBlock* GetMaterialPropertyBlock() { return mInfo ? &mInfo->block : nullptr; }
    Engine::Ref<Engine::Renderer> Renderer();

    void UpdateEventsEditor(int frame, float time) override;
    void Stop() override;

protected:
    void OnInit() override;
    /// Clears the frame's record first and applies it after.
    void StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time) override;

private:
    void Apply();

    std::shared_ptr<MaterialPropertyBlockInfo> mInfo;
    Engine::Ref<Engine::Renderer> mRenderer;
};

/// The editor's aid: a label that comment events write into.
class FCommentTrack final : public FTrack {
public:
    static void Describe(Engine::TypeBuilder<FCommentTrack>& type);

    Engine::Ref<Engine::UI::Text> Label;
};

}  // namespace Ravo
