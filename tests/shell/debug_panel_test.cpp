/*
 * Exercises the debug overlays: the switch panel, the frame rate display and the server picker.
 * The fixture opens the panel in a world that has not booted and records the commands it sends, so
 * most tests type into a field, submit it and then look at the switches or at the recorded list.
 * The remaining tests build their own worlds to open the panel from a script or from the on-screen
 * button. Panel, switches and frame rate figures are reached through static members, so a test
 * sees the same state as the code it drives.
 */
#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "engine/core/player_prefs.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/ui_world.h"
#include "shell/debug_overlays.h"
#include "shell/switch_on_off_panel.h"
#include "shell/watch_dog.h"

using namespace Engine;
using testing::ElementsAre, testing::IsEmpty;
using Zentho::ShowFPS;

namespace {

class DebugPanel : public testing::Test {
protected:
    DebugPanel() {
        // Replaces the command handler with one that appends to the list, so commands can be
        // checked without the game's scripts.
        SwitchOnOffElements::Instance().SendGM = [this](const std::string& command) { sent.push_back(command); };
        SwitchOnOffPanel::ShowPanel();
        // Gives the new panel a frame before the tests look at its rows.
        world.Step();
    }

    // Searches the panel afresh on each call, so calling it again after closing and reopening
    // would reveal duplicated rows.
    std::vector<Ref<SwitchOnOffItem>> Rows() const {
        return SwitchOnOffPanel::Instance->ItemRoot->content->GetComponentsInChildren<SwitchOnOffItem>();
    }

    BootedWorld world{false};
    std::vector<std::string> sent;
};

TEST_F(DebugPanel, ShowsARowForEachSwitchUnderADebugLayerOfItsOwn) {
    const Ref<SwitchOnOffPanel> panel = SwitchOnOffPanel::Instance;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent()->gameObject()->name(), "DebugLayer");
    EXPECT_EQ(Zentho::WatchDog::switchPanel, panel);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]->ItemDes->text(), "DEBUG_LOG_LEVEL");
    EXPECT_EQ(rows[7]->Input->text(), "1");
    EXPECT_EQ(panel->ItemRoot->content->rect().height, 870);

    panel->OnClosePanle();
    // Closing only hides the panel, which is why showing it again returns the same instance with
    // the same eight rows.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    SwitchOnOffPanel::ShowPanel();
    EXPECT_EQ(SwitchOnOffPanel::Instance, panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Rows().size(), 8u) << "shown again, not rebuilt";
}

TEST_F(DebugPanel, ARowSetsItsSwitchToTheNumberTyped) {
    const auto row = Rows()[1];
    struct Case {
        std::string typed;
        int value;
        bool logsToDisk;
    };
    // The cases run in order on one switch, and refused text leaves the value from the case
    // before. "abc" keeps the 1 typed earlier, "99999999999" is too large for an int and keeps the
    // 1 from "001", and "1.0" keeps the -1. Spaces, a plus sign and leading zeros are accepted, so
    // " +2 " gives 2.
    for (const Case& each : {Case{"1", 1, true}, Case{"abc", 1, true}, Case{"2", 2, false}, Case{"001", 1, true},
                             Case{"99999999999", 1, true}, Case{"", 1, true}, Case{" +2 ", 2, false},
                             Case{"-1", -1, true}, Case{"1.0", -1, true}}) {
        row->Input->SetText(each.typed);
        // Setting the text alone is not enough: the switch changes on submit.
        row->NotifySubmit();
        EXPECT_EQ(SwitchOnOffElements::Instance().GetValue(SwitchOnoffKey::LOG_TO_DISK), each.value) << each.typed;
    }
    SwitchOnOffElements::Instance().SetValue(SwitchOnoffKey::DEBUG_LOG_LEVEL, -1);
    // Level -1 turns the frame rate display off and 0 turns it on again, so the switch acts at
    // once and needs no frame.
    EXPECT_FALSE(ShowFPS::EnableGUI);
    SwitchOnOffElements::Instance().SetValue(SwitchOnoffKey::DEBUG_LOG_LEVEL, 0);
    EXPECT_TRUE(ShowFPS::EnableGUI);
}

TEST_F(DebugPanel, ClearingThePreferencesKeepsTheTwoDebugCommandKeys) {
    PlayerPrefs::SetString("gmchangyong", "add gold");
    PlayerPrefs::SetString("gmhistory", "");
    PlayerPrefs::SetString("account", "someone");
    SwitchOnOffPanel::ClearLocalCacheData();
    EXPECT_EQ(PlayerPrefs::GetString("gmchangyong"), "add gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("gmhistory"));
    // An ordinary key is deleted, while gmchangyong above keeps its text through the clearing.
    EXPECT_FALSE(PlayerPrefs::HasKey("account"));
}

TEST_F(DebugPanel, ACommandFileIsReadHereFirstAndElseFetchedFromTheServer) {
    const Ref<SwitchOnOffPanel> panel = SwitchOnOffPanel::Instance;
    // The three leading bytes are a UTF-8 byte order mark. They must be stripped, since the
    // command expected below is plain "level 10".
    world.folder.Write("files/GM/local.txt", "\xEF\xBB\xBFlevel 10");
    world.folder.Write("server/GM/remote.txt", "gold 5");
    // A file URL stands in for the server, so the fetch takes its normal route without a network.
    // The command file is looked for under GM below this root.
    SwitchOnOffPanel::chosenServerRoot = [&]() -> std::optional<std::string> {
        return "file://" + (world.folder.Path() / "server").string();
    };
    // One name exists locally, one only on the server and one nowhere; the last climbs out of the
    // folder with "..". Only the first two may send a command.
    for (const std::string name : {"local.txt", "remote.txt", "missing.txt", "../files/GM/local.txt"}) {
        panel->fileInput->SetText(name);
        panel->OnGMFileLoad(panel->fileInput);
    }
    ASSERT_TRUE(world.RunUntil([&] { return sent.size() >= 2; }));
    // Extra frames after the second command give an unwanted third one time to arrive and fail the
    // check.
    world.Step(5);
    EXPECT_THAT(sent, ElementsAre("level 10", "gold 5"));

    panel->commandInput->SetText("speed 2");
    panel->OnGMCommandExe(panel->commandInput);
    EXPECT_EQ(sent.back(), "speed 2");
}

TEST(ShowFps, MeasuresWholeSecondsAndRecordsTheRates) {
    TestWorld world;
    const auto none = ShowFPS::StopRecordFPSWithResults();
    EXPECT_EQ(none.average, 0);
    ShowFPS::StartRecordFPS();
    const auto empty = ShowFPS::StopRecordFPSWithResults();
    // A recording without samples keeps its starting values: the largest int for the minimum and 0
    // for the maximum. Code that shows these results must expect them.
    EXPECT_EQ(empty.minimum, std::numeric_limits<int>::max());
    EXPECT_EQ(empty.maximum, 0);

    ShowFPS::hasChosenServer = [] { return true; };
    ShowFPS::StartRecordFPS();
    const auto fps = world.Add<ShowFPS>();
    // 58 ticks over two seconds make 29 a second. The tick after the run closes the measurement,
    // and counting it as well gives 59 / 2, which is still 29 in whole numbers.
    for (int frame = 0; frame < 58; ++frame) fps->UpdateTick();
    world.Run(2s);
    fps->UpdateTick();
    EXPECT_EQ(ShowFPS::mLastFps, 29);
    const auto record = ShowFPS::StopRecordFPSWithResults();
    EXPECT_EQ(record.average, 29);
    // A tick is 100 nanoseconds, so 10,000 of them make a millisecond and 20,000 make 2.
    EXPECT_EQ(ShowFPS::TickToMilliSec(20000), 2);
}

TEST(DebugPanelFromScripts, TheGameLoadsItOnceUnderTheDebugLayerAndShowsItAgain) {
    BootedWorld world;
    world.RunScript("GameMain.ShowDebugPanel()");
    world.Step();
    const Ref<SwitchOnOffPanel> panel = SwitchOnOffPanel::Instance;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent()->gameObject()->name(), "DebugLayer");
    EXPECT_EQ(panel->ItemRoot->content->GetComponentsInChildren<SwitchOnOffItem>().size(), 8u);

    panel->OnClosePanle();
    world.RunScript("GameMain.ShowDebugPanel()");
    EXPECT_EQ(SwitchOnOffPanel::Instance, panel) << "shown again, not rebuilt";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // The panel is opened through GameMain, and its class is not exposed to scripts as a global.
    EXPECT_EQ(world.RunScript("return SwitchOnOffPanel"), "nil") << "no script names it";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace

TEST(DebugSelectZone, WritesThePickedServerIntoTheBuildConfiguration) {
    using namespace Zentho::Asset::Update;
    BootedWorld world{false};
    Hands hands{world};
    const auto config = std::make_shared<CommonDefine::BuildConfig>();
    // Added with 7 before 2, so the position check below tells the order of insertion from an
    // order sorted by id.
    for (const auto& [id, name] : {std::pair{"7", "Seven"}, std::pair{"2", "Two"}}) {
        auto server = std::make_shared<CommonDefine::BuildConfig::ServerInfo>();
        server->id = id;
        server->name = name;
        config->res_servers.emplace(id, std::move(server));
    }
    int picked = 0;
    // The selection runs as a coroutine, so its buttons can be found only after the step that
    // follows.
    const auto picking = world.Start(Zentho::DebugSelectZone::Select(config, [&] { ++picked; }));
    world.Step();
    const auto seven = GUI::FindButton("Seven");
    const auto two = GUI::FindButton("Two");
    ASSERT_TRUE(seven && two);
    // Screen y grows upwards here, so the larger value is the higher button.
    EXPECT_GT(seven->y, two->y) << "the first server's button is on top";

    hands.Click(*two);
    EXPECT_EQ(config->res_server_id, "2");
    // The callback has already run when the click returns. The coroutine ends and its object
    // disappears in the next frame.
    EXPECT_EQ(picked, 1);
    world.Step();
    EXPECT_TRUE(picking->isDone());
    EXPECT_FALSE(GameObject::Find("DebugSelectZone"));
}

TEST(ShowFPS, ItsDebugButtonOpensTheSwitchPanel) {
    struct Drawer final : Behaviour {
        Ref<ShowFPS> overlay;
        // The button is drawn by DrawFps, so something has to call it during the GUI pass. The
        // handle is used unchecked and must be set before the first step.
        void OnGUI() override { overlay->DrawFps(); }
    };
    BootedWorld world{false};
    Hands hands{world};
    const auto drawer = world.Add<Drawer>();
    drawer->overlay = drawer->gameObject()->AddComponent<ShowFPS>();
    world.Step();
    const auto button = GUI::FindButton("Debug");
    ASSERT_TRUE(button);
    // Ensures that no panel is left over, so the one found after the click was opened by the
    // button.
    EXPECT_FALSE(SwitchOnOffPanel::Instance);

    hands.Click(*button);
    EXPECT_TRUE(SwitchOnOffPanel::Instance && SwitchOnOffPanel::Instance->gameObject()->activeSelf());
    // The log text is matched exactly, with the spelling it has here.
    EXPECT_THAT(world.Infos(), testing::Contains("DebugSwicthPanel"));
}
