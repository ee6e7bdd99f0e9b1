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

} // namespace skivra
