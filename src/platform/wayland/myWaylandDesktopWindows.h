#pragma once

#include <cstdint>
#include <mutex>

#include "core/desktop/myWindowSystem.h"

struct wl_buffer;
struct wl_surface;
struct wp_viewport;
struct zwlr_layer_surface_v1;

namespace skivra {

class TMyWaylandConnection;
struct TMyWaylandOutput;

// The video's surface on a compositor with the layer shell. Placed, it is a layer surface
// on the output of the rectangle, on the bottom layer (above the user's wallpaper client,
// below every window), over the whole output, taking no input and leaving the panels'
// exclusive zones alone; its own content is one black pixel stretched over the output, and
// the media framework's sink draws the picture in sub-surfaces of it. Hidden, it has no
// role: the same surface can be placed again, on any output, and a sink that still holds
// it draws where nobody sees.
//
// The compositor takes the surface away when the process ends, however it ends, and the
// user's wallpaper client shows again by itself: there is no wallpaper to give back.
//
// Window ids are surfaces' addresses. The UI thread places and hides; BeforeFrame comes
// from the sink's streaming thread.
class TMyWaylandDesktopWindows final : public TMyDesktopWindows, public TMyVideoWindowSource {
public:
    explicit TMyWaylandDesktopWindows(TMyWaylandConnection& connection);
    ~TMyWaylandDesktopWindows() override;
    TMyWaylandDesktopWindows(const TMyWaylandDesktopWindows&) = delete;
    TMyWaylandDesktopWindows& operator=(const TMyWaylandDesktopWindows&) = delete;

    // TMyVideoWindowSource: the one video surface, whichever the monitor; none without the
    // layer shell.
    bool Ready() override;
    TMyWindowId Window(const TMyRect& rcScreen) override;
    // TMyDesktopWindows: maps the video surface over the output that holds most of the
    // rectangle. The key colour means nothing here: nothing but windows lies above the
    // bottom layer. False when the compositor did not let it be shown.
    bool Place(TMyWindowId window, const TMyRect& rcScreen, std::uint32_t clKey) override;
    void Hide(TMyWindowId window) override;

    // A surface that is never shown: where a sink draws when the video has no place.
    TMyWindowId HiddenWindow() const;

    // sway up to 1.9 redraws a layer surface only for damage on the surface and its direct
    // sub-surfaces, and the media framework's sink draws the picture one level further
    // down: without a commit of the surface itself the screen keeps the first picture.
    // While this is true, BeforeFrame is to be called before each picture; damaging and
    // committing the surface costs the compositor one more look per picture and nothing
    // visible. Set it to false once no compositor in use needs it.
    static constexpr bool kCommitForEachFrame = true;
    // Streaming threads, before each new picture reaches the sink of the window.
    void BeforeFrame(TMyWindowId window);

private:
    struct TListeners;
    friend struct TListeners;

    const TMyWaylandOutput* OutputFor(const TMyRect& rcScreen) const;
    bool MakeLayer(const TMyWaylandOutput& output);
    void DropLayer();

    TMyWaylandConnection& FConnection;
    wl_buffer* FpBlack = nullptr;
    wl_surface* FpHidden = nullptr;
    wl_surface* FpSurface = nullptr;
    wp_viewport* FpViewport = nullptr;
    // Guards the layer's state against BeforeFrame.
    std::mutex FMutex;
    zwlr_layer_surface_v1* FpLayer = nullptr;
    std::uint32_t FiOutputGlobal = 0;
    std::uint32_t FiSerial = 0;
    std::int32_t FiWidth = 0;
    std::int32_t FiHeight = 0;
    bool FbConfigured = false;
    bool FbMapped = false;
    bool FbClosed = false;
};

} // namespace skivra
