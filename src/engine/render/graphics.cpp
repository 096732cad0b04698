/*
 * Draws each frame through one shared painter: it wipes the screen, draws the enabled cameras by
 * depth, then the overlays. For each view, the shown drawables state their order, those that are
 * seen become turns, and the sorted turns draw into a batcher that feeds the device. The painter
 * joins the frame loop when it is first made. Its turns and batcher serve all views, so a drawable
 * must not start another view while it draws.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/view_volume.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

/// A drawable's place in a pass.
struct Turn {
    // Compared from left to right: queue, sorting layer, sorting order, rank, then the showing
    // number. That last one is unique, so no two turns are equal and the sort needs no stability.
    std::tuple<RenderQueue, int, int, double, std::uint64_t> key;
    Drawable* drawable;
};

/// NaN would break a sort.
float Sortable(float number) {
    return Clamp(number, -kInfinity, kInfinity);
}

PixelRect ToPixels(const Rect& rect) {
    return {ToInt(rect.x), ToInt(rect.y), ToInt(rect.width), ToInt(rect.height)};
}

Pass OverlayPass() {
    const Vector2 size = Graphics::SizeOf(nullptr);
    // Maps pixels to -1 to 1: on a screen 1920 wide, 0 becomes -1, 960 becomes 0 and 1920 becomes
    // 1. The z scale of 0 flattens everything onto one depth.
    const Matrix4x4 pixelsToClip = TRS({-1, -1, 0}, {}, {2.0f / size, 0});
    return {.viewport = ToPixels(Rect::MinMax({}, size)), .worldToClip = pixelsToClip};
}

Pass PassOf(const Camera& camera) {
    const bool clearsColor = camera.clearFlags == CameraClearFlags::SolidColor;
    return {.target = camera.Target(),
            .viewport = ToPixels(camera.pixelRect()),
            .clearColor = clearsColor ? std::optional(camera.backgroundColor) : std::nullopt,
            .clearsDepth = camera.clearFlags != CameraClearFlags::Nothing,
            .worldToClip = camera.WorldToClipMatrix(),
            .eye = camera.transform()->position(),
            .forward = camera.transform()->forward(),
            .isOrthographic = camera.orthographic};
}

/// The lists are members so that a steady frame finds their storage waiting.
class Painter {
public:
    Painter() {
        FrameLoop::At(Stage::Draw).Add(this, &Painter::DrawFrame);
        // Uses `mDevice` directly, so ending a frame does not open a device.
        FrameLoop::At(Stage::Present).Add([this] { mDevice->EndFrame(); });
    }

    int drawCalls = 0;

    void Install(Graphics::DeviceOpener open) {
        // The old device is released here, and the one without pixels serves until something is
        // drawn or read.
        mDevice = std::make_shared<GraphicsDevice>();
        mOpen = std::move(open);
    }

    GraphicsDevice& Device() {
        // The opener is cleared before it runs, so one that throws is not tried again, and the
        // device without pixels stays.
        if (mOpen) Guarded([&] { mDevice = std::exchange(mOpen, nullptr)(); });
        return *mDevice;
    }

    void DrawView(const Camera& camera) {
        const Pass pass = PassOf(camera);
        const ViewVolume volume(camera, pass);
        mTurns.clear();
        for (Drawable* drawable : Drawable::Shown()) {
            if (!drawable->MayAppearIn(&camera)) continue;
            const DrawOrder order = drawable->Order();
            if (!volume.Sees(order)) continue;
            // Transparent things at depths 10 and 3 rank -10 and -3, so the farther comes first. A
            // double holds every `batchKey` exactly, which a float would not.
            const double rank = order.queue == RenderQueue::Opaque ? static_cast<double>(order.batchKey)
                                                                   : Sortable(-volume.DepthOf(order.bounds.center));
            mTurns.push_back(
                {{order.queue, order.sortingLayer, order.sortingOrder, rank, drawable->shownAt()}, drawable});
        }
        DrawTurns(pass, &camera);
    }

    void DrawItems(const Pass& pass, std::span<const DrawItem> items) {
        mBatcher.Begin(Device(), pass, nullptr);
        for (const DrawItem& item : items) mBatcher.Add(item);
        drawCalls += mBatcher.End();
    }

private:
    void DrawFrame() {
        // Reset before the test, so a frame that draws nothing reports 0.
        drawCalls = 0;
        if (!Graphics::drawsFrames) return;
        Pass wipe = OverlayPass();
        wipe.clearColor = kBlack;
        // A pass without items still clears, so whatever no camera covers is black.
        DrawItems(wipe, {});
        DrawCameras();
        DrawOverlays();
    }

    void DrawCameras() {
        const std::span cameras = Camera::Enabled();
        mCameraOrder.clear();
        // The index settles equal depths in the order of enabling.
        for (size_t index = 0; index < cameras.size(); ++index)
            mCameraOrder.emplace_back(Sortable(cameras[index]->depth), index);
        std::ranges::sort(mCameraOrder);
        // `cameras` looks into the live list, so no camera may be enabled or disabled during this
        // loop.
        for (const auto& [depth, index] : mCameraOrder) DrawView(*cameras[index]);
    }

    void DrawOverlays() {
        mTurns.clear();
        for (Drawable* drawable : Drawable::Shown()) {
            if (!drawable->MayAppearIn(nullptr)) continue;
            // All overlays get the same queue and rank, which leaves layer, order and showing to
            // decide.
            if (const DrawOrder order = drawable->Order(); order.isOverlay)
                mTurns.push_back({{{}, order.sortingLayer, order.sortingOrder, 0, drawable->shownAt()}, drawable});
        }
        if (!mTurns.empty()) DrawTurns(OverlayPass(), nullptr);
    }

    void DrawTurns(const Pass& pass, const Camera* camera) {
        std::ranges::sort(mTurns, {}, &Turn::key);
        mBatcher.Begin(Device(), pass, camera);
        for (const Turn& turn : mTurns) turn.drawable->Draw(mBatcher);
        drawCalls += mBatcher.End();
    }

    std::shared_ptr<GraphicsDevice> mDevice = std::make_shared<GraphicsDevice>();
    Graphics::DeviceOpener mOpen;
    Batcher mBatcher;
    std::vector<Turn> mTurns;
    std::vector<std::pair<float, size_t>> mCameraOrder;
};

}  // namespace

void Describe(TypeBuilder<SpriteMaskInteraction>& type) {
    using enum SpriteMaskInteraction;
    type.Value("None", None)
        .Value("VisibleInsideMask", VisibleInsideMask)
        .Value("VisibleOutsideMask", VisibleOutsideMask);
}

void Graphics::Install(DeviceOpener open) {
    Immortal<Painter>().Install(std::move(open));
}

void Graphics::DrawOverlay(std::span<const DrawItem> items) {
    if (drawsFrames && !items.empty()) Immortal<Painter>().DrawItems(OverlayPass(), items);
}

Picture Graphics::ReadPixels(const RenderTexture* source, Rect area) {
    // The area is cut first because the device relies on it lying inside the source.
    const PixelRect pixels = ToPixels(Rect::MinMax({}, SizeOf(source)).Intersection(area));
    Picture picture = Immortal<Painter>().Device().ReadPixels(source, pixels);
    // Only the screen is made opaque; a render texture keeps its alpha.
    if (!source) picture.MakeOpaque();
    return picture;
}

Vector2 Graphics::SizeOf(const RenderTexture* target) {
    if (target) return target->size();
    // At least 1 pixel a side, so that `OverlayPass` can divide by the size even when the window
    // has none.
    return glm::clamp(glm::ivec2(Screen::width, Screen::height), 1, Picture::kMaxSide);
}

int Graphics::drawCalls() {
    return Immortal<Painter>().drawCalls;
}

void Graphics::DrawView(const Camera& camera) {
    Immortal<Painter>().DrawView(camera);
}

void Graphics::JoinFrameLoop() {
    // Asking for the painter is enough: its constructor adds the callbacks, and later calls add
    // nothing.
    Immortal<Painter>();
}

}  // namespace Engine
