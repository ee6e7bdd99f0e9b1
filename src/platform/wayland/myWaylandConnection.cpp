/*
 * Connects to the Wayland compositor, binds the global objects the program needs, and keeps one
 * entry per monitor with its name, position and size. The registry listener binds each global as
 * the compositor announces it and adds an entry for each wl_output. Each entry gets an xdg-output
 * object once the manager is known, whether the manager or the output was announced first. Output
 * and xdg-output events find their entry through FindOutput and fill it in. Open needs two round
 * trips before the entries are complete, and after that Dispatch pumps events from the UI loop
 * without blocking.
 */
#include "platform/wayland/myWaylandConnection.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/wayland/myWaylandProtocols.h"

namespace skivra {

// The protocol's callbacks: plain functions whose data is the connection.
struct TMyWaylandConnection::TListeners {
    // Every listener here was added with the connection's this as its data, so the cast gets that
    // object back.
    static TMyWaylandConnection& Of(void* pData) {
        return *static_cast<TMyWaylandConnection*>(pData);
    }

    static void Global(void* pData, wl_registry* pRegistry, std::uint32_t iName,
                       const char* pInterface, std::uint32_t iVersion) {
        TMyWaylandConnection& connection = Of(pData);
        // Binds at the lower of the version offered and the version this code handles, so no event
        // newer than the listener tables can arrive. For example, a wl_compositor offered at 6 is
        // bound at 4.
        const auto bind = [&](const wl_interface& interface, std::uint32_t iWanted) {
            return wl_registry_bind(pRegistry, iName, &interface, std::min(iVersion, iWanted));
        };
        if (std::strcmp(pInterface, wl_compositor_interface.name) == 0) {
            connection.FpCompositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
        } else if (std::strcmp(pInterface, wl_shm_interface.name) == 0) {
            connection.FpShm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
        } else if (std::strcmp(pInterface, wp_viewporter_interface.name) == 0) {
            connection.FpViewporter = static_cast<wp_viewporter*>(bind(wp_viewporter_interface, 1));
        } else if (std::strcmp(pInterface, zwlr_layer_shell_v1_interface.name) == 0) {
            connection.FpLayerShell =
                static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, 3));
        } else if (std::strcmp(pInterface, zxdg_output_manager_v1_interface.name) == 0) {
            connection.FpXdgOutputManager =
                static_cast<zxdg_output_manager_v1*>(bind(zxdg_output_manager_v1_interface, 3));
            // The manager may be announced after some outputs. Those outputs get their xdg-output
            // here, and DescribeOutput skips any output that already has one.
            for (TMyWaylandOutput& output : connection.FOutputs) {
                connection.DescribeOutput(output);
            }
        } else if (std::strcmp(pInterface, wl_output_interface.name) == 0) {
            connection.AddOutput(iName, iVersion);
        }
    }

    // Only outputs are tracked, so removing any other kind of global changes nothing here.
    static void GlobalRemove(void* pData, wl_registry*, std::uint32_t iName) {
        TMyWaylandConnection& connection = Of(pData);
        auto& outputs = connection.FOutputs;
        const auto it = std::find_if(outputs.begin(), outputs.end(), [iName](const auto& output) {
            return output.iGlobal == iName;
        });
        if (it == outputs.end()) {
            return;
        }
        if (it->pXdgOutput) {
            zxdg_output_v1_destroy(it->pXdgOutput);
        }
        // Release exists from version 3 and also tells the compositor; an older proxy can only be
        // destroyed on this side.
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(it->pOutput)) >=
            WL_OUTPUT_RELEASE_SINCE_VERSION) {
            wl_output_release(it->pOutput);
        } else {
            wl_output_destroy(it->pOutput);
        }
        outputs.erase(it);
    }

    // Geometry, done, scale and description carry nothing used here, but the listener table needs
    // a function for every event.
    static void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
    }

    static void OutputMode(void* pData, wl_output* pOutput, std::uint32_t iFlags,
                           std::int32_t iWidth, std::int32_t iHeight, std::int32_t) {
        TMyWaylandOutput* pFound = Of(pData).FindOutput(pOutput);
        // The layout's size comes from xdg-output where there is one.
        if (pFound && !pFound->pXdgOutput && (iFlags & WL_OUTPUT_MODE_CURRENT)) {
            pFound->Width = iWidth;
            pFound->Height = iHeight;
        }
    }

    static void OutputDone(void*, wl_output*) {}
    static void OutputScale(void*, wl_output*, std::int32_t) {}

    // Both the wl_output name event and the xdg-output name event write sName, so whichever
    // arrives last wins.
    static void OutputName(void* pData, wl_output* pOutput, const char* pName) {
        if (TMyWaylandOutput* pFound = Of(pData).FindOutput(pOutput)) {
            pFound->sName = pName;
        }
    }

    static void OutputDescription(void*, wl_output*, const char*) {}

    static void XdgPosition(void* pData, zxdg_output_v1* pXdgOutput, std::int32_t iX,
                            std::int32_t iY) {
        if (TMyWaylandOutput* pFound = Of(pData).FindOutput(pXdgOutput)) {
            pFound->X = iX;
            pFound->Y = iY;
        }
    }

    // The xdg-output size is the output's size in the compositor's layout. Once an xdg-output
    // exists, OutputMode stops writing, so this size is kept.
    static void XdgSize(void* pData, zxdg_output_v1* pXdgOutput, std::int32_t iWidth,
                        std::int32_t iHeight) {
        if (TMyWaylandOutput* pFound = Of(pData).FindOutput(pXdgOutput)) {
            pFound->Width = iWidth;
            pFound->Height = iHeight;
        }
    }

    static void XdgDone(void*, zxdg_output_v1*) {}

    static void XdgName(void* pData, zxdg_output_v1* pXdgOutput, const char* pName) {
        if (TMyWaylandOutput* pFound = Of(pData).FindOutput(pXdgOutput)) {
            pFound->sName = pName;
        }
    }

    static void XdgDescription(void*, zxdg_output_v1*, const char*) {}

    // The order in each table follows the protocol's event order. A function in the wrong slot
    // would be called with another event's arguments.
    static constexpr wl_registry_listener kRegistry = {Global, GlobalRemove};
    static constexpr wl_output_listener kOutput = {OutputGeometry, OutputMode, OutputDone,
                                                   OutputScale,    OutputName, OutputDescription};
    static constexpr zxdg_output_v1_listener kXdgOutput = {XdgPosition, XdgSize, XdgDone, XdgName,
                                                           XdgDescription};
};

std::unique_ptr<TMyWaylandConnection> TMyWaylandConnection::Open() {
    wl_display* pDisplay = wl_display_connect(nullptr);
    if (!pDisplay) {
        return nullptr;
    }
    // The constructor installs the registry listener, so the round trips below deliver the globals
    // to it.
    std::unique_ptr<TMyWaylandConnection> connection(new TMyWaylandConnection(pDisplay));
    // The first round trip brings the globals, the second the outputs' descriptions.
    if (!connection->Roundtrip() || !connection->Roundtrip() || !connection->FpCompositor) {
        // The half-built connection is dropped, and its destructor frees whatever the round trips
        // bound.
        return nullptr;
    }
    return connection;
}

TMyWaylandConnection::TMyWaylandConnection(wl_display* pDisplay) : FpDisplay(pDisplay) {
    FpRegistry = wl_display_get_registry(FpDisplay);
    wl_registry_add_listener(FpRegistry, &TListeners::kRegistry, this);
}

TMyWaylandConnection::~TMyWaylandConnection() {
    // Disconnecting takes every object of the connection with it on the compositor's side;
    // the proxies are freed here.
    for (TMyWaylandOutput& output : FOutputs) {
        // Each xdg-output is destroyed before the wl_output it describes.
        if (output.pXdgOutput) {
            zxdg_output_v1_destroy(output.pXdgOutput);
        }
        wl_output_destroy(output.pOutput);
    }
    if (FpXdgOutputManager) {
        zxdg_output_manager_v1_destroy(FpXdgOutputManager);
    }
    if (FpLayerShell) {
        zwlr_layer_shell_v1_destroy(FpLayerShell);
    }
    if (FpViewporter) {
        wp_viewporter_destroy(FpViewporter);
    }
    if (FpShm) {
        wl_shm_destroy(FpShm);
    }
    if (FpCompositor) {
        wl_compositor_destroy(FpCompositor);
    }
    // The registry and the display go last: every proxy above belongs to this display, and
    // disconnecting frees it.
    wl_registry_destroy(FpRegistry);
    wl_display_disconnect(FpDisplay);
}

int TMyWaylandConnection::Fd() const {
    return wl_display_get_fd(FpDisplay);
}

bool TMyWaylandConnection::Dispatch() {
    // Other threads read this socket for their own queues: reading goes through the
    // library's prepare/read protocol, so whichever thread reads, each queue gets its events.
    while (wl_display_prepare_read(FpDisplay) != 0) {
        // Preparing fails while this thread's queue still holds events. Those are dispatched
        // first, then preparing is tried again.
        if (wl_display_dispatch_pending(FpDisplay) < 0) {
            return false;
        }
    }
    // Queued requests are sent before reading, so the compositor can answer them.
    wl_display_flush(FpDisplay);
    pollfd readable{Fd(), POLLIN, 0};
    // A zero timeout keeps the UI thread from waiting. When nothing can be read, the prepared read
    // has to be cancelled, or other threads waiting in read_events would stay blocked.
    if (poll(&readable, 1, 0) > 0) {
        if (wl_display_read_events(FpDisplay) < 0) {
            return false;
        }
    } else {
        wl_display_cancel_read(FpDisplay);
    }
    // Dispatches the events just read, together with any that were already queued. A negative
    // result means the connection failed.
    return wl_display_dispatch_pending(FpDisplay) >= 0;
}

void TMyWaylandConnection::Flush() {
    wl_display_flush(FpDisplay);
}

// Blocks until the compositor has handled every request sent so far and the events before its
// reply have been dispatched. It returns false on a connection error.
bool TMyWaylandConnection::Roundtrip() {
    return wl_display_roundtrip(FpDisplay) >= 0;
}

void TMyWaylandConnection::AddOutput(std::uint32_t iGlobal, std::uint32_t iVersion) {
    TMyWaylandOutput& output = FOutputs.emplace_back();
    output.iGlobal = iGlobal;
    output.pOutput = static_cast<wl_output*>(
        wl_registry_bind(FpRegistry, iGlobal, &wl_output_interface, std::min(iVersion, 4u)));
    wl_output_add_listener(output.pOutput, &TListeners::kOutput, this);
    DescribeOutput(output);
}

void TMyWaylandConnection::DescribeOutput(TMyWaylandOutput& output) {
    // Without the manager, an output keeps the size from its wl_output mode events. An output
    // never gets a second xdg-output.
    if (!FpXdgOutputManager || output.pXdgOutput) {
        return;
    }
    output.pXdgOutput = zxdg_output_manager_v1_get_xdg_output(FpXdgOutputManager, output.pOutput);
    zxdg_output_v1_add_listener(output.pXdgOutput, &TListeners::kXdgOutput, this);
}

// Matches either the wl_output proxy or the xdg-output proxy, so both listener tables share one
// lookup. It returns null for an object that is not tracked, such as one arriving after its output
// was removed.
TMyWaylandOutput* TMyWaylandConnection::FindOutput(const void* pObject) {
    const auto it = std::find_if(FOutputs.begin(), FOutputs.end(), [pObject](const auto& output) {
        return output.pOutput == pObject || output.pXdgOutput == pObject;
    });
    return it == FOutputs.end() ? nullptr : &*it;
}

} // namespace skivra
