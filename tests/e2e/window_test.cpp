/*
 * Drives the client in a real window, on an X server started for the test, with mouse and keyboard
 * events from xdotool. The test and the client keep in step through files and output: the client
 * saves a first picture, the test then sends its input, and the client's step script follows the
 * printed results to a second picture and quits. The printed lines show where the input went, and
 * the two pictures show what was drawn.
 */
#include <array>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>

#include "e2e/installed_client.h"
#include "engine/content/picture.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/maths.h"
#include "engine/core/text.h"

using testing::ElementsAre, testing::StartsWith;

namespace {

// Used for the display and for the window alike, so the window can cover the display and a point
// in one is the same point in the other.
constexpr int kWidth = 1280, kHeight = 720;

/// A screen with English and Chinese text, a button that counts its clicks and a field to type in; taps and drags
/// meant for the world are printed.
constexpr std::string_view kScreen = R"lua(
    local function Place(object, parent, x, y, width, height)
        object.transform:SetParent(parent.transform, false)
        local rect = object:AddComponent(Engine.RectTransform)
        rect.anchorMin, rect.anchorMax = Engine.Vector2(0, 0), Engine.Vector2(0, 0)
        rect.offsetMin, rect.offsetMax = Engine.Vector2(x, y), Engine.Vector2(x + width, y + height)
    end
    local function Label(parent, x, y, width, height, text, size)
        local object = Engine.GameObject.New("Label")
        Place(object, parent, x, y, width, height)
        local label = object:AddComponent(Engine.UI.Text)
        label.fontSize, label.text, label.alignment = size, text, Engine.TextAnchor.MiddleCenter
        return label
    end

    function Main()
        local screen = Engine.GameObject.New("Screen")
        screen:AddComponent(Engine.Canvas)
        Label(screen, 40, 560, 1200, 80, "<b>Zentho</b> — <color=#ffcc00>中文与 English</color>", 44)
        Label(screen, 40, 440, 1200, 100, "欢迎来到游戏世界！The quick brown fox jumps over the lazy dog.", 30)

        local start = Engine.GameObject.New("Start")
        Place(start, screen, 490, 200, 300, 100)
        start:AddComponent(Engine.UI.Image).color = Engine.Color(0.2, 0.45, 0.8, 1)
        local caption = Label(start, 0, 0, 300, 100, "开始 Start", 36)
        local clicks = 0
        start:AddComponent(Engine.UI.Button).onClick = function()
            clicks = clicks + 1
            caption.text = "已点击 Clicked " .. clicks
            print("clicked " .. clicks)
        end
        local name = Engine.GameObject.New("Name")
        Place(name, screen, 490, 60, 300, 60)
        name:AddComponent(Engine.UI.Image).color = Engine.Color(0.3, 0.3, 0.3, 1)
        local field = name:AddComponent(Engine.UI.InputField)
        field.textComponent = Label(name, 0, 0, 300, 60, "", 30)
        field.onEndEdit = function(text) print("typed " .. text) end
        print("screen ready")
    end

    TouchProxy = {}
    for _, name in ipairs {"OnTouchDown", "OnTouchUp", "OnTouchClick", "OnTouchDragBegin", "OnTouchDragEnd"} do
        TouchProxy[name] = function(finger)
            print(string.format("touch %s %d,%d", name, finger.Position.x, finger.Position.y))
        end
    end)lua";

/// A display of its own, which only this machine can reach.
class VirtualDisplay {
public:
    // With -displayfd the server picks a free display number and writes it to descriptor 3, which
    // the shell joins to the output that is read here. Through exec the server takes the shell's
    // place, so mServer holds the server itself and not a shell around it.
    VirtualDisplay()
        : mServer({"/bin/sh", "-c",
                   Engine::Format("exec Xvfb -displayfd 3 -nolisten tcp -screen 0 {0}x{1}x24 3>&1 2>/dev/null", kWidth,
                                  kHeight)}) {
        // The line break marks the number as complete, so "12" can't be taken for "1". An output
        // of "12\n" gives the name ":12".
        if (mServer.WaitFor("\n", Process::Seconds(30))) name = ":" + std::string(Engine::Trim(mServer.Output()));
    }

    /// Empty when the server did not start.
    std::string name;

    // Sets DISPLAY for this one command and leaves the test's own environment alone. Returns what
    // xdotool exits with, so 0 means that the event was sent, not that the client has handled it.
    int Run(std::vector<std::string> xdotool) const {
        xdotool.insert(xdotool.begin(), {"/usr/bin/env", "DISPLAY=" + name, "xdotool"});
        return Process(xdotool).Wait(Process::Seconds(30));
    }

private:
    Process mServer;
};

class RealWindow : public InstalledClient {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine without these programs
        // reports a skipped test and not a failed one.
        for (const char* program : {"/usr/bin/Xvfb", "/usr/bin/xdotool"}) {
            if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not installed";
        }
    }

    /// Waits until the client has saved it.
    Engine::Picture Shot(const std::string& name) const {
        const std::string file = data / name;
        // Tries for up to 600 × 100 ms, one minute. The file exists before its content is
        // complete, hence the further pause before it is decoded.
        for (int tries = 0; tries < 600 && !std::filesystem::exists(file); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Engine::DecodePicture(Engine::ReadWholeFile(file));
    }

    /// From the bottom left, as the client counts.
    static std::vector<std::string> At(Engine::Vector2 point) {
        // xdotool counts rows from the top, so y is turned over: with a height of 720, the point
        // (640, 250) becomes 640 and 469.
        return {std::to_string(Engine::ToInt(point.x)), std::to_string(kHeight - 1 - Engine::ToInt(point.y))};
    }
};

TEST_F(RealWindow, TakesClicksDragsAndTypingFromTheWindowSystem) {
    // Declared before the client, so it is destroyed after it and the display outlasts the window.
    const VirtualDisplay display;
    ASSERT_FALSE(display.name.empty());
    WriteScript("Main.lua", kScreen);
    // The sample game's own scene would cover this one.
    WriteScript("GameMain.lua", "GameMain = {}");
    // The lines waited for come in the order of the input sent below: two clicks, a drag, then
    // typing. A change to one order needs the same change to the other.
    data.Write("steps.txt",
               Engine::Format("log screen ready\nframes 10\nshot {0}\nlog clicked 2\nlog touch OnTouchDragEnd\n"
                              "log typed Zentho\nframes 5\nshot {1}\nquit\n",
                              data / "before.png", data / "after.png"));
    // The desktop bus library keeps what it allocated for a window until the process ends.
    const std::string kept = data.Write("kept.txt", "leak:libdbus-1.so\n");
    Process client({"/usr/bin/env", "DISPLAY=" + display.name, "LSAN_OPTIONS=suppressions=" + kept, ZENTHO_PROGRAM,
                    "--package", package, "--data", data.Path(), "--scene", "Direct", "--size",
                    Engine::Format("{0}x{1}", kWidth, kHeight), "--input", data / "steps.txt"});
    ASSERT_TRUE(client.WaitFor("screen ready"));
    // Waits for the first picture before any input is sent, as it would otherwise show a caption
    // that has already changed.
    const Engine::Picture before = Shot("before.png");

    // With --sync xdotool returns once the pointer has moved, so the button event that follows
    // happens at the new place.
    const auto moveTo = [&](Engine::Vector2 point) {
        std::vector<std::string> command = {"mousemove", "--sync"};
        for (std::string& coordinate : At(point)) command.push_back(std::move(coordinate));
        return display.Run(command);
    };
    // The middle of the button, which is placed at (490, 200) and measures 300 by 100.
    const Engine::Vector2 onButton{640, 250};
    ASSERT_EQ(moveTo(onButton), 0);
    for (int click = 0; click < 2; ++click) {
        ASSERT_EQ(display.Run({"click", "1"}), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Lies left of both the button and the field, which begin at x = 490, so the press reaches no
    // part of the interface.
    ASSERT_EQ(moveTo({200, 70}), 0);
    ASSERT_EQ(display.Run({"mousedown", "1"}), 0);
    // Moves in five steps, 240 to 400, with pauses that let the client see a drag under way and
    // not a single jump.
    for (float x = 240; x <= 400; x += 40) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(moveTo({x, 70}), 0);
    }
    ASSERT_EQ(display.Run({"mouseup", "1"}), 0);
    // The middle of the input field, placed at (490, 60) and 300 by 60 in size. The click gives it
    // the focus that typing needs.
    ASSERT_EQ(moveTo({640, 90}), 0);
    ASSERT_EQ(display.Run({"click", "1"}), 0);
    ASSERT_EQ(display.Run({"type", "--delay", "50", "Zentho"}), 0);
    // Return ends the editing, which prints the "typed" line that the step script waits for before
    // its second picture.
    ASSERT_EQ(display.Run({"key", "Return"}), 0);
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    const Engine::Picture after = Shot("after.png");

    // Clicks on the button are the interface's; the drag beside it is the world's.
    EXPECT_THAT(client.LinesAfter("clicked "), ElementsAre("1", "2"));
    EXPECT_THAT(client.LinesAfter("typed "), ElementsAre("Zentho"));
    // A slow frame may take in more than one move.
    EXPECT_THAT(client.LinesAfter("touch "), ElementsAre("OnTouchDown 200,70", StartsWith("OnTouchDragBegin "),
                                                         "OnTouchUp 400,70", "OnTouchDragEnd 400,70"));

    // The window shows its real size, the button where it was placed, and a caption that changed with the clicks.
    ASSERT_EQ(std::pair(before.width, before.height), std::pair(kWidth, kHeight));
    // A spot 10 pixels in from the button's lower left corner, clear of the centred caption. Its
    // colour of 0.2, 0.45 and 0.8 becomes 51, 114.75 rounded to 115, and 204.
    const Engine::Color32 button = before.At(500, 210);
    EXPECT_THAT((std::array{button.r, button.g, button.b}), ElementsAre(51, 115, 204));
    // Collects the middle of the button, inside its edges, so that a difference comes from the
    // caption and not from what lies around the button.
    const auto captionPixels = [](const Engine::Picture& picture) {
        std::vector<Engine::Color32> pixels;
        for (int y = 220; y < 280; ++y) {
            for (int x = 500; x < 780; ++x) pixels.push_back(picture.At(x, y));
        }
        return pixels;
    };
    EXPECT_NE(captionPixels(before), captionPixels(after));
}

}  // namespace
