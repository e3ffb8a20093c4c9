// The splash fades out and then leaves the screen, also where window opacity has no effect.
#include "common/utils/Splash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(SplashTest, FadesOutThenHides)
{
    QPixmap picture(40, 30);
    picture.fill(Qt::darkGray);
    CSplash splash(picture, Qt::WindowStaysOnTopHint);
    splash.show();
    splash.SetFadeDuration(50);
    splash.FadeOut();
    EXPECT_TRUE(splash.isVisible());
    const QDeadlineTimer deadline(10000);
    while (splash.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 0.0);
}
