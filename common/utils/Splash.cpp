#include "common/utils/Splash.h"

#include "common/utils/DbgAssert.h"

#include <QPropertyAnimation>

CSplash::CSplash(const QPixmap& picture, Qt::WindowFlags flags) : QSplashScreen(picture, flags) {}

CSplash::~CSplash()
{
    // The fade has no Qt parent: it must not outlive the window whose opacity it drives.
    delete _Fade;
}

void CSplash::FadeOut()
{
    try
    {
        if (_Fade == nullptr)
        {
            _Fade = new QPropertyAnimation(this, "windowOpacity");
            // Without a compositor the opacity is ignored and a transparent splash would stay on
            // top of the window: it is hidden once the fade has ended (it lives on until main ends).
            connect(_Fade, &QPropertyAnimation::finished, this, &CSplash::hide);
        }
        _Fade->stop();
        _Fade->setDuration(_Fade_Duration);
        _Fade->setStartValue(1.0);
        _Fade->setEndValue(0.0);
        _Fade->start();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}
