/*
 * Checks that the list pictures are all there, differ from each other and are filled well enough
 * to see, and that numbers outside 1 to 21 give a null icon.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include "ui/qt/ListIcons.h"

namespace {

int OpaquePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 128;
    return n;
}

TEST(ListIconsTest, TwentyOneDistinctFilledPictures) {
    const QImage strip = ui::qt::ListIconStrip(16);
    ASSERT_EQ(strip.size(), QSize(16 * 21, 16));
    QSet<QByteArray> seen;
    for (int n = 1; n <= 21; ++n) {
        // Picture n starts at (n - 1) * 16, so the last one starts at 320 of 336. ARGB32 rows
        // carry no padding, which lets the raw bytes be compared.
        const QImage one = strip.copy((n - 1) * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
        // Each picture covers a good part of its square, so it reads on the list's background.
        EXPECT_GT(OpaquePixels(one), 16 * 16 / 3) << n;
        // This `QByteArray` constructor copies the bytes, so they outlive `one`.
        seen.insert(QByteArray(reinterpret_cast<const char*>(one.constBits()), one.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 21);
    EXPECT_EQ(ui::qt::ListIcons().size(), 21);
}

TEST(ListIconsTest, NumbersOutsideTheListHaveNoPicture) {
    for (int n : {-1, 0, 22}) EXPECT_TRUE(ui::qt::ListIcon(n).isNull()) << n;
    const QPixmap big = ui::qt::ListIcon(20).pixmap(48, 48);
    EXPECT_EQ(big.size(), QSize(48, 48));
    EXPECT_GT(OpaquePixels(big.toImage()), 48 * 48 / 3);
}

}  // namespace
