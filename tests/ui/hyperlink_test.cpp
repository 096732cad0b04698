/*
 * Checks that clicks on links in rich text reach the click listeners with the text's key, the
 * link's id and the attached data, and that the listener lists hold up when several threads change
 * them. The lists are static and outlast a test: the fixture's constructor adds a listener that
 * writes into `heard`, and its destructor clears the click list. Tests that add destroy listeners
 * clear that list themselves.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/widgets/ui_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"
#include "ui/hyper_text_link_event.h"
#include "ui/ui_types.h"

using namespace Zentho::UI;
using namespace Engine;
using testing::ElementsAre, testing::IsEmpty;

namespace {

class Hyperlinks : public testing::Test {
protected:
    Hyperlinks() {
        RegisterUiTypes();
        HyperTextLinkEvent::AddClickListener([this](const std::string& key, const std::string& id, const Value& data) {
            heard.push_back(key + " " + id + " " + FromValue<std::string>(data));
        });
    }

    // The listener captured `this`, so one left on the static list would write into a destroyed
    // fixture during the next test.
    ~Hyperlinks() override { HyperTextLinkEvent::OnHyperlinkClicked.Clear(); }

    Ref<UI::HyperText> Text(const std::string& key) {
        const auto text = world.Widget<UI::HyperText>({0, 0, 400, 40});
        text->SetText("read the <a href=\"1\">agreement</a> and the <a href=\"2\">policy</a>");
        const auto links = text->gameObject()->AddComponent<HyperTextLinkEvent>();
        links->Key = key;
        links->SetData(Value(std::string("data")));
        world.Step();
        return text;
    }

    UiWorld world;
    std::vector<std::string> heard;
};

TEST_F(Hyperlinks, EveryLinkClickReachesTheListenersWithTheTextsKey) {
    const auto text = Text("policy");
    text->onClick("2");
    EXPECT_THAT(heard, ElementsAre("policy 2 data"));

    // The first cell belongs to the first link in the text, so a click at its centre must give id
    // 1.
    const auto cell = text->LinkCells().front().second;
    world.hands.Click(text->rectTransform()->TransformPoint(Vector3(cell.center(), 0)));
    EXPECT_THAT(heard, ElementsAre("policy 2 data", "policy 1 data"));
}

TEST_F(Hyperlinks, AnObjectWithoutRichTextRaisesNothing) {
    const auto plain = world.Widget<UI::Text>({0, 0, 100, 20});
    const auto links = plain->gameObject()->AddComponent<HyperTextLinkEvent>();
    world.Step();
    EXPECT_FALSE(links->hyperText());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Hyperlinks, RemovingAListenerThatWasNeverAddedChangesNothing) {
    const auto text = Text("agreement");
    HyperTextLinkEvent::RemoveClickListener(ListenerKey::Unique());
    text->onClick("1");
    EXPECT_THAT(heard, ElementsAre("agreement 1 data"));
}

TEST_F(Hyperlinks, ListenersOfEitherEventMayComeAndGoFromOtherThreads) {
    std::vector<std::string> destroyed;
    const auto note = [&destroyed](const std::string& key) { destroyed.push_back(key); };
    std::vector<std::jthread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<ListenerKey> keys(8);
    for (size_t i = 0; i < keys.size(); ++i) {
        threads.emplace_back([&keys, &note, i] {
            keys[i] = ListenerKey::Unique();
            HyperTextLinkEvent::AddDestroyListener(Listener<const std::string&>{note, keys[i]});
            HyperTextLinkEvent::AddClickListener([](auto&, auto&, auto&) {});
            if (i % 2 == 1) HyperTextLinkEvent::RemoveDestroyListener(keys[i]);
        });
    }
    // Destroying a jthread joins it, so every addition and removal is finished before the event is
    // raised.
    threads.clear();

    HyperTextLinkEvent::OnHyperLinkDestroy("gone");
    // The threads with i = 1, 3, 5 and 7 took their listener off again, which leaves those of 0,
    // 2, 4 and 6.
    EXPECT_EQ(destroyed.size(), 4u);
    for (const ListenerKey& key : keys) HyperTextLinkEvent::RemoveDestroyListener(key);
    HyperTextLinkEvent::OnHyperLinkDestroy("gone");
    EXPECT_EQ(destroyed.size(), 4u);
    HyperTextLinkEvent::OnHyperLinkDestroy.Clear();
}

// Under the thread sanitizer: a script reads and replaces a list whole while other threads add to it.
TEST_F(Hyperlinks, AScriptReplacesAListWholeWhileOtherThreadsAddToIt) {
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(const std::string&)>()});
    LuaScript lua;
    lua.Run(R"(
        H = Zentho.UI.HyperTextLinkEvent
        heard = 0
        function note() heard = heard + 1 end)");
    {
        // The end of this block joins the threads, so the call after it raises a list that nobody
        // is changing.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int j = 0; j < 200; ++j) HyperTextLinkEvent::AddDestroyListener([](const std::string&) {});
            });
        }
        for (int round = 0; round < 200; ++round) {
            lua.Run("H.OnHyperLinkDestroy = note");
            // `note` is on the list once from the line above, twice after the addition and once
            // after the subtraction. The other threads' listeners do not count, so the final call
            // must raise `heard` to exactly 1.
            lua.Run("H.OnHyperLinkDestroy = H.OnHyperLinkDestroy + note - note");
        }
    }
    lua.Run("H.OnHyperLinkDestroy('gone')");
    EXPECT_EQ(lua.Eval<int>("heard"), 1);
    HyperTextLinkEvent::OnHyperLinkDestroy.Clear();
}

}  // namespace
