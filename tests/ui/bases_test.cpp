/*
 * Exercises the UI component bases: texts that fit their rect and read a dictionary, components
 * that load an object and sort it with their window, and styles looked up by group and key.
 * Widgets are built in a `ListWorld`, whose adapter stands in for asset loading and can hold its
 * answers back. Several tests set fields on an inactive object and then activate it, or step a
 * frame between an action and its check, so the order of their lines matters.
 */
#include <nlohmann/json.hpp>

#include "engine/animation/animation_types.h"
#include "engine/animation/particle_system.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "foundation/utf8_dictionary.h"
#include "list_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"
#include "ui/component_bases.h"
#include "ui/style_assistant.h"

namespace Zentho::UI {
namespace {

using Engine::Vector2, Engine::Vector3;
using testing::ElementsAre, testing::IsEmpty;
using namespace UIAssistant;

class BasesTest : public testing::Test {
protected:
    ListWorld world;
};

TEST_F(BasesTest, AFittingTextIsTwoLargerThanItWantsAndFitsOnlyOnChange) {
    const auto text = world.Widget<TextEx>({0, 0, 50, 10});
    // Set before the text, because it is `SetText` that does the fitting.
    text->mRectHeightFit = true;
    text->SetText("Some words");
    EXPECT_NEAR(text->rectTransform()->rect().height, text->preferredHeight() + 2, 0.01);
    text->mRectWidthFit = true;
    text->SetText("Other words");
    EXPECT_NEAR(text->rectTransform()->rect().width, text->preferredWidth() + 2, 0.01);
    // A size that no fitting would give, so a fit on the repeated text would show.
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
    // The window's order 10 and the component's own 3 make 13, and an empty layer name ends up as
    // "Default".
    part->Refresh(10, "");
    EXPECT_EQ(part->canvas->sortingOrder, 13);
    EXPECT_EQ(part->canvas->sortingLayerName, "Default");
    EXPECT_TRUE(part->canvas->overrideSorting());

    // The name equals the file name in `AssetPath` without folder and extension, so this child is
    // taken as the instance.
    const auto child = world.NewObject("Glow", object);
    part->AssetPath = "Effects/Glow.prefab";
    part->InstantiateObject();
    EXPECT_EQ(part->instanceObject, child);
    part->Hide(true);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(part->canvas->enabled());
}

TEST_F(BasesTest, ALoadThatAnswersAfterTheComponentWentLeavesNothingBehind) {
    // Holds both loads open until `AnswerLoads`, which leaves room to destroy one of the two
    // components between its request and the answer.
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
    // Must happen before the answer: the load of `gone` then comes back to a component that no
    // longer exists.
    Engine::DestroyImmediate(gone->gameObject());
    world.adapter->AnswerLoads();
    world.Step();
    const auto& delivered = world.adapter->delivered;
    ASSERT_THAT(delivered, testing::SizeIs(2));
    EXPECT_EQ(kept->instanceObject, delivered[0]);
    EXPECT_TRUE(delivered[0]->activeInHierarchy());
    EXPECT_FALSE(delivered[1]) << "the copy of an inactive template is destroyed too";
    // Two loads but one unload, as one of the two components is still there with its instance.
    EXPECT_EQ(world.adapter->unloads, 1);
}

TEST_F(BasesTest, AScriptHearsItsOwnObjectWhenTheComponentGoes) {
    // Registers the signature of a callback that takes one engine value, the shape of the
    // `OnDestroyCallback` which the script assigns below.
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
    // The callback received `ComponentObject`, the script's own table, and not the C++ component;
    // "bag" could not be read from it otherwise.
    EXPECT_EQ(lua.Eval<std::string>("gone"), "bag");
}

TEST_F(BasesTest, StyleValuesReadWhatIsThereAndFallBackOtherwise) {
    // A colour needs four numbers. Three of them, or a string in place of one, give white as a
    // whole and not a partly read colour.
    EXPECT_EQ(UIA_StyleDataFactory::JsonToColor("[1,0,0]"), Engine::kWhite);
    EXPECT_EQ(UIA_StyleDataFactory::JsonToColor(R"([1,0,"0",1])"), Engine::kWhite);
    // One null is enough to turn the whole vector into zero; the 1 and the 2 are not kept.
    EXPECT_EQ(UIA_StyleDataFactory::JsonToVector3("[1,null,2]"), Engine::Vector3());
    EXPECT_EQ(UIA_StyleDataFactory::JsonToColor("[1,0,0,0.5]"), (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(UIA_StyleDataFactory::JsonToVector2(""), Engine::Vector2());
    EXPECT_EQ(UIA_StyleDataFactory::JsonToVector2(UIA_StyleDataFactory::Vector2ToJson({3, 4})), Engine::Vector2(3, 4));
    // Unlike the single values above, a whole document that is cut short or is not an object
    // throws.
    EXPECT_THROW(UIA_StyleDataFactory::ParseStyleData("{\"UIA_NormalImage@a\": "), std::exception);
    EXPECT_THROW(UIA_StyleDataFactory::ParseStyleData("[1]"), std::exception);
}

TEST_F(BasesTest, StyledComponentsFindTheirStyleByGroupAndKey) {
    const auto manager = world.Add<UIA_StyleManager>();
    // A key is the component's type, "@" and the style's id. Sizes and colours are themselves JSON
    // texts inside strings, hence the quotes around the brackets.
    manager->m_Sytles["Bag"] = UIA_StyleDataFactory::ParseStyleData(
        R"({"Name": "Bag", "UIA_NormalImage@icon_big": {"Size": "[64, 32]", "Color": "[1, 0, 0, 1]"}})");
    const auto image = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto styled = image->gameObject()->AddComponent<UIA_NormalImage>();
    // "@" already separates type and id in a key, so `ApplyStyle` turns it into "_" and stores the
    // changed id back. Without that, the lookup would miss "icon_big".
    styled->m_StyleID = "icon@big";
    styled->ApplyStyle("Bag");
    EXPECT_EQ(styled->m_StyleID, "icon_big");
    EXPECT_EQ(image->rectTransform()->rect().size(), Engine::Vector2(64, 32));
    EXPECT_EQ(image->color(), (Engine::Color{1, 0, 0, 1}));

    // Three calls, two errors: the first names an unknown group, the second an unknown id in a
    // known group. The third has neither an argument nor an `m_StyleName` and logs nothing.
    styled->ApplyStyle("Shop");
    styled->m_StyleID = "other";
    styled->ApplyStyle("Bag");
    styled->m_StyleName.clear();
    styled->ApplyStyle("");
    EXPECT_THAT(world.Errors(),
                ElementsAre("Can not find STYLE GROUP: Shop", "Can not find STYLE: Bag.UIA_NormalImage@other"));
}

TEST_F(BasesTest, ATextTakesItsKeysTextOnceTheTableHasALanguage) {
    Locale::UTF8Dictionary::Set("English", Engine::TextMap<std::string>{{"bag_title", "Bag"}, {"shop", "Shop"}});
    const auto Localised = [&](std::string key) {
        const auto object = world.NewObject("Title", world.canvas->gameObject());
        // Inactive while the fields are set, so that the component finds its key and its fit flag
        // in place when it is activated.
        object->SetActive(false);
        const auto text = object->AddComponent<TextEx>();
        text->mUseDict = true;
        text->mDict = std::move(key);
        text->mRectWidthFit = true;
        object->SetActive(true);
        return text;
    };
    ASSERT_TRUE(Locale::UTF8Dictionary::localizationHasBeenSet);
    const auto title = Localised("bag_title");
    EXPECT_EQ(title->text(), "Bag");
    EXPECT_NEAR(title->rectTransform()->rect().width, title->preferredWidth() + 2, 0.01) << "fitted as it was set";
    EXPECT_EQ(Localised("missing")->text(), "") << "a key the table lacks leaves the text alone";

    // This looks the key up once and switches the dictionary off for the text, which is why the
    // later change of `mDict` has no effect on `UpdateText`.
    title->SetTextWithDicKey("shop");
    EXPECT_EQ(title->text(), "Shop");
    EXPECT_FALSE(title->UserDict());
    title->mDict = "bag_title";
    title->UpdateText();
    EXPECT_EQ(title->text(), "Shop") << "no longer from the table";
}

TEST_F(BasesTest, AnEffectPlaysOnceItIsThereAndShownAndSortsItsRenderersWithTheWindow) {
    // The template below names its components by type, and reading it requires those types to be
    // registered.
    Engine::RegisterRenderTypes();
    Engine::RegisterAnimationTypes();
    const auto object = world.NewObject("Effect", world.canvas->gameObject());
    object->SetActive(false);
    const auto effect = object->AddComponent<UIComponentEffect>();
    effect->Prefab = world.ReadTemplate(R"({"name": "Sparks", "transform": {"localPosition": [3, 4, 9]},
        "components": [{"$type": "Engine.ParticleSystem", "playOnAwake": false}],
        "children": [{"name": "Halo", "active": false, "components": [{"$type": "Engine.MeshRenderer"}]}]})");
    // Replaces the z of the template's position and leaves the rest: (3, 4, 9) becomes (3, 4, -5).
    effect->posZ = -5;
    effect->sortingOrder = 2;
    effect->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    int loaded = 0;
    effect->LoadEffectCallback.Add([&] { ++loaded; });
    object->SetActive(true);
    effect->Refresh(10, "Effects");
    // Hidden before `Play`, so the effect loads and calls back, but the play is merely remembered
    // in `cachePlaying`.
    effect->Hide(true);

    effect->Play();
    ASSERT_TRUE(effect->instanceObject);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(effect->instanceObject->transform()->localPosition(), Vector3(3, 4, -5));
    ASSERT_TRUE(effect->effectPartical);
    // One renderer belongs to Sparks with its particle system, the other to Halo. Both get 10 from
    // the window plus the effect's own 2, which is 12.
    EXPECT_EQ(effect->renderList.size(), 2u) << "the inactive one too";
    for (const auto& renderer : effect->renderList) {
        EXPECT_EQ(renderer->sortingOrder, 12);
        EXPECT_EQ(renderer->sortingLayerName, "Effects");
    }
    // The mask setting was made before there was an instance, so it had to be kept and applied
    // after the load.
    EXPECT_EQ(effect->renderList[0]->maskInteraction, Engine::SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_FALSE(effect->effectPartical->isPlaying()) << "hidden, so it waits";
    EXPECT_TRUE(effect->cachePlaying);

    // Showing the effect starts the play that was waiting; no second `Play` is needed.
    effect->Hide(false);
    EXPECT_TRUE(effect->effectPartical->isPlaying());
    effect->Hide(true);
    EXPECT_FALSE(effect->effectPartical->isPlaying());
    effect->Stop();
    EXPECT_FALSE(object->activeSelf());
    // `Stop` has deactivated the object. It is activated and shown again so that a play still
    // remembered would start here and fail the check.
    object->SetActive(true);
    effect->Hide(false);
    EXPECT_FALSE(effect->effectPartical->isPlaying()) << "a stop forgets the play that waited";
}

TEST_F(BasesTest, AButtonStyleSetsTheTransitionSpritesAndColoursOfTheButton) {
    const auto manager = world.Add<UIA_StyleManager>();
    // `BTN_Tran` 2 comes out as the sprite swap transition. The nested entries set one button
    // state each: `Tran_PR` the pressed colour, `Tran_DS` the disabled one.
    manager->m_Sytles["Shop"] = UIA_StyleDataFactory::ParseStyleData(R"({"Name": "Shop",
        "UIA_NormalButton@buy": {"Size": "[120, 40]", "BTN_Tran": 2,
            "Tran_NML": {"Color": "[1, 1, 1, 1]"}, "Tran_PR": {"Color": "[0.5, 0.5, 0.5, 1]"},
            "Tran_DS": {"Color": "[0, 0, 0, 0.5]"}},
        "Other@x": {"Size": "[1, 2]"}})");
    // "Name" is not counted as a style, while "Other@x", whose type is no known component here,
    // still gets an entry.
    ASSERT_EQ(manager->m_Sytles["Shop"]->m_Datas.size(), 2u);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<UIA_NormalButtonStyle>(manager->m_Sytles["Shop"]->m_Datas["UIA_NormalButton@buy"]));
    const auto image = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto button = image->gameObject()->AddComponent<Engine::UI::Button>();
    auto colors = button->colors();
    // A value the style does not mention; it shows later that applying a style changes the colours
    // within the block and does not replace the block.
    colors.fadeDuration = 0.3f;
    button->SetColors(colors);
    const auto styled = image->gameObject()->AddComponent<UIA_NormalButton>();
    styled->m_StyleID = "buy";
    styled->ApplyStyle("Shop");
    EXPECT_EQ(button->transition(), Engine::UI::Selectable::Transition::SpriteSwap);
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(120, 40));
    EXPECT_EQ(button->colors().pressedColor, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button->colors().disabledColor, (Engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(button->colors().highlightedColor, Engine::kWhite) << "a setting that is not given is white";
    EXPECT_EQ(button->colors().fadeDuration, 0.3f) << "the rest of the colour block is kept";
    // The text before the dot is the group and the rest is the key. A group without a key finds
    // nothing.
    EXPECT_EQ(UIA_StyleManager::QueryData("Shop.Other@x")->m_Size, Vector2(1, 2));
    EXPECT_FALSE(UIA_StyleManager::QueryData("Shop"));
}

TEST_F(BasesTest, StyleDocumentsRoundTripAndAreReadOnTheSecondStep) {
    UIA_StyleDataFactory::StyleSaveData saved;
    // Three entries stand beside the name and two are kept; writing them out again leaves one.
    saved.FromJson(R"({"Name": "Bag", "UIA_NormalImage@icon": {"Size": "[1, 2]"}, "empty": "", "": 3})");
    EXPECT_EQ(saved.m_Name, "Bag");
    EXPECT_EQ(saved.m_Data.size(), 2u);
    const auto again = Engine::Json::parse(saved.ToJson());
    EXPECT_EQ(again, Engine::Json::parse(R"({"Name": "Bag", "UIA_NormalImage@icon": {"Size": "[1, 2]"}})"))
        << "empty values are left out";

    // The routine yields twice: an empty value first, then the finished style. Whoever drives it
    // must step past the first value before casting, and the third step reports the end.
    Engine::Routine reading = UIA_StyleDataFactory::JsonToStyleData(saved.ToJson());
    ASSERT_TRUE(reading.Step());
    EXPECT_FALSE(reading.Current().As<std::any>()) << "nothing on the first step";
    ASSERT_TRUE(reading.Step());
    const auto style = std::any_cast<std::shared_ptr<UIA_StyleData>>(*reading.Current().As<std::any>());
    EXPECT_EQ(style->m_Name, "Bag");
    EXPECT_TRUE(std::dynamic_pointer_cast<UIA_NoramlImagStyle>(style->GetData("UIA_NormalImage@icon")));
    EXPECT_FALSE(reading.Step());

    // Ends one step sooner than a real document, so no style is ever delivered.
    Engine::Routine empty = UIA_StyleDataFactory::JsonToStyleData("");
    ASSERT_TRUE(empty.Step());
    EXPECT_FALSE(empty.Step()) << "an empty text yields nothing";
}

}  // namespace
}  // namespace Zentho::UI
