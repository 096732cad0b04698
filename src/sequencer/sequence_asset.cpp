#include "sequencer/sequence_asset.h"

#include "engine/scene/lifetime.h"

namespace Ravo {

void DefaultSequenceAsset::RecycleObject(Engine::Ref<Engine::Object> instance) {
    Engine::Destroy(instance);
}

}  // namespace Ravo
