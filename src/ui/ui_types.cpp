#include "ui/ui_types.h"

#include "ui/recycling_list.h"

namespace Zentho::UI {

void RegisterUiTypes() {
    Engine::RegisterTypes<CollectionItem, RefCollection, ScrollItemIndexCallback, ScrollItemDragIndexCallback,
                          ScrollItemDragPressIndexCallback, RecyclingListPrefabSource, RecyclingListBase,
                          RecyclingListBase::RecyclingListDirection, RecyclingListBase::ScrollbarVisibility,
                          RecyclingList, RecyclingList::ItemType, VerticalRecyclingList, HorizontalRecyclingList>();
}

}  // namespace Zentho::UI
