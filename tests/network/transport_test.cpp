/*
 * Runs the client transports against real sockets. The TCP tests share a fixture that opens a
 * Connection to an in-process Peer, counts its callbacks and takes packets through NextBody,
 * waiting in real time. The WebSocket test starts a Python server as a child process and steps a
 * TestWorld while it waits.
 */
#include <cstdio>
#include <thread>

#include <gmock/gmock.h>

#include "network/connection.h"
#include "network/peer.h"
#include "network/web_connection.h"
#include "support/test_world.h"

namespace Zentho::Network {
namespace {

using namespace Engine;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::StartsWith;

/// Without stepping frames, which the TCP transport does not need.
bool Soon(const std::function<bool()>& done) {
    // The condition is tested before the deadline and not again once it has held, so it may have a
    // side effect, as in NextBody, where it takes the packet.
    for (const auto end = std::chrono::steady_clock::now() + 30s; !done(); std::this_thread::sleep_for(50us)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

PacketInfo Packet(std::uint16_t command, std::string_view body) {
    return {.header = {.command = command}, .sendBuffer = ToBytes(body)};
}

// Members are destroyed in reverse order, so connection goes first, while the counters that its
// callbacks use and the peer still exist. The counters are atomic so that callbacks may come from
// another thread.
class TcpTest : public testing::Test {
protected:
    TcpTest() {
        connection.OnError = [this] { ++errors; };
        connection.OnClose = [this] { ++closes; };
    }

    void Connect() {
        connection.Open({"127.0.0.1", peer.port}, [this](bool success) { ++(success ? connects : refusals); });
        peer.Accept();
    }

    std::string NextBody() {
        std::optional<PacketInfo> packet;
        EXPECT_TRUE(Soon([&] { return (packet = connection.NextReceived()).has_value(); }));
        return std::string(AsText(packet.value().messageBytes));
    }

    CapturedLog log;
    std::atomic<int> connects = 0, refusals = 0, errors = 0, closes = 0;
    Peer peer;
    Connection connection{nullptr, [](std::uint32_t command, ByteView) -> std::shared_ptr<Message> {
                              if (command == 404) throw UnknownCommandException(404);
                              return nullptr;
                          }};
};

// The same four packets go out once for each possible cut, all over one connection, so a byte lost
// or left over in one round would spoil the next. Command 404 makes the factory throw: its packet
// is dropped, and the three around it must still arrive, the empty one included.
TEST_F(TcpTest, CutsAStreamThatIsSplitAtAnyByte) {
    Bytes stream;
    for (const auto& [command, body] :
         {std::pair<std::uint16_t, std::string_view>{1, "first"}, {404, "skipped"}, {2, ""}, {3, "last"}}) {
        std::ranges::copy(peer.codec.Encode({.command = command}, AsBytes(body)), std::back_inserter(stream));
    }
    Connect();
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        peer.Write(ByteView(stream).first(cut));
        // The pause gives the client time to read the first part alone; otherwise both parts could
        // arrive in one read.
        std::this_thread::sleep_for(1ms);
        peer.Write(ByteView(stream).subspan(cut));
        ASSERT_THAT((std::vector{NextBody(), NextBody(), NextBody()}), ElementsAre("first", "", "last")) << cut;
    }
    EXPECT_THAT(log.Errors(), testing::Each("unknown message command: 404"));
}

// A hang-up right after the connection is made must still yield one open and one close report, the
// open no later than the close. After a local Close, nothing more may be reported.
TEST_F(TcpTest, LosesNoReportAndGivesNoneAfterClose) {
    Log::SetSink(nullptr);
    for (int round = 1; round <= 1000; ++round) {
        Connect();
        peer.HangUp();
        ASSERT_TRUE(Soon([&] { return closes == round; }));
        ASSERT_EQ(connects, round);
    }
    for (int round = 0; round < 50; ++round) {
        Connect();
        connection.Close();
        // The open report may or may not have come before Close, so the count is taken only now
        // and must then stand still.
        const int reported = connects;
        peer.HangUp();
        std::this_thread::sleep_for(200us);
        ASSERT_EQ(connects, reported);
    }
    // The first 1000 rounds gave one close each; the 50 rounds closed locally may add nothing.
    EXPECT_EQ(closes + errors + refusals, 1000);
}

TEST_F(TcpTest, KeepsAHundredThousandPacketsInOrder) {
    constexpr int kCount = 100'000;
    Connect();
    const std::jthread echo([&] {
        for (int index = 0; index < kCount; ++index) peer.Send({.command = 1}, AsText(peer.Read().messageBytes));
    });
    // Everything is sent before the first answer is taken. Each body is its own index, so a lost,
    // doubled or swapped packet shows at once.
    for (int index = 0; index < kCount; ++index) {
        PacketInfo packet = Packet(1, std::to_string(index));
        connection.SendMessage(packet);
    }
    for (int index = 0; index < kCount; ++index) ASSERT_EQ(NextBody(), std::to_string(index));
}

TEST_F(TcpTest, StopsReadingWhileTheGameIsFarBehind) {
    const std::string body(4 << 20, 'x');
    peer.codec.SetDefaultEncryptType(EncryptType::encrypt_none);
    Connect();
    // Twelve bodies of 4 MiB make 48 MiB, but reading stops with 8 queued, which is 32 MiB. Send
    // then blocks on the full socket, so it needs its own thread; taking packets below lets the
    // rest through.
    const std::jthread flood([&] {
        for (int index = 0; index < 12; ++index) peer.Send({.command = 1}, body);
    });
    ASSERT_TRUE(Soon([&] { return connection.RecvQueueCount() == 8; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(connection.RecvQueueCount(), 8);
    for (int index = 0; index < 12; ++index) ASSERT_EQ(NextBody().size(), body.size());
}

TEST_F(TcpTest, CountsItsWritesOverWindowsOfTenSeconds) {
    TestWorld world;
    Connect();
    world.Run(10.5s);
    EXPECT_EQ(connection.SendSpeed(), 0);

    for (int index = 0; index < 20; ++index) {
        PacketInfo packet = Packet(1, "x");
        connection.SendMessage(packet);
    }
    // Reading all 20 at the peer proves that they were written before the speed is checked.
    for (int index = 0; index < 20; ++index) peer.Read();
    world.Run(4s);
    // 20 writes over the 4 s since the last window began give 5 per second. Another 6.5 s makes
    // 10.5 s, past the window, and the count starts again from none.
    EXPECT_NEAR(connection.SendSpeed(), 5, 0.05);
    world.Run(6.5s);
    EXPECT_EQ(connection.SendSpeed(), 0);
    EXPECT_EQ(connection.SendSpeed(), 0);
}

TEST_F(TcpTest, ReportsWhatFails) {
    PacketInfo packet = Packet(1, "secret");
    connection.SendMessage(packet);
    // The refusal is checked without waiting, so the callback must run inside Open. The address
    // has to be numeric: a host name is refused.
    connection.Open({"localhost", peer.port}, [this](bool success) { refusals += !success; });
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(log.Warnings(), ElementsAre("connection send exception", "socket address localhost",
                                            StartsWith("connection open exception:")));

    Connect();
    connection.SetEncryptShareKey(Bytes(1));
    connection.SendMessage(packet);
    EXPECT_EQ(errors, 1);

    peer.Send({.command = 1}, "good");
    // These bytes do not form a valid packet. The one before them stays in the queue, while the
    // one behind them is never delivered.
    peer.Write(Bytes(40));
    peer.Send({.command = 1}, "behind the damage");
    ASSERT_TRUE(Soon([&] { return errors == 2; }));
    EXPECT_EQ(connection.RecvQueueCount(), 1);
    EXPECT_THAT(log.Warnings(), Contains("connection ReceiveCallback exception"));
}

// Returns the client's frame twice, cut after 9 bytes: one message holds the start, the next the
// remainder plus a whole copy, so packets do not match message borders. The port is flushed
// because the test waits for it on a pipe. The process ends after serving one client, or fails
// after 30 seconds.
constexpr std::string_view kWebServer = R"(
import asyncio, websockets
async def serve(socket):
    frame = await socket.recv()
    for message in ("text is ignored", frame[:9], frame[9:] + frame):
        await socket.send(message)
    await socket.recv()
    await socket.close()
    finished.set()
async def main():
    async with websockets.serve(serve, "127.0.0.1", 0) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.wait_for(finished.wait(), 30)
finished = asyncio.Event()
asyncio.run(main())
)";

// The second open, made while the first is pending, adds no report of its own. Once pclose has
// waited for the server to exit, the last open finds nobody listening and reports an error and a
// close, without calling its callback. The final send is only logged.
TEST(WebConnection, TalksToAnotherImplementation) {
    TestWorld world;
    std::FILE* server = popen(("/usr/bin/python3 " + world.folder.Write("server.py", kWebServer)).c_str(), "r");
    int port = 0;
    ASSERT_EQ(std::fscanf(server, "%d", &port), 1);

    std::vector<std::string> heard;
    WebConnection connection;
    connection.OnError = [&] { heard.push_back("error"); };
    connection.OnClose = [&] { heard.push_back("close"); };
    const auto open = [&] { connection.Open({"127.0.0.1", port}, [&](bool) { heard.push_back("open"); }); };
    open();
    open();
    ASSERT_TRUE(world.RunUntil([&] { return connection.Connected(); }));

    PacketInfo packet = Packet(7, "hello");
    connection.SendMessage(packet);
    ASSERT_TRUE(world.RunUntil([&] { return connection.RecvQueueCount() == 2; }));
    EXPECT_EQ(AsText(connection.NextReceived()->messageBytes), "hello");
    connection.SendMessage(packet);
    ASSERT_TRUE(world.RunUntil([&] { return !connection.Connected(); }));
    EXPECT_EQ(pclose(server), 0);

    open();
    ASSERT_TRUE(world.RunUntil([&] { return heard.size() == 4; }));
    connection.SendMessage(packet);
    EXPECT_THAT(heard, ElementsAre("open", "close", "error", "close"));
    EXPECT_THAT(world.Errors(), ElementsAre(StartsWith("Connection Error: "), StartsWith("Send Error: ")));
}

}  // namespace
}  // namespace Zentho::Network
