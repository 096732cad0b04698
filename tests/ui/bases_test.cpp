#include "list_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"
#include "ui/component_bases.h"
#include "ui/style_assistant.h"

namespace Zentho::UI {
namespace {

using testing::ElementsAre, testing::IsEmpty;
using namespace UIAssistant;

class BasesTest : public testing::Test {
protected:
    ListWorld world;
};

TEST_F(BasesTest, AFittingTextIsTwoLargerThanItWantsAndFitsOnlyOnChange) {
    const auto text = world.Widget<TextEx>({0, 0, 50, 10});
    text->mRectHeightFit = true;
    text->SetText("Some words");
    EXPECT_NEAR(text->rectTransform()->rect().height, text->preferredHeight() + 2, 0.01);
    text->mRectWidthFit = true;
    text->SetText("Other words");
    EXPECT_NEAR(text->rectTransform()->rect().width, text->preferredWidth() + 2, 0.01);
    text->rectTransform()->SetSizeDelta({5, 5});
    text->SetText("Other words");
    EXPECT_EQ(text->rectTransform()->rect().size(), Engine::Vector2(5, 5)) << "the same text again fits nothing";
    EXPECT_EQ(TextEx::LookupDict("anything"), "");
}

TEST_F(BasesTest, AComponentSortsItsCanvasAboveItsWindowAndAdoptsAChildOfItsTemplatesName) {
    const auto object = world.NewObject("Part", world.canvas->gameObject());
    object->AddComponent<Engine::Canvas>();
    const auto part = object->AddComponent<UIComponentAsset>();
    part->sortingOrder = 3;
    part->Refresh(10, "");
    EXPECT_EQ(part->canvas->sortingOrder, 13);
    EXPECT_EQ(part->canvas->sortingLayerName, "Default");
    EXPECT_TRUE(part->canvas->overrideSorting());

    const auto child = world.NewObject("Glow", object);
    part->AssetPath = "Effects/Glow.prefab";
    part->InstantiateObject();
    EXPECT_EQ(part->instanceObject, child);
    part->Hide(true);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(part->canvas->enabled());
}

TEST_F(BasesTest, ALoadThatAnswersAfterTheComponentWentLeavesNothingBehind) {
    world.adapter->answerLater = true;
    world.adapter->templates["Effects/Glow.prefab"] = world.ReadTemplate(R"({"name": "Glow", "active": false})");
    const auto Part = [&] {
        const auto part = world.NewObject("Part", world.canvas->gameObject())->AddComponent<UIComponentAsset>();
        part->AssetPath = "Effects/Glow.prefab";
        part->InstantiateObject();
        return part;
    };
    const auto kept = Part();
    const auto gone = Part();
    Engine::DestroyImmediate(gone->gameObject());
    world.adapter->AnswerLoads();
    world.Step();
    const auto& delivered = world.adapter->delivered;
    ASSERT_THAT(delivered, testing::SizeIs(2));
    EXPECT_EQ(kept->instanceObject, delivered[0]);
    EXPECT_TRUE(delivered[0]->activeInHierarchy());
    EXPECT_FALSE(delivered[1]) << "the copy of an inactive template is destroyed too";
    EXPECT_EQ(world.adapter->unloads, 1);
}

TEST_F(BasesTest, AScriptHearsItsOwnObjectWhenTheComponentGoes) {
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(Engine::Value)>()});
    const auto part = world.NewObject("Part", world.canvas->gameObject())->AddComponent<UIComponentScript>();
    LuaScript lua;
    lua.Set("part", part);
    lua.Run(R"(
        part.ComponentObject = {name = "bag"}
        part.OnDestroyCallback = function(owner) gone = owner.name end
        part:Refresh(4, "")
    )");
    EXPECT_EQ(lua.Eval<int>("part.BaseSortingOrder"), 4);
    Engine::Destroy(part->gameObject());
    world.Step();
    EXPECT_EQ(lua.Eval<std::string>("gone"), "bag");
}

TEST_F(BasesTest, StyleValuesReadWhatIsThereAndFallBackOtherwise) {
    EXPECT_EQ(UIA_StyleDataFactory::JsonToColor("[1,0,0]"), Engine::kWhite);
    EXPECT_EQ(UIA_StyleDataFactory::JsonToColor("[1,0,0,0.5]"), (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(UIA_StyleDataFactory::JsonToVector2(""), Engine::Vector2());
    EXPECT_EQ(UIA_StyleDataFactory::JsonToVector2(UIA_StyleDataFactory::Vector2ToJson({3, 4})), Engine::Vector2(3, 4));
    EXPECT_THROW(UIA_StyleDataFactory::ParseStyleData("{\"UIA_NormalImage@a\": "), std::exception);
    EXPECT_THROW(UIA_StyleDataFactory::ParseStyleData("[1]"), std::exception);
}

TEST_F(BasesTest, StyledComponentsFindTheirStyleByGroupAndKey) {
    const auto manager = world.Add<UIA_StyleManager>();
    manager->m_Sytles["Bag"] = UIA_StyleDataFactory::ParseStyleData(
        R"({"Name": "Bag", "UIA_NormalImage@icon_big": {"Size": "[64, 32]", "Color": "[1, 0, 0, 1]"}})");
    const auto image = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto styled = image->gameObject()->AddComponent<UIA_NormalImage>();
    styled->m_StyleID = "icon@big";
    styled->ApplyStyle("Bag");
    EXPECT_EQ(styled->m_StyleID, "icon_big");
    EXPECT_EQ(image->rectTransform()->rect().size(), Engine::Vector2(64, 32));
    EXPECT_EQ(image->color(), (Engine::Color{1, 0, 0, 1}));

    styled->ApplyStyle("Shop");
    styled->m_StyleID = "other";
    styled->ApplyStyle("Bag");
    styled->m_StyleName.clear();
    styled->ApplyStyle("");
    EXPECT_THAT(world.Errors(),
                ElementsAre("Can not find STYLE GROUP: Shop", "Can not find STYLE: Bag.UIA_NormalImage@other"));
}

}  // namespace
}  // namespace Zentho::UI
