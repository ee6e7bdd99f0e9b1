#pragma once

#include <thread>

namespace skivra {

// Initialises GStreamer once per process; every later call returns at once. Safe to call
// from any thread. False when GStreamer could not start (the reason goes to stderr);
// playback and probing then fail cleanly instead of crashing.
bool EnsureGStreamer();

// Starts GStreamer and loads the plugins of the usual playback (containers, parsers, the codec
// library, the converters) on a thread of its own, while the caller goes on making its window: the
// codec library alone takes a tenth of a second to load, which the first file need not wait
// for. A graph built meanwhile loads what it needs itself, through the same registry; a plugin
// that is not installed is simply skipped. The thread is joined when the returned object goes.
std::jthread PreloadPlaybackPlugins();

} // namespace skivra
