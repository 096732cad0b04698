/*
 * Drives the connection to the game server, one Update per frame: it steps the current state,
 * dispatches received packets and then checks the status for a loss, which leads to a reconnect or
 * a prompt. The status ties these parts together; the states, the session's reports and the checks
 * here all write it, so it is read again after calls that may have changed it. Outgoing packets
 * pass through SendPacket, which fills the header and notes the sequence numbers that Dispatch
 * later matches with replies.
 */
#include "network/network_manager.h"

#include <google/protobuf/message_lite.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "foundation/convert_util.h"
#include "foundation/game_clock.h"
#include "foundation/text_encoding.h"
#include "network/key_agreement.h"

namespace Zentho::Network {

using namespace Engine;
using enum GateMessageID;

namespace {

// Spreads a backlog over several frames instead of stalling one.
constexpr int kPacketsPerFrame = 30;
constexpr int kMaxAutoReconnects = 3;
constexpr int kMaxPrompts = 3;
constexpr int kDefaultHeartBeatInterval = 5;
constexpr std::uint16_t kLastSequence = 65533;

// CIRCLE_TIMEOUT is not among these: ConnectionLostCheck turns it into RECONNECT first.
bool IsLoss(NetworkManager::Status status) {
    using enum NetworkManager::Status;
    return status == ERROR || status == CLOSE || status == RECONNECT || status == CONNECT_ERROR || status == AUTH_ERROR;
}

std::string NameOf(const std::shared_ptr<NetState>& state) {
    return state ? state->GetType().name : "null";
}

}  // namespace

NetworkManager& NetworkManager::Self() {
    if (!Instance()) throw NullReference("The network manager does not exist yet");
    return *Instance();
}

void NetworkManager::SingletonAwake() {
    Initialize();
    CleanUp();
}

void NetworkManager::Initialize() {
    // Both callbacks just store a status. The reaction to it follows in ConnectionLostCheck,
    // within a later Update.
    mConnection.OnError = [this] { mStatus = Status::CONNECT_ERROR; };
    mConnection.OnClose = [this] { mStatus = Status::CLOSE; };
    // Registered here and not by a state, so that a kick is handled whichever state is current.
    mDispatcher.Register(CommandOf(MSG_GC_KICK), HandleKickMSG);
    // The manager lives as long as the process, and its I/O thread must be quiet by the time that exits.
    FrameLoop::At(Stage::Shutdown).Add([this] { mConnection.Close(); });
}

int NetworkManager::HandleKickMSG(ByteView data) {
    onKick(DecodeText(data));
    return 0;
}

/// Closes the session first, so that no report of it can overwrite the status that the new state stores.
template <class State, class... Args>
void NetworkManager::ChangeState(Args&&... args) {
    mConnection.Close();
    Install(std::make_shared<State>(*this, std::forward<Args>(args)...));
}

// The old state is destroyed before the new one enters. The other way round, a GameState that
// follows a GameState would register its handlers and then lose them to the old one's Destroy. The
// parameter keeps the new state alive even if Enter installs yet another.
void NetworkManager::Install(std::shared_ptr<NetState> state) {
    if (const auto old = std::exchange(mState, state)) old->Destroy();
    state->Enter();
}

void NetworkManager::Update() {
    try {
        // While the prompt is open nothing is stepped, and what still arrives is thrown away.
        if (mStatus == Status::WAIT_FOR_RECONNECT) return mConnection.ClearAllMessage();
        StepState();
        if (!BeenKicked) DispatchReceived();
        // Asked again because dispatching may just have brought a kick, after which the closing
        // session must not start a reconnect.
        if (!BeenKicked) ConnectionLostCheck();
    } catch (const std::exception& failure) {
        // An exception from a handler or a state costs the rest of this frame's work; the next
        // frame carries on.
        Log::Error(failure.what());
    }
}

// A script may replace the state from inside any of the state's calls, so the state is held across them.
void NetworkManager::StepState() {
    const auto state = mState;
    const auto next = state ? state->Update(Time::unscaledDeltaTime()) : nullptr;
    // If the state was replaced during its own Update, that replacement stands and `next` is
    // discarded.
    if (!next || mState != state) return;
    Log::Info("net state change:{0},new:{1}", NameOf(state), NameOf(next));
    Install(next);
}

void NetworkManager::DispatchReceived() {
    for (int count = 0; count < kPacketsPerFrame && !BeenKicked; ++count) {
        // Once the status differs from this, the batch ends after the current packet, so that the
        // state is stepped with the new status before more packets are handled.
        const Status before = mStatus;
        // The packet leaves the queue before it is filtered, so a filtered one is lost and also
        // ends the batch. It still counts as a sign of life for the heartbeat timeout.
        const std::optional<PacketInfo> packet = mConnection.NextReceived();
        if (!packet) return;
        lastRecvPacketTime = DateTime::Now();

        const auto state = mState;
        if (packet->header.command == CommandOf(MSG_GC_KICK)) {
            // Set before the handler runs, so that a prompt opened from it offers the login only.
            // A kick skips the filter.
            BeenKicked = true;
        } else if (!state || state->FilterMessage(packet->header.command)) {
            return;
        }
        Dispatch(*packet);
        if (mStatus != before) return;
    }
}

void NetworkManager::Dispatch(const PacketInfo& packet) {
    const Header& header = packet.header;
    // A reply carries the sequence of its request. Packets sent without waiting use 0, which is
    // never in the set. The wait circle is dealt with before the handler runs, since the handler
    // may send a request that shows it again.
    if (mAwaited.erase(header.sequence) != 0) {
        CleanReconnectTimes();
        CloseReconnectWindow();
        HideWaitCircle(true);
    }
    if (header.command == CommandOf(MSG_CGC_CONNECT)) CloseReconnectWindow();
    // A heartbeat's timestamp feeds heartBeatServerTime; that of any other packet sets the game
    // clock.
    if (header.command == CommandOf(MSG_CGC_HEARTBEAT)) {
        SetHeartBeatServerTime(header.timestamp);
    } else {
        Base::GameClock::UpdateUtcTimestamp(header.timestamp);
    }
    mDispatcher.Execute(packet);
}

void NetworkManager::ConnectionLostCheck() {
    // One reading serves the whole check, as the I/O thread may store another status meanwhile.
    const Status status = mStatus;
    if (IsLoss(status)) {
        // What the server said before it hung up comes first: it may be a kick.
        if (CheckIsGameState() && !mConnection.Connected() && mConnection.RecvQueueCount() > 0) return;
        Log::Warning("connection error state :{0}", status);
        HandleReconnect(status);
        // A prompt leaves WAIT_FOR_RECONNECT and a started reconnect leaves INIT_TCP_DEVICE. With
        // any other status nothing is under way, so the manager goes back to idle.
        const bool goesOn = mStatus == Status::WAIT_FOR_RECONNECT || mStatus == Status::INIT_TCP_DEVICE;
        if (!goesOn && !CheckIsBeginState()) ChangeState<BeginState>();
    } else if (status == Status::CIRCLE_TIMEOUT) {
        mStatus = Status::RECONNECT;
        // Uses up the automatic attempts, so that the loss seen in the next frame leads to a
        // prompt and not to a silent reconnect.
        mAutoReconnects = kMaxAutoReconnects;
    } else if (status == Status::GAMING && CheckHeartBeatTimeout()) {
        mStatus = Status::CLOSE;
    }
}

// The order of the checks decides the outcome. A lost game session reconnects by itself three
// times, and the fourth loss prompts. That prompt clears the automatic count and raises the count
// of prompts; once there have been three, the next loss offers the login only, without another
// automatic attempt.
void NetworkManager::HandleReconnect(Status loss) {
    if (CheckIsBeginState()) return;
    const auto prompt = [](bool onlyLogin, const std::string& warning) {
        PopupReconnectWindow(onlyLogin, std::nullopt, true);
        if (!warning.empty()) Log::Warning(warning);
    };
    if (!IsGameServerState()) return prompt(false, "reconnect: try again");
    if (CheckIsConnectState()) return prompt(false, "connect state connect error");
    if (loss == Status::AUTH_ERROR) return prompt(true, "reconnect: auth error");
    if (mPrompts >= kMaxPrompts)
        return prompt(true, Format("reconnect: too much times {0}/{1}", mPrompts, kMaxPrompts));
    if (mAutoReconnects >= kMaxAutoReconnects) return prompt(false, "");
    Reconnect();
    AddReconnectTimes(true);
}

void NetworkManager::SetIpAndPort(const std::string& domain_Ip, int m_gameServerPort, const std::string& prefix) {
    const auto state = std::dynamic_pointer_cast<BeginState>(mState);
    if (!state) return Log::Warning("SetIpAndPort not BeginState, netState={0}", NameOf(mState));
    std::string address;
    // Blocks the caller during the look-up. On failure the state keeps its old address and stays
    // idle.
    if (!CheckDomainDns(domain_Ip, address)) return;
    state->m_gameServerIp = address;
    state->m_gameServerPort = m_gameServerPort;
    if (!prefix.empty()) state->prefix = prefix;
    // Last, because the state copies address, port and prefix when it next steps.
    state->ChangeNetStatus();
}

void NetworkManager::Reconnect() {
    NetworkManager& self = Self();
    // This copy of the pointer keeps the old configuration alive while the constructor of
    // ConnectState puts a new one in its place.
    if (const auto last = self.connectConfig) {
        self.isReconnect = true;
        self.ChangeState<ConnectState>(self.connType, last->Address, last->Port, last->Prefix);
    } else if (self.mState) {
        self.mState->Destroy();
    }
}

void NetworkManager::ResetState() {
    isReconnect = false;
    ChangeState<BeginState>();
}

void NetworkManager::CleanUp() {
    lastRecvPacketTime = DateTime::Now();
    // A negative value turns the heartbeat timeout off until a limit is set.
    kickTimeout = -1;
    mHeartBeatPacketInterval = kDefaultHeartBeatInterval;
    ResetState();
}

void NetworkManager::Reset() {
    Self().Close();
    Self().CleanUp();
}

// Returns whether the packet was handed to the connection, which says nothing of its arrival.
// Unless forced, it is refused outside GAMING.
bool NetworkManager::SendPacket(PacketInfo& packet, bool wait_replay, bool forceSend) {
    if (!forceSend && mStatus != Status::GAMING) return false;
    if (Application::internetReachability == NetworkReachability::NotReachable) {
        Log::Warning("no network");
        if (wait_replay) TimeOut();
        return false;
    }

    Header& header = packet.header;
    header.uin = uin;
    header.timestamp = ToInt<std::uint32_t>(Base::GameClock::ClientTS());
    header.guid = guid;
    header.partid = partId;
    // 0 marks a packet whose reply nobody waits for.
    header.sequence = wait_replay ? NextSeq() : 0;
    if (wait_replay) {
        mAwaited.insert(header.sequence);
        HideWaitCircle(false);
    }
    mConnection.SendMessage(packet, wait_replay);
    return true;
}

bool NetworkManager::SendBuffer(std::uint16_t messageId, Bytes buffer, bool wait_replay, bool forceSend) {
    PacketInfo packet{.header = {.command = messageId}, .sendBuffer = std::move(buffer)};
    return SendPacket(packet, wait_replay, forceSend);
}

bool NetworkManager::SendMessage(std::shared_ptr<Message> message, bool wait_replay, bool forceSend) {
    if (!message) throw NullReference("There is no message to send");
    // Through the reference typeid yields the message's own class, which is what the mapping is
    // keyed by.
    const Message& typed = *message;
    PacketInfo packet{{.command = static_cast<std::uint16_t>(MessageMapping::Query(typeid(typed)))}, message};
    return SendPacket(packet, wait_replay, forceSend);
}

bool NetworkManager::Send(int messageId, Bytes buffer, bool wait, bool force) {
    return Self().SendBuffer(static_cast<std::uint16_t>(messageId), std::move(buffer), wait, force);
}

bool NetworkManager::Send(std::shared_ptr<Message> message, bool wait, bool force) {
    return Self().SendMessage(std::move(message), wait, force);
}

// Runs from 1 to 65533 and then starts over: 65532 gives 65533, and 65533 gives 1. It never yields
// 0.
std::uint16_t NetworkManager::NextSeq() {
    return mLastSequence = mLastSequence % kLastSequence + 1;
}

void NetworkManager::ResetHeartBeatPacketInterval(int interval) {
    mHeartBeatPacketInterval = interval > 0 ? interval : kDefaultHeartBeatInterval;
}

// Carries the last heartbeat's time forward by the local clock: 1000 received at second 20 reads
// as 1003 at second 23. 0 means that there is none yet.
std::uint32_t NetworkManager::heartBeatServerTime() const {
    if (mHeartBeatServerTime == 0) return 0;
    return mHeartBeatServerTime + ToInt<std::uint32_t>(Time::realtimeSinceStartup() - mLastHeartBeatUpdateTime);
}

void NetworkManager::SetHeartBeatServerTime(std::uint32_t time) {
    mHeartBeatServerTime = time;
    mLastHeartBeatUpdateTime = Time::realtimeSinceStartup();
}

bool NetworkManager::CheckHeartBeatTimeout() const {
    return kickTimeout >= 0 && DateTime::Now().SecondsSince(lastRecvPacketTime) >= kickTimeout;
}

// An automatic attempt raises its own count; a prompt raises the other and allows automatic
// attempts again.
void NetworkManager::AddReconnectTimes(bool is_auto) {
    mPrompts += !is_auto;
    mAutoReconnects = is_auto ? mAutoReconnects + 1 : 0;
}

void NetworkManager::PopupReconnectWindow(bool only_login, const Text& msg, bool reconnect) {
    NetworkManager& self = Self();
    onPopupReconnectWindow(false, msg, only_login || self.BeenKicked, false);
    // Without `reconnect` the window is merely shown: neither the counts nor the status change,
    // and Update goes on.
    if (!reconnect) return;
    self.AddReconnectTimes(false);
    self.mStatus = Status::WAIT_FOR_RECONNECT;
}

void NetworkManager::TimeOut() {
    PopupReconnectWindow(Self().CheckIsBeginState(), std::nullopt, false);
}

void NetworkManager::SetEncryptShareKey(std::string_view key) {
    mConnection.SetEncryptShareKey(Utils::ConvertUtil::strToHexByte(key));
}

std::string NetworkManager::SetEncryptShareKey(std::optional<ByteView> public_x, std::optional<ByteView> p,
                                               std::optional<ByteView> g) {
    if (!public_x || !p || !g) {
        mConnection.SetEncryptShareKey(std::nullopt);
        return public_y = "12345";
    }
    DiffieHellman::Agreement agreement = DiffieHellman::Agree(*public_x, *p, *g, public_len);
    Log::Info("client public key : {0}", agreement.publicText);
    // Moves out the key alone; the public text is still needed below.
    mConnection.SetEncryptShareKey(std::move(agreement.key));
    return public_y = agreement.publicText;
}

void NetworkManager::SetGuid(std::string_view text) {
    const auto number = ParseInteger<std::uint64_t>(text);
    // Parsed in full before it is stored, so bad text throws and leaves the old guid.
    if (!number) throw Exception(Format("\"{0}\" is not an unsigned 64-bit number", text));
    guid = *number;
}

void NetworkManager::Statistic() {
    Log::Info("send speed: {0} p/s", mConnection.SendSpeed());
    Log::Info("recv queue count: {0}", mConnection.RecvQueueCount());
}

NetworkManager::FrameMsg& NetworkManager::frameMsg() {
    if (!mFirstFrame) mFirstFrame = mFrameMsg.frame = Time::frameCount();
    // The first call in a new frame writes out the counts of the frame last counted. With a first
    // frame of 100 and counts held for 103, a call in frame 107 adds a point at 3 and starts again
    // from zero for 107. Frames without a call get no point.
    if (mFrameMsg.frame != Time::frameCount()) {
        const auto frame = static_cast<float>(mFrameMsg.frame - *mFirstFrame);
        if (sentCurve) sentCurve->AddKey({frame, static_cast<float>(mFrameMsg.sent)});
        if (recvCurve) recvCurve->AddKey({frame, static_cast<float>(mFrameMsg.recv)});
        mFrameMsg = {Time::frameCount()};
    }
    return mFrameMsg;
}

}  // namespace Zentho::Network
