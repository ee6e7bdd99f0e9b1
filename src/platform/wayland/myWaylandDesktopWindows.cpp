/*
 * Keeps one video surface and maps it as a layer surface on the bottom layer of the output that
 * holds most of a rectangle, its only content a black pixel that a viewport stretches over the
 * output. Place picks the output and remakes the layer when the output changed or the layer was
 * closed; MakeLayer commits without a buffer, round-trips until the compositor's configure
 * arrives, acknowledges it and attaches the pixel. The listener callbacks record the serial, size
 * and closing under FMutex, which BeforeFrame also takes from streaming threads. Hide and the
 * destructor drop the layer by detaching the buffer, so the same surface can take the role again.
 */
#include "platform/wayland/myWaylandDesktopWindows.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <climits>

#include "core/desktop/myRect.h"
#include "platform/wayland/myWaylandConnection.h"
#include "platform/wayland/myWaylandProtocols.h"

namespace skivra {

namespace {

// A configure comes in answer to the first commit; a compositor that sends none within a
// few round trips will not show the surface.
constexpr int kConfigureRoundTrips = 3;

// One black pixel in shared memory, stretched over an output by the viewport.
wl_buffer* MakeBlackPixel(wl_shm* pShm) {
    // Without shared memory there is no buffer, and Ready stays false.
    if (!pShm) {
        return nullptr;
    }
    const int iFd = memfd_create("skivra-black-pixel", MFD_CLOEXEC);
    if (iFd < 0) {
        return nullptr;
    }
    constexpr std::int32_t kBytes = 4;
    wl_buffer* pBuffer = nullptr;
    // A new memory file reads as zeros: black, in a format every compositor takes.
    if (ftruncate(iFd, kBytes) == 0) {
        wl_shm_pool* pPool = wl_shm_create_pool(pShm, iFd, kBytes);
        // A 1x1 buffer with a 4-byte stride; destroying the pool right after leaves the buffer
        // usable, as the pool lives on until its buffers are gone.
        pBuffer = wl_shm_pool_create_buffer(pPool, 0, 1, 1, kBytes, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pPool);
    }
    close(iFd);
    return pBuffer;
}

// Computed in 64 bits so that X + Width cannot overflow; e.g. an output at X=1920, Width=1920 and
// a rectangle from 1800 to 2000 give min(2000, 3840) - max(1800, 1920) = 80 columns. Disjoint or
// merely touching rectangles give 0.
std::int64_t OverlapArea(const TMyWaylandOutput& output, const TMyRect& rc) {
    const std::int64_t iWidth =
        std::min<std::int64_t>(rc.Right, std::int64_t{output.X} + output.Width) -
        std::max<std::int64_t>(rc.Left, output.X);
    const std::int64_t iHeight =
        std::min<std::int64_t>(rc.Bottom, std::int64_t{output.Y} + output.Height) -
        std::max<std::int64_t>(rc.Top, output.Y);
    return iWidth > 0 && iHeight > 0 ? iWidth * iHeight : 0;
}

} // namespace

struct TMyWaylandDesktopWindows::TListeners {
    // UI thread, while the connection is dispatched.
    static void Configure(void* pData, zwlr_layer_surface_v1* pLayer, std::uint32_t iSerial,
                          std::uint32_t iWidth, std::uint32_t iHeight) {
        auto& windows = *static_cast<TMyWaylandDesktopWindows*>(pData);
        const std::lock_guard lock(windows.FMutex);
        // Only the current layer's events count.
        if (pLayer != windows.FpLayer) {
            return;
        }
        windows.FiSerial = iSerial;
        // The viewport's destination takes signed 32-bit sizes, so larger values are clamped.
        windows.FiWidth = static_cast<std::int32_t>(std::min<std::uint32_t>(iWidth, INT_MAX));
        windows.FiHeight = static_cast<std::int32_t>(std::min<std::uint32_t>(iHeight, INT_MAX));
        windows.FbConfigured = true;
        // Before mapping, MakeLayer acknowledges the first configure itself; only later ones are
        // acknowledged here.
        if (windows.FbMapped) {
            // The output changed its size: the black pixel follows.
            zwlr_layer_surface_v1_ack_configure(pLayer, iSerial);
            wp_viewport_set_destination(windows.FpViewport, windows.FiWidth, windows.FiHeight);
            wl_surface_commit(windows.FpSurface);
        }
    }

    // The output went away (or the compositor will not show the surface any more).
    static void Closed(void* pData, zwlr_layer_surface_v1* pLayer) {
        auto& windows = *static_cast<TMyWaylandDesktopWindows*>(pData);
        const std::lock_guard lock(windows.FMutex);
        if (pLayer == windows.FpLayer) {
            windows.FbClosed = true;
        }
    }

    // In the order the protocol's listener declares them: configure, then closed.
    static constexpr zwlr_layer_surface_v1_listener kLayer = {Configure, Closed};
};

TMyWaylandDesktopWindows::TMyWaylandDesktopWindows(TMyWaylandConnection& connection)
    : FConnection(connection) {
    // Without either global nothing is created: Ready is false, Window gives 0 and HiddenWindow
    // gives 0.
    if (!connection.LayerShell() || !connection.Viewporter()) {
        return;
    }
    FpBlack = MakeBlackPixel(connection.Shm());
    FpSurface = wl_compositor_create_surface(connection.Compositor());
    // This surface never gets a role or a buffer, so the compositor never shows it.
    FpHidden = wl_compositor_create_surface(connection.Compositor());
    FpViewport = wp_viewporter_get_viewport(connection.Viewporter(), FpSurface);
    // Clicks and the pointer go through to whatever lies below: nothing, or the wallpaper.
    wl_region* pEmpty = wl_compositor_create_region(connection.Compositor());
    wl_surface_set_input_region(FpSurface, pEmpty);
    wl_region_destroy(pEmpty);
    connection.Flush();
}

TMyWaylandDesktopWindows::~TMyWaylandDesktopWindows() {
    // The layer goes before the surface it gives a role to.
    DropLayer();
    if (FpViewport) {
        wp_viewport_destroy(FpViewport);
    }
    for (wl_surface* pSurface : {FpSurface, FpHidden}) {
        if (pSurface) {
            wl_surface_destroy(pSurface);
        }
    }
    if (FpBlack) {
        wl_buffer_destroy(FpBlack);
    }
    FConnection.Flush();
}

bool TMyWaylandDesktopWindows::Ready() {
    return FpSurface && FpBlack;
}

TMyWindowId TMyWaylandDesktopWindows::Window(const TMyRect&) {
    // The rectangle is ignored: one surface serves every monitor.
    return Ready() ? reinterpret_cast<std::uintptr_t>(FpSurface) : 0;
}

TMyWindowId TMyWaylandDesktopWindows::HiddenWindow() const {
    return reinterpret_cast<std::uintptr_t>(FpHidden);
}

const TMyWaylandOutput* TMyWaylandDesktopWindows::OutputFor(const TMyRect& rcScreen) const {
    const TMyWaylandOutput* pBest = nullptr;
    // Starting below 0 lets an output with no overlap win too, so a rectangle off every output
    // still gets the first one listed; null only when there are no outputs. Ties keep the earlier
    // output.
    std::int64_t iBest = -1;
    for (const TMyWaylandOutput& output : FConnection.Outputs()) {
        const std::int64_t iArea = OverlapArea(output, rcScreen);
        if (iArea > iBest) {
            pBest = &output;
            iBest = iArea;
        }
    }
    return pBest;
}

bool TMyWaylandDesktopWindows::Place(TMyWindowId window, const TMyRect& rcScreen, std::uint32_t) {
    if (!Ready() || window != Window(rcScreen)) {
        return false;
    }
    const TMyWaylandOutput* pOutput = OutputFor(rcScreen);
    if (!pOutput) {
        return false;
    }
    {
        const std::lock_guard lock(FMutex);
        // Checked under the lock because the listener callbacks change these flags.
        if (FpLayer && FiOutputGlobal == pOutput->iGlobal && !FbClosed && FbMapped) {
            return true;
        }
    }
    // A layer surface's output is fixed when it is made, so another output means a new layer.
    DropLayer();
    if (!MakeLayer(*pOutput)) {
        // Clears a half-made layer, so that the next Place starts from a surface without a role.
        DropLayer();
        return false;
    }
    return true;
}

bool TMyWaylandDesktopWindows::MakeLayer(const TMyWaylandOutput& output) {
    zwlr_layer_surface_v1* pLayer =
        zwlr_layer_shell_v1_get_layer_surface(FConnection.LayerShell(), FpSurface, output.pOutput,
                                              ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, "skivra-video");
    {
        const std::lock_guard lock(FMutex);
        FpLayer = pLayer;
        FiOutputGlobal = output.iGlobal;
        // Reset under the lock, as BeforeFrame reads FbMapped from another thread.
        FbConfigured = FbMapped = FbClosed = false;
    }
    zwlr_layer_surface_v1_add_listener(pLayer, &TListeners::kLayer, this);
    zwlr_layer_surface_v1_set_anchor(
        pLayer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // A size of 0 with all four anchors lets the compositor choose the output's size and send it
    // in the configure.
    zwlr_layer_surface_v1_set_size(pLayer, 0, 0);
    // Over the panels too, as a wallpaper lies, without pushing anything aside.
    zwlr_layer_surface_v1_set_exclusive_zone(pLayer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(pLayer, 0);
    // This first commit carries no buffer; the compositor answers it with a configure.
    wl_surface_commit(FpSurface);
    for (int i = 0; i < kConfigureRoundTrips; ++i) {
        if (!FConnection.Roundtrip()) {
            return false;
        }
        // Taken only after Roundtrip returns, because the round trip runs Configure and Closed,
        // which lock the same mutex.
        const std::lock_guard lock(FMutex);
        if (FbClosed) {
            return false;
        }
        if (FbConfigured) {
            zwlr_layer_surface_v1_ack_configure(pLayer, FiSerial);
            // A zero size leaves the viewport's destination as it was.
            if (FiWidth > 0 && FiHeight > 0) {
                wp_viewport_set_destination(FpViewport, FiWidth, FiHeight);
            }
            wl_surface_attach(FpSurface, FpBlack, 0, 0);
            wl_surface_damage(FpSurface, 0, 0, INT32_MAX, INT32_MAX);
            wl_surface_commit(FpSurface);
            FbMapped = true;
            FConnection.Flush();
            return true;
        }
    }
    // No configure within the round trips: Place then drops the layer and reports failure.
    return false;
}

void TMyWaylandDesktopWindows::Hide(TMyWindowId window) {
    // Window({}) gives the video surface only when Ready; no other id is hidden.
    if (window == Window({})) {
        DropLayer();
    }
}

void TMyWaylandDesktopWindows::DropLayer() {
    const std::lock_guard lock(FMutex);
    if (!FpLayer) {
        return;
    }
    // Without its buffer the surface can take the layer role again later, on any output.
    wl_surface_attach(FpSurface, nullptr, 0, 0);
    wl_surface_commit(FpSurface);
    zwlr_layer_surface_v1_destroy(FpLayer);
    FpLayer = nullptr;
    FiOutputGlobal = 0;
    FbConfigured = FbMapped = FbClosed = false;
    // Flushed while still holding the lock, so BeforeFrame cannot commit between the detach and
    // its sending.
    FConnection.Flush();
}

void TMyWaylandDesktopWindows::BeforeFrame(TMyWindowId window) {
    const std::lock_guard lock(FMutex);
    // Compared with the surface directly and only while mapped; the lock keeps DropLayer from
    // unmapping between this check and the commit.
    if (!FbMapped || window != reinterpret_cast<std::uintptr_t>(FpSurface)) {
        return;
    }
    wl_surface_damage(FpSurface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(FpSurface);
    wl_display_flush(FConnection.Display());
}

} // namespace skivra
