#pragma once

#include <QPixmap>
#include <QSplashScreen>

class QPropertyAnimation;

// The picture shown while the application starts. It fades out once the event loop runs and
// then stays, fully transparent, until whoever made it destroys it.
class CSplash : public QSplashScreen
{
    Q_OBJECT

public:
    CSplash(const QPixmap& picture, Qt::WindowFlags flags);
    ~CSplash() override;

    void SetFadeDuration(int duration_ms) { _Fade_Duration = duration_ms; }
    int GetFadeDuration() const { return _Fade_Duration; }
    // The running or finished fade, or null before FadeOut.
    QPropertyAnimation* GetFadeAnimation() const { return _Fade; }

public slots:
    void FadeOut();

private:
    int _Fade_Duration = 0;
    QPropertyAnimation* _Fade = nullptr;
};
