/*
 * Fits a Lua state with its libraries and routes loading, printing and quitting through the
 * engine. `RunPrelude` hands five C++ functions to the built-in prelude script and keeps the three
 * values that it returns. Named files and modules both pass through `LoadFileIfFound`, which gives
 * the `FileLoader` the script's current `package.path` before each read. Every chunk ends in
 * `Compile`, whose mode "t" accepts source text only.
 */
#include "lua/prelude.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "lua/classes.h"
#include "lua/file_loader.h"
#include "lua/script_error.h"

using namespace Engine;

namespace Scripting {
namespace {

bool Compile(lua_State* L, std::string_view text, const char* chunkName) {
    return luaL_loadbufferx(L, text.data(), text.size(), chunkName, "t") == 0;
}

std::string PackagePath(lua_State* L) {
    const int top = lua_gettop(L);
    PushLoadedModules(L);
    lua_getfield(L, -1, "package");
    if (lua_istable(L, -1)) lua_getfield(L, -1, "path");
    std::string path(TextAt(L, -1));
    // `path` has copied the text by now; popping first could leave the view pointing at a
    // collected string.
    lua_settop(L, top);
    return path;
}

bool LoadFileIfFound(lua_State* L, const std::string& fileName) {
    std::string searchPath = PackagePath(L);
    FileLoader& loader = FileLoader::Instance();
    loader.searchPath = std::move(searchPath);
    const std::optional<Bytes> text = loader.ReadFile(fileName);
    if (text) LoadText(L, AsText(*text), "@" + fileName);
    return text.has_value();
}

int LoadString(const Member&, lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    if (Compile(L, TextAt(L, 1), luaL_optstring(L, 2, text))) return 1;
    // The compiler's message is already on top, so nil goes beneath it: the script gets nil, then
    // the message.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int LoadNamedFile(const Member&, lua_State* L) {
    LoadFile(L, luaL_checkstring(L, 1));
    return 1;
}

int SearchModule(const Member&, lua_State* L) {
    const std::string fileName = FileNameOfModule(luaL_checkstring(L, 1));
    // A text result tells `require` where the search failed. Only a missing file ends this way; a
    // compile error throws from `LoadText`.
    if (!LoadFileIfFound(L, fileName)) PushText(L, Format("\n\tno file '{0}'", fileName));
    return 1;
}

int Print(const Member&, lua_State* L) {
    Log::Info(TextAt(L, 1));
    return 0;
}

int Quit(const Member&, lua_State* L) {
    // True gives exit code 0 and false gives 1; otherwise the number counts, or 0 without an
    // argument.
    Application::Quit(lua_isboolean(L, 1) ? !lua_toboolean(L, 1) : ToInt(luaL_optnumber(L, 1, 0)));
    return 0;
}

}  // namespace

void RunPrelude(Vm& vm, lua_State* L) {
    luaL_openlibs(L);
    LoadText(L, *BuiltInScript("prelude.lua"), "@prelude.lua");
    lua_newtable(L);
    vm.SetFunction<LoadString>(L, "loadstring");
    vm.SetFunction<LoadNamedFile>(L, "loadfile");
    vm.SetFunction<SearchModule>(L, "search");
    vm.SetFunction<Print>(L, "print");
    vm.SetFunction<Quit>(L, "quit");
    lua_call(L, 1, 3);
    // Results come off the stack last first: the third goes under "ffi", the second makes wide
    // integers, the first makes accessors.
    lua_setfield(L, LUA_REGISTRYINDEX, "ffi");
    vm.makeWideInteger = TakeSlot(L);
    vm.makeAccessors = TakeSlot(L);
}

void LoadText(lua_State* L, std::string_view text, const std::string& chunkName) {
    if (!Compile(L, text, chunkName.c_str())) throw ScriptError(std::string(TextAt(L, -1)), "");
}

void LoadFile(lua_State* L, const std::string& fileName) {
    if (!LoadFileIfFound(L, fileName)) throw ScriptError(Format("cannot open {0}: no such file", fileName), "");
}

}  // namespace Scripting
