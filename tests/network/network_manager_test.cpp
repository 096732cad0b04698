/*
 * Plays the network manager against a peer on the loopback interface and, in one test, against
 * local development servers. A behaviour in the test world calls the manager's Update once a
 * frame, while bytes also arrive between frames; the tests use that gap to choose what a single
 * frame finds waiting. The callbacks write into one list, which shows the order of messages,
 * prompts and kicks. A test usually calls Play to get through connect and handshake, then sends,
 * hangs up or lets time pass, and looks at the status and the list.
 */
#include "network/network_manager.h"

#include <algorithm>
#include <thread>

#include <gmock/gmock.h>
#include <google/protobuf/wrappers.pb.h>
#include <sys/socket.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "foundation/foundation_types.h"
#include "foundation/game_clock.h"
#include "lua/lua_script.h"
#include "network/network_types.h"
#include "network/peer.h"
#include "platform/phone.h"
#include "support/deadline.h"
#include "support/dev_server.h"

namespace Zentho::Network {
namespace {

using namespace Engine;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using Status = NetworkManager::Status;

class ManagerTest : public Phone {
protected:
    // The manager's state machine advances with the frames, so a test that does not step the world
    // holds it still.
    struct Pump final : Behaviour {
        void Update() override { NetworkManager::Instance()->Update(); }
    };

    ManagerTest() {
        Base::GameClock::Init();
        // The manager has to be initialized before Instance is asked for it, and Pump relies on it
        // from the first frame on.
        Utilities::SingletonInitializer::Initialize<NetworkManager>();
        net = NetworkManager::Instance();
        world.Add<Pump>();
        // The callbacks are static members that hold this fixture, and the constructor sets them
        // anew for each test.
        NetworkManager::onDispatch = [this](std::uint16_t command, const Bytes& body) {
            heard.push_back(Format("{0} {1}", command, AsText(body)));
        };
        NetworkManager::onKick = [this](const std::string& text) { heard.push_back("kick " + text); };
        // The argument means hide, hence the negation.
        NetworkManager::onWaitCircle = [this](bool hide) { isWaiting = !hide; };
        NetworkManager::onPopupReconnectWindow = [this](bool close, auto&, bool onlyLogin, bool) {
            // Closing the window leaves no entry, so the list shows just the prompts a player
            // would have to answer.
            if (!close) heard.push_back(onlyLogin ? "login prompt" : "prompt");
        };
    }

    bool Reaches(Status status) {
        // Steps frames until the status is there; false means it did not come in time, and callers
        // assert on it.
        return world.RunUntil([&] { return net->netStatus() == status; });
    }
    /// Waits without a frame, so that the next one sees all of it at once.
    void Await(const std::function<bool()>& done) {
        if (!WaitFor(done)) throw std::runtime_error("What the test waits for did not come within 30 s");
    }

    /// Takes the connect that is under way as far as the handshake, and answers that.
    PacketInfo Greet() {
        // The order matters: the connect must be under way before the peer can accept it, and the
        // handshake is sent on the accepted connection.
        EXPECT_TRUE(Reaches(Status::GS_CONNECT));
        peer.Accept();
        return peer.Read();
    }
    void Admit() {
        Greet();
        // Command 10 answers the handshake, and an empty JSON object is enough to be let in.
        peer.Send({.command = 10}, "{}");
        ASSERT_TRUE(Reaches(Status::GAMING));
    }
    void Play() {
        net->SetIpAndPort("127.0.0.1", peer.port, "");
        Admit();
    }

    Peer peer;
    NetworkManager* net;
    std::vector<std::string> heard;
    bool isWaiting = false;
};

TEST_F(ManagerTest, ShakesHandsBeforeAnythingElseGetsThrough) {
    NetworkManager::uniAccount = "li";
    NetworkManager::sessionKey = "key";
    // The highest unsigned value goes out as −1, because the JSON carries the id as a signed
    // number.
    NetworkManager::partId = 0xFFFFFFFF;
    // Passed as text, since 2⁶⁴ − 1 is beyond what a double holds exactly.
    NetworkManager::SetGuid("18446744073709551615");
    net->SetIpAndPort("127.0.0.1", peer.port, "");

    const PacketInfo hello = Greet();
    EXPECT_EQ(AsText(hello.messageBytes),
              R"({"account":"li","partid":-1,"imei":"secret-getIDFA","session_key":"key"})");
    EXPECT_EQ(hello.header.guid, UINT64_MAX);
    // Connected is not enough: until the handshake is answered, Send refuses and returns false.
    EXPECT_FALSE(NetworkManager::Send(1000, {}, false, false));
    EXPECT_TRUE(isWaiting);

    // Another command during the handshake is dropped without an error, and a reply that is not
    // JSON is logged but does not end the wait. The third body, 1, is JSON though no object, and
    // lets the player in.
    peer.Send({.command = 500}, "too early");
    peer.Send({.command = 10}, "not JSON");
    peer.Send({.command = 10, .timestamp = 1000}, "1");
    ASSERT_TRUE(Reaches(Status::GAMING));
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("handshake")));
    // The reply's timestamp sets the game clock; the tolerance allows for the time since.
    EXPECT_NEAR(Base::GameClock::NowTS(), 1000, 1);
    EXPECT_THAT(world.Infos(), Contains("net state change:Zentho.Network.BeginState,new:Zentho.Network.ConnectState"));
}

TEST_F(ManagerTest, MatchesRepliesAndDispatchesThirtyAFrame) {
    Play();
    NetworkManager::Send(1000, ToBytes("ask"), true, false);
    const Header asked = peer.Read().header;
    EXPECT_EQ(asked.sequence, 1);
    for (int index = 0; index < 39; ++index) peer.Send({.command = 500}, "news");
    // Sends the request's own header back, so the sequence number matches and the answer can end
    // the wait.
    peer.Send(asked, "answer");
    // All 40 packets must be queued before the next frame; otherwise they would spread over
    // several frames and the count of 30 would prove nothing.
    Await([&] { return net->connection().RecvQueueCount() == 40; });

    world.Step();
    // The answer is the last of the 40, so the waiting circle is still up after 30 and goes with
    // the second frame's 10.
    EXPECT_TRUE(heard.size() == 30 && isWaiting);
    world.Step();
    EXPECT_TRUE(heard.back() == "1000 answer" && !isWaiting);
}

TEST_F(ManagerTest, NumbersAwaitedRequestsUpTo65533AndThenFromOneAgain) {
    Play();
    // One more than the highest number: the requests take 1 to 65533, then 1 again.
    constexpr int kAwaited = 65534;
    std::vector<std::uint16_t> sequences;
    {
        // Reads alongside the sending, so that the socket's buffers do not fill up. The block ends
        // by joining the thread, which makes the list complete and free to read afterwards.
        const std::jthread reader([&] {
            for (int index = 0; index <= kAwaited; ++index) sequences.push_back(peer.Read().header.sequence);
        });
        for (int index = 0; index < kAwaited; ++index) ASSERT_TRUE(NetworkManager::Send(1000, {}, true, false));
        ASSERT_TRUE(NetworkManager::Send(1000, {}, false, false));
    }
    ASSERT_EQ(sequences.size(), kAwaited + 1u);
    EXPECT_EQ(sequences[0], 1);
    EXPECT_EQ(sequences[65532], 65533);
    EXPECT_EQ(sequences[65533], 1);
    // A request without an awaited reply carries 0, which is why the numbering skips 0 when it
    // starts again.
    EXPECT_EQ(sequences[65534], 0);
    EXPECT_EQ(*std::ranges::max_element(sequences), 65533);
}

TEST_F(ManagerTest, GivesUpAConnectThatTakesThreeSeconds) {
    // A listener with no room in its queue: the kernel drops the connects after the first, and they hang.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // No port is given, so the kernel picks a free one, and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Takes up the one place in the queue, so that the manager's own connect gets no answer.
    const int first = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(first, reinterpret_cast<sockaddr*>(&address), size), 0);

    net->SetIpAndPort("127.0.0.1", ntohs(address.sin_port), "");
    ASSERT_TRUE(Reaches(Status::CONNECTING));
    // Measured in game time; the loop below stops after 10 s, so a connect that is not given up
    // fails the check instead of hanging the test.
    const float started = Time::time();
    while (net->netStatus() == Status::CONNECTING && Time::time() - started < 10) world.Step();
    EXPECT_NEAR(Time::time() - started, 3, 0.05);
    close(first);
    close(listener);
}

TEST_F(ManagerTest, KeepsTheHeartbeatAndGivesUpOnSilence) {
    Play();
    // The first heartbeat is due after 5 s. Its send_time counts milliseconds, which is why the
    // pattern expects a number that starts with 5.
    world.Run(5.1s);
    const PacketInfo beat = peer.Read();
    EXPECT_THAT(std::string(AsText(beat.messageBytes)),
                testing::MatchesRegex(R"(\{"send_time":5[0-9]+,"server_time":0,"heartbeat_interval":5\})"));

    // Claims that the heartbeat left 180 ms ago. With the 20 ms of the frame that reads the reply,
    // the round trip is 200 ms, and half of it is the lag of 0.1 s checked below.
    peer.Send({.command = 12, .timestamp = 7000},
              Format(R"({{"send_time": {0}}})", ToInt(Time::realtimeSinceStartup() * 1000) - 180));
    // Unreadable replies are logged, and the values from the good one stay.
    peer.Send({.command = 12, .timestamp = 7000}, "not JSON");
    Await([&] { return net->connection().RecvQueueCount() == 2; });
    // The limit is 3 s without a packet. Both replies are read in the next frame, so 2.5 s of
    // silence are still accepted and the 0.6 s after them go over.
    net->kickTimeout = 3;
    world.Run(2.5s);
    EXPECT_NEAR(Base::GameClock::Lag(), 0.1, 0.002);
    // The server time runs on from the reply: 7000 plus the two whole seconds of the 2.5.
    EXPECT_EQ(net->heartBeatServerTime(), 7002);
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("heartbeat reply")));
    EXPECT_FALSE(net->isReconnect);
    world.Run(0.6s);
    EXPECT_TRUE(net->isReconnect);
}

TEST_F(ManagerTest, ReconnectsThreeTimesThenAsksAndAtLastOffersOnlyTheLogin) {
    Play();
    for (const char* expected : {"prompt", "prompt", "prompt"}) {
        // Three losses in a row are repaired without asking; a prompt in between would show up in
        // the list below.
        for (int silent = 0; silent < 3; ++silent) {
            peer.HangUp();
            Admit();
        }
        // The fourth loss brings the prompt. Reconnect then stands for the player's consent and
        // gives three more silent tries.
        peer.HangUp();
        ASSERT_TRUE(Reaches(Status::WAIT_FOR_RECONNECT));
        // Takes the list and empties it in one step, so the next round starts clean.
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre(expected));
        NetworkManager::Reconnect();
        Admit();
    }
    // After three prompts there are no silent tries left: a single loss leads straight to the
    // login.
    peer.HangUp();
    ASSERT_TRUE(Reaches(Status::WAIT_FOR_RECONNECT));
    EXPECT_THAT(heard, ElementsAre("login prompt"));
    EXPECT_THAT(world.Warnings(), Contains("reconnect: too much times 3/3"));
}

TEST_F(ManagerTest, AsksAtOnceWhereReconnectingWouldNotHelp) {
    const std::pair<Status, const char*> cases[] = {{Status::AUTH_ERROR, "login prompt"},
                                                    {Status::CIRCLE_TIMEOUT, "prompt"}};
    for (const auto& [status, expected] : cases) {
        Play();
        // Sets the status directly in place of the event that leads to it. A lost connection would
        // be retried silently first; these two prompt within two frames.
        net->SetNetStatus(status);
        world.Step(2);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre(expected));
        NetworkManager::Reset();
    }
    // Closing from our side is no loss, so no window opens and the manager is back at its
    // beginning.
    net->Close();
    world.Step();
    EXPECT_TRUE(heard.empty() && net->CheckIsBeginState());

    for (const auto& [type, warning] : {std::pair{ConnectState::ConnectType::GAMESERVER, "connect state connect error"},
                                        {ConnectState::ConnectType::LOGIN, "reconnect: try again"}}) {
        net->connType = type;
        // A text that is no address makes the attempt fail at once. Both kinds of connection then
        // prompt, and the last warning tells which way they took.
        net->connectConfig = std::make_shared<Connection::Configuration>(Connection::Configuration{"no address", 1});
        NetworkManager::Reconnect();
        world.Step();
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("prompt"));
        EXPECT_EQ(world.Warnings().back(), warning);
    }
}

TEST_F(ManagerTest, AKickThatComesWithTheCloseIsFinal) {
    Play();
    // With the kick there are 36 packets, more than the 30 of one frame, so the kick is still
    // queued when the first frame ends on a connection that is already closed.
    for (int index = 0; index < 35; ++index) peer.Send({.command = 500}, "news");
    peer.Send({.command = 11}, "bye");
    peer.HangUp();
    // Waits without stepping until the close is noticed, so that it is known before the first
    // packet has been handled.
    Await([&] { return net->netStatus() == Status::CLOSE; });
    world.Step(10);
    EXPECT_EQ(heard.back(), "kick bye");
    // The queue is worked off before the close takes effect; otherwise the manager would reconnect
    // and the kick would be lost.
    EXPECT_TRUE(net->BeenKicked && !net->isReconnect);
}

TEST_F(ManagerTest, ACloseThatComesWithTheHandshakeReplyIsNotLost) {
    net->SetIpAndPort("127.0.0.1", peer.port, "");
    Greet();
    peer.Send({.command = 10}, "{}");
    peer.HangUp();
    // Reply and close are both in before the next frame. That one frame has to take the reply and
    // still act on the close, or the manager would go on playing over a dead connection.
    Await([&] { return net->netStatus() == Status::CLOSE; });
    world.Step();
    EXPECT_TRUE(net->isReconnect);
}

TEST_F(ManagerTest, SendsAndHandlesMappedMessages) {
    using Name = google::protobuf::StringValue;
    // The mapping ties the message type to command 2000, so that Send needs no command number and
    // an incoming packet finds its type.
    MessageMapping::Add<Name>(2000);
    net->dispatcher().Register<Name>([&](const Name* name) { return heard.push_back(name->value()), 0; });
    Play();
    const auto name = std::make_shared<Name>();
    name->set_value("li");
    NetworkManager::Send(name, false, false);
    const PacketInfo sent = peer.Read();
    // Protobuf's encoding of field 1: the tag 0A for a length-delimited value, the length 2, then
    // the text.
    EXPECT_EQ(AsText(sent.messageBytes), "\x0A\x02li");
    // The echoed header brings the command number back, and the body is parsed and handed to the
    // handler registered for its type.
    peer.Send(sent.header, AsText(sent.messageBytes));
    ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("li"));
}

TEST_F(ManagerTest, EncryptsEachCommandWithTheTypeAndTheKeyItIsGiven) {
    Play();
    // The type that the frame's flag names, once the peer has read the body back with its own keys.
    const auto typeOf = [&](std::uint16_t command) {
        PacketInfo packet{.header = {.command = command}, .sendBuffer = ToBytes("body")};
        EXPECT_TRUE(net->SendPacket(packet, false, false));
        EXPECT_EQ(AsText(peer.Read().messageBytes), "body") << command;
        // SendPacket leaves the finished frame in messageBytes. Byte 5 follows the 4-byte length
        // and a zero byte, and its low half names the encryption type.
        return packet.messageBytes.at(5) & 0x0F;
    };
    // The default holds for commands without a type of their own; 1001 gets one, and falls back to
    // the default once it is removed.
    net->SetDefaultEncryptType(1);
    net->SetCommandEncryptType(1001, 0);
    EXPECT_EQ(typeOf(1000), 1);
    EXPECT_EQ(typeOf(1001), 0);
    net->RemoveEncryptCommand(1001);
    EXPECT_EQ(typeOf(1001), 1);

    net->SetEncryptStaticKey("fedcba9876543210");
    // The peer's codec has keys of its own and must change along with the manager's; the body it
    // reads back shows that both agree.
    peer.codec.SetEncryptStaticKey(ToBytes("fedcba9876543210"));
    EXPECT_EQ(typeOf(1000), 1);
    // The manager takes this key as hex text, two digits for a byte, while the peer gets the same
    // 16 bytes directly.
    net->SetEncryptShareKey("000102030405060708090a0b0c0d0e0f");
    peer.codec.SetEncryptShareKey(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    net->SetCommandEncryptType(1002, 2);
    EXPECT_EQ(typeOf(1002), 2);
}

TEST_F(ManagerTest, AScriptReachesEveryMemberItIsOffered) {
    RegisterFoundationTypes();
    RegisterNetworkTypes();
    LuaScript lua;
    // The script works through the manager in one long sequence in which each assertion relies on
    // the state the lines before it left, from the beginning over closing and connecting back to
    // the beginning. Its handlers replace the fixture's and note their arguments with select, so
    // that a nil in the middle or at the end is recorded rather than lost. Update is called by
    // hand, so no frame passes in between.
    lua.Run(R"(
        local Net = Zentho.Network.NetworkManager
        local Status, net = Net.Status, Net.Instance
        heard = {}
        for _, name in ipairs{"onPopupReconnectWindow", "onPopupQuitWindow", "onWaitCircle", "onEnterGame", "onKick"} do
            Net[name] = function(...)
                local given = {}
                for index = 1, select("#", ...) do given[index] = tostring((select(index, ...))) end
                table.insert(heard, name .. ":" .. table.concat(given, ","))
            end
        end
        for name, value in pairs{loginIp = "1.2.3.4", loginPort = 9, zoneId = 4294967295, accountName = "a",
                                 password = "p", uniAccount = "u", sid = "s", public_len = 128, public_y = "y",
                                 uin = 7, guid = 8, roleIndex = 2, partId = 3, sessionKey = "k"} do
            Net[name] = value
            assert(Net[name] == value, name)
        end
        Net.SetGuid("18446744073709551615")
        assert(Net.guid == 18446744073709551615ULL)

        assert(net:CheckIsBeginState() and not net:CheckIsGameState() and not net:CheckIsConnectState())
        assert(net.netStatus == Status.BEGIN and net.netState and not net.isReconnect and not net.BeenKicked)
        assert(net.connection.RecvQueueCount == 0 and net.connection.SendSpeed == 0 and net.dispatcher)
        assert(net.sentCurve and net.recvCurve and net.lastRecvPacketTime and net.kickTimeout == -1)
        assert(net.heartBeatServerTime == 0 and not net.connectConfig and net.connType)
        net.heartBeatServerTime = 100
        net:ResetHeartBeatPacketInterval(0)
        assert(net.heartBeatPacketInterval == 5 and net.heartBeatServerTime == 100)
        net:ResetHeartBeatPacketInterval(8)
        assert(net.heartBeatPacketInterval == 8 and not net.netState:IsGameServerState())

        local ok, address = Net.CheckDomainDns("10.1.2.3")
        assert(ok and address == "10.1.2.3" and Net.DnsParse("localhost") ~= nil)
        assert(not net:SendBuffer(1000, "x", false, false) and not Net.Send(1000, "x", false, false))
        local packet = Zentho.Network.PacketInfo.New()
        packet.header.command = 1000
        assert(not net:SendPacket(packet, false, false))
        net:SetDefaultEncryptType(2)
        net:SetCommandEncryptType(1000, 0)
        net:RemoveEncryptCommand(1000)
        net:SetEncryptStaticKey("0123456789abcdef")
        net:SetEncryptShareKey("000102030405060708090a0b0c0d0e0f")
        assert(net:SetEncryptShareKey(nil, nil, nil) == "12345" and Net.public_y == "12345")
        net:AddReconnectTimes(true)
        net:AddReconnectTimes(false)
        net:CleanReconnectTimes()
        net:OnReconnectSuccess()

        Net.PopupReconnectWindow(false, "lost", false)
        assert(net.netStatus == Status.BEGIN)
        Net.CloseReconnectWindow()
        Net.PopupQuitWindow("bye")
        Net.HideWaitCircle(true)
        Net.TimeOut()
        Net.PopupReconnectWindow(true, "again", true)
        assert(net.netStatus == Status.WAIT_FOR_RECONNECT)
        net.netStatus = Status.CLOSE
        net:Update()
        net:SetIpAndPort("127.0.0.1", 1, "")
        assert(net.netStatus == Status.CONNECT_GAMESERVER)
        net:Update()
        assert(net:CheckIsConnectState() and net.netState:IsGameServerState() and net.connectConfig.Port == 1)
        Net.Reconnect()
        assert(net.isReconnect and net.netStatus == Status.INIT_TCP_DEVICE)
        net:ResetState()
        assert(not net.isReconnect and net:CheckIsBeginState())
        net.kickTimeout = 30
        net:ResetHeartBeatPacketInterval(9)
        net:CleanUp()
        assert(net.kickTimeout == -1 and net.heartBeatPacketInterval == 5 and net:CheckIsBeginState())
        net.kickTimeout = 30
        Net.Reset()
        assert(net.kickTimeout == -1)
        net:Close()
        assert(net.netStatus == Status.CLOSE and net:CheckIsBeginState()))");
    // One entry for each call that reaches a handler, in the order of the script. For the
    // reconnect window the first flag means close and the third means that only the login is
    // offered, as after TimeOut.
    EXPECT_THAT(
        lua.Eval<std::vector<std::string>>("heard"),
        ElementsAre("onPopupReconnectWindow:false,lost,false,false", "onPopupReconnectWindow:true,nil,false,false",
                    "onPopupQuitWindow:false,bye,false", "onWaitCircle:true",
                    "onPopupReconnectWindow:false,nil,true,false", "onPopupReconnectWindow:false,again,true,false"));
}

TEST_F(ManagerTest, AScriptLogsInAgreesAKeyAndPlaysAgainstTheLocalServers) {
    const DevServer server;
    RegisterFoundationTypes();
    RegisterNetworkTypes();
    LuaScript lua;
    // The addresses are set as globals first, because the script below uses them as soon as it
    // runs.
    lua.Set("accounts", server.Address("account"));
    lua.Set("logins", server.Address("login"));
    // Each request starts in the callback of the one before: guest account, login, public key, and
    // then the address of the game server. The key is agreed and our public value delivered before
    // the connection is opened, as both ends need the same key by then. The helper ask finds a
    // value in the reply by its key with a pattern, whether it is quoted or not.
    lua.Run(R"(
        local Net, Http = Zentho.Network.NetworkManager, Zentho.HttpHelper
        local net, bytes = Net.Instance, Zentho.Utils.ConvertUtil.strToHexByte
        local function ask(url, next)
            Http.GetAsync(url, function(text, failure)
                assert(text, failure)
                next(setmetatable({}, {__index = function(_, key) return text:match('"' .. key .. '": "?([^",}]*)') end}))
            end, 5000)
        end
        heard = {}
        Net.onEnterGame = function() table.insert(heard, "enter") end
        Net.onKick = function(text) table.insert(heard, text) end
        Net.onDispatch = function(command, body) table.insert(heard, command .. body) end
        ask(accounts .. "login?account_name=&device=phone", function(guest)
            local who = "?account=" .. guest.account .. "&sign=" .. guest.sign
            ask(logins .. "cslogin" .. who, function(login)
                who = who .. "&sid=" .. login.sid
                Net.uniAccount, Net.sessionKey = login.account, login.sid
                local ours = net:SetEncryptShareKey(bytes(login.public_x), bytes(login.p), bytes(login.g))
                ask(logins .. "cspublicy" .. who .. "&public_y=" .. ours, function()
                    ask(logins .. "csdispatch" .. who .. "&part_id=1&role_index=0", function(gate)
                        net:SetIpAndPort(gate.ip, tonumber(gate.port), "")
                    end)
                end)
            end)
        end))");
    const auto hears = [&](int count) {
        // Also stops at the first logged error, which the final check then reports, instead of
        // waiting out the time limit.
        return world.RunUntil([&] { return lua.Eval<int>("#heard") == count || !world.Errors().empty(); });
    };
    const auto send = [&](int command, const char* body) {
        // The body is placed between single quotes in Lua source, so it must not contain one
        // itself.
        lua.Run(Format("Zentho.Network.NetworkManager.Send({0}, '{1}', false, false)", command, body));
    };

    ASSERT_TRUE(hears(1));
    send(1000, "你好");
    ASSERT_TRUE(hears(2));
    // Longer than the heartbeat interval of 5 s. A server time other than 0 then shows that the
    // real server has answered a heartbeat.
    world.Run(5.1s);
    ASSERT_TRUE(world.RunUntil([&] { return net->heartBeatServerTime() != 0; }));
    // This command leads to a second "enter": the client has gone into the game once more, with no
    // error logged.
    send(1002, "");
    ASSERT_TRUE(hears(3));
    // The server answers with a kick whose text is the body that was sent.
    send(1001, "bye");
    ASSERT_TRUE(hears(4));
    EXPECT_THAT(lua.Eval<std::vector<std::string>>("heard"), ElementsAre("enter", "1000你好", "enter", "bye"));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Dns, TakesFourNumbersAsTheyAreAndLooksUpAnythingElse) {
    struct Case {
        std::string domain;
        bool found;
        std::string address;
    };
    const Case cases[] = {
        {"10.1.2.3", true, "10.1.2.3"},
        {"999.0.0.1", true, "999.0.0.1"},
        {"localhost", true, "127.0.0.1"},
        {"", false, ""},
    };
    for (const Case& each : cases) {
        // A value to overwrite: after a failed lookup the address must be empty, not what it was
        // before.
        std::string address = "before";
        EXPECT_EQ(NetworkManager::CheckDomainDns(each.domain, address), each.found) << each.domain;
        EXPECT_EQ(address, each.address) << each.domain;
    }
}

}  // namespace
}  // namespace Zentho::Network
