/*
 * Checks the libraries that scripts use by name: native modules for packing, protobuf, fixed-point
 * numbers and hashing, then the Runtime collections, reflection, method injection and the
 * profiler. A case is a pair of Lua code and expected text. ExpectResults joins the results of the
 * code into one string with the Lua function `all`, so their number and order are compared as well
 * as their values. ExpectErrors looks for a fragment in the raised message. Cases may rely on
 * globals that an earlier lua.Run of the same test has set.
 */
#include <gmock/gmock.h>

#include "lua/diagnostics.h"
#include "lua/injection.h"
#include "lua/lua_script.h"
#include "lua/modules/native_modules.h"
#include "lua/runtime_io.h"

using testing::ElementsAre, testing::HasSubstr;

namespace {

struct Modules : testing::Test {
    Modules() {
        // Opening a module also makes it a global, which is why the cases can write `lpeg.match`
        // or `struct.pack` without a require.
        for (const char* name : {"bit", "lpeg", "struct", "pb", "protobuf_c", "fixmath", "fix_rander", "crypt", "cjson",
                                 "cjson.safe", "mime.core"}) {
            Scripting::OpenModule(*lua.state, name);
        }
        // `select("#", ...)` counts nils too, so a nil result appears as "nil" and does not cut
        // the list short. The inner parentheses keep just the value at that index, because select
        // returns the ones after it as well.
        lua.Run(R"(
            hex, unhex = crypt.hexencode, crypt.hexdecode
            function all(...)
                local texts = {}
                for index = 1, select("#", ...) do texts[index] = tostring((select(index, ...))) end
                return table.concat(texts, " ")
            end)");
    }

    using Cases = std::initializer_list<std::pair<std::string, std::string>>;

    // The code is pasted in as the arguments of `all`, so Lua's rule for lists applies: the last
    // expression contributes its full set of results and the earlier ones a single value. That is
    // how `pb.decode_varint` at the end of a case shows both the value and the next position.
    void ExpectResults(Cases cases) {
        for (const auto& [code, results] : cases)
            EXPECT_EQ(lua.Eval<std::string>("all(" + code + ")"), results) << code;
    }
    // The code runs as a statement, so it has to be a call and not a bare expression. Code that
    // raises nothing gives an empty message, in which no fragment is found, so it fails too.
    void ExpectErrors(Cases cases) {
        for (const auto& [code, message] : cases) EXPECT_THAT(lua.ErrorOf(code), HasSubstr(message)) << code;
    }

    TestWorld world;
    LuaScript lua;
};

TEST_F(Modules, TheLibrariesAreFoundUnderTheirNames) {
    // Has to come before PreloadModule, which makes the same name available to require.
    ExpectErrors({{"require 'socket.core'", "not found"}});
    Scripting::PreloadModule(*lua.state, "socket.core");
    // The parentheses around the `cjson.safe` call keep its first result, the nil that it returns
    // for broken text instead of raising an error.
    ExpectResults({
        {"bit.bxor(5, 1), lpeg.match(lpeg.C(lpeg.R'09' ^ 1), '42x'), require 'struct' == struct", "4 42 true"},
        {"require 'cjson'.encode{a = {1, 2}}, (require 'cjson.safe'.decode '{')", R"({"a":[1,2]} nil)"},
        {"(require 'mime.core'.b64 'abc'), type(require 'socket.core'.tcp)", "YWJj function"},
    });
}

TEST_F(Modules, StructPacksAndUnpacks) {
    // The byte order changes inside the format: 258 is written high byte first as 0102, then -2
    // low byte first as feff. `c2` cuts 'abc' to two bytes and `s` ends with a zero, making 2 + 2
    // + 3 + 1 + 4 + 2 + 2 = 16 bytes, so unpack ends by returning position 17. The fields are not
    // aligned: the size case is 1 + 2 + 2 + 8 + 5 = 18.
    ExpectResults({
        {"hex(struct.pack('>H <h i3 x >f c2 s', 258, -2, -1, 1.5, 'abc', 'z'))", "0102feffffffff003fc0000061627a00"},
        {"struct.unpack('>H <h i3 x >f c2 s', unhex '0102feffffffff003fc0000061627a00')", "258 -2 -1 1.5 ab z 17"},
        {"struct.unpack('L', struct.pack('BL', 0, -1), 2)", "18446744073709551615ULL 10"},
        {"struct.size('bhi2dc5')", "18"},
    });
    // 'abc' is too short for `s` because it has no closing zero. The very long count must be
    // reported as a bad size and not wrap around to some smaller number.
    ExpectErrors({{"struct.unpack('i', 'abc')", "too short"},
                  {"struct.unpack('s', 'abc')", "too short"},
                  {"struct.unpack('b', 'abc', -1)", "outside the data"},
                  {"struct.pack('i9', 1)", "bad size"},
                  {"struct.size('c99999999999999999999999')", "bad size"},
                  {"struct.pack('ii', 1)", "more fields"},
                  {"struct.pack('i', 0/0)", "expected integer"}});
}

TEST_F(Modules, PbSpeaksTheWireFormat) {
    // A varint stores seven bits per byte, lowest first: 300 is 2 * 128 + 44, so 44 with the
    // continuation bit gives ac and then 02. A negative number is written as 64 bits and takes ten
    // bytes, which is why decoding it ends at position 11.
    ExpectResults({
        {"hex(pb.encode_varint(300)), hex(pb.encode_varint(-2))", "ac02 feffffffffffffffff01"},
        {"pb.decode_varint(unhex '00ac02', 2)", "300 4"},
        {"pb.decode_signed_varint(unhex 'feffffffffffffffff01')", "-2 11"},
        {"pb.encode_zigzag(-2), pb.decode_zigzag(4294967295)", "3 -2147483648"},
        {"hex(pb.encode_fixed32(1)), pb.decode_float(unhex '0000c03f')", "01000000 1.5 5"},
    });
    ExpectErrors({{"pb.decode_varint(unhex '80')", "malformed"}, {"pb.decode_double('abc')", "too short"}});
}

// The descriptor set and the encoding are protoc's, for:
//   enum Rank { LOW = 1; HIGH = 2; }
//   message Hero { required int64 id = 1; optional string name = 2 [default = "nobody"]; repeated sint32 scores = 3;
//                  optional Hero pet = 4; optional Rank rank = 5; map<string, double> stats = 6; }
TEST_F(Modules, ProtobufEncodesAndDecodesTables) {
    // The message type must be registered before encode and decode can find "t.Hero" by name. The
    // encoded text spans several indented lines, so base64decode has to skip white space. The id
    // is 2^53 + 1, which needs a 64-bit literal, and `loop` contains itself so that encoding it
    // can reach no end.
    lua.Run(R"(
        protobuf_c.register(crypt.base64decode[[
            CpICCgljX3QucHJvdG8SAXQi5gEKBEhlcm8SDgoCaWQYASACKANSAmlkEhoKBG5hbWUYAiABKAk6Bm5vYm9keVIEbmFtZRIWCgZz
            Y29yZXMYAyADKBFSBnNjb3JlcxIZCgNwZXQYBCABKAsyBy50Lkhlcm9SA3BldBIbCgRyYW5rGAUgASgOMgcudC5SYW5rUgRyYW5r
            EigKBXN0YXRzGAYgAygLMhIudC5IZXJvLlN0YXRzRW50cnlSBXN0YXRzGjgKClN0YXRzRW50cnkSEAoDa2V5GAEgASgJUgNrZXkS
            FAoFdmFsdWUYAiABKAFSBXZhbHVlOgI4ASoZCgRSYW5rEgcKA0xPVxABEggKBEhJR0gQAg==]])
        bytes = protobuf_c.encode("t.Hero", {id = 9007199254740993LL, scores = {-1, 2}, pet = {id = 1, name = "Rex"},
                                             rank = "HIGH", stats = {hp = 1.5}})
        hero = protobuf_c.decode("t.Hero", bytes)
        loop = {id = 1}
        loop.pet = loop)");
    // In the bytes, the scores carry their tag 18 twice, with -1 and 2 stored in zigzag form as 01
    // and 04. `name` was not set, so decoding supplies its default "nobody"; an absent message
    // such as the pet's pet is nil, whereas an absent repeated field is an empty table.
    ExpectResults({
        {"hex(bytes)", "088180808080808010180118042207080112035265782802320d0a02687011000000000000f83f"},
        {"hero.id, hero.name, hero.scores[1], hero.rank, hero.stats.hp", "9007199254740993LL nobody -1 2 1.5"},
        {"hero.pet.name, hero.pet.pet, #hero.pet.scores", "Rex nil 0"},
    });
    // Five bytes are the tag and half of the id, whose last remaining byte still announces another
    // one, so decoding must fail and not return a partial number.
    ExpectErrors({{"protobuf_c.encode('t.Hero', {})", "missing id"},
                  {"protobuf_c.encode('t.Hero', {id = 1, scores = {'x'}})", "t.Hero.scores: expected integer"},
                  {"protobuf_c.encode('t.Hero', loop)", "nested too deeply"},
                  {"protobuf_c.decode('t.Hero', bytes:sub(1, 5))", "malformed"},
                  {"protobuf_c.decode('t.Villain', '')", "no message t.Villain"},
                  {"protobuf_c.register('junk')", "no descriptor set"}});
}

TEST_F(Modules, FixedPointSaturatesAndRepeats) {
    lua.Run("F, rander = fixmath, fix_rander.new(5489)");
    // One is stored as 65536, so 196608 is 3, and ceil(1) lifts the smallest positive step to a
    // whole one. 30000 * 2 does not fit and stops at 2147483647, as does the absolute value of
    // -2^31, which has no positive counterpart in 32 bits. The generator has a fixed seed, and its
    // draws are taken from left to right, so an added call would shift the later ones.
    ExpectResults({
        {"F.tonumber(F.mul(F.tofix(1.5), F.tofix(-2))), F.sqrt(F.tofix(9)), F.ceil(1)", "-3 196608 65536"},
        {"F.mul(F.tofix(30000), F.tofix(2)), F.abs(-2^31), F.mod(-2^31, -1), F.tofix(0/0)",
         "2147483647 2147483647 0 0"},
        {"rander:next(), rander:range(1, 100), rander:fraction()", "3499211612 14 59361"},
    });
    ExpectErrors({{"F.div(1, 0)", "division by zero"}, {"F.mod(1, 0)", "division by zero"}});
}

TEST_F(Modules, CryptMatchesPublishedVectors) {
    lua.Run("text = 'what do ya want for nothing?'");
    // The key of `xor` is shorter than the text and is repeated over it: one space flips the case
    // of all three letters. Without an argument `randomkey` gives 8 bytes.
    ExpectResults({
        {"hex(crypt.md5 'abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"hex(crypt.sha1 '')", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"hex(crypt.hmac_md5('Jefe', text))", "750c783e6ab0b503eaa86e310a5db738"},
        {"hex(crypt.hmac_sha1('Jefe', text))", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"crypt.base64encode 'fo', crypt.xor('abc', ' '), #crypt.randomkey()", "Zm8= ABC 8"},
        {"crypt.randomkey(16) == crypt.randomkey(16)", "false"},
    });
    ExpectErrors({{"crypt.xor('abc', '')", "empty"}, {"crypt.randomkey(2^30)", "1 to 1024"}});
}

TEST_F(Modules, TheRuntimeLibraryWorksOnPlainValues) {
    lua.Bind<Runtime::IO::StreamReader>();
    // The file combines a byte-order mark, a Windows line end, an empty line and a last line
    // without an end. The reader must drop the mark and return "one", then an empty text, then
    // "two", and nil once nothing is left; the empty text shows as the double space in the
    // expected string.
    lua.Set("path", world.folder.Write("lines.txt",
                                       "\xEF\xBB\xBF"
                                       "one\r\n\ntwo"));
    lua.Run(R"(
        C, reader = Runtime.Collections, Runtime.IO.StreamReader.New(path)
        list = C.List.New{1, 2, 3} list:Add(4) list:Remove(2) list:Reverse()
        entries = C.Dictionary.New{a = 1}:GetEnumerator())");
    // Replace must take its arguments literally: in Lua's own patterns '.' would match any
    // character and '%' is an escape. Combining the same function twice counts as two entries.
    ExpectResults({
        {"reader:ReadLine(), reader:ReadLine(), reader:ReadToEnd(), reader:ReadLine()", "one  two nil"},
        {"unpack(list)", "4 3 1"},
        {"entries:MoveNext(), entries.Current.Key, entries:MoveNext()", "true a false"},
        {"Runtime.String.Replace('a.b.', '.', '%'), Runtime.Enum.GetName(Engine.Space, 1)", "a%b% Self"},
        {"Runtime.Delegate.Count(Runtime.Delegate.Combine(print, print))", "2"},
    });
}

TEST_F(Modules, ScriptsReflectOnPatchAndProfileTheClient) {
    lua.Bind<Scripting::LuaProfiler, Scripting::Debugger, Scripting::InjectionStation, Scripting::InjectType>();
    // The hook runs after SetActive, so `activeSelf` is already false when it logs, and D2 pads 7
    // to 07. Restore comes before the second SetActive, which must therefore log nothing: the
    // single line "False 07" is checked at the end.
    lua.Run(R"(
        R = require "scripting.reflection"
        local type = Runtime.Type.GetType("Engine.GameObject")
        object = R.GetConstructor(type):Call("Old")
        R.GetProperty(type, "name"):Set(object, "New")
        Scripting.InjectionStation.Inject(Engine.GameObject, "SetActive", Scripting.InjectType.After,
                                          function(self) Debugger.Log("{0} {1:D2}", self.activeSelf, 7) end)
        R.GetMethod(type, "SetActive"):Call(object, false)
        Scripting.InjectionStation.Restore(Engine.GameObject, "SetActive")
        object:SetActive(true)
        require "scripting.profiler":start())");
    // One frame is needed for the profiler to have a record of UpdateBeat and for `frameCount` to
    // read 1.
    world.Step();

    ExpectResults(
        {{"object.name, R.GetMethod(Engine.Time, 'Nothing'), R.GetField(Engine.Time, 'frameCount'):Get()", "New nil 1"},
         {"LuaProfiler.GetRecords().UpdateBeat > 0", "true"}});
    EXPECT_THAT(world.Infos(), ElementsAre("False 07"));
}

}  // namespace
