#pragma once

namespace Engine {

class TypeInfo;

/// What a type's `Describe` function fills in; see engine/reflect/type_builder.h. A class declares
/// `static void Describe(TypeBuilder<Self>&)`; an enumeration gets a free `Describe` in the same header.
template <class T>
class TypeBuilder;

}  // namespace Engine
