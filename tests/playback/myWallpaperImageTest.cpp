/*
 * Checks the wallpaper image code against hand-worked numbers: fit and fill sizes, where a picture
 * is placed on a monitor for each alignment, tiling through an offset, whole-desktop drawing for
 * each style and monitor layout, composing from the values a store holds, the picture codec, and
 * rearranging a desktop-sized image so it can tile from screen (0, 0). Expected screens are given
 * as functions of a screen point and compared through ShowsOnScreen, with MonitorAt telling which
 * monitor, if any, holds the point. Before each test the ComposeTest fixture writes a settings
 * file holding the desktop colour, so its store always has that colour to fall back on.
 */
#include "playback/myWallpaperImage.h"

#include "core/wallpaper/myFileWallpaperStore.h"
#include "kit/TempFolder.h"
#include "kit/WallpaperTestImages.h"
#include "playback/myQtPictureCodec.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <fstream>

namespace skivra {
namespace {

using test::HalvesImage;
using test::Layouts;
using test::Mod;
using test::MonitorAt;
using test::NumberedImage;
using test::ShowsOnScreen;
using test::SolidImage;

constexpr std::uint32_t clBack = 0x302010; // 0x00BBGGRR
constexpr std::uint32_t clFill = 0x0000F0;
constexpr std::uint32_t clDesk = 0x605040;
// rgbBack is clBack, rgbFill is clFill and rgbDesk is clDesk, with the bytes in Qt's order; pixels
// read back from images are compared against these.
const QRgb rgbBack = qRgb(0x10, 0x20, 0x30);
const QRgb rgbFill = qRgb(0xF0, 0, 0);
const QRgb rgbDesk = qRgb(0x40, 0x50, 0x60);
// rgbPicture has no cl twin: it only colours the solid test pictures.
const QRgb rgbPicture = qRgb(200, 100, 50);

// Gives a drawing with distinct back and fill colours, so a test can tell the area round a picture
// on a monitor (back) from desktop area that no monitor covers (fill).
TMyWallpaperDrawing Drawing(TMyWallpaperStyle style) {
    TMyWallpaperDrawing drawing;
    drawing.Style = style;
    drawing.Back = clBack;
    drawing.Fill = clFill;
    return drawing;
}

TEST(WallpaperSizes, FitAndFill) {
    struct Case {
        int pw, ph, W, H;
        TMyPlacedSize fit, fill;
    };
    // Sizes truncate and offsets halve toward zero: 16 by 9 fitted to 40 wide is 22.5 high, kept
    // as 22 at y = (30 - 22) / 2 = 4; filled to 30 high it is 53.3 wide, kept as 53 at x = (40 -
    // 53) / 2 = -6. A zero or negative picture side gives an all-zero placement.
    const Case cases[] = {
        {1920, 1080, 1280, 1024, {1280, 720, 0, 152}, {1820, 1024, -270, 0}},
        {1280, 1024, 1280, 1024, {1280, 1024, 0, 0}, {1280, 1024, 0, 0}},
        {100, 400, 300, 200, {50, 200, 125, 0}, {300, 1200, 0, -500}},
        {16, 9, 40, 30, {40, 22, 0, 4}, {53, 30, -6, 0}},
        {0, 10, 40, 30, {}, {}},
        {10, 0, 40, 30, {}, {}},
        {-5, 10, 40, 30, {}, {}},
    };
    for (const Case& c : cases) {
        const TMyPlacedSize fit = FitSize(c.pw, c.ph, c.W, c.H);
        const TMyPlacedSize fill = FillSize(c.pw, c.ph, c.W, c.H);
        // Packing the four values into vectors lets one expectation print all of them on a
        // mismatch.
        EXPECT_EQ((std::vector{fit.w, fit.h, fit.x, fit.y}),
                  (std::vector{c.fit.w, c.fit.h, c.fit.x, c.fit.y}))
            << c.pw << "x" << c.ph << " in " << c.W << "x" << c.H;
        EXPECT_EQ((std::vector{fill.w, fill.h, fill.x, fill.y}),
                  (std::vector{c.fill.w, c.fill.h, c.fill.x, c.fill.y}))
            << c.pw << "x" << c.ph << " over " << c.W << "x" << c.H;
    }
}

TEST(WallpaperPlacement, EveryAlignment) {
    // Monitor 1 is 40 by 30 at (10, -40), so its corner and both differences show plainly in every
    // expected point.
    const TMyDesktopGeometry geometry =
        TMyDesktopGeometry::FromMonitors({QRect(0, 0, 100, 100), QRect(10, -40, 40, 30)});
    struct Case {
        std::uint8_t align;
        int w, h;
        QPoint expected;
    };
    // On the second monitor: dx = 30, dy = 24 for a 10 by 6 picture.
    const Case cases[] = {
        {1, 10, 6, {25, -28}},
        {2, 10, 6, {10, -28}},
        {3, 10, 6, {40, -28}},
        {4, 10, 6, {25, -40}},
        {5, 10, 6, {25, -16}},
        {6, 10, 6, {10, -40}},
        {7, 10, 6, {10, -16}},
        {8, 10, 6, {40, -40}},
        {9, 10, 6, {40, -16}},
        {10, 10, 6, {15, -33}},
        // Halves of negative differences round toward zero: dx = -5, dy = -3.
        {1, 45, 33, {8, -41}},
        {9, 45, 33, {5, -43}},
        // No alignment: centred for every style but tiling.
        {0, 10, 6, {25, -28}},
    };
    // Reading the cases: 1 centres (10 + 30 / 2 = 25, -40 + 24 / 2 = -28); 2 and 3 keep the
    // vertical centre at the left and right edges; 4 and 5 keep the horizontal centre at the top
    // and bottom; 6 to 9 are the four corners; 10 puts the picture at the monitor's corner plus
    // the offsets (10 + 5, -40 + 7). Every other alignment ignores the offsets.
    for (const Case& c : cases) {
        TMyWallpaperDrawing drawing = Drawing(wsCenter);
        drawing.Align = c.align;
        drawing.OffsetX = 5;
        drawing.OffsetY = 7;
        // Monitor index 1 is the monitor being drawn. PlaceImage can change the drawing it is
        // given, as the tiling checks below show.
        EXPECT_EQ(PlaceImage(drawing, geometry, 1, c.w, c.h), c.expected)
            << "align " << int(c.align) << " size " << c.w << "x" << c.h;
    }
    // Tiling without alignment anchors at the reference monitor's corner; an out-of-range
    // reference becomes 0 and stays 0 for the rest of the drawing.
    TMyWallpaperDrawing tiling = Drawing(wsTiling);
    tiling.TileMonitor = 7;
    // Reference 7 is past the two monitors, so it is reset to 0 and the anchor is monitor 0's
    // corner (0, 0); as a side effect Align becomes 6, the top-left alignment.
    EXPECT_EQ(PlaceImage(tiling, geometry, 1, 10, 6), QPoint(0, 0));
    EXPECT_EQ(tiling.TileMonitor, 0);
    EXPECT_EQ(tiling.Align, 6);
    tiling.TileMonitor = -1;
    // -1 anchors at the monitor being drawn, here monitor 1's corner (10, -40).
    EXPECT_EQ(PlaceImage(tiling, geometry, 1, 10, 6), QPoint(10, -40));
    tiling.TileMonitor = -2;
    // -2 is out of range on the negative side and falls back to monitor 0, as 7 does.
    EXPECT_EQ(PlaceImage(tiling, geometry, 1, 10, 6), QPoint(0, 0));
    // Desktop zoom centres on the whole desktop (0, -40, 100, 140).
    TMyWallpaperDrawing zoom = Drawing(wsDesktopZoom);
    // The desktop is 100 by 140 from (0, -40), so x = (100 - 50) / 2 = 25 and y = -40 + (140 - 40)
    // / 2 = 10; the monitor index plays no part.
    EXPECT_EQ(PlaceImage(zoom, geometry, 0, 50, 40), QPoint(25, 10));
}

TEST(WallpaperTiling, GridThroughTheOffset) {
    // A numbered picture makes each pixel tell its column and row, so a wrong source column shows.
    const QImage picture = NumberedImage(100, 3);
    QImage target(250, 7, QImage::Format_RGB32);
    // The monitor at -1920 of the primary's grid: its first column is picture column 80.
    TileImage(target, picture, 1920, 0);
    // Target column 0 maps to picture column (0 - 1920) mod 100 = 80, and column 20 to (20 - 1920)
    // mod 100 = 0.
    EXPECT_EQ(target.pixel(0, 0), picture.pixel(80, 0));
    EXPECT_EQ(target.pixel(20, 0), picture.pixel(0, 0));
    // Short pictures go through a strip; pictures half the target's height and more are
    // drawn tile by tile, including one larger than the target.
    for (const QImage& tile : {picture, NumberedImage(100, 4), NumberedImage(300, 9)}) {
        // The offsets include negative ones and ones far beyond the picture's size, such as 1920
        // and -250, so the wrap must work in both directions and over many tiles.
        for (const auto& [ox, oy] : {std::pair{1920, 0}, {-7, 2}, {0, -4}, {99, 3}, {-250, 11}}) {
            target.fill(Qt::black);
            TileImage(target, tile, ox, oy);
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    // Every target pixel must be the tile pixel at the non-negative remainder of
                    // its position minus the offset, which is one grid through (ox, oy). ASSERT
                    // stops at the first wrong pixel.
                    ASSERT_EQ(target.pixel(x, y),
                              tile.pixel(Mod(x - ox, tile.width()), Mod(y - oy, tile.height())))
                        << tile.width() << "x" << tile.height() << " offset " << ox << "," << oy
                        << " at " << x << "," << y;
                }
            }
        }
    }
    // An empty target or an empty picture must return without drawing anything.
    QImage empty;
    TileImage(empty, picture, 0, 0); // nothing to fill, nothing happens
    TileImage(target, QImage(), 0, 0);
}

// What a picture in its own size shows at a screen point of the picture placed at (px, py).
QRgb PictureOrBack(const QImage& picture, int X, int Y, int px, int py) {
    // Works in picture coordinates; any point outside the picture's rectangle shows the back
    // colour, which is what the centre style leaves around the picture.
    const int x = X - px;
    const int y = Y - py;
    if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height()) {
        return picture.pixel(x, y);
    }
    return rgbBack;
}

TEST(WallpaperDrawing, CentredOnEveryMonitor) {
    // Two sizes, 10 by 7 and 50 by 44, are each checked on every test layout.
    for (const QImage& picture : {NumberedImage(10, 7), NumberedImage(50, 44)}) {
        for (const test::TLayout& layout : Layouts()) {
            const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(layout.monitors);
            QImage image;
            // DrawWallpaperImage fills the image in; clDesk only matters where a colour resolves
            // to the desktop colour.
            DrawWallpaperImage(image, picture, Drawing(wsCenter), geometry, clDesk);
            EXPECT_TRUE(ShowsOnScreen(
                image, geometry,
                [&](int X, int Y) {
                    // Points on no monitor get the fill colour; all other points show the picture
                    // centred on their own monitor with integer halving, over the back colour.
                    const int m = MonitorAt(geometry, X, Y);
                    if (m < 0) {
                        return rgbFill;
                    }
                    const QRect& rc = geometry.Monitors[static_cast<std::size_t>(m)];
                    return PictureOrBack(picture, X, Y,
                                         rc.left() + (rc.width() - picture.width()) / 2,
                                         rc.top() + (rc.height() - picture.height()) / 2);
                }))
                << layout.pName << ", picture " << picture.width();
        }
    }
}

TEST(WallpaperDrawing, TiledOnOneGrid) {
    const QImage picture = NumberedImage(9, 7);
    // 0 and 1 pick a monitor, -1 makes each monitor anchor its own grid, and 7 and -3 are out of
    // range for every layout, so they must behave like 0.
    for (const std::int32_t iTileMonitor : {0, 1, -1, 7, -3}) {
        for (const test::TLayout& layout : Layouts()) {
            const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(layout.monitors);
            TMyWallpaperDrawing drawing = Drawing(wsTiling);
            drawing.TileMonitor = iTileMonitor;
            QImage image;
            DrawWallpaperImage(image, picture, drawing, geometry, clDesk);
            const int iCount = static_cast<int>(geometry.Monitors.size());
            // Mirrors the reset that PlaceImage does: a reference below -1 or past the last
            // monitor becomes 0.
            const int iReference = iTileMonitor < -1 || iTileMonitor >= iCount ? 0 : iTileMonitor;
            EXPECT_TRUE(ShowsOnScreen(
                image, geometry,
                [&](int X, int Y) {
                    const int m = MonitorAt(geometry, X, Y);
                    if (m < 0) {
                        return rgbFill;
                    }
                    const QRect& anchor =
                        geometry
                            .Monitors[static_cast<std::size_t>(iReference == -1 ? m : iReference)];
                    // Every monitor shows one grid through its anchor's corner, so monitors that
                    // share an anchor line up.
                    return picture.pixel(Mod(X - anchor.left(), 9), Mod(Y - anchor.top(), 7));
                }))
                << layout.pName << ", reference " << iTileMonitor;
        }
    }
}

// The scaled styles draw a block of the picture's colour; where each block lies.
TEST(WallpaperDrawing, ScaledStylesPlaceTheirBlock) {
    // A solid colour means only the bounds of each block matter, not how its pixels were scaled.
    const QImage picture = SolidImage(16, 9, rgbPicture);
    struct Case {
        TMyWallpaperStyle style;
        const char* pLayout;
        std::vector<QRect> blocks; // one per monitor, screen coordinates
    };
    const std::vector<QRect> sideBySide = {QRect(0, 0, 40, 30), QRect(40, 0, 40, 30)};
    // Each case lists one block per monitor, in MonitorAt's order. The desktop zoom lists the same
    // desktop-wide block for both monitors because one picture spans the whole desktop and each
    // monitor shows its own part of it.
    const Case cases[] = {
        {wsStretch, "side by side", {QRect(0, 0, 40, 30), QRect(40, 0, 40, 30)}},
        {wsFullScreen, "side by side", {QRect(0, 4, 40, 22), QRect(40, 4, 40, 22)}},
        {wsMonitorZoom, "side by side", {QRect(-6, 0, 53, 30), QRect(34, 0, 53, 30)}},
        // The desktop is 80 by 30: 80 by 45, centred at y = (30 - 45) div 2 = -7.
        {wsDesktopZoom, "side by side", {QRect(0, -7, 80, 45), QRect(0, -7, 80, 45)}},
        {wsStretch, "left and above", {QRect(0, 0, 40, 30), QRect(-30, -20, 30, 20)}},
        // 30 by 20 monitor: 30 by 16 at y = 2.
        {wsFullScreen, "left and above", {QRect(0, 4, 40, 22), QRect(-30, -18, 30, 16)}},
        // 30 by 20 monitor: 30 by 16 < 20, so 35 by 20 at x = -2.
        {wsMonitorZoom, "left and above", {QRect(-6, 0, 53, 30), QRect(-32, -20, 35, 20)}},
        // The desktop is (-30, -20) 70 by 50: 88 by 50 at x = (70 - 88) div 2 - 30 = -39.
        {wsDesktopZoom, "left and above", {QRect(-39, -20, 88, 50), QRect(-39, -20, 88, 50)}},
        {wsFullScreen, "portrait", {QRect(0, 4, 40, 22), QRect(40, 9, 20, 11)}},
    };
    // Layouts are looked up by name, so the cases stay valid if the layouts are reordered.
    for (const Case& c : cases) {
        const auto it =
            std::find_if(Layouts().begin(), Layouts().end(),
                         [&](const test::TLayout& l) { return l.pName == std::string(c.pLayout); });
        ASSERT_NE(it, Layouts().end());
        const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(it->monitors);
        QImage image;
        DrawWallpaperImage(image, picture, Drawing(c.style), geometry, clDesk);
        EXPECT_TRUE(ShowsOnScreen(image, geometry,
                                  [&](int X, int Y) {
                                      const int m = MonitorAt(geometry, X, Y);
                                      if (m < 0) {
                                          return rgbFill;
                                      }
                                      const QRect& block = c.blocks[static_cast<std::size_t>(m)];
                                      // Bounds are half-open: a 40-wide block at 0 covers X from 0
                                      // to 39.
                                      return X >= block.left() &&
                                                     X < block.left() + block.width() &&
                                                     Y >= block.top() &&
                                                     Y < block.top() + block.height()
                                                 ? rgbPicture
                                                 : rgbBack;
                                  }))
            << "style " << c.style << " on " << c.pLayout;
    }
}

TEST(WallpaperDrawing, LargePicturesOnRealMonitors) {
    const QRgb left = qRgb(250, 0, 0);
    const QRgb right = qRgb(0, 0, 250);
    // Scaling moves the seam between the two halves, and the checks below look for it where the
    // numbers put it.
    const QImage picture = HalvesImage(1920, 1080, left, right);
    const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors({QRect(0, 0, 1280, 1024)});
    QImage image;
    // Monitor zoom: 1820 by 1024 at x = -270, so the halves meet at column 640.
    DrawWallpaperImage(image, picture, Drawing(wsMonitorZoom), geometry, clDesk);
    // The seam at picture column 960 lands at -270 + 960 * 1820 / 1920 = 640. Columns 637 and 643
    // keep a three-pixel margin on each side, where scaling may blend the halves.
    for (const int y : {0, 512, 1023}) {
        EXPECT_EQ(image.pixel(0, y), left);
        EXPECT_EQ(image.pixel(637, y), left);
        EXPECT_EQ(image.pixel(643, y), right);
        EXPECT_EQ(image.pixel(1279, y), right);
    }
    // Full screen: 1280 by 720 at y = 152.
    DrawWallpaperImage(image, picture, Drawing(wsFullScreen), geometry, clDesk);
    // (1024 - 720) / 2 = 152, so rows 152 to 871 hold the picture and rows 151 and 872 are back.
    for (const int x : {0, 1279}) {
        EXPECT_EQ(image.pixel(x, 151), rgbBack);
        EXPECT_NE(image.pixel(x, 152), rgbBack);
        EXPECT_NE(image.pixel(x, 871), rgbBack);
        EXPECT_EQ(image.pixel(x, 872), rgbBack);
    }
    EXPECT_EQ(image.pixel(300, 500), left);
    EXPECT_EQ(image.pixel(1000, 500), right);
    // A strong reduction (averaged first) keeps the layout: 4x smaller centred picture.
    const TMyDesktopGeometry small = TMyDesktopGeometry::FromMonitors({QRect(0, 0, 480, 400)});
    DrawWallpaperImage(image, picture, Drawing(wsFullScreen), small, clDesk);
    EXPECT_EQ(image.pixel(10, 64), rgbBack);
    EXPECT_EQ(image.pixel(10, 65), left);
    EXPECT_EQ(image.pixel(470, 334), right);
    EXPECT_EQ(image.pixel(470, 335), rgbBack);
}

TEST(WallpaperDrawing, EmptyPictureShowsTheBackAndDesktopColourResolves) {
    const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(Layouts()[3].monitors);
    TMyWallpaperDrawing drawing = Drawing(wsStretch);
    // clDesktopColor is resolved to the last argument of DrawWallpaperImage, so the monitors must
    // show rgbDesk.
    drawing.Back = clDesktopColor;
    QImage image;
    // An empty picture draws nothing, so each monitor is all back colour.
    DrawWallpaperImage(image, QImage(), drawing, geometry, clDesk);
    EXPECT_TRUE(ShowsOnScreen(image, geometry, [&](int X, int Y) {
        return MonitorAt(geometry, X, Y) < 0 ? rgbFill : rgbDesk;
    }));
    // An extreme aspect ratio zooms to a block far larger than the desktop; only its visible
    // part is drawn.
    DrawWallpaperImage(image, SolidImage(1, 30000, rgbPicture), Drawing(wsMonitorZoom), geometry,
                       clDesk);
    // Filling a monitor with a 1 by 30000 picture is decided by the monitor's width; the scaled
    // height runs far past the monitor, and every monitor point must still be the picture colour.
    EXPECT_TRUE(ShowsOnScreen(image, geometry, [&](int X, int Y) {
        return MonitorAt(geometry, X, Y) < 0 ? rgbFill : rgbPicture;
    }));
}

// Each test gets a fresh temporary folder, a settings file and a store that reads it; layout 2
// supplies the monitors for every compose.
class ComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The colour is written as a decimal number on an @DesktopColor line before any test reads
        // through the store.
        std::ofstream(folder.Path() + "/desktop.txt") << "@DesktopColor=" << clDesk << "\n";
    }
    // Qt saves in the given format whatever the name's extension says, so a test can give a file a
    // misleading extension.
    std::u16string Save(const QImage& image, std::u16string_view sName, const char* pFormat) {
        const std::u16string sPath = folder / sName;
        EXPECT_TRUE(image.save(QString::fromStdU16String(sPath), pFormat));
        return sPath;
    }
    QImage Compose(std::u16string_view sName) {
        QImage image;
        // ComposeDesktopWallpaper gets only the picture name; it reads style, origin and colour
        // from the store.
        ComposeDesktopWallpaper(image, sName, geometry, store);
        return image;
    }
    test::TempFolder folder;
    // store is declared after folder, so the folder exists when the store is given its path.
    TMyFileWallpaperStore store{folder / u"desktop.txt"};
    TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(Layouts()[2].monitors);
};

TEST_F(ComposeTest, ReadsTheStoresStyleAndOrigin) {
    const QImage picture = NumberedImage(9, 7);
    // The upper-case extension checks that picture kinds are recognised regardless of case.
    const std::u16string sBmp = Save(picture, u"pic.BMP", "bmp");
    // Tiling from the second monitor's corner.
    store.WriteValue(u"TileWallpaper", u"1");
    store.WriteValue(u"WallpaperOriginX", u"1");
    EXPECT_TRUE(ShowsOnScreen(Compose(sBmp), geometry, [&](int X, int Y) {
        // When composing, the area off the monitors takes the desktop colour instead of a fill
        // colour.
        return MonitorAt(geometry, X, Y) < 0 ? rgbDesk
                                             : picture.pixel(Mod(X + 30, 9), Mod(Y + 20, 7));
    }));
    // Centre style; the vertical origin is an offset the default alignment does not use.
    store.WriteValue(u"TileWallpaper", u"0");
    // Style 0 without tiling centres the picture; the back around it also becomes the desktop
    // colour, which is why rgbBack is mapped to rgbDesk.
    store.WriteValue(u"WallpaperStyle", u"0");
    store.WriteValue(u"WallpaperOriginY", u"3");
    EXPECT_TRUE(ShowsOnScreen(Compose(sBmp), geometry, [&](int X, int Y) {
        const int m = MonitorAt(geometry, X, Y);
        if (m < 0) {
            return rgbDesk;
        }
        const QRect& rc = geometry.Monitors[static_cast<std::size_t>(m)];
        const QRgb rgb = PictureOrBack(picture, X, Y, rc.left() + (rc.width() - 9) / 2,
                                       rc.top() + (rc.height() - 7) / 2);
        return rgb == rgbBack ? rgbDesk : rgb;
    }));
}

TEST_F(ComposeTest, PictureKindsAndFailures) {
    // Style 2 stretches, so any readable picture covers each monitor in its own colour.
    store.WriteValue(u"TileWallpaper", u"0");
    store.WriteValue(u"WallpaperStyle", u"2");
    // solidMonitors returns a checker: desktop colour off the monitors and rgb on them. rgb is
    // captured by value because the argument is gone before the checker runs.
    const auto solidMonitors = [&](QRgb rgb) {
        return [&, rgb](int X, int Y) {
            return MonitorAt(geometry, X, Y) < 0 ? rgbDesk : rgb;
        };
    };
    const QImage red = SolidImage(8, 8, qRgb(255, 0, 0));
    EXPECT_TRUE(ShowsOnScreen(Compose(Save(red, u"a.bmp", "bmp")), geometry,
                              solidMonitors(qRgb(255, 0, 0))));
    // The mixed-case .JpEg name checks extension matching again; JPEG is lossy, so the pixel is
    // compared within a summed channel error of 9.
    const QImage jpegImage =
        Compose(Save(SolidImage(16, 16, qRgb(0, 128, 255)), u"b.JpEg", "jpeg"));
    // Point (45, 30) lies on a monitor of layout 2.
    const QRgb jpegPixel = jpegImage.pixel(45, 30);
    EXPECT_LE(std::abs(qRed(jpegPixel) - 0) + std::abs(qGreen(jpegPixel) - 128) +
                  std::abs(qBlue(jpegPixel) - 255),
              9);
    EXPECT_EQ(jpegImage.pixel(45, 10), rgbDesk); // outside the monitors
    // A 3 by 2 GIF: red with one blue pixel.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xf0,
                                 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x03,
                                 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x84, 0x1d, 0x05, 0x00, 0x3b};
    // The bytes are written raw through the folder helper, then read with LoadWallpaperPicture
    // directly, without composing.
    const std::u16string sGif =
        folder.Write(u"d.gif", std::string_view(reinterpret_cast<const char*>(gif), sizeof gif));
    const QImage fromGif = LoadWallpaperPicture(sGif);
    ASSERT_EQ(fromGif.size(), QSize(3, 2));
    EXPECT_EQ(fromGif.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(fromGif.pixel(2, 1), qRgb(0, 0, 255));

    // Everything that gives no picture gives the solid background on every monitor.
    const std::u16string failures[] = {
        folder.Write(u"corrupt.jpg", "\xff\xd8\xff\xe0 not really"),
        folder.Write(u"corrupt.bmp", "BM short"),
        Save(red, u"picture.tiff", "png"), // a kind the desktop does not show
        folder / u"missing.jpg",
        folder.Path16() + u"/",
    };
    // The failure cases are a JPEG signature followed by junk, a truncated BMP, a PNG behind a
    // .tiff name (refused by its extension), a file that does not exist, and a folder path. Each
    // must give only the desktop colour on the monitors. The name is narrowed char by char for
    // printing, which is enough for these ASCII names.
    for (const std::u16string& sName : failures) {
        EXPECT_TRUE(ShowsOnScreen(Compose(sName), geometry, solidMonitors(rgbDesk)))
            << std::string(sName.begin(), sName.end());
    }
}

// The codec reads some kinds straight into its pixels (BMP) and converts the rest; either
// way every pixel comes back as 0x00RRGGBB.
TEST_F(ComposeTest, CodecLoadsEveryKindAsOpaqueRgb) {
    // The translucent pixel checks that alpha is dropped from the result.
    QImage translucent = NumberedImage(7, 5).convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(1, 1, qRgba(10, 20, 30, 40));
    const struct {
        const char16_t* pName;
        const char* pFormat;
        QImage picture;
    } cases[] = {
        {u"plain.bmp", "bmp", NumberedImage(7, 5)},
        {u"alpha.png", "png", translucent},
        {u"grey.png", "png", NumberedImage(6, 3).convertToFormat(QImage::Format_Grayscale8)},
        {u"wide.bmp", "bmp", NumberedImage(301, 2)},
    };
    TMyQtPictureCodec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pFormat);
        // Load returns no value on failure; on success it returns a width, a height and the pixels
        // row by row.
        const std::optional<TMyPixels> pixels = codec.Load(Save(c.picture, c.pName, c.pFormat));
        ASSERT_TRUE(pixels);
        ASSERT_EQ(pixels->Width, c.picture.width());
        ASSERT_EQ(pixels->Height, c.picture.height());
        // Pixels holds exactly one entry per pixel, with no row padding.
        ASSERT_EQ(pixels->Pixels.size(), static_cast<std::size_t>(pixels->Width) * pixels->Height);
        // Qt's own conversion to RGB32 is the reference; masking off the top byte compares the
        // colour only.
        const QImage want = c.picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                ASSERT_EQ(pixels->Pixels[static_cast<std::size_t>(y) * want.width() + x],
                          want.pixel(x, y) & 0xFFFFFFu)
                    << x << "," << y;
            }
        }
    }
    // A PNG signature followed by junk, and a missing file, both give an empty optional.
    EXPECT_FALSE(codec.Load(folder.Write(u"corrupt.png", "\x89PNG not really")));
    EXPECT_FALSE(codec.Load(folder / u"missing.bmp"));
}

TEST_F(ComposeTest, EmptyNameTakesTheDesktopsCurrentPicture) {
    store.WriteValue(u"TileWallpaper", u"0");
    store.WriteValue(u"WallpaperStyle", u"2");
    // SetDesktopWallpaper records the picture the desktop shows now; composing an empty name uses
    // that picture.
    store.SetDesktopWallpaper(Save(SolidImage(4, 4, rgbPicture), u"now.png", "png"));
    EXPECT_TRUE(ShowsOnScreen(Compose(u""), geometry, [&](int X, int Y) {
        return MonitorAt(geometry, X, Y) < 0 ? rgbDesk : rgbPicture;
    }));
}

// The tiling view of the arranged image must show every monitor's own part on it, for
// every layout: screen point (X, Y) shows arranged pixel (X mod W, Y mod H).
TEST(WallpaperArrangement, EachMonitorsPartLandsOnIt) {
    for (const test::TLayout& layout : Layouts()) {
        const TMyDesktopGeometry geometry = TMyDesktopGeometry::FromMonitors(layout.monitors);
        const QImage composed = NumberedImage(geometry.Desktop.width(), geometry.Desktop.height());
        // Tiling the arranged image from screen (0, 0) must reproduce the composed desktop on
        // every monitor.
        const QImage arranged = ArrangeForTiling(composed, geometry, clDesk);
        ASSERT_EQ(arranged.size(), composed.size());
        const int W = arranged.width();
        const int H = arranged.height();
        // QRect's bottom() and right() are inclusive, hence the + 1.
        for (int Y = geometry.Desktop.top(); Y < geometry.Desktop.bottom() + 1; ++Y) {
            for (int X = geometry.Desktop.left(); X < geometry.Desktop.right() + 1; ++X) {
                // Points between monitors have no required value.
                if (MonitorAt(geometry, X, Y) < 0) {
                    continue;
                }
                // Screen column X shows arranged column X mod W; composed column X - left is the
                // same point in the desktop image.
                ASSERT_EQ(arranged.pixel(Mod(X, W), Mod(Y, H)),
                          composed.pixel(X - geometry.Desktop.left(), Y - geometry.Desktop.top()))
                    << layout.pName << " at screen " << X << "," << Y;
            }
        }
    }
}

TEST(WallpaperArrangement, LiteralPlacements) {
    // A secondary left of the primary: desktop -1920..1919, W = 3840.
    const TMyDesktopGeometry left =
        TMyDesktopGeometry::FromMonitors({QRect(0, 0, 1920, 10), QRect(-1920, 0, 1920, 10)});
    // Composed columns 0 to 1919 (colour 1) belong to the left monitor, and columns 1920 to 3839
    // (colour 2) to the primary.
    QImage composed = HalvesImage(3840, 10, qRgb(1, 1, 1), qRgb(2, 2, 2));
    QImage arranged = ArrangeForTiling(composed, left, clDesk);
    // Screen X = 0 is arranged column 0, and screen X = -1920 is column (-1920) mod 3840 = 1920.
    EXPECT_EQ(arranged.pixel(0, 0), qRgb(2, 2, 2)); // the primary's part at x = 0
    EXPECT_EQ(arranged.pixel(1919, 9), qRgb(2, 2, 2));
    EXPECT_EQ(arranged.pixel(1920, 0), qRgb(1, 1, 1)); // the left monitor's at x = 1920
    // Above and shifted left (left -500, width 1920): split at x = W - 500 and x = 0.
    const TMyDesktopGeometry above =
        TMyDesktopGeometry::FromMonitors({QRect(0, 0, 1920, 10), QRect(-500, -10, 1920, 10)});
    ASSERT_EQ(above.Desktop, QRect(-500, -10, 2420, 20));
    composed = NumberedImage(2420, 20);
    arranged = ArrangeForTiling(composed, above, clDesk);
    // Screen (-500, -10) is composed (0, 0) and arranged ((-500) mod 2420, (-10) mod 20) = (1920,
    // 10). Screen (0, -10) is composed (500, 0) and arranged (0, 10). Column 1419 is the upper
    // monitor's last column.
    EXPECT_EQ(arranged.pixel(2420 - 500, 10), composed.pixel(0, 0));
    EXPECT_EQ(arranged.pixel(0, 10), composed.pixel(500, 0));
    EXPECT_EQ(arranged.pixel(1419, 10), composed.pixel(1919, 0));
    // What no monitor covers after the moves is the desktop colour.
    const TMyDesktopGeometry gap =
        TMyDesktopGeometry::FromMonitors({QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)});
    arranged = ArrangeForTiling(NumberedImage(30, 10), gap, clDesk);
    // Column 15 lies between the monitors covering 0..9 and 20..29.
    EXPECT_EQ(arranged.pixel(15, 5), rgbDesk);
    // A lone monitor is its own arrangement: the picture is passed on, not copied.
    const TMyDesktopGeometry single = TMyDesktopGeometry::FromMonitors({QRect(0, 0, 30, 10)});
    composed = NumberedImage(30, 10);
    // Equal constBits means the same pixel buffer is shared, which Qt's implicit sharing permits
    // without a copy.
    EXPECT_EQ(ArrangeForTiling(composed, single, clDesk).constBits(), composed.constBits());
}

} // namespace
} // namespace skivra
