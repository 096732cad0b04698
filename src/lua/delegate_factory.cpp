/*
 * Decides whether a callback signature is registered, by comparing its spelling with those that
 * `Init` collects. Once accepted, a signature is known by its address, so it must outlive the
 * table. Until the first `Init`, nothing is accepted.
 */
#include "lua/delegate_factory.h"

#include <unordered_set>

#include "engine/core/immortal.h"

namespace Scripting {
namespace {

struct DelegateTypes {
    size_t count = 0;
    std::unordered_set<std::string> spellings;
    /// Spares spelling out a type each time a function is handed over.
    std::unordered_set<const Engine::Shape*> accepted;
};

}  // namespace

void DelegateFactory::Init(std::span<const Binding> bindings) {
    // `accepted` is emptied along with the spellings; otherwise a signature accepted under the old
    // table would still pass.
    auto& types = Engine::Immortal<DelegateTypes>() = {};
    for (const Binding& binding : bindings) {
        if (!binding.signature) continue;
        types.spellings.insert(binding.signature->ToString());
        ++types.count;
    }
}

bool DelegateFactory::Has(const Engine::Shape& signature) {
    auto& types = Engine::Immortal<DelegateTypes>();
    if (types.accepted.contains(&signature)) return true;
    if (!types.spellings.contains(signature.ToString())) return false;
    types.accepted.insert(&signature);
    return true;
}

size_t DelegateFactory::Count() {
    return Engine::Immortal<DelegateTypes>().count;
}

}  // namespace Scripting
