#include "playback/myVideoSink.h"

#include <gst/video/videooverlay.h>

#include <cstdlib>
#include <mutex>
#include <numeric>
#include <string_view>

#include "playback/myGstPtr.h"

namespace skivra {

namespace {

// Whether the display offers Xv: the sink only reaches READY when it finds an adaptor.
// Asked once per process, because each question opens a connection to the X server.
bool HasHardwareScaling() {
    static std::once_flag once;
    static bool bHas = false;
    std::call_once(once, [] {
        const TMyGstElementPtr probe(
            SinkFloating(gst_element_factory_make("xvimagesink", nullptr)));
        if (!probe) {
            return;
        }
        bHas = gst_element_set_state(probe.get(), GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
        gst_element_set_state(probe.get(), GST_STATE_NULL);
    });
    return bHas;
}

std::string ChooseSink(bool bWindowed, bool bWayland) {
    if (bWindowed && bWayland) {
        return "waylandsink";
    }
    if (!bWindowed || !std::getenv("DISPLAY")) {
        return "fakesink";
    }
    const char* pForced = std::getenv("SKIVRA_VIDEO_SINK");
    if (pForced &&
        (std::string_view(pForced) == "xvimagesink" || std::string_view(pForced) == "ximagesink")) {
        return pForced;
    }
    return HasHardwareScaling() ? "xvimagesink" : "ximagesink";
}

} // namespace

TMyVideoSink::TMyVideoSink(bool bWindowed, std::shared_ptr<const TMyWaylandVideo> wayland)
    : FWayland(std::move(wayland)), FsName(ChooseSink(bWindowed, FWayland != nullptr)) {
    // The picture fills the rectangle, as a video window over the monitor did: no bars.
    // The software chain is the plain "videoconvert ! videoscale ! ximagesink" with no
    // copy of our own; its capsfilter carries the size asked for, and without one the
    // picture is scaled to the window (ximagesink asks for its window's size). Xv scales
    // by itself; the converter in front of it only works for formats Xv lacks.
    const char* pChain = nullptr;
    if (FsName == "ximagesink") {
        pChain = "videoconvert ! videoscale add-borders=false ! capsfilter name=VideoSize"
                 " ! ximagesink name=VideoSink pixel-aspect-ratio=1/1";
    } else if (FsName == "xvimagesink") {
        pChain = "videoconvert ! xvimagesink name=VideoSink force-aspect-ratio=false";
    } else if (FsName == "waylandsink") {
        pChain = "videoconvert ! waylandsink name=VideoSink";
    }
    if (pChain) {
        GError* pError = nullptr;
        FSink = SinkFloating(gst_parse_bin_from_description(pChain, TRUE, &pError));
        TMyGErrorPtr error(pError);
        if (FSink) {
            FOverlay.reset(gst_bin_get_by_name(GST_BIN(FSink.get()), "VideoSink"));
            FSizeCaps.reset(gst_bin_get_by_name(GST_BIN(FSink.get()), "VideoSize"));
        }
    }
    if (FOverlay && FWayland) {
        ShareWaylandDisplay();
    }
    if (!FSink) {
        // Without the plugins a fakesink keeps the stream flowing, unseen.
        FsName = "fakesink";
        FSink = SinkFloating(gst_element_factory_make("fakesink", nullptr));
    }
    if (FsName == "fakesink") {
        g_object_set(FSink.get(), "sync", TRUE, nullptr);
    }
}

TMyVideoSink::~TMyVideoSink() = default;

void TMyVideoSink::ShareWaylandDisplay() {
    // The sink must draw on our connection, since a surface belongs to one connection, and
    // it asks for that connection by a context whose type name changed between releases:
    // both are given, with the display under both field names the releases read.
    for (const char* pType :
         {"GstWlDisplayHandleContextType", "GstWaylandDisplayHandleContextType"}) {
        GstContext* pContext = gst_context_new(pType, TRUE);
        gst_structure_set(gst_context_writable_structure(pContext), "display", G_TYPE_POINTER,
                          FWayland->pDisplay, "handle", G_TYPE_POINTER, FWayland->pDisplay,
                          nullptr);
        gst_element_set_context(FOverlay.get(), pContext);
        gst_context_unref(pContext);
    }
    TMyGstPadPtr pad(gst_element_get_static_pad(FOverlay.get(), "sink"));
    gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, FillRectangle, this, nullptr);
    if (FWayland->fnBeforeFrame) {
        gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, BeforeFrame, this, nullptr);
    }
}

// waylandsink keeps the picture's shape inside the rectangle, with bars; a wallpaper fills
// its monitor. The sink is told pixels of such a shape that the picture's shape is the
// rectangle's: the compositor then stretches the picture exactly over the rectangle, with no
// scaling of ours.
GstPadProbeReturn TMyVideoSink::FillRectangle(GstPad*, GstPadProbeInfo* pInfo, gpointer pData) {
    GstEvent* pEvent = GST_PAD_PROBE_INFO_EVENT(pInfo);
    if (GST_EVENT_TYPE(pEvent) != GST_EVENT_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    const auto* pSink = static_cast<const TMyVideoSink*>(pData);
    GstCaps* pCaps = nullptr;
    gst_event_parse_caps(pEvent, &pCaps);
    const GstStructure* pFormat =
        pCaps && gst_caps_get_size(pCaps) > 0 ? gst_caps_get_structure(pCaps, 0) : nullptr;
    gint iWidth = 0;
    gint iHeight = 0;
    if (!pFormat || !gst_structure_get_int(pFormat, "width", &iWidth) ||
        !gst_structure_get_int(pFormat, "height", &iHeight) || iWidth < 1 || iHeight < 1) {
        return GST_PAD_PROBE_OK;
    }
    std::int64_t iNumerator = pSink->FiRectWidth.load() * iHeight;
    std::int64_t iDenominator = pSink->FiRectHeight.load() * iWidth;
    const std::int64_t iCommon = std::gcd(iNumerator, iDenominator);
    if (iCommon < 1) {
        return GST_PAD_PROBE_OK;
    }
    iNumerator /= iCommon;
    iDenominator /= iCommon;
    if (iNumerator > G_MAXINT || iDenominator > G_MAXINT) {
        return GST_PAD_PROBE_OK;
    }
    TMyGstCapsPtr stretched(gst_caps_copy(pCaps));
    gst_caps_set_simple(stretched.get(), "pixel-aspect-ratio", GST_TYPE_FRACTION,
                        static_cast<gint>(iNumerator), static_cast<gint>(iDenominator), nullptr);
    gst_event_unref(pEvent);
    GST_PAD_PROBE_INFO_DATA(pInfo) = gst_event_new_caps(stretched.get());
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn TMyVideoSink::BeforeFrame(GstPad*, GstPadProbeInfo*, gpointer pData) {
    const auto* pSink = static_cast<const TMyVideoSink*>(pData);
    pSink->FWayland->fnBeforeFrame(pSink->FiWindow.load());
    return GST_PAD_PROBE_OK;
}

void TMyVideoSink::SetWindow(std::uint64_t iWindow) {
    FiWindow = iWindow;
    if (FOverlay && iWindow != 0) {
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(FOverlay.get()),
                                            static_cast<guintptr>(iWindow));
    }
}

void TMyVideoSink::SetRectangle(const TMyRect& rcVideo) {
    const std::int64_t iWidth = RectWidth64(rcVideo);
    const std::int64_t iHeight = RectHeight64(rcVideo);
    if (!FOverlay || iWidth < 1 || iHeight < 1 || iWidth > G_MAXINT || iHeight > G_MAXINT) {
        return;
    }
    if (FSizeCaps) {
        // New caps on the filter renegotiate the chain, and ximagesink answers each
        // negotiation with a fresh pool of window-sized shared images while the old pool
        // still holds its own: the same size asked again (each window move, each file
        // cued at its monitor) would cost two monitor-sized images for nothing.
        if (iWidth == FiCapsWidth && iHeight == FiCapsHeight) {
            return;
        }
        FiCapsWidth = iWidth;
        FiCapsHeight = iHeight;
        // ximagesink asks for its window's size and centres the picture in the window,
        // which is where a rectangle that covers the window's monitor lies; the size asked
        // here wins when the rectangle is smaller than the window.
        TMyGstCapsPtr caps(gst_caps_new_simple(
            "video/x-raw", "width", G_TYPE_INT, static_cast<gint>(iWidth), "height", G_TYPE_INT,
            static_cast<gint>(iHeight), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr));
        g_object_set(FSizeCaps.get(), "caps", caps.get(), nullptr);
    } else {
        FiRectWidth = iWidth;
        FiRectHeight = iHeight;
        gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(FOverlay.get()), rcVideo.Left,
                                               rcVideo.Top, static_cast<gint>(iWidth),
                                               static_cast<gint>(iHeight));
    }
}

void TMyVideoSink::Expose() {
    if (FOverlay) {
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(FOverlay.get()));
    }
}

} // namespace skivra
