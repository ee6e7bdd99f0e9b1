/*
 * Tests the label widget's size hint with margins and a frame, the height kept for an empty
 * caption, and its shadow colour. It also tests how a disabled label is drawn with and without the
 * disabled style. The drawing test renders the label with grab and counts pixels near a colour
 * through CountColour.
 */
#include "ui/widgets/myLabel.h"

#include "kit/qtTestApp.h"

#include <QImage>

namespace skivra {
namespace {

TEST(MyLabelTest, AutoSizeLeavesRoomForMarginsAndFrame) {
    TMyLabel label(QStringLiteral("バージョン情報"));
    const QSize plain = label.sizeHint();
    EXPECT_EQ(plain, label.TextSize());
    label.SetBorder(TMyLabel::TBorderStyle::bsSingle);
    label.SetMargins(4, 4, 4, 4);
    // A single border with margins of 4 on every side adds 10 each way: 4 + 4 of margin plus one
    // pixel of frame on each side.
    EXPECT_EQ(label.sizeHint(), plain + QSize(10, 10));
    label.SetMargins(1, 2, 3, 4);
    label.SetBorder(TMyLabel::TBorderStyle::bsNone);
    // The result shows the order is left, top, right, bottom: 1 + 3 = 4 across and 2 + 4 = 6 down,
    // with no frame added.
    EXPECT_EQ(label.sizeHint(), plain + QSize(4, 6));
}

TEST(MyLabelTest, AnEmptyCaptionKeepsTheHeightOfOneBlank) {
    TMyLabel empty;
    TMyLabel blank(QStringLiteral(" "));
    EXPECT_EQ(empty.sizeHint().height(), blank.sizeHint().height());
    EXPECT_GT(empty.sizeHint().height(), 0);
}

TEST(MyLabelTest, ShadowColourIsTheFontColourDarkenedBy32PerPart) {
    // Each part drops by 32 and stops at 0: 100 becomes 68, 20 becomes 0 and 40 becomes 8.
    EXPECT_EQ(TMyLabel::ShadowColor(QColor(100, 20, 40)), QColor(68, 0, 8));
    EXPECT_EQ(TMyLabel::ShadowColor(QColor(0, 0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(TMyLabel::ShadowColor(QColor(255, 32, 33)), QColor(223, 0, 1));
}

// Counts the pixels of the picture of the label that are (nearly) the colour.
int CountColour(TMyLabel& label, const QColor& clColor) {
    const QImage image = label.grab().toImage();
    int iCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A tolerance of 40 per channel lets antialiased edge pixels near the colour count as
            // well.
            if (std::abs(c.red() - clColor.red()) < 40 &&
                std::abs(c.green() - clColor.green()) < 40 &&
                std::abs(c.blue() - clColor.blue()) < 40) {
                ++iCount;
            }
        }
    }
    return iCount;
}

TEST(MyLabelTest, DisabledLabelIsEmbossedOnlyWithTheDisabledStyle) {
    TMyLabel label(QStringLiteral("■■■■"));
    QFont font = label.font();
    font.setPixelSize(24);
    label.setFont(font);
    QPalette palette = label.palette();
    const QColor clRed(220, 0, 0);
    palette.setColor(QPalette::WindowText, clRed);
    // Every palette role gets its own distinct colour, so each count shows which role was used:
    // red for enabled text, green for disabled text, blue for Dark.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 200, 0));
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0, 0, 220));
    label.setPalette(palette);
    label.resize(label.sizeHint());

    EXPECT_GT(CountColour(label, clRed), 50);
    label.setEnabled(false);
    label.SetDisabledStyle(true);
    // With the disabled style, no red pixel remains, and the embossed text shows up in the Dark
    // blue.
    EXPECT_EQ(CountColour(label, clRed), 0) << "the embossed form uses the shadow colour";
    EXPECT_GT(CountColour(label, QColor(0, 0, 220)), 50);
    label.SetDisabledStyle(false);
    EXPECT_GT(CountColour(label, clRed), 50) << "drawn like an enabled label";
    // With the style off, the disabled label keeps the red text and never uses the palette's
    // disabled green.
    EXPECT_EQ(CountColour(label, QColor(0, 200, 0)), 0);
}

} // namespace
} // namespace skivra
