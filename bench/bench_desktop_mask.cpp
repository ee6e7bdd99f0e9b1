// The cut of the video window over an icon manager at 1920x1080: reading the icon manager's
// pixels, marking the key colour and giving the server the new shape, as one damage report
// of the icon manager leads to; and, in the same run, the plain way to read those pixels
// (XGetImage of the same area, over the wire), which is what a cut without shared memory
// would start with. bench/run-desktop-mask runs it while a video plays and prints the ratio.
#include "platform/x11/myX11DesktopOverlay.h"
#include "platform/x11/myX11DesktopWindow.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace skivra;

constexpr std::uint32_t clKey = 0x100010;
constexpr unsigned long kKeyPixel = 0x100010;

// A desktop of an icon manager's own: the key colour with forty icons and their labels (child
// windows of other colours) in two columns, and the video window cut over it.
struct TDesktop {
    TMyX11Connection connection;
    Window iconManager = None;
    Window video = None;
    std::unique_ptr<TMyX11DesktopOverlay> overlay;

    TDesktop() {
        if (!connection.IsOpen()) {
            std::fprintf(stderr, "no X server on DISPLAY\n");
            std::exit(1);
        }
        TMyX11Display& x = connection.Native();
        const int iWidth = DisplayWidth(x.Get(), DefaultScreen(x.Get()));
        const int iHeight = DisplayHeight(x.Get(), DefaultScreen(x.Get()));
        iconManager = XCreateSimpleWindow(x.Get(), x.Root(), 0, 0, static_cast<unsigned>(iWidth),
                                          static_cast<unsigned>(iHeight), 0, 0, kKeyPixel);
        for (int i = 0; i < 40; ++i) {
            const int iLeft = 20 + (i / 20) * 100;
            const int iTop = 10 + (i % 20) * 52;
            XMapWindow(x.Get(), XCreateSimpleWindow(x.Get(), iconManager, iLeft + 16, iTop, 48, 36,
                                                    0, 0, 0x336699 + static_cast<unsigned>(i)));
            XMapWindow(x.Get(), XCreateSimpleWindow(x.Get(), iconManager, iLeft, iTop + 38, 80, 12,
                                                    0, 0, 0xEEEEEE));
        }
        XMapWindow(x.Get(), iconManager);
        video = static_cast<Window>(CreateDesktopWindow(connection, clKey));
        XSync(x.Get(), False);
        overlay = std::make_unique<TMyX11DesktopOverlay>(x, video, iconManager, clKey);
        overlay->Show({0, 0, iWidth, iHeight});
    }
};

TDesktop& Desktop() {
    static TDesktop desktop;
    return desktop;
}

void BM_CutOverIconManager(benchmark::State& state) {
    TDesktop& desktop = Desktop();
    for (auto _ : state) {
        desktop.overlay->Recut();
        // Until the server has taken the shape.
        XSync(desktop.connection.Native().Get(), False);
    }
}
BENCHMARK(BM_CutOverIconManager)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetImage(benchmark::State& state) {
    TDesktop& desktop = Desktop();
    Display* display = desktop.connection.Native().Get();
    const int iWidth = DisplayWidth(display, DefaultScreen(display));
    const int iHeight = DisplayHeight(display, DefaultScreen(display));
    for (auto _ : state) {
        const Pixmap pixmap = XCompositeNameWindowPixmap(display, desktop.iconManager);
        XImage* pImage = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(iWidth),
                                   static_cast<unsigned>(iHeight), AllPlanes, ZPixmap);
        benchmark::DoNotOptimize(pImage);
        if (pImage) {
            XDestroyImage(pImage);
        }
        XFreePixmap(display, pixmap);
        XSync(display, False);
    }
}
BENCHMARK(BM_GetImage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
