/*
 * Runs the routines of one component from a list for each phase. Launch takes the first step and
 * files a routine that is still running; Loop steps one phase's list, moves routines that want
 * another phase and drops ended ones. Stopping only marks a routine, and Loop removes it later.
 */
#include "foundation/vesk_behaviour.h"

#include "engine/web/web_request.h"

using namespace Engine;

namespace Zentho::Utilities {
namespace {

template <class T>
void Forbid(const std::type_info& type) {
    if (type == typeid(T) || type == typeid(std::shared_ptr<T>)) {
        throw CoroutineForbiddenReturnTypeException(TypeOf<T>().name);
    }
}

void CheckReturnType(const std::type_info& type) {
    Forbid<WebRequest>(type);
    Forbid<Vesk>(type);
    Forbid<YieldInstruction>(type);
}

}  // namespace

VeskBehaviour::VeskBehaviour() {
    for (VeskList& list : mVesks) list.reserve(8);
}

std::shared_ptr<Vesk> VeskBehaviour::Launch(Routine routine, const std::type_info* returnValueType) {
    VeskEngine::Instance()->AddBehaviour(*this);
    // Checked before the first step, so a forbidden type throws without running any of the
    // routine.
    if (returnValueType) CheckReturnType(*returnValueType);

    auto vesk = std::make_shared<Vesk>(std::move(routine), returnValueType);
    vesk->Step();
    if (vesk->state() == Vesk::State::Running) Dispatch(vesk);
    return vesk;
}

void VeskBehaviour::Dispatch(const std::shared_ptr<Vesk>& vesk) {
    // Must name the list that holds the routine, since StopCoroutine searches only there.
    vesk->mProcess = vesk->WantedProcess();
    mVesks[static_cast<size_t>(vesk->mProcess)].push_back(vesk);
}

void VeskBehaviour::StopCoroutine(const std::shared_ptr<Vesk>& vesk) {
    if (!vesk || vesk->process() == VeskEngine::Process::None) return;
    const VeskList& list = mVesks[static_cast<size_t>(vesk->process())];
    // Erasing here would shift the list under Loop's index when one routine stops another.
    if (std::ranges::find(list, vesk) != list.end()) vesk->Interrupt();
}

void VeskBehaviour::StopAllCoroutines() {
    for (const VeskList& list : mVesks) {
        for (const auto& vesk : list) vesk->Interrupt();
    }
}

int VeskBehaviour::veskCount() const {
    size_t count = 0;
    for (const VeskList& list : mVesks) count += list.size();
    return static_cast<int>(count);
}

bool VeskBehaviour::Loop(VeskEngine::Process phase) {
    if (!isActiveAndEnabled() || veskCount() == 0) return false;

    VeskList& list = mVesks[static_cast<size_t>(phase)];
    // A step may start routines or destroy the component, so both conditions are tested anew each
    // time. Routines added meanwhile are reached in this round, but the frame check holds them
    // back.
    for (size_t index = 0; index < list.size() && !IsDestroyed();) {
        // The copy keeps the routine alive while the list grows or loses it.
        const std::shared_ptr<Vesk> vesk = list[index];
        const bool wasRunning = vesk->state() == Vesk::State::Running;
        if (wasRunning && !vesk->IsHeldBack()) vesk->Step();

        // A routine that has just ended in its own phase stays, and the next round erases it.
        if (wasRunning && vesk->WantedProcess() == phase) {
            ++index;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            if (wasRunning) Dispatch(vesk);
        }
    }
    return true;
}

void VeskBehaviour::Clear() {
    mAddToEngine = false;
    StopAllCoroutines();
    // Freeing a routine runs its destructors, which may start another.
    const auto dropped = std::exchange(mVesks, {});
}

}  // namespace Zentho::Utilities
