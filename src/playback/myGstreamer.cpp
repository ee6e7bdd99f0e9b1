/*
 * Starts GStreamer once per process and warms its plugin registry on a background thread; the
 * preload thread calls EnsureGStreamer itself, so either may come first.
 */
#include "playback/myGstreamer.h"

#include <cstdio>
#include <gst/gst.h>
#include <memory>
#include <mutex>

#include "playback/myGstPtr.h"

namespace skivra {

bool EnsureGStreamer() {
    static std::once_flag once;
    static bool bReady = false;
    // call_once makes callers on other threads wait for the first, so none reads bReady before it
    // is set.
    std::call_once(once, [] {
        GError* pError = nullptr;
        bReady = gst_init_check(nullptr, nullptr, &pError) != FALSE;
        const TMyGErrorPtr error(pError);
        if (error) {
            std::fprintf(stderr, "skivra: GStreamer could not start: %s\n", error->message);
        }
    });
    return bReady;
}

std::jthread PreloadPlaybackPlugins() {
    return std::jthread([] {
        if (!EnsureGStreamer()) {
            return;
        }
        for (const char* pName : {"coreelements", "typefindfunctions", "playback", "isomp4",
                                  "videoparsersbad", "audioparsers", "libav", "videoconvertscale",
                                  "volume", "audioconvert", "audioresample", "autodetect"}) {
            // Only the loading matters: the returned reference is dropped at once, and a name that
            // fails gives null.
            if (GstPlugin* pPlugin = gst_plugin_load_by_name(pName)) {
                gst_object_unref(pPlugin);
            }
        }
    });
}

} // namespace skivra
