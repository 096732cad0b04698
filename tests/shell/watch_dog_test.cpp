/*
 * Follows log lines from `Log` or a direct `WatchDog` call to files/zentho.log. A line waits in
 * the component until a frame is stepped, so the tests log first, step the world and then read the
 * file. The fixture starts with a live panel and both switches open, and the tests close one of
 * these conditions or disturb the write itself.
 */
#include "shell/watch_dog.h"

#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/crash_report_agent.h"
#include "shell/switch_on_off_elements.h"
#include "support/test_world.h"

using namespace Engine;
using testing::StartsWith;
using Zentho::WatchDog;

namespace {

struct LogCapture : testing::Test {
    LogCapture() {
        CrashReportAgent::EnableExceptionHandler();
        WatchDog::switchPanel = world.NewObject("Panel")->transform();
        Set(SwitchOnoffKey::DEBUG_LOG_LEVEL, 0);
        // With level 0 and this value 1, logs, warnings and errors all reach the file; the tests
        // start from here.
        Set(SwitchOnoffKey::LOG_TO_DISK, 1);
    }

    static void Set(SwitchOnoffKey key, int value) { SwitchOnOffElements::Instance().SetValue(key, value); }

    /// What a frame adds to the file.
    std::string Written() {
        // Emptied first, so that lines written by earlier frames do not show up in the answer.
        world.folder.Write("files/zentho.log", "");
        world.Step();
        return world.folder.Read("files/zentho.log");
    }

    std::string WrittenOfEachType() {
        for (const LogType type : {LogType::Log, LogType::Warning, LogType::Error}) Log::Write(type, "text", "trace");
        return Written();
    }

    TestWorld world;
    // Declared after `world`, so it is created in a finished world and let go before that world
    // shuts down.
    Ref<WatchDog> capture = world.Add<WatchDog>();
};

TEST_F(LogCapture, WritesWhatPassesTheSwitches) {
    const std::string error = "Error: <color=red>text</color>\ntrace\n";
    EXPECT_EQ(WrittenOfEachType(), "Log: text\nWarning: <color=yellow>text</color>\n" + error);

    // At level 2 the error alone passes; 5 and -1 both silence even that.
    for (const auto& [level, expected] : {std::pair{2, error}, {5, ""}, {-1, ""}}) {
        Set(SwitchOnoffKey::DEBUG_LOG_LEVEL, level);
        EXPECT_EQ(WrittenOfEachType(), expected) << level;
    }

    Set(SwitchOnoffKey::DEBUG_LOG_LEVEL, 0);
    Set(SwitchOnoffKey::LOG_TO_DISK, 2);
    EXPECT_EQ(WrittenOfEachType(), "");
    Set(SwitchOnoffKey::LOG_TO_DISK, 1);
    // The switches are open again here, so it is the missing panel that keeps the file empty.
    DestroyImmediate(WatchDog::switchPanel->gameObject());
    EXPECT_EQ(WrittenOfEachType(), "");
}

TEST_F(LogCapture, LinesFromOtherThreadsArriveInTheNextFrame) {
    std::thread([dog = capture.get()] {
        dog->ThreadLog(LogType::Log, "from afar");
        dog->ThreadLog(std::make_exception_ptr(std::runtime_error("broken")));
    }).join();

    EXPECT_THAT(Written(), StartsWith("Log: from afar\nException: <color=red>broken</color>\n"));
}

TEST_F(LogCapture, AFailedWriteGoesOnWhereItStopped) {
    // Takes away the sink of `CapturedLog`, which prints each line, before the file size limit
    // applies to the whole process.
    Log::SetSink(nullptr);
    Log::Info("first");
    Log::Info("second");

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // "Log: first" and its line break take 11 bytes, so a limit of 15 cuts the second line after
    // "Log:". The next frame has to go on with " second", neither repeating nor losing a byte.
    const rlimit diskFull{15, usual.rlim_max};
    // The default action of this signal ends the process; ignored, it lets the write fail with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &diskFull);
    world.Step();
    setrlimit(RLIMIT_FSIZE, &usual);
    world.Step();

    EXPECT_THAT(world.folder.Read("files/zentho.log"),
                StartsWith("Log: first\nLog: second\nException: <color=red>Cannot write"));
}

TEST_F(LogCapture, KeepsOnlyTheNewestPendingLines) {
    // Five lines more than fit: 0 to 4 are dropped, and 5 becomes the oldest one kept.
    for (size_t line = 0; line < WatchDog::kMaxPendingLines + 5; ++line) {
        capture->LogCallback(std::to_string(line), "", LogType::Log);
    }

    EXPECT_THAT(Written(), StartsWith("Log: 5\nLog: 6\n"));
}

}  // namespace
