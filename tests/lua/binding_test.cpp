/*
 * Drives one C++ object from Lua and from C++ in turn and checks that both sides agree on values,
 * overloads, callbacks, lifetimes and error text. The Probe types state through their Describe
 * functions what scripts may see, and the fixture binds them to a started Lua state and publishes
 * a Gadget as the global `gadget`. Tests then run script code through LuaScript and compare either
 * the object's fields or the message of the raised error. Messages are compared together with the
 * chunk name and line, so renaming a Probe member or moving script code to another line changes
 * expected strings.
 */
#include <gmock/gmock.h>

#include "engine/scene/rect_transform.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace Probe {

// The gaps between the values matter: 4 converts to Wild, while 2 lies between the two and must be
// refused, both by `gadget.mood = 2` and by `IntToEnum(2)`. A mere range check would let 2
// through.
enum class Mood { Calm = 1, Wild = 4 };
// An enum cannot have static members, so its description is a free function in the enum's own
// namespace, where argument-dependent lookup through TypeBuilder<Mood> can find it.
void Describe(TypeBuilder<Mood>& type) {
    type.Value("Calm", Mood::Calm).Value("Wild", Mood::Wild);
}

// A plain record held by shared_ptr instead of a scene object, so a weak_ptr can show when the
// script has let go of it. The bound constructor is what gives scripts `Probe.Note.New()`.
struct Note {
    static void Describe(TypeBuilder<Note>& type) { type.Constructor<>().Field("text", &Note::text); }
    std::string text;
};

class Base : public Behaviour {
public:
    static void Describe(TypeBuilder<Base>& type) {
        // This bool overload is declared on the base alone, yet `gadget:Pick(true)` must reach it:
        // overloads of the same name in Gadget add to the inherited one and do not hide it.
        type.Field("count", &Base::count).Method("Pick", [](Base&, bool) { return "bool"; });
    }
    int count = 0;
};

class Gadget final : public Base {
public:
    // The Pick overloads differ in one parameter, so the kind of the Lua value decides: 1 goes to
    // int, 1.5 to float, and '1' stays text although Lua could read it as a number. "secret" names
    // the inherited `count` a second time, but as Hidden, so reading it from a script reports a
    // missing member.
    static void Describe(TypeBuilder<Gadget>& type) {
        type.Base<Base>()
            .Field("mood", &Gadget::mood)
            .Field("wide", &Gadget::wide)
            .Field("huge", &Gadget::huge)
            .Field("any", &Gadget::any)
            .Field("grid", &Gadget::grid)
            .Field("ages", &Gadget::ages)
            .Field("note", &Gadget::note)
            .Field("onPing", &Gadget::onPing)
            .Field("ask", &Gadget::ask)
            .Field("secret", &Gadget::count, Hidden)
            .Method("Pick", [](Gadget&, int) { return "integer"; })
            .Method("Pick", [](Gadget&, float) { return "number"; })
            .Method("Pick", [](Gadget&, std::string) { return "text"; })
            .Method("Pick", [](Gadget&, Vector2) { return "Vector2"; })
            .Method("Pick", [](Gadget&, Vector3) { return "Vector3"; })
            .Method("Pick", [](Gadget&, Transform&) { return "transform"; })
            .Method("Ping", [](Gadget& self, int number) { self.onPing(number); })
            .Static(
                "Divide",
                [](int a, int b, int& rest) {
                    // The reference parameter comes back as an extra result after the return
                    // value: Divide(17, 5) gives 3, then 2. Scripts do not pass it, so the single
                    // default stands for `b`: Divide(9) and Divide(9, nil) both compute 9 / 2 = 4.
                    rest = a % b;
                    return a / b;
                },
                Defaults(2))
            .Static("Count", [](std::string, Scripting::Varargs rest) { return rest.values.size(); });
    }

    Mood mood = Mood::Calm;
    // Holds numbers that a Lua double cannot: -9007199254740993 is -(2^53 + 1) and would be
    // rounded to its neighbour if it passed through a double. `huge` does the same for the
    // unsigned range.
    std::int64_t wide = 0;
    std::uint64_t huge = 0;
    Value any;
    std::vector<std::vector<int>> grid;
    std::map<std::string, int> ages;
    std::shared_ptr<Note> note;
    // An event keeps a list, so script functions and native listeners can sit in it side by side,
    // whereas `ask` below holds one function and hands back its result.
    Event<int> onPing;
    std::function<bool(std::string)> ask;
};

}  // namespace Probe

namespace {

struct Binding : testing::Test {
    Binding() {
        // LuaScript has already started its state by now, so these types are added to a running
        // state. They are bound before `gadget` is published.
        lua.Bind<Probe::Gadget, Probe::Base, Probe::Mood, Probe::Note>();
        // Gives scripts a constructor for this callback type: `Probe.Gadget.OnPing(method, a)`
        // pairs a function with the table it receives as self.
        lua.state->Bind(std::array{Scripting::Delegate<void(int)>("Probe.Gadget.OnPing")});
        lua.Set("gadget", gadget);
    }

    // Evaluates the expressions in order, and the order can matter when one of them changes the
    // state. A false result is recorded with its text and the loop goes on, but a script error is
    // thrown out of Eval and ends the test.
    void ExpectTrue(std::initializer_list<const char*> expressions) {
        for (const char* expression : expressions) EXPECT_TRUE(lua.Eval<bool>(expression)) << expression;
    }

    // The declaration order is needed: LuaScript creates a game object while it is constructed,
    // and `gadget` is made by `world`. Destruction runs the other way, so the Lua side goes before
    // the world.
    TestWorld world;
    LuaScript lua;
    Ref<Probe::Gadget> gadget = world.Add<Probe::Gadget>();
};

// In the Count case 'a' fills the named parameter and the remaining `nil, {}, nil` must count as
// 3, so nils are kept among the variable arguments even at the end. Joining the results of Divide
// shows that the output parameter arrives second.
TEST_F(Binding, CallsWithOverloadsDefaultsAndOutputs) {
    ExpectTrue({
        "gadget:Pick(1) == 'integer' and gadget:Pick(1.5) == 'number' and gadget:Pick('1') == 'text'",
        "gadget:Pick(true) == 'bool' and gadget:Pick(gadget.transform) == 'transform'",
        "gadget:Pick(Engine.Vector3.one) == 'Vector3' and gadget:Pick(Engine.Vector2.one) == 'Vector2'",
        "table.concat({Probe.Gadget.Divide(17, 5)}, ' ') == '3 2'",
        "Probe.Gadget.Divide(9) == 4 and Probe.Gadget.Divide(9, nil) == 4",
        "Probe.Gadget.Count('a') == 0 and Probe.Gadget.Count('a', nil, {}, nil) == 3",
        "gadget.gameObject:GetComponent(Probe.Base) == gadget",
        "gadget.gameObject:GetComponent(Probe.Gadget.GetClassType()) == gadget",
        "Probe.Gadget.GetClassType().BaseType == Probe.Base.GetClassType()",
        "Probe.Mood.IntToEnum(4) == Probe.Mood.Wild",
        "tostring(gadget) == 'Gadget (Probe.Gadget)'",
    });
}

TEST_F(Binding, CarriesValuesThereAndBack) {
    // The loop stores one value of each kind in `any` and compares it with what comes back.
    // Tables, functions and coroutines are equal in Lua only if they are the same object, so a
    // copy would fail the assert.
    lua.Run(R"(
        gadget.count, gadget.mood, gadget.name = 7, Probe.Mood.Wild, "a\0b"
        gadget.wide, gadget.huge = -9007199254740993LL, 18446744073709551615ULL
        gadget.grid, gadget.ages = {{1, 2}, {3}}, {ann = 30}
        gadget.transform.localPosition = Engine.Vector3.New(1, 2, 3) * 2
        gadget.note = Probe.Note.New()
        gadget.note.text = "shared"
        for _, value in ipairs{{}, print, coroutine.create(print), "text", 1.5, true, gadget, Engine.Color.red} do
            gadget.any = value
            assert(gadget.any == value, tostring(value))
        end)");

    EXPECT_EQ(gadget->count, 7);
    EXPECT_EQ(gadget->mood, Probe::Mood::Wild);
    // The length is given because the name contains a zero byte; built from the literal alone, the
    // expected string would end after "a".
    EXPECT_EQ(gadget->name(), std::string("a\0b", 3));
    EXPECT_EQ(gadget->wide, -9007199254740993);
    EXPECT_EQ(gadget->huge, UINT64_MAX);
    EXPECT_THAT(gadget->grid, ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
    EXPECT_EQ(gadget->transform()->localPosition(), Vector3(2, 4, 6));
    EXPECT_EQ(gadget->note->text, "shared");
    // Two reads of `gadget.note` must compare equal although each goes through the binding anew.
    // The last check follows from (1, 2, 3) * 2 = (2, 4, 6), whose squares add up to 4 + 16 + 36 =
    // 56.
    ExpectTrue({"tostring(gadget.wide) == '-9007199254740993LL' and gadget.huge == 18446744073709551615ULL",
                "gadget.grid[2][1] == 3 and gadget.ages.ann == 30 and gadget.note == gadget.note",
                "gadget.transform.localPosition.sqrMagnitude == 56"});
}

TEST_F(Binding, BadInputIsAScriptErrorThatNamesTheMemberAndTheLine) {
    // `gone` stays a global, so the script still holds a handle after its object has been
    // destroyed; the cases below use it as self and as an argument.
    lua.Run("gone = Engine.GameObject.New('Gone') Engine.Object.DestroyImmediate(gone)");
    // Code and the beginning of the message it must raise. The integer cases fail for different
    // reasons: 0/0 is not a number, 2^40 does not fit an int, and 1i is a complex literal. Calls
    // with a dot pass self by hand, which is how a wrong self gets in; the argument count in the
    // message for `gadget:Ping()` leaves self out.
    const std::pair<const char*, const char*> kCases[] = {
        {"gadget.count = 'many'", "Probe.Gadget.count: expected integer, got string"},
        {"gadget.count = 0/0", "Probe.Gadget.count: expected integer"},
        {"gadget.count = 2^40", "Probe.Gadget.count: expected integer"},
        {"gadget.count = 1i", "Probe.Gadget.count: expected a 64-bit integer"},
        {"gadget.mood = 2", "Probe.Gadget.mood: expected Probe.Mood, got 2"},
        {"gadget.grid = {{1}, {'x'}}", "Probe.Gadget.grid: expected integer"},
        {"gadget.transform = nil", "Probe.Gadget.transform: cannot be written"},
        {"local _ = gadget.secret", "Probe.Gadget has no member \"secret\""},
        {"gadget.Ping = print", "Probe.Gadget has no property \"Ping\""},
        {"gadget:Ping()", "Probe.Gadget.Ping: takes 1 argument, got 0"},
        {"gadget:Ping({})", "Probe.Gadget.Ping: argument 1: expected integer, got table"},
        {"gadget.Ping(nil, 1)", "Probe.Gadget.Ping: expected Probe.Gadget as self, got nil"},
        {"gadget.Ping(io.stdout, 1)", "Probe.Gadget.Ping: expected Probe.Gadget as self, got userdata"},
        {"gadget.Ping(gadget.transform, 1)", "Probe.Gadget.Ping: expected Probe.Gadget as self, got Engine.Transform"},
        {"gadget:Pick(print)", "Probe.Gadget.Pick: no overload takes (Probe.Gadget, function)"},
        {"gadget.transform:GetChild(1e9)", "Engine.Transform.GetChild: "},
        {"gone:SetActive(true)", "Engine.GameObject.SetActive: expected Engine.GameObject as self, got a destroyed"},
        {"Engine.Object.Instantiate(gone)", "Engine.Object.Instantiate: no overload takes (a destroyed"},
        {"Probe.Mood.IntToEnum(2)", "Probe.Mood.IntToEnum: no value 2"},
        {"Probe.Gadget.OnPing(print, 1)", "Probe.Gadget.OnPing: expected a table"},
        {"Probe.Gadget.OnPing()", "Probe.Gadget.OnPing: expected a function"},
    };
    for (const auto& [code, message] : kCases) {
        // The "test:1: " prefix is the chunk name used by LuaScript plus the line, so the code of
        // a case has to stay on one line. Comparing the start leaves the rest of the message free.
        EXPECT_THAT(lua.ErrorOf(code), testing::StartsWith(std::string("test:1: ") + message)) << code;
    }
    // A handle to a destroyed object still answers these questions without an error, so a script
    // can find out what it holds before using it.
    ExpectTrue({"gone.isDestroyed and gone == gone and gone ~= gadget and tostring(gone):find('destroyed')"});
}

// Adding a RectTransform takes the place of the object's Transform, and handles taken earlier must
// then stand for the new component. `written` is first used by assigning to it and `read` by
// comparing it, so both routes are covered. The untouched `read` reports the default width of 100,
// and a plain table with x and y is accepted as a size.
TEST_F(Binding, AHandleFollowsItsObjectIntoAnotherType) {
    lua.Run(R"(
        local written, read = Engine.GameObject.New("A").transform, Engine.GameObject.New("B").transform
        written.gameObject:AddComponent(Engine.RectTransform)
        assert(read.gameObject:AddComponent(Engine.RectTransform) == read)
        written.sizeDelta = {x = 3, y = 4}
        assert(written.rect.width == 3 and read.sizeDelta.x == 100))");
}

TEST_F(Binding, AScriptKeepsRecordsAndTemplatesAliveUntilItLetsGo) {
    auto note = std::make_shared<Probe::Note>();
    const std::weak_ptr<Probe::Note> watched = note;
    // The exchange hands the pointer over and empties the local, leaving the script as the owner.
    // With a copy left in `note`, `watched` could not expire at the end.
    lua.Set("note", std::exchange(note, nullptr));
    lua.Set("part", world.ReadTemplate(R"({"name": "Crate"})")->transform());
    // This handle does not keep the template alive: it must turn false after the script drops
    // `part`, while the collection just below, with both globals still set, must leave everything
    // in place.
    const auto part = lua.Eval<Ref<Transform>>("part");

    lua.state->Collect();
    EXPECT_TRUE(part && !watched.expired());

    lua.Run("note, part = nil");
    lua.state->Collect();
    EXPECT_TRUE(!part && watched.expired());
}

TEST_F(Binding, CallbacksAreAddedAndRemovedAroundNativeListeners) {
    std::vector<int> native;
    lua.Run(R"(
        heard = ""
        function plain(number) heard = heard .. "p" .. number end
        function method(self, number) heard = heard .. self.tag .. number end
        a, b = {tag = "a"}, {tag = "b"}
        gadget.onPing = gadget.onPing - plain + plain
        assert(gadget.onPing == plain))");
    // Added from C++ after the script's `plain` and before its later entries. The script then
    // assigns the whole property again twice, and this listener has to survive both: it hears 1
    // and 2.
    gadget->onPing.Add([&](int number) { native.push_back(number); });
    // At Ping(1) the list is plain, native, a, b, plain, which writes p1a1b1p1. The removals take
    // the last `plain` and the entry for `a`; a newly made OnPing(method, a) equals the stored one
    // because function and table match, and `print`, which is not in the list, changes nothing.
    // What is left writes p2b2.
    lua.Run(R"(
        local OnPing = Probe.Gadget.OnPing
        gadget.onPing = gadget.onPing + OnPing(method, a) + OnPing(method, b) + plain
        gadget:Ping(1)
        -- Of two equal entries, the one added last goes.
        gadget.onPing = gadget.onPing - plain - OnPing(method, a) - print
        gadget.onPing(2)
        gadget.ask = function(text) return text:find("yes") end)");

    EXPECT_EQ(lua.Eval<std::string>("heard"), "p1a1b1p1p2b2");
    EXPECT_THAT(native, ElementsAre(1, 2));
    // The Lua function returns the result of `find`, which is a position or nil, and the
    // conversion to bool follows Lua's truth: a position is true and nil is false.
    EXPECT_TRUE(gadget->ask("oh yes"));
    EXPECT_FALSE(gadget->ask("no"));
}

// The list holds one callback type, taking a std::uint16_t. `onPing` passes an int and is still
// accepted, whereas `ask` takes text and returns a bool, has no counterpart in the list and is
// refused.
TEST_F(Binding, OnlyListedCallbackTypesAreTakenOnceChecked) {
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(std::uint16_t)>()});
    // Assigning an unlisted type is refused after this call; other tests give `ask` a function
    // without calling it, and that works.
    lua.state->CheckDelegates();

    EXPECT_EQ(lua.ErrorOf("gadget.onPing = print"), "");
    EXPECT_THAT(lua.ErrorOf("gadget.ask = print"), HasSubstr("Delegate function(text): boolean not register"));
}

TEST_F(Binding, ACallbackMayFailRecurseOrDestroyItsObject) {
    lua.Run("function deep() error('inner') end gadget.onPing = function() deep() end");
    try {
        lua.Run("gadget:Ping(1)");
        ADD_FAILURE();
    } catch (const Scripting::ScriptError& failure) {
        // The error crosses two borders, from the callback into C++ and from there back into the
        // calling script, and both add their place: the outer "test:1: Probe.Gadget.Ping: " stands
        // before the inner "test:1: inner".
        EXPECT_STREQ(failure.what(), "test:1: Probe.Gadget.Ping: test:1: inner");
        EXPECT_THAT(failure.stackTrace(), HasSubstr("in function 'deep'"));
    }

    EXPECT_THAT(lua.ErrorOf("gadget.onPing = function() gadget:Ping(1) end gadget:Ping(1)"), HasSubstr("too deeply"));
    // Here a new coroutine is started at each level, so the nesting limit has to count across
    // coroutines and not per Lua stack.
    EXPECT_THAT(lua.ErrorOf("gadget.onPing = function() coroutine.wrap(gadget.Ping)(gadget, 1) end gadget:Ping(1)"),
                HasSubstr("too deeply"));
    // The callback is called from C++, and a yield cannot suspend that native call, so it must
    // turn into an error.
    EXPECT_THAT(lua.ErrorOf("gadget.onPing = coroutine.yield coroutine.wrap(gadget.Ping)(gadget, 1)"),
                HasSubstr("yield"));
    // The callback destroys its own object while Ping is still running on it. Reading `count`
    // afterwards names Probe.Base as the expected self, since that is where the field is declared.
    EXPECT_THAT(lua.ErrorOf(R"(
        gadget.onPing = function() Engine.Object.DestroyImmediate(gadget.gameObject) return gadget.count end
        gadget:Ping(1))"),
                HasSubstr("Probe.Gadget.count: expected Probe.Base as self, got a destroyed"));
    world.Step();
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Binding, ACallbackThatOutlivesItsStateDoesNothing) {
    // This listener comes first in the list, so the state is gone before the script's `error`
    // entry has its turn, and that entry must then do nothing. The running chunk still has to
    // finish and set `count` to 5. From here on `lua` must not be used, because its methods go
    // through the pointer that was reset.
    gadget->onPing.Add([&](int) { lua.state.reset(); });
    lua.Run("gadget.ask = function() return true end gadget.onPing = gadget.onPing + error gadget.any = {}");
    lua.Run("gadget:Ping(1) gadget.count = 5");

    EXPECT_EQ(gadget->count, 5);
    // With its state gone the function cannot run, so the call yields false and not the true that
    // the script would return.
    EXPECT_FALSE(gadget->ask("still there?"));
    world.Step();
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Binding, APreloadedTypeAppearsWhenRequired) {
    lua.state->Bind(std::array{Scripting::Preloaded<Probe::Note>("Late.Note")});
    // The order counts: `Late` is nil until the second expression requires it. In that expression
    // the left side runs first, so the global exists by the time the right side reads it.
    ExpectTrue({"Late == nil", "require 'Late.Note' == Late.Note and Late.Note.New().text == ''"});
}

TEST_F(Binding, ScriptsCannotReachRawMemory) {
    // The 64-bit literal must keep working although the ffi library cannot be required. In the
    // last expression a dumped function must not load, while source text still does, with `x`
    // taken from the table given as its environment.
    ExpectTrue({"1LL and not pcall(require, 'ffi') and not package.loaded.ffi and not pcall(require, 'string.buffer')",
                "not (newproxy or package.loadlib or debug.setmetatable or debug.getregistry or debug.getupvalue)",
                "not getmetatable(gadget) and not getmetatable(Probe.Gadget)",
                "not load(string.dump(function() end)) and load('return x', 'x', 't', {x = 1})() == 1"});
}

}  // namespace
