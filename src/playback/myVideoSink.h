#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/media/myMediaGraph.h"
#include "playback/myGstPtr.h"

namespace skivra {

// Where the video goes on a Wayland compositor: surfaces of this process's own connection.
struct TMyWaylandVideo {
    void* pDisplay = nullptr;        // the connection's wl_display
    std::uint64_t iHiddenWindow = 0; // a surface that is never shown
    // Streaming threads: called before each new picture reaches the given surface (a
    // compositor may need the surface itself committed to show its sub-surfaces' pictures).
    std::function<void(std::uint64_t iWindow)> fnBeforeFrame;
};

// The end of the video chain: a sink that draws into a given window and scales the
// picture to the rectangle asked for. On X11, a sink that scales in hardware (xvimagesink)
// is used when the display offers it; otherwise the picture is converted and scaled in
// software into ximagesink (Xvfb has no Xv). SKIVRA_VIDEO_SINK=xvimagesink or ximagesink
// forces one. On Wayland, waylandsink draws in sub-surfaces of the given surface and the
// compositor scales. Without windows (no display, or no window the picture could be hidden
// in) the picture goes to a fakesink: a sink given no window would open one of its own.
class TMyVideoSink {
public:
    explicit TMyVideoSink(bool bWindowed, std::shared_ptr<const TMyWaylandVideo> wayland = nullptr);
    ~TMyVideoSink();
    TMyVideoSink(const TMyVideoSink&) = delete;
    TMyVideoSink& operator=(const TMyVideoSink&) = delete;

    // The element handed to the pipeline as its video sink (this object keeps a reference).
    GstElement* GetElement() const { return FSink.get(); }
    // "xvimagesink", "ximagesink", "waylandsink" or "fakesink".
    const std::string& GetName() const { return FsName; }
    // The sink draws into windows (SetWindow means something).
    bool CanShowWindows() const { return FOverlay != nullptr; }

    // The window to draw into; the sink never opens a window of its own.
    void SetWindow(std::uint64_t iWindow);
    void SetRectangle(const TMyRect& rcVideo);
    // Draws the last picture again (after a window change).
    void Expose();

private:
    void ShareWaylandDisplay();
    static GstPadProbeReturn BeforeFrame(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);
    static GstPadProbeReturn FillRectangle(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);

    const std::shared_ptr<const TMyWaylandVideo> FWayland;
    std::atomic<std::uint64_t> FiWindow = 0;   // the window given last, for BeforeFrame
    std::atomic<std::int64_t> FiRectWidth = 0; // the rectangle asked for last, for FillRectangle
    std::atomic<std::int64_t> FiRectHeight = 0;
    TMyGstElementPtr FSink;       // the whole sink (a bin for the software chain)
    TMyGstElementPtr FOverlay;    // the element that draws into the window
    TMyGstElementPtr FSizeCaps;   // the software chain's output size; null otherwise
    std::int64_t FiCapsWidth = 0; // the size last given to FSizeCaps
    std::int64_t FiCapsHeight = 0;
    std::string FsName;
};

} // namespace skivra
