/*
 * Editors for a map's digit grid and its reference picture, a probe that marks build areas, and
 * small scene helpers. Both editors run the same course: BeginEditMode takes the size and a
 * working copy, the setters change that copy, and EndEditMode writes it to the source file if
 * asked and sets the size back to 0. They share CellOf, ShowNavGraphs and SaveEdit. The probe
 * works in two stages: Update finds the area under it and requests a path, and OnPath marks or
 * unmarks the area when the answer arrives.
 */
#include "maps/grid_map_tools.h"

#include <utility>

#include "engine/animation/collider.h"
#include "engine/content/picture.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"
#include "engine/widgets/gui.h"
#include "maps/path_grid_manager.h"

using namespace Engine;

namespace Zentho {
namespace {

/// Cell of a point in `tool`'s space, clamped into the grid; whether it lay inside.
bool CellOf(const Transform& tool, Vector3 position, float nodeSize, int width, int height, int& x, int& y) {
    // The lower bounds are tested on the fraction, not the cell, because a conversion that cuts
    // toward zero would turn -0.3 into cell 0.
    const Vector3 local = tool.InverseTransformPoint(position) / nodeSize;
    const int cx = ToInt(local.x), cy = ToInt(local.y);
    const bool inside = local.x >= 0 && local.y >= 0 && cx < width && cy < height;
    // At a width of 10, cell 12 becomes 9 and the result is false. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow, when the grid has
    // no size.
    x = std::clamp(cx, 0, std::max(width - 1, 0));
    y = std::clamp(cy, 0, std::max(height - 1, 0));
    return inside;
}

void ShowNavGraphs(bool show) {
    if (PathHost* host = PathHost::Active()) host->showNavGraphs = show;
}

/// Writes what an editor made to its source file; a failure, and a tool with no source file, is an error line.
void SaveEdit(const std::string& tool, const std::filesystem::path& path, ByteView bytes) {
    // Neither failure reaches the caller, so EndEditMode completes its reset whether or not the
    // file was written.
    if (path.empty()) {
        Log::Error("{0}没有保存位置,编辑结果没有写出", tool);
        return;
    }
    try {
        WriteFileAtomically(path, bytes);
    } catch (const std::exception& failure) {
        Log::Exception(failure);
    }
}

/// A cube around the origin, of edge 1, that markers share.
std::shared_ptr<Mesh> MarkerCube() {
    // Built on the first call and then shared, so a change to this mesh would show on all markers.
    static const std::shared_ptr<Mesh> cube = [] {
        auto mesh = std::make_shared<Mesh>();
        std::vector<Vector3> corners;
        // The bits of a corner's number choose its sides: bit 0 is x, bit 1 is y and bit 2 is z,
        // so corner 5 is (0.5, -0.5, 0.5). The triangle indices below depend on this numbering.
        for (int i = 0; i < 8; ++i)
            corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        mesh->SetVertices(corners);
        // Two triangles a face, clockwise seen from outside.
        mesh->SetSubMeshes({{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                             2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5}});
        return mesh;
    }();
    return cube;
}

}  // namespace

// Indexed by a cell's digit. GetPixelColor tests for 0 to 5 by itself, so its bound must change
// along with the number of colours.
const Color GridMapAreaTool::ColorChannnel[6] = {
    {1, 1, 1, 0.2f}, {1, 0, 0, 0.2f}, {0, 1, 0, 0.2f}, {0, 0, 1, 0.2f}, {1, 0.92f, 0.016f, 0.2f}, {0, 1, 1, 0.2f},
};

void GridMapAreaTool::Describe(TypeBuilder<GridMapAreaTool>& type) {
    type.Name("GridMapAreaTool")
        .Field("gridRef", &GridMapAreaTool::gridRef, Stored)
        .Field("nodeSize", &GridMapAreaTool::nodeSize, Stored)
        .Field("threshold", &GridMapAreaTool::threshold, Stored)
        .Field("textAssetData", &GridMapAreaTool::textAssetData, Stored);
}

void GridMapAreaTool::Start() {
    // An existing holder is reused by name, so several tools put their markers under the same
    // object.
    mCubes = GameObject::Find("_Cubes");
    if (!mCubes) {
        mCubes = GameObject::New("_Cubes");
        mCubes->transform()->SetPosition({});
    }
}

void GridMapAreaTool::BeginEditMode() {
    // Refusing a second start matters: it would fill the grid from the text again and lose the
    // edits made so far.
    if (!textAssetData || mInEditMode || !gridRef) return;
    mInEditMode = true;
    ShowNavGraphs(false);
    mWidth = gridRef->width();
    mHeight = gridRef->height();
    mGrid.assign(size_t(mWidth) * mHeight, 0);
    const std::string text = textAssetData->text();
    const auto lines = Split(text, '\n');
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        // The last line of text is row 0, so row numbers grow upward: of three lines, the first is
        // row 2. Lines above the grid's height are skipped, and cells that a short line does not
        // reach stay 0.
        const int row = count - 1 - i;
        if (row < 0 || row >= mHeight) continue;
        for (int column = 0; column < mWidth && column < int(lines[i].size()); ++column)
            mGrid[column + size_t(row) * mWidth] = lines[i][column] - '0';
    }
}

// Writes rows from the top down, the reverse of how BeginEditMode reads them. No line break
// follows row 0, so the number of lines equals the height.
std::string GridMapAreaTool::Text() const {
    std::string text;
    for (int row = mHeight - 1; row >= 0; --row) {
        for (int column = 0; column < mWidth; ++column) text += static_cast<char>('0' + GetValue(column, row));
        if (row > 0) text += '\n';
    }
    return text;
}

void GridMapAreaTool::EndEditMode(bool save) {
    // Out of edit mode the grid is empty: saving it would wipe the source file.
    const bool editing = std::exchange(mInEditMode, false);
    ShowNavGraphs(true);
    if (save && editing) {
        const std::string text = Text();
        Log::Info(text);
        SaveEdit(name(), textAssetPath, AsBytes(text));
    }
    // The size is cleared last because Text still reads it. From here on GetValue gives 0,
    // GetPixelColor gives black and SetValue does nothing until the next BeginEditMode.
    mWidth = mHeight = 0;
}

int GridMapAreaTool::GetValue(int x, int y) const {
    return x >= 0 && y >= 0 && x < mWidth && y < mHeight ? mGrid[x + size_t(y) * mWidth] : 0;
}

// Asking for a colour also brings the cell's marker up to date. SetValue leaves markers alone, so
// a changed cell gains or loses its cube when its colour is next requested.
Color GridMapAreaTool::GetPixelColor(int x, int y) {
    if (mWidth == 0 || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return kBlack;
    UpdateMarker(x, y);
    const int digit = GetValue(x, y);
    return digit >= 0 && digit < 6 ? ColorChannnel[digit] : kBlack;
}

// Cells with the value 1 have a cube, and other values remove it.
void GridMapAreaTool::UpdateMarker(int x, int y) {
    const std::string key = Format("x={0},y={1}", x, y);
    const auto found = mMarkers.find(key);
    if (GetValue(x, y) == 1) {
        // An entry whose cube has been destroyed elsewhere does not count; a new cube is made and
        // replaces it under the same key.
        if (found != mMarkers.end() && found->second) return;
        // From whole hundredths, so that the name says 0.8 and not 0.79999995.
        const double px = (x * 32 + 16) / 100.0, py = (y * 32 + 16) / 100.0;
        // The centre of cell (2, 0) is (2 * 32 + 16) / 100 = 0.8 across and 0.16 up. The scale of
        // 0.32 makes the unit cube exactly one such step wide, so neighbours touch.
        const auto cube = GameObject::New(Format("编辑点({0},{1})__实际点({2},{3})", x, y, px, py));
        if (mCubes) cube->transform()->SetParent(mCubes->transform());
        cube->transform()->SetPosition({static_cast<float>(px), static_cast<float>(py), 0});
        cube->transform()->SetLocalScale({0.32f, 0.32f, 0.32f});
        cube->AddComponent<MeshFilter>()->sharedMesh = MarkerCube();
        cube->AddComponent<MeshRenderer>();
        mMarkers[key] = cube;
    } else if (found != mMarkers.end()) {
        Engine::Destroy(found->second);
        mMarkers.erase(found);
    }
}

// The choice is not remembered, so markers made afterwards do not follow it.
void GridMapAreaTool::ShowCube(bool show) {
    for (const auto& [key, cube] : mMarkers)
        if (cube) cube->SetActive(show);
}

bool GridMapAreaTool::GetTileIndexByWorldPos(Vector3 position, int& x, int& y) const {
    return CellOf(*transform(), position, nodeSize, mWidth, mHeight, x, y);
}

void GridMapAreaTool::SetValue(int x, int y, int v) {
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight) mGrid[x + size_t(y) * mWidth] = v;
}

// Both corners are included and must come in ascending order, otherwise nothing is written.
// Clipping comes before the loops: at a width of 10, columns 8 to 12 write just 8 and 9.
void GridMapAreaTool::SetRectValue(int x0, int y0, int x1, int y1, int v) {
    for (int x = std::max(x0, 0); x <= std::min(x1, mWidth - 1); ++x)
        for (int y = std::max(y0, 0); y <= std::min(y1, mHeight - 1); ++y) SetValue(x, y, v);
}

void GridMapBrushTool::Describe(TypeBuilder<GridMapBrushTool>& type) {
    type.Name("GridMapBrushTool")
        .Field("gridRef", &GridMapBrushTool::gridRef, Stored)
        .Field("nodeSize", &GridMapBrushTool::nodeSize, Stored)
        .Field("threshold", &GridMapBrushTool::threshold, Stored);
}

void GridMapBrushTool::BeginEditMode() {
    if (!gridRef || mInEditMode) return;
    mInEditMode = true;
    ShowNavGraphs(false);
    mWidth = gridRef->width();
    mHeight = gridRef->height();
    // Painting goes to this separate texture, which is what EndEditMode encodes.
    mCopy = std::make_shared<Texture>(gridRef->picture());
}

// The working copy itself decides whether there is something to save. Dropping it at the end means
// a second call writes nothing, and GetPixelColor answers black.
void GridMapBrushTool::EndEditMode(bool save) {
    mInEditMode = false;
    ShowNavGraphs(true);
    mWidth = mHeight = 0;
    if (save && mCopy) SaveEdit(name(), gridRefPath, mCopy->EncodeToPNG());
    mCopy = nullptr;
}

Color GridMapBrushTool::GetPixelColor(int x, int y) const {
    return mCopy ? mCopy->GetPixel(x, y) : kBlack;
}

bool GridMapBrushTool::GetTileIndexByWorldPos(Vector3 position, int& x, int& y) const {
    return CellOf(*transform(), position, nodeSize, mWidth, mHeight, x, y);
}

void GridMapBrushTool::SetColor(int x, int y, Color colour) {
    if (mCopy && x >= 0 && y >= 0 && x < mCopy->width() && y < mCopy->height()) mCopy->SetPixel(x, y, colour);
}

// The rectangle may reach past the picture, since SetColor drops such cells one by one.
void GridMapBrushTool::SetRectColor(int x0, int y0, int x1, int y1, Color colour) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) SetColor(x, y, colour);
}

void GridMapBrushTool::SetColorChannel(int x, int y, float value, int channel) {
    if (!mCopy || channel < R || channel > A) return;
    Color colour = GetPixelColor(x, y);
    // The channel number indexes these pointers, so its constants must run from 0 in the order r,
    // g, b, a. The other three channels are written back as they were read.
    float* const channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
    *channels[channel] = value;
    SetColor(x, y, colour);
}

void GridMapBrushTool::SetRectColorChannel(int x0, int y0, int x1, int y1, float value, int channel) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) SetColorChannel(x, y, value, channel);
}

void GridMapBuildChecker::Describe(TypeBuilder<GridMapBuildChecker>& type) {
    type.Name("GridMapBuildChecker").Field("buildLayer", &GridMapBuildChecker::buildLayer, Stored);
}

void GridMapBuildChecker::Start() {
    // Every tag but the sky.
    mRequester.traversableTags = static_cast<std::uint32_t>(-3);
    // The callback holds a bare pointer to this component, so it must not be called once the
    // component is gone.
    mRequester.pathCallback = [this](const std::shared_ptr<Path>& path) { OnPath(path); };
}

void GridMapBuildChecker::Highlight(const Ref<Collider2D>& area, Color colour) {
    if (!area) return;
    if (const Ref<SpriteRenderer> sprite = area->GetComponent<SpriteRenderer>()) sprite->color = colour;
}

// The work is repeated when the position differs from the last one. An empty mLastPosition equals
// no position, which is how SetFlying forces a new check.
void GridMapBuildChecker::Update() {
    const Vector3 at = transform()->position();
    if (mLastPosition == at) return;
    mLastPosition = at;
    // A layer outside the 32 that exist masks nothing in.
    const int mask = buildLayer >= 0 && buildLayer < 32 ? 1 << buildLayer : 0;
    const auto hits = Collider2D::AllAt({at.x, at.y}, mask);
    mCandidate = hits.empty() ? nullptr : hits.front();
    if (!mCandidate) {
        // A request from an earlier position is dropped, so that its answer does not arrive for a
        // place the probe has left.
        mRequester.Cancel();
        Mark(nullptr);
        return;
    }
    // Without a grid there is nothing to walk or fly over, and the area alone decides.
    PathHost* host = PathHost::Active();
    if (!host || !host->FirstGrid()) return Mark(std::exchange(mCandidate, nullptr));
    // Start and end are the same point, so the path only tells whether that point can be used
    // under the current tags. mCandidate has to be set before this, because OnPath takes it from
    // there.
    mRequester.StartPath(at, at);
}

// Taking the candidate out leaves none behind for a later answer. A path error unmarks, even
// though an area was found.
void GridMapBuildChecker::OnPath(const std::shared_ptr<Path>& path) {
    const Ref<Collider2D> area = std::exchange(mCandidate, nullptr);
    Mark(path->error ? nullptr : area);
}

// Null clears the mark; doing so twice is harmless, as Highlight ignores a null area. An area that
// is already marked is not painted again.
void GridMapBuildChecker::Mark(const Ref<Collider2D>& area) {
    if (!area) {
        Highlight(mHit, kWhite);
        mHit = nullptr;
    } else if (area != mHit) {
        mHit = area;
        Highlight(area, {1, 1, 1, 0.5f});
    }
}

void GridMapBuildChecker::SetFlying(bool flying) {
    // As 32 bits, -3 is 0xFFFFFFFD, which leaves out bit 1 alone; flying sets that bit too.
    mRequester.traversableTags = flying ? 0xFFFFFFFFu : static_cast<std::uint32_t>(-3);
    // The probe's place is checked again under the new mask.
    mLastPosition.reset();
}

void GridMapBuildChecker::OnGUI() {
    // This is true while the mask has all bits set, which is the state after SetFlying(true). The
    // button names the mode that a press switches to.
    const bool walking = mRequester.traversableTags == 0xFFFFFFFFu;
    if (GUI::Button({0, 0, 100, 20}, walking ? "行走" : "飞行")) SetFlying(!walking);
}

void GridMapSceneListener::Describe(TypeBuilder<GridMapSceneListener>& type) {
    type.Name("GridMapSceneListener");
}

void GridMapSceneListener::OnApplicationQuit() {
    // The callback is copied before the call, so it may replace or clear the member while it runs.
    // LateUpdate does the same.
    if (auto callback = onApplicationQuit) callback();
}

void GridMapSceneListener::LateUpdate() {
    if (auto callback = onLateUpdate) callback();
}

void Map2DConfig::Describe(TypeBuilder<Map2DConfig>& type) {
    type.Name("Map2DConfig")
        .Field("ConfigRoot", &Map2DConfig::ConfigRoot, Stored)
        .Field("SceneRawDataRoot", &Map2DConfig::SceneRawDataRoot, Stored)
        .Field("SceneBundleDataRoot", &Map2DConfig::SceneBundleDataRoot, Stored)
        .Field("GridEffectEditorScene", &Map2DConfig::GridEffectEditorScene, Stored);
}

// The object is created on the first call, with the type's default values, and each later call
// returns the same one.
const Map2DConfig& Map2DConfig::Instance() {
    static const auto instance = std::make_shared<Map2DConfig>();
    return *instance;
}

}  // namespace Zentho
