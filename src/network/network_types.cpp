/*
 * Registers the network layer's types with the engine's reflection, under the names given here.
 * `RegisterNetworkTypes` is the way in and lists the types. The manager and its status are
 * described in this place, packets and headers beside their own code. One table of status names
 * serves both the registration and `ToString`, so the two cannot disagree.
 */
#include "network/network_types.h"

#include <google/protobuf/message_lite.h>

#include "network/network_manager.h"

namespace Zentho::Network {

using namespace Engine;

namespace {

// Indexed by the numeric value of the status, so the names must stand in the order of the
// enumerators: `CLOSE` is 2 and takes the third entry.
constexpr std::string_view kStatusNames[] = {
    "INITIAL",         "ERROR",         "CLOSE",          "RECONNECT",          "WAIT_FOR_RECONNECT",
    "INIT_TCP_DEVICE", "CONNECTING",    "CONNECT_ERROR",  "CONNECTED",          "BEGIN",
    "START_LOGIN",     "LOGIN_INITIAL", "CIRCLE_TIMEOUT", "CONNECT_GAMESERVER", "AUTH_ERROR",
    "GS_CONNECT",      "GAMING"};
// Compares the count alone: 17 names against `GAMING`, which is 16, plus 1. It relies on `GAMING`
// staying the last enumerator, and two swapped names would still pass.
static_assert(std::size(kStatusNames) == static_cast<size_t>(NetworkManager::Status::GAMING) + 1);

}  // namespace

// The status must be one of the enumerators, as it indexes the table without a range check. The
// view points at a literal and stays valid for the whole run.
std::string_view ToString(NetworkManager::Status status) {
    return kStatusNames[static_cast<size_t>(status)];
}

// A free function, because an enum cannot have a static `Describe` of its own as the classes do.
void Describe(TypeBuilder<NetworkManager::Status>& type) {
    // The position in the table becomes the value, so `START_LOGIN`, at index 10, is registered as
    // status 10.
    for (size_t value = 0; value < std::size(kStatusNames); ++value)
        type.Value(kStatusNames[value], static_cast<NetworkManager::Status>(value));
}

// Static fields are registered by address, so a write through reflection changes the very variable
// that the C++ code reads. The names are plain text: after a member is renamed, the string still
// has to be changed by hand. `Octets` is optional so that a missing key number can be passed on,
// which drops the agreed key.
void NetworkManager::Describe(TypeBuilder<NetworkManager>& type) {
    using T = NetworkManager;
    using Octets = std::optional<ByteView>;
    // `connection` and `dispatcher` give pointers into the manager itself, good only as long as it
    // lives. Writing `netStatus` stores without comparing, unlike `AdvanceNetStatus`.
    // `heartBeatPacketInterval` has no setter, so a change goes through
    // `ResetHeartBeatPacketInterval` and its lower limit. `Overload` picks one form of `Send` or
    // `SetEncryptShareKey` by parameter types, as the bare name would be ambiguous. `Defaults("")`
    // supplies the prefix of `SetIpAndPort`, which C++ callers must pass.
    type.Base<Singleton>()
        .StaticField("onDispatch", &onDispatch)
        .StaticField("onPopupReconnectWindow", &onPopupReconnectWindow)
        .StaticField("onPopupQuitWindow", &onPopupQuitWindow)
        .StaticField("onWaitCircle", &onWaitCircle)
        .StaticField("onEnterGame", &onEnterGame)
        .StaticField("onKick", &onKick)
        .StaticField("loginIp", &loginIp)
        .StaticField("loginPort", &loginPort)
        .StaticField("zoneId", &zoneId)
        .StaticField("accountName", &accountName)
        .StaticField("password", &password)
        .StaticField("uniAccount", &uniAccount)
        .StaticField("sid", &sid)
        .StaticField("public_len", &public_len)
        .StaticField("public_y", &public_y)
        .StaticField("uin", &uin)
        .StaticField("guid", &guid)
        .StaticField("roleIndex", &roleIndex)
        .StaticField("partId", &partId)
        .StaticField("sessionKey", &sessionKey)
        .Field("sentCurve", &T::sentCurve)
        .Field("recvCurve", &T::recvCurve)
        .Field("connType", &T::connType)
        .Field("connectConfig", &T::connectConfig)
        .Field("isReconnect", &T::isReconnect)
        .Field("lastRecvPacketTime", &T::lastRecvPacketTime)
        .Field("kickTimeout", &T::kickTimeout)
        .Field("BeenKicked", &T::BeenKicked)
        .Property("connection", [](T& self) { return &self.connection(); })
        .Property("dispatcher", [](T& self) { return &self.dispatcher(); })
        .Property("netStatus", &T::netStatus, &T::SetNetStatus)
        .Property("netState", &T::netState)
        .Property("heartBeatPacketInterval", &T::heartBeatPacketInterval)
        .Property("heartBeatServerTime", &T::heartBeatServerTime, &T::SetHeartBeatServerTime)
        .Static("Reconnect", Reconnect)
        .Static("Send", Overload<int, Bytes, bool, bool>(Send))
        .Static("Send", Overload<std::shared_ptr<Message>, bool, bool>(Send))
        .Static("TimeOut", TimeOut)
        .Static("Reset", Reset)
        .Static("PopupReconnectWindow", PopupReconnectWindow)
        .Static("PopupQuitWindow", PopupQuitWindow)
        .Static("CloseReconnectWindow", CloseReconnectWindow)
        .Static("HideWaitCircle", HideWaitCircle)
        .Static("DnsParse", DnsParse)
        .Static("CheckDomainDns", CheckDomainDns)
        .Static("SetGuid", SetGuid)
        .Method("ResetHeartBeatPacketInterval", &T::ResetHeartBeatPacketInterval)
        .Method("CheckIsBeginState", &T::CheckIsBeginState)
        .Method("CheckIsGameState", &T::CheckIsGameState)
        .Method("CheckIsConnectState", &T::CheckIsConnectState)
        .Method("SetIpAndPort", &T::SetIpAndPort, Defaults(""))
        .Method("CleanUp", &T::CleanUp)
        .Method("ResetState", &T::ResetState)
        .Method("Close", &T::Close)
        .Method("Update", &T::Update)
        .Method("AddReconnectTimes", &T::AddReconnectTimes)
        .Method("OnReconnectSuccess", &T::OnReconnectSuccess)
        .Method("CleanReconnectTimes", &T::CleanReconnectTimes)
        .Method("SendMessage", &T::SendMessage)
        .Method("SendBuffer", &T::SendBuffer)
        .Method("SendPacket", &T::SendPacket)
        .Method("SetDefaultEncryptType", &T::SetDefaultEncryptType)
        .Method("SetCommandEncryptType", &T::SetCommandEncryptType)
        .Method("RemoveEncryptCommand", &T::RemoveEncryptCommand)
        .Method("SetEncryptStaticKey", &T::SetEncryptStaticKey)
        .Method("SetEncryptShareKey", Overload<std::string_view>(&T::SetEncryptShareKey))
        .Method("SetEncryptShareKey", Overload<Octets, Octets, Octets>(&T::SetEncryptShareKey));
}

}  // namespace Zentho::Network

// The qualified name ties this to the declaration in the header: a signature that differs from it
// does not compile.
void Zentho::RegisterNetworkTypes() {
    using namespace Network;
    RegisterTypes<NetworkManager, NetworkManager::Status, PacketInfo, Header, Connection, Connection::Configuration,
                  Dispatcher, BeginState, ConnectState, ConnectState::ConnectType, GameState>();
}
