/*
 * Runs the real client against a published site and judges it by its log, the bytes it installed
 * and the number of requests the server saw. A test publishes first and starts the client
 * afterwards, since publishing rewrites the list that the client reads. Request counts add up over
 * the launches within a test, so an expected number includes the earlier runs.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "e2e/update_site.h"
#include "engine/core/files.h"

using testing::HasSubstr, testing::Not;
using namespace std::chrono_literals;

namespace {

class Updates : public UpdateSite {
protected:
    /// Runs the client into the game, then ends it.
    void Play(bool confirms) {
        // A failed ASSERT here returns from Play but not from the test that called it, so the
        // checks after the call still run.
        Process& client = Update(confirms);
        ASSERT_TRUE(client.WaitFor("GameMain.Start"));
        client.Signal(SIGTERM);
        EXPECT_EQ(client.Wait(), 0);
    }
};

// The running total tells what was fetched: 2 for the first install, still 2 after an unchanged
// launch, 3 when only a.bytes changed, and 4 when its first content came back. That content was
// installed once before, but the update in between replaced it, so it is requested again.
TEST_F(Updates, InstallsOnceAndThenOnlyWhatChangedOrWasTakenBack) {
    const std::string first = Filler(300000, 1);
    const std::string second = Filler(200000, 2);
    Publish({{"Data/Extra/a.bytes", {first}}, {"Data/Extra/b.bytes", {second}}});
    Play(true);
    EXPECT_EQ(Installed("Data/Extra/a.bytes"), first);
    EXPECT_EQ(Installed("Data/Extra/b.bytes"), second);
    EXPECT_EQ(ExtraRequests(), 2u);

    Play(false);
    EXPECT_EQ(ExtraRequests(), 2u);

    const std::string changed = Filler(310000, 3);
    Publish({{"Data/Extra/a.bytes", {changed}}, {"Data/Extra/b.bytes", {second}}});
    Play(true);
    EXPECT_EQ(Installed("Data/Extra/a.bytes"), changed);
    EXPECT_EQ(ExtraRequests(), 3u);

    Publish({{"Data/Extra/a.bytes", {first}}, {"Data/Extra/b.bytes", {second}}});
    Play(true);
    EXPECT_EQ(Installed("Data/Extra/a.bytes"), first);
    EXPECT_EQ(ExtraRequests(), 4u);
}

TEST_F(Updates, FetchesDeferredFilesInTheBackground) {
    // The sample game's server allows no background downloads; this one allows them at any speed.
    Configure("<download><back_speed_limit>-1</back_speed_limit></download>");
    const std::string deferred = Filler(150000, 4);
    Publish({{"Data/Extra/later.bytes", {deferred, 2}}});
    Process& client = Update(true);
    ASSERT_TRUE(client.WaitFor("GameMain.Start"));
    // Polls for up to 200 × 50 ms, 10 seconds. Installed gives an empty string while the file is
    // missing, and comparing the whole content keeps a partly written file from ending the wait.
    for (int wait = 0; wait < 200 && Installed("Data/Extra/later.bytes") != deferred; ++wait)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Installed("Data/Extra/later.bytes"), deferred);
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0);
}

// The asset is named UI/Extra/Wanted.png in Lua but published as AssetBundles/ui/extra/wanted.vq,
// in lower case and with another extension. The Lua script has the default type 0, so it arrives
// with the required files and is in place when the game starts, while the type 2 bundle must still
// be absent then.
TEST_F(Updates, FetchesAFileOnDemandAtItsSpeedLimit) {
    Configure("<download><back_speed_limit>0</back_speed_limit><speed_limit>32</speed_limit></download>");
    const std::string wanted = Filler(96 * 1024, 5);
    Publish({{"AssetBundles/ui/extra/wanted.vq", {wanted, 2}}, {"Data/Lua/GameMain.lua.bytes", {R"(
                GameMain = {}
                function GameMain.Start()
                    print("GameMain.Start")
                    local Assets = Zentho.Lua.AssetProxy
                    print("present " .. tostring(Assets.CheckAssetExist("UI/Extra/Wanted.png", true)))
                    Assets.CheckAssetLoadable("UI/Extra/Wanted.png", function(_, done)
                        print("fetched " .. tostring(done))
                    end, false)
                end)"}}});
    Process& client = Update(true);
    ASSERT_TRUE(client.WaitFor("present false"));
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.WaitFor("fetched true"));
    // Read as KiB per second, the limit of 32 spreads the 96 KiB over about 3 seconds. The bound
    // of 2 leaves room, as the clock starts only when the test has seen the "present false" line,
    // a little after the request may have begun.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 2s);
    EXPECT_EQ(Installed("AssetBundles/ui/extra/wanted.vq"), wanted);
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0);
}

TEST_F(Updates, AFreshInstallReachesTheGamesStartAtNearlyTheSameFrameEachTime) {
    // Enough to download that the list, the files and the syncing take real time, which a simulated frame waits for.
    std::map<std::string, Extra> files;
    for (unsigned i = 0; i < 4; ++i) files["Data/Extra/f" + std::to_string(i) + ".bytes"] = {Filler(1 << 20, 60 + i)};
    // Appends a wrapper to the game's own script. It keeps the original function in a local,
    // prints the frame number and then passes its arguments on, so the game still starts as usual.
    files["Data/Lua/GameMain.lua.bytes"] = {
        std::string(Engine::AsText(Engine::ReadWholeFile(SourceFolder() / "content/Data/Lua/GameMain.lua"))) + R"(
            local start = GameMain.Start
            function GameMain.Start(...) print("started at " .. Engine.Time.frameCount) return start(...) end)"};
    Publish(files);
    std::vector<int> frames;
    for (int run = 0; run < 5; ++run) {
        // Removes what the last run installed, which makes each run a first install again. The
        // preferences lie outside this folder and keep the agreement to the policy.
        std::filesystem::remove_all(data / "files");
        Process& client = Update(true);
        ASSERT_TRUE(client.WaitFor("GameMain.Start"));
        client.Signal(SIGTERM);
        EXPECT_EQ(client.Wait(), 0);
        const std::vector<std::string> started = client.LinesAfter("started at ");
        // Exactly one line is required, which also guarantees that front() below has something to
        // return.
        ASSERT_EQ(started.size(), 1u);
        frames.push_back(std::stoi(started.front()));
    }
    // The downloads are served a tenth of a second apart, about three frames.
    EXPECT_LE(std::ranges::max(frames) - std::ranges::min(frames), 3) << testing::PrintToString(frames);
}

TEST_F(Updates, FinishesOnOddDocumentsAndTellsTheGameItsVersion) {
    // No worker allowed at all, and a version with a stray character.
    Configure("<download><thread_num>0</thread_num><back_thread_num>-1</back_thread_num></download>");
    // Written straight into the site, outside Publish, so a later Publish would not put the packed
    // file back. The parts are read leniently: "3x" counts as 0, "4" as 4, and " 5 " as 5 despite
    // its blanks, which gives the 0.4.5 expected below.
    std::ofstream(site / "VersionData/ResVersion.info", std::ios::binary)
        << "<VersionInfo><Version><Big>3x</Big><Small>4</Small><Tiny> 5 </Tiny><Platform>Android</Platform>"
           "</Version></VersionInfo>";
    Publish({{"Data/Extra/a.bytes", {Filler(20000, 8)}}, {"Data/Lua/GameMain.lua.bytes", {R"(
                GameMain = {}
                function GameMain.Start()
                    print("resource version [" .. Zentho.Lua.ConfigProxy.ResVersionName .. "]")
                    print("GameMain.Start")
                end)"}}});
    Process& client = Update(true);
    ASSERT_TRUE(client.WaitFor("resource version [0.4.5]"));
    ASSERT_TRUE(client.WaitFor("GameMain.Start"));
    // Filler gives the same bytes for the same size and seed, so the content need not be kept in a
    // variable.
    EXPECT_EQ(Installed("Data/Extra/a.bytes"), Filler(20000, 8));
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0);
}

// Both contents are 1000 bytes long, so the size alone can't reveal the change or the damage.
// Publish has put the MD5 of the intact content into the list, and the byte overwritten afterwards
// makes the served file disagree with it.
TEST_F(Updates, AWrongFileIsNeverInstalled) {
    Publish({{"Data/Extra/a.bytes", {Filler(1000, 6)}}});
    Play(true);
    Publish({{"Data/Extra/a.bytes", {Filler(1000, 7)}}});
    {
        // Opening with std::ios::in as well keeps the file from being truncated, so a single byte
        // changes. The block closes the stream, which gets that byte to the disk before the client
        // starts.
        std::ofstream corrupt(site / "Data/Extra/a.bytes", std::ios::binary | std::ios::in);
        corrupt.seekp(10);
        corrupt.put('!');
    }
    Process& client = Update(true);
    ASSERT_TRUE(client.WaitFor("update result OtherError"));
    // One request belongs to the first, good install, so the client asked for the wrong file three
    // times before it gave up.
    EXPECT_EQ(ExtraRequests(), 4u);
    // The good copy from the first run must be gone too, and without an installed update.info no
    // list claims that the file is there.
    EXPECT_FALSE(IsInstalled("Data/Extra/a.bytes"));
    EXPECT_FALSE(IsInstalled("update.info"));
    client.Signal(SIGTERM);
    client.Wait();
}

TEST_F(Updates, AsksForConsentOnceAndAsksAgainAfterARefusal) {
    // Undoes the agreement that the fixture wrote, so that the client has to ask.
    std::filesystem::remove(data / "prefs.json");
    // The first button refuses, and the two clicks on the second lead back to the question and
    // accept it. ConfirmPanel follows although nothing was published, as a first install downloads
    // the packed files.
    data.Write("input.txt",
               "wait HyperConfirmDes\nframes 5\nclick FirstBtn\nframes 5\nclick SecondBtn\nframes 5\n"
               "click SecondBtn\nwait ConfirmPanel\nframes 5\nclick SecondBtn\nlog GameMain.Start\n");
    // Calls Start directly, because Update would overwrite input.txt with its own script.
    Process& client = Start({"--fixed-dt", "0.033", "--input", data / "input.txt"});
    ASSERT_TRUE(client.WaitFor("GameMain.Start"));
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_THAT(data.Read("prefs.json"), HasSubstr("\"GamePolicy\": 1"));

    // This script has no click for the policy, so the game is reached only if the saved agreement
    // is honoured.
    Play(false);
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Needs neither a client nor a server: it takes the addresses from the packed configuration and
// looks for their pages in the build's server tree.
TEST(PackedContent, HoldsThePagesThatTheConsentLinksOpen) {
    const std::string config = ReadWhole(BuildFolder() / "content/package/config.info");
    for (const std::string element : {"UserAgreement", "PrivacyPolicy"}) {
        SCOPED_TRACE(element);
        const size_t open = config.find("<" + element + ">");
        const size_t close = config.find("</" + element + ">");
        // If neither tag is found, both positions are npos, and npos is not less than itself, so a
        // missing element fails here.
        ASSERT_LT(open, close);
        // The 2 stands for the angle brackets: the 13 letters of UserAgreement put the value 15
        // characters after the start of the tag.
        const std::string address = config.substr(open + element.size() + 2, close - open - element.size() - 2);
        const size_t path = address.find('/', address.find("://") + 3);
        ASSERT_NE(path, std::string::npos) << address;
        EXPECT_THAT(ReadWhole(BuildFolder() / "content/server" / address.substr(path + 1)), HasSubstr("<html>"));
    }
}

}  // namespace
