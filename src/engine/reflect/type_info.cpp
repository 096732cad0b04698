/*
 * Keeps type descriptions in one locked registry and answers questions about members, bases and
 * instances from them. NewTypeInfo hands out an empty description, TypeBuilder fills it,
 * PublishTypeInfo then makes it findable by C++ type, and RegisterType makes it findable by name.
 * Reads, writes and calls pass through SelfOrThrow, which turns a Value into the pointer that an
 * Invoker takes. FindProperty and FindMethod try the type's own members before walking up through
 * base.
 */
#include "engine/reflect/type_info.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

struct Registry {
    /// Guards all of it: loading threads make assets, and with them descriptions.
    std::mutex lock;
    // A deque, since appending to it leaves earlier elements in place; the two maps, TypeOf and
    // the base pointers all hold addresses into it.
    std::deque<TypeInfo> storage;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    TextMap<const TypeInfo*> byName;
    std::vector<const TypeInfo*> registered;
};

// Dots replace the scopes of the plain name, underscores those of the template arguments:
// "Game::Box<Game::Item, int>" becomes "Game.Box_Game_Item_int".
std::string DottedName(const std::type_info& cppType) {
    // __cxa_demangle allocates its answer with malloc, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> spelled(
        abi::__cxa_demangle(cppType.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = ReplaceAll(spelled.get(), "(anonymous namespace)::", "");
    const auto [plain, arguments] = SplitOnce(name, '<');

    std::string suffix = arguments.empty() ? "" : "_" + std::string(arguments);
    for (const char* separator : {"::", ", ", "<"}) suffix = ReplaceAll(suffix, separator, "_");
    std::erase_if(suffix, [](char letter) { return letter == '>' || letter == ' '; });
    return ReplaceAll(plain, "::", ".") + suffix;
}

void* SelfOrThrow(const MemberInfo& member, const Value& instance) {
    if (member.isStatic) return nullptr;
    // SelfFor gives null for a destroyed object as well as for a wrong type, so both end in the
    // TypeError.
    if (void* self = instance.SelfFor(*member.owner)) return self;
    throw TypeError(Format("{0} needs a {1}", member.name, member.owner->name));
}

}  // namespace

Value PropertyInfo::Get(const Value& instance) const {
    Value result;
    get(SelfOrThrow(*this, instance), nullptr, &result);
    // A text result may point into the instance, so it is copied before the caller can change or
    // drop that instance.
    return result.Owned();
}

void PropertyInfo::Set(const Value& instance, const Value& value) const {
    if (!set) throw TypeError(Format("{0}.{1} cannot be written", owner->name, name));
    // Room for the result of a setter that has one.
    Value ignored;
    set(SelfOrThrow(*this, instance), &value, &ignored);
}

// Lays out the given arguments and then the defaults for the rest. With three inputs, two defaults
// and one argument, both defaults follow it; with two arguments only the last default does. Takes
// has already ruled out more gaps than there are defaults.
Value MethodInfo::Invoke(const Value& instance, std::span<const Value> arguments) const {
    if (!Takes(arguments.size())) {
        throw TypeError(Format("{0}.{1} does not take {2} arguments", owner->name, name, arguments.size()));
    }
    std::array<Value, kMaxValues> all, answers;
    const auto missing = std::span(defaults).last(inputs.size() - arguments.size());
    std::ranges::copy(missing, std::ranges::copy(arguments, all.begin()).out);
    call(SelfOrThrow(*this, instance), all.data(), answers.data());
    return answers.front().Owned();
}

std::string_view TypeInfo::ShortName() const {
    // Without a dot, rfind gives npos, and adding one wraps to zero, so the whole name is
    // returned.
    return std::string_view(name).substr(name.rfind('.') + 1);
}

bool TypeInfo::Is(const TypeInfo& other) const {
    return this == &other || (base && base->Is(other));
}

// Climbs one base at a time, because a base part may lie at another address than the whole record.
// The climb ends in null at a type without toBase.
void* TypeInfo::Upcast(void* address, const TypeInfo& target) const {
    if (this == &target) return address;
    return toBase ? base->Upcast(toBase(address), target) : nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view wanted) const {
    for (const PropertyInfo& property : properties) {
        if (property.name == wanted) return &property;
    }
    return base ? base->FindProperty(wanted) : nullptr;
}

// Overloads are told apart by argument count alone, and the first fit in the order of description
// wins. A method of the same name that does not take the count does not hide a fitting one in a
// base.
const MethodInfo* TypeInfo::FindMethod(std::string_view wanted, size_t argumentCount) const {
    for (const MethodInfo& method : methods) {
        if (method.name == wanted && method.Takes(argumentCount)) return &method;
    }
    return base ? base->FindMethod(wanted, argumentCount) : nullptr;
}

std::vector<const PropertyInfo*> TypeInfo::StoredProperties() const {
    auto stored = base ? base->StoredProperties() : std::vector<const PropertyInfo*>();
    for (const PropertyInfo& property : properties) {
        if (property.flags & Stored) stored.push_back(&property);
    }
    return stored;
}

const TypeInfo::Enumerator* TypeInfo::FindEnumerator(std::string_view wanted) const {
    const auto found = std::ranges::find(enumerators, wanted, &Enumerator::name);
    return found == enumerators.end() ? nullptr : &*found;
}

const TypeInfo::Enumerator* TypeInfo::FindEnumerator(std::int64_t wanted) const {
    const auto found = std::ranges::find(enumerators, wanted, &Enumerator::value);
    return found == enumerators.end() ? nullptr : &*found;
}

Value TypeInfo::NewInstance() const {
    if (create && kind == Kind::Record) {
        // The pointer from create already has the address that SelfFor starts from, and the same
        // share becomes the value's owner.
        const std::shared_ptr<void> record = create();
        return Value({record.get(), this}, record);
    }
    // For engine objects create converts to a pointer to Object before erasing the type, so the
    // cast back must name Object too.
    if (create && Is(TypeOf<Asset>())) return Value(Held<Object>(std::static_pointer_cast<Object>(create())));
    throw TypeError(Format("a {0} cannot be made on its own", name));
}

void RegisterType(const TypeInfo& type) {
    // Bases go first, so they precede derived types in the list. This happens before locking,
    // since the recursive call takes the same mutex, which cannot be locked twice by one thread.
    if (type.base) RegisterType(*type.base);
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    // try_emplace leaves an existing entry alone: the same type again changes nothing, another
    // type of that name throws.
    const auto [entry, isNew] = registry.byName.try_emplace(type.name, &type);
    if (entry->second != &type) throw Exception(Format("Two types are named {0}", type.name));
    if (isNew) registry.registered.push_back(&type);
}

const TypeInfo* FindType(std::string_view name) {
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

const TypeInfo* FindType(const std::type_info& cppType) {
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    const auto found = registry.byCppType.find(cppType);
    return found == registry.byCppType.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> RegisteredTypes() {
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    return registry.registered;
}

const TypeInfo& DynamicTypeOf(const Object& object) {
    if (const TypeInfo* exact = FindType(typeid(object))) return *exact;
    // Starts at Object and moves only to types that accept the object and derive from the best one
    // so far, so each step gets closer to its real class. The loop runs over a copy of the list,
    // without holding the lock.
    const TypeInfo* nearest = &TypeOf<Object>();
    for (const TypeInfo* type : RegisteredTypes()) {
        if (type->Accepts(object) && type->Is(*nearest)) nearest = type;
    }
    return *nearest;
}

TypeInfo& Detail::NewTypeInfo(const std::type_info& cppType) {
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    return registry.storage.emplace_back(TypeInfo{.name = DottedName(cppType)});
}

// Called after Describe has run, so a look-up by C++ type does not meet a half-filled description.
void Detail::PublishTypeInfo(const std::type_info& cppType, const TypeInfo& type) {
    auto& registry = Immortal<Registry>();
    const std::scoped_lock lock(registry.lock);
    registry.byCppType.emplace(cppType, &type);
}

}  // namespace Engine
