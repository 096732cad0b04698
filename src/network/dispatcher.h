#pragma once

#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "network/message_mapping.h"

namespace Zentho::Network {

/// Routes a received packet by its command: to a registered handler, else to a handler class, else to the scripts.
class Dispatcher {
public:
    using ExecuteD = std::function<int(Engine::ByteView data)>;
    /// A packet without a typed message passes as null; one of another class is `std::invalid_argument`.
    template <class ProtoType>
    using TypedExecuteD = std::function<int(const ProtoType* message)>;

    static void Describe(Engine::TypeBuilder<Dispatcher>& type);

    /// Makes `Class::Execute` the handler of `Class::MessageType` in every dispatcher that is created from now on.
    template <class Class>
    static void DeclareHandlerClass() {
        using ProtoType = typename Class::MessageType;
        HandlerClasses().emplace_back(typeid(ProtoType), Typed<ProtoType>(Class::Execute));
    }

    Dispatcher();

    /// Each replaces the command's handler. Command 65535, and a class that is not mapped, are ignored.
    void Register(std::uint16_t command, ExecuteD execute_d);
    template <class ProtoType>
    void Register(TypedExecuteD<ProtoType> execute_d) {
        const std::uint32_t command = MessageMapping::Query(typeid(ProtoType));
        if (command != MessageMapping::kUnmapped)
            mRegistered[static_cast<std::uint16_t>(command)] = Typed<ProtoType>(std::move(execute_d));
    }
    void UnRegister(std::uint16_t command) { mRegistered.erase(command); }
    template <class ProtoType>
    void UnRegister() {
        UnRegister(static_cast<std::uint16_t>(MessageMapping::Query(typeid(ProtoType))));
    }
    bool IsRegisterHandler(std::uint16_t msgid) const { return mRegistered.contains(msgid); }

    /// What the handler answers; 0 for a packet that went to the scripts.
    int Execute(const PacketInfo& package);

private:
    using IHandler = std::function<int(const PacketInfo&)>;

    template <class ProtoType>
    static IHandler Typed(TypedExecuteD<ProtoType> execute_d) {
        return [execute_d = std::move(execute_d)](const PacketInfo& package) {
            const auto* message = dynamic_cast<const ProtoType*>(package.message.get());
            if (package.message && !message) throw std::invalid_argument("The message is not of the handler's class");
            return execute_d(message);
        };
    }
    static std::vector<std::pair<std::type_index, IHandler>>& HandlerClasses();

    std::unordered_map<std::uint16_t, IHandler> mClassHandlers;
    std::unordered_map<std::uint16_t, IHandler> mRegistered;
};

}  // namespace Zentho::Network
