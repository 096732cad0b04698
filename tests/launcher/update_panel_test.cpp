/*
 * Checks the launcher's panel by itself: its progress display, its confirm dialog and its download
 * speed text. The fixture builds the panel from an inline JSON layout in a UI world, so neither
 * the launcher scene nor a server is needed. Calls on the panel take effect at once, and the tests
 * read texts, visibility and positions back from the widgets without stepping the world.
 */
#include "launcher/update_panel.h"

#include <gmock/gmock.h>

#include "engine/widgets/ui_world.h"
#include "launcher/launcher_types.h"
#include "update/update_types.h"

using namespace Zentho::Launcher;
using namespace Engine;
using testing::ElementsAre;
using Step = UpdatePanel::Step;

namespace {

// The "#" entries link the panel's fields to the children of that name, so renaming a child means
// changing both. The two button positions matter too: the dialog test expects them back when both
// buttons are shown. ProgressValue starts inactive, which lets a test see the panel switch it on.
constexpr std::string_view kPanel = R"({
    "components": [{"$type": "Zentho.Launcher.UpdatePanel", "ConfirmPanel": "#ConfirmPanel",
                    "FirstBtnDes": "#FirstBtnDes", "SecondBtnDes": "#SecondBtnDes", "ConfirmDes": "#ConfirmDes",
                    "CenterConfirmDes": "#CenterConfirmDes", "HyperConfirmDes": "#HyperConfirmDes",
                    "FirstBtn": "#FirstBtn", "SecondBtn": "#SecondBtn", "ProgressDes": "#ProgressDes",
                    "ProgressValue": "#ProgressValue", "ProgressBarSlider": "#ProgressBarSlider"}],
    "children": [
        {"name": "ProgressDes", "components": [{"$type": "Engine.UI.Text"}]},
        {"name": "ProgressValue", "active": false, "components": [{"$type": "Engine.UI.Text"}]},
        {"name": "ProgressBarSlider", "components": [{"$type": "Engine.UI.Slider"}]},
        {"name": "ConfirmPanel", "active": false, "children": [
            {"name": "ConfirmDes", "components": [{"$type": "Engine.UI.Text"}]},
            {"name": "CenterConfirmDes", "components": [{"$type": "Engine.UI.Text"}]},
            {"name": "HyperConfirmDes", "components": [{"$type": "Engine.UI.HyperText"}]},
            {"name": "FirstBtn", "transform": {"localPosition": [-100, -80, 0]}, "components": [{"$type": "Engine.UI.Button"}],
             "children": [{"name": "FirstBtnDes", "components": [{"$type": "Engine.UI.Text"}]}]},
            {"name": "SecondBtn", "transform": {"localPosition": [100, -80, 0]}, "components": [{"$type": "Engine.UI.Button"}],
             "children": [{"name": "SecondBtnDes", "components": [{"$type": "Engine.UI.Text"}]}]}]}
    ]})";

class Panel : public testing::Test {
protected:
    Panel() {
        // Both registrations have to precede Show, which looks up the layout's "$type" names.
        Zentho::RegisterUpdateTypes();
        Zentho::RegisterLauncherTypes();
        panel = world.Show(kPanel)->GetComponent<UpdatePanel>();
    }

    static bool IsShown(const auto& part) { return part->gameObject()->activeInHierarchy(); }

    UiWorld world;
    Ref<UpdatePanel> panel;
};

TEST_F(Panel, ShowsProgressAsPercentAndBar) {
    struct Case {
        std::string des;
        float value;
        std::string label;
        std::string percent;
        float bar;
    };
    // The cases build on each other, since an empty description keeps the previous label. The bar
    // has a lower limit for progress above zero: 2.5 percent would be 0.025 but is drawn as 0.04,
    // while 0 stays at 0. A negative value is shown as zero.
    const Case cases[] = {
        {"Checking", 2.5f, "Checking", "2.50%", 0.04f},
        {"", 0, "Checking", "0.00%", 0},
        {"Done", -1, "Done", "0.00%", 0},
        {"", 100, "Done", "100.00%", 1},
    };
    EXPECT_TRUE(IsShown(panel->ProgressValue));
    for (const Case& each : cases) {
        panel->StateChange(each.des, each.value, Step::NONE);
        EXPECT_EQ(panel->ProgressDes->text(), each.label) << each.des << " " << each.value;
        EXPECT_EQ(panel->ProgressValue->text(), each.percent) << each.des << " " << each.value;
        EXPECT_FLOAT_EQ(panel->ProgressBarSlider->value(), each.bar) << each.des << " " << each.value;
    }
    // 3 * 1048576 bytes are shown as 3.0MB. The speed is appended for the DownloadRes step,
    // whereas the NONE step above leaves the label alone.
    panel->downloadSecondDataSpeed = 3 * 1048576;
    panel->SetProgressDes("1KB/2KB", UpdatePanel::DesType::Error, Step::DownloadRes);
    EXPECT_EQ(panel->ProgressDes->text(), "1KB/2KB    下载速度: 3.0MB/s");
}

TEST_F(Panel, LaysOutTheDialogForItsButtonsAndClosesItFirst) {
    std::vector<std::string> heard;
    // Whether a button appears depends on its callback, not its label: here the second has none.
    // The remaining button then moves to the middle, at (0, -35).
    panel->ShowConfrim(
        "one", "OK", [&] { heard.push_back(IsShown(panel->ConfirmPanel) ? "open" : "closed"); }, "", nullptr, false);
    EXPECT_TRUE(IsShown(panel->ConfirmDes));
    EXPECT_FALSE(IsShown(panel->SecondBtn));
    EXPECT_EQ(panel->FirstBtn->transform()->localPosition(), Vector3(0, -35, 0));
    panel->FirstBtn->onClick();
    // The dialog closes before the callback runs, so a callback can open another dialog without
    // having it closed again.
    EXPECT_THAT(heard, ElementsAre("closed"));

    panel->ShowConfrim(
        "two <a href=\"1\">links</a>", "No", [] {}, "Yes", [] {}, true);
    EXPECT_TRUE(IsShown(panel->HyperConfirmDes));
    EXPECT_FALSE(IsShown(panel->ConfirmDes));
    EXPECT_EQ(panel->HyperConfirmDes->text(), "two <a href=\"1\">links</a>");
    // With two buttons the layout's own positions return, undoing the move made for the single
    // button.
    EXPECT_EQ(panel->FirstBtn->transform()->localPosition(), Vector3(-100, -80, 0));
    EXPECT_EQ(panel->SecondBtnDes->text(), "Yes");

    // The first button has a label but no callback, so it is hidden, and the second takes the
    // middle place. The second label is absent here rather than empty, and the text appears in the
    // centred field.
    panel->ShowConfrim(
        "centred", "OK", nullptr, std::nullopt, [] {}, false);
    EXPECT_TRUE(IsShown(panel->CenterConfirmDes));
    EXPECT_FALSE(IsShown(panel->FirstBtn));
    EXPECT_EQ(panel->SecondBtn->transform()->localPosition(), Vector3(0, -35, 0));
}

TEST_F(Panel, WritesSpeedsReadably) {
    // Up to 1024 bytes the number is padded to three places. Above that, kilobytes are rounded up
    // without padding, so 1025 gives 2KB. From megabytes on there is one decimal: 1572864 /
    // 1048576 = 1.5.
    const std::pair<std::int64_t, std::string> cases[] = {{0, "    下载速度:   0KB/s"},
                                                          {1024, "    下载速度:   1KB/s"},
                                                          {1025, "    下载速度: 2KB/s"},
                                                          {1572864, "    下载速度: 1.5MB/s"}};
    for (const auto& [size, text] : cases) EXPECT_EQ(UpdatePanel::CalcSizeReadable(size, false), text) << size;
    // The flag keeps the unit at kilobytes: 1572864 / 1024 = 1536.
    EXPECT_EQ(UpdatePanel::CalcSizeReadable(1572864, true), "    下载速度: 1536KB/s");
}

}  // namespace
