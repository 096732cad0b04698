#include <algorithm>

#include <gmock/gmock.h>

#include "e2e/installed_client.h"
#include "engine/content/picture.h"
#include "engine/core/files.h"
#include "engine/core/format.h"

namespace {

class SkillCutscene : public InstalledClient {};

// The sample's skill sequence, from its script: the hits of all three repeat copies reach the script, and the caster
// lunges out of an afterimage that stands apart from it.
TEST_F(SkillCutscene, PlaysFromTheScriptWithItsHitsAndAnAfterimage) {
    WriteScript("GameMain.lua", R"(
        GameMain = {}
        function GameMain.Start()
            require("skill_demo").Play()
            print("skill started")
        end)");
    const std::string shot = data / "afterimage.png";
    data.Write("steps.txt", Engine::Format("log skill started\nframes 13\nshot {0}\nlog Skill finished\nquit\n", shot));
    Process& client = Start({"--scene", "Direct", "--fixed-dt", "0.033", "--input", data / "steps.txt", "--strict"});

    EXPECT_EQ(client.Wait(), 0);
    EXPECT_THAT(client.LinesAfter("Skill hit\t"),
                testing::ElementsAre("_TARGET_0\tcopy\t0\tdamage\t25", "_TARGET_0@1\tcopy\t1\tdamage\t25",
                                     "_TARGET_0@2\tcopy\t2\tdamage\t25"));
    EXPECT_THAT(client.Output(), testing::HasSubstr("Skill finished with 3 hits"));

    // The afterimage glows pale blue, unlike the caster's deeper blue, the bolts' yellow and the targets' red.
    const Engine::Picture picture = Engine::DecodePicture(Engine::ReadWholeFile(shot));
    const auto glowing = std::count_if(picture.pixels.begin(), picture.pixels.end(), [](Engine::Color32 pixel) {
        return pixel.g > 150 && pixel.b > 170 && pixel.r < pixel.g;
    });
    EXPECT_GT(glowing, 5000);
}

}  // namespace
