#pragma once

#include "core/media/myMediaProbe.h"
#include "core/player/myPlayerServices.h"

#include <memory>
#include <utility>

namespace skivra {

struct TMyWaylandVideo;

// The controller's engine in the program: the media record of a file (its tags, and the
// probe's duration and video size) and a GStreamer playback graph per file.
class TMyGstPlayerEngine final : public TMyPlayerEngine {
public:
    // wayland: the video windows are surfaces of this process's Wayland connection.
    explicit TMyGstPlayerEngine(std::shared_ptr<TMyMediaProber> prober,
                                std::shared_ptr<const TMyWaylandVideo> wayland = nullptr)
        : FProber(std::move(prober)), FWayland(std::move(wayland)) {}

    TMyPlayerFileInfo ReadFileInfo(const std::u16string& sFileName) override;
    std::unique_ptr<TMyMediaGraph> NewFilterGraph() override;

private:
    const std::shared_ptr<TMyMediaProber> FProber;
    const std::shared_ptr<const TMyWaylandVideo> FWayland;
};

} // namespace skivra
