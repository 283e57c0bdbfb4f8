#include "toolkit/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// A picture drawn once at one size and then scaled would blur on a dense screen: each density
// must get a drawing of its own, with detail that a scaled-up small one lacks.
TEST(IconsTest, EachPixelDensityGetsAPictureDrawnAtItsOwnSize)
{
    for (const char* name : {"polygon", "help", "logo"}) {
        SCOPED_TRACE(name);
        const QIcon icon = pictureIcon(name);
        ASSERT_FALSE(icon.isNull());
        for (const qreal density : {1.0, 1.5, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(24, 24), density);
            EXPECT_EQ(pixmap.devicePixelRatio(), density);
            EXPECT_EQ(qMax(pixmap.width(), pixmap.height()), qRound(24 * density));
        }
        const QImage sharp = icon.pixmap(QSize(24, 24), 2.0).toImage();
        const QImage scaled = icon.pixmap(QSize(24, 24), 1.0).toImage().scaled(sharp.size());
        EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32), scaled.convertToFormat(QImage::Format_ARGB32));
    }
}

} // namespace
