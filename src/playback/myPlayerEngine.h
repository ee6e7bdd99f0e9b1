#pragma once

#include "core/media/myMediaProbe.h"
#include "core/player/myPlayerServices.h"

#include <memory>
#include <utility>

namespace skivra {

// The controller's engine in the program: the media record of a file (its tags, and the
// probe's duration and video size) and a GStreamer playback graph per file.
class TMyGstPlayerEngine final : public TMyPlayerEngine {
public:
    explicit TMyGstPlayerEngine(std::shared_ptr<TMyMediaProber> prober)
        : FProber(std::move(prober)) {}

    TMyPlayerFileInfo ReadFileInfo(const std::u16string& sFileName) override;
    std::unique_ptr<TMyMediaGraph> NewFilterGraph() override;

private:
    const std::shared_ptr<TMyMediaProber> FProber;
};

} // namespace skivra
