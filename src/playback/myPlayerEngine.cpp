/*
 * Serves the player controller's two engine requests: file facts read through a TMyTag2 built with
 * the shared prober, and a new GStreamer graph per file.
 */
#include "playback/myPlayerEngine.h"

#include "core/media/myTag.h"
#include "playback/myGstGraph.h"
#include "playback/myVideoSink.h"

namespace skivra {

TMyPlayerFileInfo TMyGstPlayerEngine::ReadFileInfo(const std::u16string& sFileName) {
    const TMyTag2 record(sFileName, FProber);
    TMyPlayerFileInfo info;
    info.iMediaLength = record.MediaLength();
    info.iVideoWidth = record.VideoWidth();
    info.iVideoHeight = record.VideoHeight();
    info.sFileSize = record.FileSizeString();
    return info;
}

std::unique_ptr<TMyMediaGraph> TMyGstPlayerEngine::NewFilterGraph() {
    // A null FWayland is passed on as it is.
    return std::make_unique<TMyGstMediaGraph>(FWayland);
}

} // namespace skivra
