/*
 * Carries a connection from idle through connecting to playing. Each state looks at the manager's
 * status in Update and hands over by returning its successor: BeginState leads to ConnectState,
 * and that to GameState. The status is also how the I/O thread reports the result of an attempt,
 * so the order in which it is stored and the session is opened or closed matters. GameState has
 * handlers in the dispatcher between Enter and Destroy, and the two must stay paired.
 */
#include "network/net_state.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/game_clock.h"
#include "network/network_manager.h"
#include "platform/device_info.h"

namespace Zentho::Network {

using namespace Engine;
using Status = NetworkManager::Status;
using enum GateMessageID;

namespace {

constexpr float kConnectTimeout = 3;

// Sent without waiting for a reply, so the packet carries sequence 0. `forced` lets it out while
// the status is not yet GAMING.
void SendGateMessage(NetworkManager& manager, GateMessageID id, const Json& body, bool forced) {
    manager.SendBuffer(CommandOf(id), ToBytes(WriteJson(body)), false, forced);
}

}  // namespace

void NetState::Describe(TypeBuilder<NetState>& type) {
    type.Method("IsGameServerState", &NetState::IsGameServerState);
}

void BeginState::Describe(TypeBuilder<BeginState>& type) {
    type.Base<NetState>();
}

// Building this state already resets the manager: the status goes back to BEGIN and an earlier
// kick is forgotten.
BeginState::BeginState(NetworkManager& manager) : NetState(manager) {
    mManager.SetNetStatus(Status::BEGIN);
    mManager.BeenKicked = false;
}

void BeginState::ChangeNetStatus() {
    mManager.SetNetStatus(Status::CONNECT_GAMESERVER);
}

std::shared_ptr<NetState> BeginState::Update(float) {
    if (mManager.netStatus() != Status::CONNECT_GAMESERVER) return nullptr;
    // Closed before the next state is built, because that constructor stores INIT_TCP_DEVICE and a
    // late report of the old session could overwrite it.
    mManager.connection().Close();
    mManager.isReconnect = false;
    return std::make_shared<ConnectState>(mManager, ConnectState::ConnectType::GAMESERVER, m_gameServerIp,
                                          m_gameServerPort, prefix);
}

void Describe(TypeBuilder<ConnectState::ConnectType>& type) {
    type.Value("LOGIN", ConnectState::ConnectType::LOGIN).Value("GAMESERVER", ConnectState::ConnectType::GAMESERVER);
}

void ConnectState::Describe(TypeBuilder<ConnectState>& type) {
    type.Base<NetState>();
}

// The timer starts at the full delay, so the first attempt waits as well. The configuration is
// stored in the manager and not here, because Reconnect needs it after this state is gone.
ConnectState::ConnectState(NetworkManager& manager, ConnectType conn_type, std::string ip, int port, std::string prefix,
                           float delay, int retry_cnt)
    : NetState(manager), mDelay(delay), mTimer(delay), mRetriesLeft(retry_cnt) {
    try {
        mManager.connectConfig = std::make_shared<Connection::Configuration>(
            Connection::Configuration{std::move(ip), port, std::move(prefix)});
        mManager.connType = conn_type;
        mManager.SetNetStatus(Status::INIT_TCP_DEVICE);
    } catch (const std::exception& failure) {
        Log::Error("connection setup exception:{0}", failure.what());
        mManager.SetNetStatus(Status::CONNECT_ERROR);
    }
}

bool ConnectState::IsGameServerState() const {
    return mManager.connType == ConnectType::GAMESERVER;
}

std::shared_ptr<NetState> ConnectState::Update(float delta_time) {
    // While the delay runs the status is not looked at, so a failed attempt is not retried early.
    if (mTimer > 0) {
        mTimer -= delta_time;
        return nullptr;
    }
    switch (const Status status = mManager.netStatus()) {
        case Status::INIT_TCP_DEVICE: Connect(); break;
        case Status::CONNECTING:
            // The expected status is passed along, so that a report which arrived after the read
            // above is not replaced by the timeout.
            if ((mConnectingTimeLeft -= delta_time) < 0) mManager.AdvanceNetStatus(status, Status::CONNECT_ERROR);
            break;
        case Status::CONNECT_ERROR: RetryOrPrompt(); break;
        case Status::CONNECTED: return OnConnected();
        // Left to the manager, whose ConnectionLostCheck treats this status as a loss.
        case Status::RECONNECT: break;
        case Status::CLOSE: Abandon(); break;
        default: Log::Error("Unknown net_status for current state: {0}", status); Abandon();
    }
    return nullptr;
}

void ConnectState::Connect() {
    mManager.connection().Close();
    NetworkManager::HideWaitCircle(false);
    // Before the session exists, since its report may come at any moment after that.
    if (!mManager.AdvanceNetStatus(Status::INIT_TCP_DEVICE, Status::CONNECTING)) return;
    // Each attempt gets the full time again.
    mConnectingTimeLeft = kConnectTimeout;
    const auto configuration = mManager.connectConfig;
    if (!configuration) return Abandon();
    // Binds the manager instead of this state, since the report can arrive after the state has
    // been replaced.
    mManager.connection().Open(*configuration, std::bind_front(OnConnectReport, std::ref(mManager)));
}

void ConnectState::OnConnectReport(NetworkManager& manager, bool success) {
    manager.SetNetStatus(success ? Status::CONNECTED : Status::CONNECT_ERROR);
}

// With two retries the first failure leaves one, the second leaves none and the third opens the
// prompt. The prompt sets WAIT_FOR_RECONNECT, during which the manager no longer steps this state.
void ConnectState::RetryOrPrompt() {
    if (mRetriesLeft <= 0) return NetworkManager::PopupReconnectWindow(false, std::nullopt, true);
    mTimer = mDelay;
    --mRetriesLeft;
    // Update calls Connect on this status, but not before the timer set above has run out.
    mManager.SetNetStatus(Status::INIT_TCP_DEVICE);
}

std::shared_ptr<NetState> ConnectState::OnConnected() {
    Log::Info("connection connected");
    NetworkManager::HideWaitCircle(true);
    if (IsGameServerState()) return std::make_shared<GameState>(mManager);
    Log::Error("error conn type{0}", TypeOf<ConnectType>().FindEnumerator(static_cast<int>(mManager.connType))->name);
    return nullptr;
}

// The session goes first, so that none of its reports can replace the error stored after it.
void ConnectState::Abandon() {
    mManager.connection().Close();
    mManager.SetNetStatus(Status::CONNECT_ERROR);
}

void GameState::Describe(TypeBuilder<GameState>& type) {
    type.Base<NetState>().Static("NetworkState", NetworkState);
}

// The handlers are in place before the handshake is sent, so its reply finds them. They hold a
// bare pointer to this state, which is why Destroy must remove them before it dies. The status
// moves on before the send as well, because FilterMessage goes by it.
void GameState::Enter() {
    mManager.dispatcher().Register(CommandOf(MSG_CGC_CONNECT), std::bind_front(&GameState::HandleConnectMSG, this));
    mManager.dispatcher().Register(CommandOf(MSG_CGC_HEARTBEAT), std::bind_front(&GameState::HandleHeartbeatMSG, this));
    mManager.AdvanceNetStatus(Status::CONNECTED, Status::GS_CONNECT);
    SendConnectMSG();
}

void GameState::Destroy() {
    mManager.dispatcher().UnRegister(CommandOf(MSG_CGC_CONNECT));
    mManager.dispatcher().UnRegister(CommandOf(MSG_CGC_HEARTBEAT));
}

// Until the handshake is answered, just its reply and a kick get through; in any other status
// nothing is dropped.
bool GameState::FilterMessage(int msg_id) const {
    return mManager.netStatus() == Status::GS_CONNECT && msg_id != CommandOf(MSG_CGC_CONNECT) &&
           msg_id != CommandOf(MSG_GC_KICK);
}

// Adds up frame times until the interval is reached and sends on the step after that. With an
// interval of 5 and steps of 0.5 seconds, ten steps fill the timer and the eleventh sends,
// reporting 5 and starting again from 0.
std::shared_ptr<NetState> GameState::Update(float delta_time) {
    if (mManager.netStatus() != Status::GAMING) return nullptr;
    if (mHeartbeatTimer < static_cast<float>(mManager.heartBeatPacketInterval())) {
        mHeartbeatTimer += delta_time;
        return nullptr;
    }
    // Milliseconds of the local clock; HandleHeartbeatMSG reads `send_time` back from the reply to
    // measure the round trip.
    const Json heartbeat = {{"send_time", ToInt(Time::realtimeSinceStartup() * 1000.0)},
                            {"server_time", mManager.heartBeatServerTime()},
                            {"heartbeat_interval", ToInt(std::exchange(mHeartbeatTimer, 0))}};
    SendGateMessage(mManager, MSG_CGC_HEARTBEAT, heartbeat, false);
    return nullptr;
}

void GameState::SendConnectMSG() {
    const Json handshake = {{"account", NetworkManager::uniAccount},
                            {"partid", static_cast<std::int32_t>(NetworkManager::partId)},
                            {Application::platform == RuntimePlatform::IPhonePlayer ? "idfa" : "imei",
                             SDK::DeviceInfo::GetIdfa().value_or("")},
                            {"session_key", NetworkManager::sessionKey}};
    // Forced, because the status is still GS_CONNECT and SendPacket would otherwise refuse it.
    SendGateMessage(mManager, MSG_CGC_CONNECT, handshake, true);
    NetworkManager::HideWaitCircle(false);
}

int GameState::HandleConnectMSG(ByteView data) {
    NetworkManager::HideWaitCircle(true);
    // The parsed value is not used. The call is a check: a body that is not JSON throws here,
    // before the game is entered and with the status unchanged.
    ParseJson(AsText(data), "The handshake reply");
    NetworkManager::onEnterGame();
    // Comes last, so heartbeats and unforced sends start after onEnterGame has returned.
    mManager.AdvanceNetStatus(Status::GS_CONNECT, Status::GAMING);
    return 0;
}

int GameState::HandleHeartbeatMSG(ByteView data) {
    const int sendTime = ToInt(ParseJson(AsText(data), "The heartbeat reply").at("send_time").get<double>());
    // Half the round trip counts as the lag: sent at 10000 ms and answered at 10.2 s gives 0.2 s,
    // hence 0.1 s.
    Base::GameClock::UpdateLag((Time::realtimeSinceStartup() - static_cast<float>(sendTime) / 1000) * 0.5f);
    return 0;
}

std::string GameState::NetworkState() {
    switch (Application::internetReachability) {
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "TYPE_MOBILE";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "TYPE_WIFI";
        default: return "TYPE_NONE";
    }
}

}  // namespace Zentho::Network
