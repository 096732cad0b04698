#pragma once

#include <memory>
#include <string>

#include "engine/reflect/type_builder.h"
#include "network/connection.h"

namespace Zentho::Network {

class NetworkManager;

enum class GateMessageID : std::uint16_t { MSG_CGC_CONNECT = 10, MSG_GC_KICK = 11, MSG_CGC_HEARTBEAT = 12 };

constexpr std::uint16_t CommandOf(GateMessageID id) {
    return static_cast<std::uint16_t>(id);
}

/// One stage of the connection. The manager holds one at a time and steps it each frame.
class NetState {
public:
    static void Describe(Engine::TypeBuilder<NetState>& type);

    virtual ~NetState() = default;

    virtual void Enter() {}
    /// Answers the next state, or none to stay. `delta_time` is unscaled.
    virtual std::shared_ptr<NetState> Update(float delta_time) = 0;
    virtual void Destroy() {}
    virtual bool IsGameServerState() const = 0;
    virtual const Engine::TypeInfo& GetType() const = 0;
    /// Whether a packet of that command is dropped.
    virtual bool FilterMessage(int /*msg_id*/) const { return true; }

protected:
    explicit NetState(NetworkManager& manager) : mManager(manager) {}

    NetworkManager& mManager;
};

/// Idle until the scripts give an address.
class BeginState final : public NetState {
public:
    static void Describe(Engine::TypeBuilder<BeginState>& type);

    explicit BeginState(NetworkManager& manager);

    std::string m_gameServerIp;
    int m_gameServerPort = 0;
    std::string prefix;

    /// Has the next step connect.
    void ChangeNetStatus();

    std::shared_ptr<NetState> Update(float delta_time) override;
    bool IsGameServerState() const override { return false; }
    const Engine::TypeInfo& GetType() const override { return Engine::TypeOf<BeginState>(); }
};

/// Opens the session, and gives up on an attempt after three seconds.
class ConnectState final : public NetState {
public:
    enum class ConnectType { LOGIN, GAMESERVER };

    static void Describe(Engine::TypeBuilder<ConnectState>& type);

    /// Waits `delay` seconds before each attempt, and makes `retry_cnt` more after the first has failed.
    ConnectState(NetworkManager& manager, ConnectType conn_type, std::string ip, int port, std::string prefix,
                 float delay = 0, int retry_cnt = 0);

    std::shared_ptr<NetState> Update(float delta_time) override;
    bool IsGameServerState() const override;
    const Engine::TypeInfo& GetType() const override { return Engine::TypeOf<ConnectState>(); }

private:
    /// On the I/O thread, and perhaps when this state is gone.
    static void OnConnectReport(NetworkManager& manager, bool success);

    void Connect();
    void RetryOrPrompt();
    std::shared_ptr<NetState> OnConnected();
    void Abandon();

    const float mDelay;
    float mTimer;
    int mRetriesLeft;
    float mConnectingTimeLeft = 0;
};

void Describe(Engine::TypeBuilder<ConnectState::ConnectType>& type);

/// Shakes hands with the gate, keeps the heartbeat, and lets the game's messages through.
class GameState final : public NetState {
public:
    static void Describe(Engine::TypeBuilder<GameState>& type);

    explicit GameState(NetworkManager& manager) : NetState(manager) {}

    void Enter() override;
    std::shared_ptr<NetState> Update(float delta_time) override;
    void Destroy() override;
    bool IsGameServerState() const override { return true; }
    const Engine::TypeInfo& GetType() const override { return Engine::TypeOf<GameState>(); }
    bool FilterMessage(int msg_id) const override;

    void SendConnectMSG();
    /// Both throw for a body that is not the JSON they expect.
    int HandleConnectMSG(Engine::ByteView data);
    int HandleHeartbeatMSG(Engine::ByteView data);
    static std::string NetworkState();

private:
    float mHeartbeatTimer = 0;
};

}  // namespace Zentho::Network
