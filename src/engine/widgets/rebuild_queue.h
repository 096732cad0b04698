#pragma once

#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

class Graphic;

/// What has to be laid out or meshed again before the next picture. Work is proportional to what changed.
class RebuildQueue {
public:
    static void Describe(TypeBuilder<RebuildQueue>& type);

    static void AddLayoutRoot(Ref<RectTransform> root);
    /// Has `element` told, once, before and after the next layout pass.
    static void AddListener(Ref<UIBehaviour> element);
    static void AddGraphic(Ref<Graphic> graphic);

    /// Does the waiting work; nothing when called from inside it.
    static void Flush();
    static bool IsRebuildingLayout();

    /// Counts since start-up, for tests and benchmarks.
    static inline int layoutsRebuilt = 0;
    static inline int meshesRebuilt = 0;
};

}  // namespace Engine::UI
