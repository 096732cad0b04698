/*
 * Checks reflection on a few described types: members reached by name, values converted in and
 * out, and JSON read and written from the same descriptions. Item gathers the hard cases, among
 * them a second base, an enum, a map, shared pointers, an event and a callback. Its fields marked
 * Stored are the ones the JSON holds. RegisterTypes must run before a type is looked up by its
 * name.
 */
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/reflect/json_mapping.h"

namespace Shop {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::ThrowsMessage;

// The numbers leave gaps on purpose of the tests: 2 lies between the two names and must be
// refused.
enum class Rarity { Common = 1, Rare = 5 };
// An enum cannot have member functions, so its description is a free function in the same
// namespace.
void Describe(TypeBuilder<Rarity>& type) {
    type.Value("Common", Rarity::Common).Value("Rare", Rarity::Rare);
}

struct Priced {
    static void Describe(TypeBuilder<Priced>& type) { type.Field("price", &Priced::price, Stored); }
    // Makes the type polymorphic, so that an Item held as a Priced can be told apart and written
    // with its own "$type".
    virtual ~Priced() = default;
    unsigned short price = 1;
};

// Comes before Priced among the bases of Item, so that the Priced part does not start where the
// Item does. Code that reached for price without adjusting the pointer would hit the padding.
struct Padding {
    virtual ~Padding() = default;
    double padding = 0;
};

struct Item : Padding, Priced {
    static void Describe(TypeBuilder<Item>& type) {
        // Split's int references are outputs and not arguments, and Defaults(2) fills ways, so it
        // can be called with no arguments.
        type.Base<Priced>()
            .Constructor<>()
            .Field("rarity", &Item::rarity, Stored)
            .Field("tint", &Item::tint, Stored)
            .Field("stock", &Item::stock, Stored)
            .Field("parts", &Item::parts, Stored)
            .Field("onSold", &Item::onSold)
            .Field("haggle", &Item::haggle)
            .Method("Split", &Item::Split, Defaults(2));
    }

    // ways must not be 0, as nothing checks it before the division. A price of 7 split 4 ways
    // gives share 1, rest 3 and false.
    bool Split(int& share, int& rest, int ways) const {
        share = price / ways;
        rest = price % ways;
        return rest == 0;
    }

    Rarity rarity = Rarity::Common;
    Color tint;
    std::map<int, float> stock;
    std::vector<std::shared_ptr<Priced>> parts;
    Event<int> onSold;
    std::function<int(int)> haggle;
};

template <class T>
struct Box {};

/// Stands for a script's function.
struct Doubler final : Callable {
    int calls = 0;
    // Reads the first argument without looking at the count, so a caller must pass at least one.
    Value Call(std::span<const Value> arguments, const Shape&) override {
        ++calls;
        return ToValue(2 * FromValue<int>(arguments[0]));
    }
};

TEST(Description, NamesTypesAfterTheirNamespaces) {
    RegisterTypes<Item>();
    // Only Item was registered; Priced comes along with it.
    EXPECT_EQ(FindType("Shop.Priced"), &TypeOf<Priced>());
    EXPECT_EQ(TypeOf<Box<Item>>().name, "Shop.Box_Shop_Item");
}

TEST(Description, ReachesBaseMembersDefaultsAndOutputs) {
    const Value item = TypeOf<Item>().FindMethod("New", 0)->Invoke({});
    // The property belongs to the base, and 7.9 is cut to 7 on its way into an unsigned short.
    TypeOf<Item>().FindProperty("price")->Set(item, ToValue(7.9));
    EXPECT_EQ(FromValue<Item>(item).price, 7);

    const MethodInfo& split = *TypeOf<Item>().FindMethod("Split", 0);
    // ways falls back to 2, and 7 leaves a rest of 1, hence false.
    EXPECT_FALSE(FromValue<bool>(split.Invoke(item)));
    const Value ways = ToValue(4);
    Value results[3];
    // The raw form of a call: results[0] is for the return value and the outputs follow in order.
    // SelfFor supplies the object as the type that owns the method.
    split.call(item.SelfFor(*split.owner), &ways, results);
    EXPECT_EQ(FromValue<int>(results[1]), 1);
    EXPECT_EQ(FromValue<int>(results[2]), 3);
    EXPECT_THROW(split.Invoke(ToValue(Priced())), TypeError);
}

TEST(Convert, RefusesWhatTheTypeCannotHold) {
    // -1 and 65536 lie just outside the 0 to 65535 of an unsigned short.
    for (const Value& junk :
         {Value(), ToValue(NAN), ToValue(-1), ToValue(65536.0), ToValue("1"), ToValue(UINT64_MAX)}) {
        EXPECT_THROW(FromValue<unsigned short>(junk), TypeError);
    }
    // 2^63 is exact as a double but one more than the largest int64.
    EXPECT_THROW(FromValue<std::int64_t>(ToValue(0x1p63)), TypeError);
    // A double cannot hold this number exactly, so it has to travel as an integer.
    EXPECT_EQ(FromValue<std::uint64_t>(ToValue(UINT64_MAX)), UINT64_MAX);
    EXPECT_THROW(FromValue<Rarity>(ToValue(2)), TypeError);
    EXPECT_THROW(FromValue<Vector3>(ToValue(Vector2())), TypeError);
}

TEST(Convert, CallbacksKeepTheirIdentityThereAndBack) {
    Item item;
    int sold = 0;
    const ListenerKey key = item.onSold.Add([&](int count) { sold += count; });
    const auto doubler = std::make_shared<Doubler>();

    Value::Callables both = *ToValue(item.onSold).If<Value::Callables>();
    both.push_back(doubler);
    // The event is rebuilt from callables, yet the key handed out earlier must still find the
    // lambda in it.
    item.onSold = FromValue<Event<int>>(Value(both));
    item.onSold(3);
    item.onSold.Remove(key);
    item.onSold(3);

    // The first call reaches both listeners; after the removal only the doubler hears the second,
    // which leaves 3 sold and 2 calls.
    EXPECT_EQ(sold, 3);
    EXPECT_EQ(doubler->calls, 2);
    EXPECT_THAT(*ToValue(item.onSold).If<Value::Callables>(), ElementsAre(doubler));
    // The event, now holding only the doubler, also converts to a plain function: 2 * 4 = 8.
    EXPECT_EQ(FromValue<decltype(item.haggle)>(ToValue(item.onSold))(4), 8);
}

TEST(JsonMapping, WritesWhatItRead) {
    RegisterTypes<Item>();
    // JSON has neither infinity nor integer keys, so both are strings. "$type" stands only on the
    // part that is more than the Priced its list declares.
    const Json document =
        ParseJson(R"({"price": 3, "rarity": "Rare", "tint": [1, 0.1, 0, 1], "stock": {"7": "Infinity"},
        "parts": [{"price": 2}, null, {"$type": "Shop.Item", "price": 4, "rarity": "Common", "tint": [0, 0, 0, 1], "stock": {}, "parts": []}]})",
                  "item");
    const auto item = JsonReader("item").Read<Item>(document);
    EXPECT_EQ(item.stock.at(7), kInfinity);
    EXPECT_EQ(JsonWriter().WriteMembers(ToValue(item), TypeOf<Item>()), document);
}

TEST(JsonMapping, NamesThePlaceOfAFault) {
    // The place is the path to the value, with list elements counted from 0, and a fault in the
    // outermost object is placed at "top". The 5000 open brackets must meet a depth limit and end
    // in an ordinary message.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"parts": [{}, {"price": -1}]})", "shop.json: parts[1].price: expected integer, got -1"},
        {R"({"rarity": "Odd"})", "shop.json: rarity: expected Shop.Rarity, got \"Odd\""},
        {R"({"tint": [1]})", "shop.json: tint: expected Color of 4 numbers"},
        {R"({"colour": 1})", "shop.json: top: Shop.Item stores no \"colour\""},
        {R"({"$type": "Nope"})", "got \"Nope\""},
        {std::string(5000, '['), "shop.json: nested more than"},
    };
    for (const auto& [text, message] : cases) {
        const auto read = [&text = text] { JsonReader("shop.json").Read<Item>(ParseJson(text, "shop.json")); };
        EXPECT_THAT(read, ThrowsMessage<Exception>(HasSubstr(message)));
    }
}

}  // namespace Shop
