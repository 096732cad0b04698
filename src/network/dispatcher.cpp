/*
 * Routes a packet to a handler by its command number. Handlers added through `Register` come
 * first, then the handler classes copied in at construction, and `NetworkManager::onDispatch`
 * takes what is left.
 */
#include "network/dispatcher.h"

#include "engine/core/log.h"
#include "network/network_manager.h"

namespace Zentho::Network {

using Engine::Log;

void Dispatcher::Describe(Engine::TypeBuilder<Dispatcher>& type) {
    type.Method("IsRegisterHandler", &Dispatcher::IsRegisterHandler);
}

std::vector<std::pair<std::type_index, Dispatcher::IHandler>>& Dispatcher::HandlerClasses() {
    // Built on first use, so static initialisers elsewhere can add to it in any order.
    static std::vector<std::pair<std::type_index, IHandler>> classes;
    return classes;
}

Dispatcher::Dispatcher() {
    for (const auto& [messageType, handler] : HandlerClasses()) {
        const auto command = static_cast<std::uint16_t>(MessageMapping::Query(messageType));
        // `emplace` keeps the first handler of a command.
        if (!mClassHandlers.emplace(command, handler).second)
            Log::Error("The command {0} has a handler class already", command);
    }
}

void Dispatcher::Register(std::uint16_t command, ExecuteD execute_d) {
    if (command == 0xFFFF) return;
    // Registering a command again replaces its handler.
    mRegistered[command] = [execute_d = std::move(execute_d)](const PacketInfo& package) {
        return execute_d(package.messageBytes);
    };
}

int Dispatcher::Execute(const PacketInfo& package) {
    const std::uint16_t command = package.header.command;
    // A copy, since a handler may unregister itself.
    if (const auto found = mRegistered.find(command); found != mRegistered.end())
        return IHandler(found->second)(package);

    if (const auto found = mClassHandlers.find(command); found != mClassHandlers.end()) {
        try {
            return found->second(package);
        } catch (const std::invalid_argument& failure) {
            Log::Error(failure.what());
            Log::Error("invalid command|command={0}", command);
        }
    }
    NetworkManager::onDispatch(command, package.messageBytes);
    return 0;
}

}  // namespace Zentho::Network
