/*
 * Gives reflection a name for each `KeyCode`, from a table in which only the first code of a run
 * is written out and the others follow from their position.
 */
#include "engine/input/key_code.h"

#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

/// Keys with consecutive codes.
struct Run {
    KeyCode first;
    // Parted by single spaces and in the enum's order; a missing name would shift the codes of
    // those after it.
    std::string_view names;
};

constexpr Run kRuns[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Alpha0, "Alpha0 Alpha1 Alpha2 Alpha3 Alpha4 Alpha5 Alpha6 Alpha7 Alpha8 Alpha9"},
    {KeyCode::BackQuote, "BackQuote A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"},
    {KeyCode::Delete, "Delete UpArrow DownArrow LeftArrow RightArrow Home End PageUp PageDown"},
    {KeyCode::LeftShift, "LeftShift RightShift LeftControl RightControl LeftAlt RightAlt"},
    {KeyCode::F1, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
    {KeyCode::Mouse0, "Mouse0 Mouse1 Mouse2"},
};

}  // namespace

void Describe(TypeBuilder<KeyCode>& type) {
    type.Open();
    for (const Run& run : kRuns) {
        int step = 0;
        // In the run from `BackQuote`, code 96, `A` is one step on and gets 97, the code of 'a'.
        for (const std::string_view name : Split(run.names, ' ')) type.Value(name, run.first + step++);
    }
}

}  // namespace Engine
