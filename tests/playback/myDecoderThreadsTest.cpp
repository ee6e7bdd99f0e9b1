// Which decoder thread count playbin's video decoders get, on clips that gst-launch-1.0
// makes at test time.
#include "playback/myDecoderThreads.h"
#include "kit/TempFolder.h"
#include "playback/myGstPtr.h"
#include "playback/myGstreamer.h"

#include <gst/video/gstvideodecoder.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace skivra {
namespace {

// One generated clip and the max-threads value its video decoder is expected to end up with.
struct Clip {
    const char* sName;
    int iWidth;
    int iHeight;
    const char* sRate;
    int iThreads; // what the decoder is given: 1, or 0 for its own choice
};

// Pixel rates: small is 2,304,000 a second, hd 62,208,000, hd-fast 124,416,000 and qhd 92,160,000.
// Only the two above the hd rate expect 0.
const Clip kClips[] = {
    {"small", 320, 240, "30/1", 1},
    {"hd", 1920, 1080, "30/1", 1},
    {"hd-fast", 1920, 1080, "60/1", 0}, // twice the pixels a second of 1080p30
    {"qhd", 2560, 1440, "25/1", 0},
};

// The thread count of the first video decoder in the bin; -1 when there is none.
int DecoderThreads(GstElement* pBin) {
    // Stays -1 until a decoder is found, and reading its property ends the loop. An iterator
    // resync, error or end also ends the loop and leaves it -1.
    int iThreads = -1;
    GstIterator* pIterator = gst_bin_iterate_recurse(GST_BIN(pBin));
    GValue item = G_VALUE_INIT;
    while (iThreads < 0 && gst_iterator_next(pIterator, &item) == GST_ITERATOR_OK) {
        auto* pElement = GST_ELEMENT(g_value_get_object(&item));
        if (GST_IS_VIDEO_DECODER(pElement)) {
            g_object_get(pElement, "max-threads", &iThreads, nullptr);
        }
        // Releases the reference the iterator put into the value before the next item is fetched.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(pIterator);
    return iThreads;
}

TEST(DecoderThreads, OneThreadUpTo2KAt30FramesAndTheDecodersOwnChoiceAbove) {
    ASSERT_TRUE(EnsureGStreamer());
    const test::TempFolder folder;
    for (const Clip& clip : kClips) {
        SCOPED_TRACE(clip.sName);
        const std::string sPath = folder.Path() + "/" + clip.sName + ".mp4";
        // Two frames are enough to build a decoder. The single quotes keep the shell from
        // splitting a path with spaces, and the command exits with 0 only if every named element
        // is available.
        const std::string sCommand =
            "gst-launch-1.0 -q videotestsrc num-buffers=2 ! video/x-raw,format=I420,width=" +
            std::to_string(clip.iWidth) + ",height=" + std::to_string(clip.iHeight) +
            ",framerate=" + clip.sRate + " ! x264enc speed-preset=ultrafast ! h264parse" +
            " ! mp4mux ! filesink location='" + sPath + "' >/dev/null";
        ASSERT_EQ(std::system(sCommand.c_str()), 0) << sCommand;

        // gst_object_ref_sink turns the floating reference into one that the smart pointer owns.
        TMyGstElementPtr playbin(
            GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("playbin", nullptr))));
        ASSERT_TRUE(playbin);
        const std::string sUri = "file://" + sPath;
        // Fake sinks keep the test away from any audio device or display.
        g_object_set(playbin.get(), "uri", sUri.c_str(), "video-sink",
                     gst_element_factory_make("fakesink", nullptr), "audio-sink",
                     gst_element_factory_make("fakesink", nullptr), nullptr);
        // Called while playbin is still in NULL, before any decoder exists; the decoders are made
        // while playbin prerolls to PAUSED.
        LimitDecoderThreads(playbin.get());
        gst_element_set_state(playbin.get(), GST_STATE_PAUSED);
        // Waits up to ten seconds for preroll. Only SUCCESS means the decoder has been built and
        // its property can be read.
        ASSERT_EQ(gst_element_get_state(playbin.get(), nullptr, nullptr, 10 * GST_SECOND),
                  GST_STATE_CHANGE_SUCCESS);
        EXPECT_EQ(DecoderThreads(playbin.get()), clip.iThreads);
        // Back to NULL before the pointer drops playbin at the end of the iteration.
        gst_element_set_state(playbin.get(), GST_STATE_NULL);
    }
}

} // namespace
} // namespace skivra
