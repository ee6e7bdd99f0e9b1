#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace skivra {

// One output (monitor) as the compositor describes it. The position and size are the
// logical ones of the compositor's layout (xdg-output), the coordinates the form
// framework gives its screens too; without xdg-output, the mode's size at the origin.
struct TMyWaylandOutput {
    wl_output* pOutput = nullptr;
    zxdg_output_v1* pXdgOutput = nullptr;
    std::uint32_t iGlobal = 0; // the output's name in the registry
    std::string sName;         // "HEADLESS-1", "DP-1": from wl_output 4 or xdg-output 2
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The process's own connection to the Wayland compositor, beside the form framework's:
// the video's surfaces live on it, so this program controls every request made for them
// and the media framework's sink can share it. The globals the program needs are bound
// once at the start; outputs are followed as they come and go.
//
// Threads: the UI thread dispatches the connection's default queue; the media framework's
// sink reads events for queues of its own on its threads, which the library allows.
class TMyWaylandConnection {
public:
    // nullptr when no compositor answers (WAYLAND_DISPLAY unset, or nobody listening).
    static std::unique_ptr<TMyWaylandConnection> Open();
    ~TMyWaylandConnection();
    TMyWaylandConnection(const TMyWaylandConnection&) = delete;
    TMyWaylandConnection& operator=(const TMyWaylandConnection&) = delete;

    wl_display* Display() const { return FpDisplay; }
    int Fd() const;
    // Runs the handlers of what the compositor has sent, reading the socket when it has
    // data, never waiting; false once the connection is lost.
    bool Dispatch();
    // Sends the requests made so far.
    void Flush();
    // Waits until the compositor has handled every request made so far and its answers
    // have been handled; false once the connection is lost.
    bool Roundtrip();

    wl_compositor* Compositor() const { return FpCompositor; }
    wl_shm* Shm() const { return FpShm; }
    wp_viewporter* Viewporter() const { return FpViewporter; }
    // Null where the compositor offers no layer shell (GNOME's, for one).
    zwlr_layer_shell_v1* LayerShell() const { return FpLayerShell; }
    const std::vector<TMyWaylandOutput>& Outputs() const { return FOutputs; }

private:
    struct TListeners;
    friend struct TListeners;

    explicit TMyWaylandConnection(wl_display* pDisplay);
    void AddOutput(std::uint32_t iGlobal, std::uint32_t iVersion);
    void DescribeOutput(TMyWaylandOutput& output);
    TMyWaylandOutput* FindOutput(const void* pObject);

    wl_display* FpDisplay = nullptr;
    wl_registry* FpRegistry = nullptr;
    wl_compositor* FpCompositor = nullptr;
    wl_shm* FpShm = nullptr;
    wp_viewporter* FpViewporter = nullptr;
    zwlr_layer_shell_v1* FpLayerShell = nullptr;
    zxdg_output_manager_v1* FpXdgOutputManager = nullptr;
    std::vector<TMyWaylandOutput> FOutputs;
};

} // namespace skivra
