#include "engine/scene/callback_lists.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"

namespace Engine {
namespace {

struct List {
    /// Null where a behaviour has left since the last pass.
    std::vector<Behaviour*> members;
    bool hasGaps = false;
};

struct Lists {
    std::array<List, kFrameCallbackCount> perFrame;
    std::vector<Ref<Behaviour>> newcomers;
};

bool Overrides(const Behaviour& behaviour, size_t callback) {
    return behaviour.GetType().callbacks & BitOf(static_cast<Callback>(callback));
}

/// By index and up to the present end, since the callbacks append to `members`.
template <class Call>
void CallEach(const std::vector<Behaviour*>& members, Call call) {
    for (size_t index = 0, end = members.size(); index < end; ++index) {
        if (Behaviour* behaviour = members[index]) Guarded([&] { call(*behaviour); });
    }
}

}  // namespace

void CallbackLists::Join(Behaviour& behaviour) {
    auto& lists = Immortal<Lists>();
    if (!behaviour.mStarted) {
        if (behaviour.GetType().callbacks != 0) lists.newcomers.push_back(&behaviour);
        return;
    }
    for (size_t list = 0; list < kFrameCallbackCount; ++list) {
        if (!Overrides(behaviour, list)) continue;
        behaviour.mListSlots[list] = static_cast<unsigned>(lists.perFrame[list].members.size());
        lists.perFrame[list].members.push_back(&behaviour);
    }
}

void CallbackLists::Leave(Behaviour& behaviour) {
    if (!behaviour.mStarted) return;
    for (size_t index = 0; index < kFrameCallbackCount; ++index) {
        if (!Overrides(behaviour, index)) continue;
        List& list = Immortal<Lists>().perFrame[index];
        list.members[behaviour.mListSlots[index]] = nullptr;
        list.hasGaps = true;
    }
}

void CallbackLists::StartNewcomers() {
    auto& newcomers = Immortal<Lists>().newcomers;
    for (size_t index = 0; index < newcomers.size(); ++index) {
        Behaviour* behaviour = newcomers[index].get();
        if (!behaviour || !behaviour->mRunning || std::exchange(behaviour->mStarted, true)) continue;
        Join(*behaviour);
        behaviour->Call(Callback::Start);
    }
    newcomers.clear();
    // Here and not before each pass, so that the lists which a frame skips do not grow for ever.
    for (size_t list = 0; list < kFrameCallbackCount; ++list) Compact(list);
}

void CallbackLists::Compact(size_t index) {
    List& list = Immortal<Lists>().perFrame[index];
    if (!std::exchange(list.hasGaps, false)) return;
    std::erase(list.members, nullptr);
    for (unsigned slot = 0; slot < list.members.size(); ++slot) list.members[slot]->mListSlots[index] = slot;
}

void CallbackLists::Run(Callback callback) {
    const auto& members = Immortal<Lists>().perFrame[static_cast<size_t>(callback)].members;
    if (callback == Callback::Update) {
        // The longest list by far gets a plain virtual call.
        CallEach(members, [](Behaviour& behaviour) { behaviour.Update(); });
    } else {
        CallEach(members, [callback](Behaviour& behaviour) { behaviour.Call(callback); });
    }
}

}  // namespace Engine
