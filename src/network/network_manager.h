#pragma once

#include <unordered_set>

#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "foundation/singleton.h"
#include "network/dispatcher.h"
#include "network/dns.h"
#include "network/net_state.h"

namespace Zentho::Network {

/// Owns the connection to the game server: stamps and sends packets, dispatches what arrives, and decides what to do
/// when the connection is lost. Main thread only, but for the status, which the transport's reports store.
class NetworkManager final : public Utilities::Singleton<NetworkManager> {
public:
    enum class Status {
        INITIAL,
        ERROR,
        CLOSE,
        RECONNECT,
        /// The player is being asked. Nothing happens until the scripts call `Reconnect` or `Reset`.
        WAIT_FOR_RECONNECT,
        INIT_TCP_DEVICE,
        CONNECTING,
        CONNECT_ERROR,
        CONNECTED,
        BEGIN,
        START_LOGIN,
        LOGIN_INITIAL,
        /// The scripts store it when their wait indicator has run out.
        CIRCLE_TIMEOUT,
        CONNECT_GAMESERVER,
        AUTH_ERROR,
        /// The handshake has been sent.
        GS_CONNECT,
        GAMING,
    };
    using Text = std::optional<std::string>;

    static void Describe(Engine::TypeBuilder<NetworkManager>& type);

    /// Every message that no built-in handler takes.
    static inline Engine::Event<std::uint16_t, const Engine::Bytes&> onDispatch;
    /// With (close, message, only the way back to the login, false).
    static inline Engine::Event<bool, const Text&, bool, bool> onPopupReconnectWindow;
    static inline Engine::Event<bool, const Text&, bool> onPopupQuitWindow;
    /// With true to hide the wait indicator.
    static inline Engine::Event<bool> onWaitCircle;
    static inline Engine::Event<> onEnterGame;
    static inline Engine::Event<const std::string&> onKick;

    /// Stamped into every header.
    static inline std::uint32_t uin = 0;
    static inline std::uint64_t guid = 0;
    static inline std::uint32_t partId = 0;
    /// Sent in the handshake.
    static inline std::string uniAccount;
    static inline std::string sessionKey;
    /// The bit length of the key agreement's numbers, and our last public value.
    static inline int public_len = 128;
    static inline std::string public_y;
    /// Only held for the scripts.
    static inline std::string loginIp, accountName, password, sid;
    static inline int loginPort = 0;
    static inline std::uint32_t zoneId = 0, roleIndex = 0;

    /// Those of the last connect, which `Reconnect` repeats.
    ConnectState::ConnectType connType = ConnectState::ConnectType::LOGIN;
    std::shared_ptr<Connection::Configuration> connectConfig;
    bool isReconnect = false;
    /// Once set, nothing is dispatched and nothing reconnects until a reset.
    bool BeenKicked = false;
    Engine::DateTime lastRecvPacketTime;
    /// The longest silence that is borne while playing, in seconds; any, when negative.
    int kickTimeout = -1;
    /// Packets in each frame, over the frames since the first that was counted.
    std::shared_ptr<Engine::AnimationCurve> sentCurve = std::make_shared<Engine::AnimationCurve>();
    std::shared_ptr<Engine::AnimationCurve> recvCurve = std::make_shared<Engine::AnimationCurve>();

    Connection& connection() { return mConnection; }
    Dispatcher& dispatcher() { return mDispatcher; }
    const std::shared_ptr<NetState>& netState() const { return mState; }
    Status netStatus() const { return mStatus; }
    void SetNetStatus(Status status) { mStatus = status; }
    /// Stores `next` only while the status is `expected`, so that what the transport has reported meanwhile stands.
    bool AdvanceNetStatus(Status expected, Status next) { return mStatus.compare_exchange_strong(expected, next); }

    bool CheckIsBeginState() const { return StateAs<BeginState>() != nullptr; }
    bool CheckIsConnectState() const { return StateAs<ConnectState>() != nullptr; }
    bool CheckIsGameState() const { return StateAs<GameState>() != nullptr; }
    bool IsGameServerState() const { return mState && mState->IsGameServerState(); }

    /// Once a frame: steps the state, dispatches at most 30 packets, and looks for a lost connection. It logs its
    /// errors.
    void Update();
    /// Starts the first connect. Only in the begin state.
    void SetIpAndPort(const std::string& domain_Ip, int m_gameServerPort, const std::string& prefix);
    static void Reconnect();
    /// Only marks the connection as closed; the next step acts on that.
    void Close() { mStatus = Status::CLOSE; }
    /// Back to the begin state. `CleanUp` and `Reset` also put the time-outs back.
    void ResetState();
    void CleanUp();
    static void Reset();

    /// False when nothing was sent: without a network, or when not playing and not forced.
    /// With `wait_replay` the wait indicator shows until a reply with the same sequence number comes.
    bool SendPacket(PacketInfo& packet, bool wait_replay, bool forceSend);
    bool SendBuffer(std::uint16_t messageId, Engine::Bytes buffer, bool wait_replay, bool forceSend);
    bool SendMessage(std::shared_ptr<Message> message, bool wait_replay, bool forceSend);
    static bool Send(int messageId, Engine::Bytes buffer, bool wait, bool force);
    static bool Send(std::shared_ptr<Message> message, bool wait, bool force);

    int heartBeatPacketInterval() const { return mHeartBeatPacketInterval; }
    /// 5 seconds for a value below 1.
    void ResetHeartBeatPacketInterval(int interval);
    /// The server's Unix time, counted on from the last heartbeat; 0 before the first.
    std::uint32_t heartBeatServerTime() const;
    void SetHeartBeatServerTime(std::uint32_t time);
    bool CheckHeartBeatTimeout() const;

    /// Counts an automatic reconnect, or a prompt. A reply to an awaited request clears both counts.
    void AddReconnectTimes(bool is_auto);
    void CleanReconnectTimes() { mPrompts = mAutoReconnects = 0; }
    void OnReconnectSuccess() {}

    /// With `reconnect`, it counts as a prompt and the manager waits for the answer.
    static void PopupReconnectWindow(bool only_login, const Text& msg, bool reconnect);
    static void CloseReconnectWindow() { onPopupReconnectWindow(true, std::nullopt, false, false); }
    static void PopupQuitWindow(const Text& msg) { onPopupQuitWindow(false, msg, false); }
    static void HideWaitCircle(bool hide) { onWaitCircle(hide); }
    static void TimeOut();

    void SetDefaultEncryptType(int type) { mConnection.SetDefaultEncryptType(static_cast<EncryptType>(type)); }
    void SetCommandEncryptType(std::uint32_t command, int type) {
        mConnection.SetCommandEncryptType(command, static_cast<EncryptType>(type));
    }
    void RemoveEncryptCommand(std::uint32_t command) { mConnection.RemoveEncryptCommand(command); }
    void SetEncryptStaticKey(std::string_view key) { mConnection.SetEncryptStaticKey(Engine::ToBytes(key)); }
    /// From hexadecimal text.
    void SetEncryptShareKey(std::string_view key);
    /// Agrees a key with the server's public value, modulus and generator, and answers our public value for it.
    /// Without one of the three it drops the agreed key.
    std::string SetEncryptShareKey(std::optional<Engine::ByteView> public_x, std::optional<Engine::ByteView> p,
                                   std::optional<Engine::ByteView> g);

    /// Throws unless the text is an unsigned 64-bit decimal number.
    static void SetGuid(std::string_view guid);
    static constexpr auto DnsParse = Dns::DnsParse;
    static constexpr auto CheckDomainDns = Dns::CheckDomainDns;

    /// Logs the send speed and the length of the receive queue.
    void Statistic();

private:
    struct FrameMsg {
        int frame = 0, sent = 0, recv = 0;
    };

    /// The singleton; throws before it exists.
    static NetworkManager& Self();
    template <class State>
    State* StateAs() const {
        return dynamic_cast<State*>(mState.get());
    }

    void SingletonAwake() override;
    void Initialize();
    static int HandleKickMSG(Engine::ByteView data);

    template <class State, class... Args>
    void ChangeState(Args&&... args);
    void Install(std::shared_ptr<NetState> state);
    void StepState();
    void DispatchReceived();
    void Dispatch(const PacketInfo& packet);
    void ConnectionLostCheck();
    void HandleReconnect(Status loss);
    std::uint16_t NextSeq();
    /// The counts of this frame. Those of the frame before go into the curves.
    FrameMsg& frameMsg();

    std::atomic<Status> mStatus = Status::INITIAL;
    Connection mConnection{MessageMapping::Serialize, MessageMapping::Deserialize};
    Dispatcher mDispatcher;
    std::shared_ptr<NetState> mState;

    /// The sequence numbers that await a reply.
    std::unordered_set<std::uint16_t> mAwaited;
    std::uint16_t mLastSequence = 0;
    int mPrompts = 0;
    int mAutoReconnects = 0;

    int mHeartBeatPacketInterval = 0;
    std::uint32_t mHeartBeatServerTime = 0;
    float mLastHeartBeatUpdateTime = 0;

    std::optional<int> mFirstFrame;
    FrameMsg mFrameMsg;
};

void Describe(Engine::TypeBuilder<NetworkManager::Status>& type);
std::string_view ToString(NetworkManager::Status status);

}  // namespace Zentho::Network
