// Reads the input as a sequence file, builds it for a caster and two targets, and plays, scrubs and reverses it; one
// target is destroyed while it plays.

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence.pb.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/sequence.h"
#include "sequencer/sequencer_types.h"

using namespace Engine;

namespace {

void Play(const Ravo::PSequence& message) {
    auto stage = GameObject::New("Stage");
    auto bridge = stage->AddComponent<Ravo::FSequenceBridge>();
    // Kept in the order of the keys, so that index 2 below is "_TARGET_1".
    std::vector<Ref<GameObject>> actors;
    for (const char* key : {"SOURCE", "_TARGET_0", "_TARGET_1"}) {
        actors.push_back(GameObject::New(key));
        bridge->SetBinding(key, actors.back()->transform());
    }
    auto sequence = Ravo::FSequenceAdapter::CreateSequence(1, stage, bridge, "fuzz", message, 2, true);
    // Bounded, whatever the file says its length is.
    sequence->SetLength(std::min(sequence->Length(), 600));
    sequence->Play();
    for (int step = 0; step < 12; ++step) {
        FrameLoop::Step();
        // The handle tests false once the sequence is gone, which a step may bring about, so it is
        // tested after each step and again before Stop.
        if (!sequence) break;
        // Happens after the fourth step, so up to eight more run with one bound transform gone.
        if (step == 3) DestroyImmediate(actors[2]);
        // A jump by frame: a length of 600 goes to frame 200, a length of 2 to frame 0.
        if (step == 4) sequence->SetCurrentFrame(sequence->Length() / 3);
        // From here time runs the other way, starting near the frame that was jumped to.
        if (step == 6) sequence->SetSpeed(-sequence->Speed());
        if (step == 8) sequence->SetCurrentTime(0.1f);
        if (step == 10) sequence->Pause();
    }
    if (sequence) sequence->Stop();
    Destroy(stage);
    for (const auto& actor : actors) Destroy(actor);
    // One more frame after the objects are destroyed, before the next input builds its own stage.
    FrameLoop::Step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink({});
    Ravo::RegisterSequencerTypes();
    Ravo::FSequenceAdapter::SetSettings({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        // A refused input throws here, before a stage exists, and is caught below.
        const auto message = Ravo::ReadMessage<Ravo::PSequence>({data, size}, "input");
        Guarded([&] { Play(message); });
    } catch (const Ravo::SequenceFileError&) {
    }
    return 0;
}
