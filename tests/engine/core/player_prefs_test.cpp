/*
 * Saves preferences to a JSON file and opens it again, as a new run of the program would. The
 * store is shared by the whole process, and Open replaces what it holds with the contents of the
 * file. The tests cover values that JSON cannot hold directly, damaged files, and a process killed
 * while saving.
 */
#include "engine/core/player_prefs.h"

#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/captured_log.h"
#include "support/folders.h"

namespace Engine {
namespace {

using namespace testing;

TEST(PlayerPrefs, KeepsValuesAndTheirTypesAcrossRuns) {
    const TempFolder folder;
    // The length is given because the string contains a zero byte. The byte FF is not valid UTF-8
    // either, so it cannot go into JSON as it stands.
    const std::string raw("\xFF\0\x01", 3);
    PlayerPrefs::Open(folder / "new/prefs.json");
    PlayerPrefs::SetInt("level", -3);
    PlayerPrefs::SetFloat("volume", 1);
    PlayerPrefs::SetFloat("broken", NAN);
    PlayerPrefs::SetString("名字", "勇者");
    PlayerPrefs::SetString("raw", raw);
    PlayerPrefs::Save();

    PlayerPrefs::Open(folder / "new/prefs.json");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 1);
    // The volume 1 was stored as a float and must stay one, so asking for an integer gives the
    // fallback 9.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("名字"), "勇者");
    EXPECT_EQ(PlayerPrefs::GetString("raw"), raw);
}

TEST(PlayerPrefs, AMalformedFileGivesOneErrorThatNamesThePlace) {
    const TempFolder folder;
    CapturedLog log;
    for (const auto& [content, place] :
         {std::pair{"{\n\"a\": 1,", "line 2"}, {"[]", "top"}, {R"({"a": 1, "b": {}})", "\"b\""}}) {
        PlayerPrefs::Open(folder.Write("prefs.json", content));
        EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("prefs.json"), HasSubstr(place))));
        // One bad value makes the whole file count for nothing: a is not kept, although only b is
        // wrong.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        log.ClearLog();
    }
}

TEST(PlayerPrefs, SurviveAKillInTheMiddleOfASave) {
    const TempFolder folder;
    const CapturedLog log;
    // The long text makes each save slow enough for the kill to land in the middle of one.
    const std::string ballast(200'000, 'x');
    PlayerPrefs::Open(folder / "prefs.json");
    PlayerPrefs::SetString("ballast", ballast);
    PlayerPrefs::Save();

    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves until it is killed and so never runs the rest of the test. The parent
        // skips the loop.
        while (child == 0) {
            PlayerPrefs::SetInt("saves", PlayerPrefs::GetInt("saves") + 1);
            PlayerPrefs::Save();
        }
        // The wait grows from 1 ms to 33.3 ms over the rounds, so that the kill strikes at
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1700 * round));
        kill(child, SIGKILL);
        // The child must be gone before the file is opened, or it could still be writing.
        waitpid(child, nullptr, 0);

        PlayerPrefs::Open(folder / "prefs.json");
        // Comparing inside EXPECT_TRUE style keeps 200,000 characters out of a failure message.
        ASSERT_TRUE(PlayerPrefs::GetString("ballast") == ballast);
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Engine
