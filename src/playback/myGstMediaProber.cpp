/*
 * Probes a media file for its duration, displayed video size and frame time. Probe turns the
 * UTF-16 path into a file URI and tries the parsed-stream probe first. Only when that returns
 * Partial does it run a GstDiscoverer from a small idle pool, reading the duration and first video
 * stream of the result. The pool is the only state probes share, and FIdleLock guards it.
 */
#include "playback/myGstMediaProber.h"

#include "core/text/myUnicode.h"
#include "playback/myGstParsedProbe.h"
#include "playback/myGstPtr.h"
#include "playback/myGstreamer.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace skivra {

namespace {

// Frees the discoverer's stream list and its entries on every return path.
struct TStreamListFree {
    void operator()(GList* p) const { gst_discoverer_stream_info_list_free(p); }
};

using TDiscovererPtr = TMyGObjectPtr<GstDiscoverer>;
using TDiscovererInfoPtr = TMyGObjectPtr<GstDiscovererInfo>;

class TMyGstMediaProber : public TMyMediaProber {
public:
    explicit TMyGstMediaProber(std::chrono::milliseconds timeout) : FTimeout(timeout) {}

    TResult Probe(std::u16string_view sFile) override {
        TResult result;
        if (!EnsureGStreamer()) {
            return result;
        }
        GError* pError = nullptr;
        // The GError is owned at once so it is freed whether or not a URI came back; a null URI
        // gives the untouched result.
        const TMyGCharPtr sUri(gst_filename_to_uri(Utf16ToUtf8(sFile).c_str(), &pError));
        const TMyGErrorPtr uriError(pError);
        if (!sUri) {
            return result;
        }
        const TMyParsedProbe parsed = ProbeParsedStreams(sUri.get(), FTimeout);
        if (parsed.eOutcome == TMyParsedProbe::TOutcome::Complete) {
            return parsed.result;
        }
        // A file that held the quick probe for the whole time-out would hold a decoder as
        // long: it gives zeros now rather than twice as late.
        if (parsed.eOutcome == TMyParsedProbe::TOutcome::TimedOut) {
            return result;
        }
        TDiscovererPtr discoverer = TakeDiscoverer();
        if (!discoverer) {
            return result;
        }
        GError* pDiscoverError = nullptr;
        const TDiscovererInfoPtr info(
            gst_discoverer_discover_uri(discoverer.get(), sUri.get(), &pDiscoverError));
        const TMyGErrorPtr discoverError(pDiscoverError);
        // A null info counts as an error, so nothing below reads from it.
        const GstDiscovererResult eResult =
            info ? gst_discoverer_info_get_result(info.get()) : GST_DISCOVERER_ERROR;
        // A discoverer that gave up on a file at the time-out is not trusted with another one.
        if (eResult != GST_DISCOVERER_TIMEOUT) {
            GiveBack(std::move(discoverer));
        }
        if (eResult != GST_DISCOVERER_OK) {
            return result;
        }
        // Example: 90,000,000,000 ns divided by GST_SECOND gives 90.0 seconds; an invalid time
        // leaves fDuration untouched.
        const GstClockTime iDuration = gst_discoverer_info_get_duration(info.get());
        if (GST_CLOCK_TIME_IS_VALID(iDuration)) {
            result.fDuration = static_cast<double>(iDuration) / GST_SECOND;
        }
        const std::unique_ptr<GList, TStreamListFree> videos(
            gst_discoverer_info_get_video_streams(info.get()));
        // Only the list's first element is read; a file with no video stream keeps its size and
        // frame time untouched.
        if (videos) {
            ReadVideo(GST_DISCOVERER_VIDEO_INFO(videos->data), result);
        }
        return result;
    }

private:
    // A discoverer is used again for the next file: making one costs about as much as
    // probing a small file. Each is used by one probe at a time.
    TDiscovererPtr TakeDiscoverer() {
        {
            const std::lock_guard<std::mutex> lock(FIdleLock);
            if (!FIdle.empty()) {
                TDiscovererPtr discoverer = std::move(FIdle.back());
                FIdle.pop_back();
                return discoverer;
            }
        }
        GError* pError = nullptr;
        TDiscovererPtr discoverer(
            gst_discoverer_new(static_cast<GstClockTime>(FTimeout.count()) * GST_MSECOND, &pError));
        const TMyGErrorPtr error(pError);
        return discoverer;
    }

    void GiveBack(TDiscovererPtr discoverer) {
        const std::lock_guard<std::mutex> lock(FIdleLock);
        // With four already idle, the extra discoverer is unreffed when the parameter goes out of
        // scope.
        if (FIdle.size() < kMaxIdle) {
            FIdle.push_back(std::move(discoverer));
        }
    }

    // SetVideoFacts widens the width by the pixel aspect ratio and turns the rate into a frame
    // time.
    static void ReadVideo(GstDiscovererVideoInfo* pVideo, TResult& result) {
        SetVideoFacts(result, gst_discoverer_video_info_get_width(pVideo),
                      gst_discoverer_video_info_get_height(pVideo),
                      gst_discoverer_video_info_get_par_num(pVideo),
                      gst_discoverer_video_info_get_par_denom(pVideo),
                      gst_discoverer_video_info_get_framerate_num(pVideo),
                      gst_discoverer_video_info_get_framerate_denom(pVideo));
    }

    static constexpr std::size_t kMaxIdle = 4;
    std::chrono::milliseconds FTimeout;
    std::mutex FIdleLock;
    std::vector<TDiscovererPtr> FIdle;
};

} // namespace

// Each call makes a prober with a pool of its own, so callers must share one instance to share its
// discoverers.
std::shared_ptr<TMyMediaProber> MakeGstMediaProber(std::chrono::milliseconds timeout) {
    return std::make_shared<TMyGstMediaProber>(timeout);
}

} // namespace skivra
