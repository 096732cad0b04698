#include "engine/core/exception.h"
#include "engine/pathfinding/grid_graph.h"
#include "engine/pathfinding/grid_rows.h"
#include "engine/pathfinding/grid_search.h"

/// The first byte picks the reader: the grid file, or rows of digits. A grid that reads is searched corner to corner.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Engine::ByteView rest(data + 1, size - 1);
    try {
        const Engine::GridGraph graph =
            data[0] % 2 ? Engine::GridGraph::Read(rest) : Engine::ReadGridRows(Engine::AsText(rest));
        static Engine::GridSearch search;
        search.Begin(graph, 0, graph.nodeCount() - 1, ~0u, Engine::Heuristic::Octile);
        search.Run(1 << 16);
        (void)Engine::GridGraph::Read(graph.Write());
    } catch (const Engine::Exception&) {
        // A refusal is the right answer to most input.
    }
    return 0;
}
