// vk-screen-capture FILE: writes a picture of the whole screen of the X display in DISPLAY to FILE
// (PNG). Used by scripts/run.sh to keep what the application showed when it ran without a screen
// of its own. Exit status: 0 written, 1 no screen or the file could not be written.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vk-screen-capture FILE.png\n");
        return 1;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
    {
        std::fprintf(stderr, "vk-screen-capture: no screen\n");
        return 1;
    }
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG"))
    {
        std::fprintf(stderr, "vk-screen-capture: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
