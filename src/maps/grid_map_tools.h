#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/settings_object.h"
#include "engine/core/color.h"
#include "engine/pathfinding/path_host.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class Collider2D;
class TextAsset;
class Texture;
}  // namespace Engine

namespace Zentho {

/// Edits a grid of digits, kept as text, cell by cell for an authoring front end. Cells of digit 1 get a marker.
class GridMapAreaTool final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<GridMapAreaTool>& type);

    /// The colours of the digits 0 to 5.
    static const Engine::Color ColorChannnel[6];

    std::shared_ptr<Engine::Texture> gridRef;
    float nodeSize = 0.32f;
    float threshold = 0.2f;
    std::shared_ptr<Engine::TextAsset> textAssetData;
    /// Where `EndEditMode(true)` writes the text.
    std::filesystem::path textAssetPath;

    bool inEditMode() const { return mInEditMode; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    void BeginEditMode();
    void EndEditMode(bool save);
    void Clear() { textAssetData = nullptr; }
    Engine::Color GetPixelColor(int x, int y);
    void ShowCube(bool show);
    bool GetTileIndexByWorldPos(Engine::Vector3 position, int& x, int& y) const;
    void SetValue(int x, int y, int v);
    void SetRectValue(int x0, int y0, int x1, int y1, int v);
    int GetValue(int x, int y) const;
    /// Rows from the top down, a digit a cell.
    std::string Text() const;

private:
    void Start() override;
    void UpdateMarker(int x, int y);

    bool mInEditMode = false;
    int mWidth = 0, mHeight = 0;
    std::vector<int> mGrid;
    Engine::Ref<Engine::GameObject> mCubes;
    std::map<std::string, Engine::Ref<Engine::GameObject>> mMarkers;
};

/// Paints the colour channels of a copy of a reference picture.
class GridMapBrushTool final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<GridMapBrushTool>& type);
    static constexpr int R = 0, G = 1, B = 2, A = 3;

    std::shared_ptr<Engine::Texture> gridRef;
    float nodeSize = 0.32f;
    float threshold = 0.2f;
    /// Where `EndEditMode(true)` writes the picture.
    std::filesystem::path gridRefPath;

    bool inEditMode() const { return mInEditMode; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::shared_ptr<Engine::Texture>& GridRefTemp() const { return mCopy; }

    void BeginEditMode();
    void EndEditMode(bool save);
    Engine::Color GetPixelColor(int x, int y) const;
    bool GetTileIndexByWorldPos(Engine::Vector3 position, int& x, int& y) const;
    void SetColor(int x, int y, Engine::Color colour);
    void SetRectColor(int x0, int y0, int x1, int y1, Engine::Color colour);
    void SetColorChannel(int x, int y, float value, int channel);
    void SetRectColorChannel(int x0, int y0, int x1, int y1, float value, int channel);

private:
    bool mInEditMode = false;
    int mWidth = 0, mHeight = 0;
    std::shared_ptr<Engine::Texture> mCopy;
};

/// Highlights the build area under a moving probe, and switches between walking and flying.
class GridMapBuildChecker final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<GridMapBuildChecker>& type);

    /// The layer of build areas.
    int buildLayer = 9;

    /// The tags that the check may cross: all of them when flying, all but the sky when walking.
    std::uint32_t traversableTags() const { return mRequester.traversableTags; }
    /// What the button switches. The probe's place is checked again on the next frame.
    void SetFlying(bool flying);
    /// The highlighted area: the one under the probe, when the probe's cell can be walked (or flown) on.
    Engine::Ref<Engine::Collider2D> hit() const { return mHit; }

private:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnPath(const std::shared_ptr<Engine::Path>& path);
    void Mark(const Engine::Ref<Engine::Collider2D>& area);
    void Highlight(const Engine::Ref<Engine::Collider2D>& area, Engine::Color colour);

    Engine::PathRequester mRequester;
    Engine::Ref<Engine::Collider2D> mHit;
    /// The area under the probe while the search for its cell runs.
    Engine::Ref<Engine::Collider2D> mCandidate;
    std::optional<Engine::Vector3> mLastPosition;
};

/// Hands quitting and each frame's end to whoever listens.
class GridMapSceneListener final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<GridMapSceneListener>& type);
    static inline std::function<void()> onApplicationQuit;
    static inline std::function<void()> onLateUpdate;

private:
    void OnApplicationQuit() override;
    void LateUpdate() override;
};

/// Where the authoring side keeps the sources of 2D maps.
class Map2DConfig final : public Engine::SettingsObject {
public:
    static void Describe(Engine::TypeBuilder<Map2DConfig>& type);
    static const Map2DConfig& Instance();

    std::string ConfigRoot = "Scene";
    std::string SceneRawDataRoot = "Assets/_ResRaw/Scene/Map2d";
    std::string SceneBundleDataRoot = "Assets/_ResBundle/Scene/Map2d";
    std::string GridEffectEditorScene = "Assets/Scenes/GridMapEffectEditor.scene";
};

}  // namespace Zentho
