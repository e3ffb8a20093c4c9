// Pictures of the main window in both skins for review by eye (kept by CI under
// build/<tree>/screenshots): the empty window with its toolbars, show mode, the mute-all overlay
// and a message over the window. The test itself checks what pixels can: each picture is drawn,
// and the two skins differ where the skin says they do.
#include "tests/main/src/shell/ShellFixture.h"

#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>

using namespace shelltest;

namespace
{
using SKIN = CGlobalSettingsModel::APPLICATION_SKIN;

// Lets slides and fades finish before a picture.
void Settle(int ms = 400)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

double MeanLightness(const QImage& image)
{
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
        {
            sum += QColor(image.pixel(x, y)).lightnessF();
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

class ShellScreenshotTest : public ShellFixture
{
protected:
    QImage Shoot(const QString& name)
    {
        const QImage image = Window()->grab().toImage();
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        image.save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png")));
        return image;
    }
    // The window shown and started up, once.
    void Show()
    {
        Controller()->SetStartUpFinishedDelay(0);
        Controller()->ShowApplication();
        Window()->resize(1400, 850);
        ASSERT_TRUE(WaitFor([this] { return Controller()->IsStartUpFinished(); }));
    }
};
}

TEST_F(ShellScreenshotTest, BothSkinsDrawEveryStateOfTheWindow)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    QMap<QString, double> lightness;
    Show();
    for (const auto& [skin, suffix] : {std::pair<SKIN, QString>{CGlobalSettingsModel::LIGHT_APPLICATION_SKIN, "light"},
                                       std::pair<SKIN, QString>{CGlobalSettingsModel::DARK_APPLICATION_SKIN, "dark"}})
    {
        SCOPED_TRACE(suffix.toStdString());
        // Switched at run time, as from the preferences.
        settings->SetApplicationSkin(skin);
        Settle();
        const QImage empty = Shoot(QStringLiteral("main_window_") + suffix);
        ASSERT_FALSE(empty.isNull());
        EXPECT_EQ(empty.size(), Window()->size() * Window()->devicePixelRatioF());
        lightness[suffix] = MeanLightness(empty);

        settings->SetShowModeStatus(true);
        Settle();
        EXPECT_FALSE(Shoot(QStringLiteral("show_mode_") + suffix).isNull());
        settings->SetShowModeStatus(false);

        settings->SetGlobalMute(true);
        Settle();
        const QImage muted = Shoot(QStringLiteral("mute_all_") + suffix);
        // The overlay covers the window: the picture changes.
        EXPECT_NE(muted, empty);
        settings->SetGlobalMute(false);
        ASSERT_TRUE(WaitFor([this] { return Controller()->GetMuteAllPanel() == nullptr; }));

        // A message over the window, pictured while its loop runs, then confirmed.
        QImage message;
        vktest::CModalAnswer answer(
            [&](QWidget* panel)
            {
                Settle(200);
                // The panel is a window of its own above the main window: drawn in where it stands.
                message = Window()->grab().toImage();
                QPainter painter(&message);
                painter.drawPixmap(panel->window()->mapToGlobal(QPoint(0, 0)) - Window()->mapToGlobal(QPoint(0, 0)),
                                   panel->window()->grab());
                painter.end();
                QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
                message.save(QDir(QStringLiteral(SCREENSHOT_DIR))
                                 .filePath(QStringLiteral("message_") + suffix + QStringLiteral(".png")));
                if (auto* frame = qobject_cast<CPanelBaseView*>(panel))
                    frame->ManageRequestToConfirm();
                else
                    panel->close();
            });
        CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_INFO,
                                                             QStringLiteral("A message over the window"), false);
        EXPECT_TRUE(answer.Answered());
        EXPECT_FALSE(message.isNull());
    }
    // The dark skin is darker than the light one.
    EXPECT_LT(lightness["dark"] + 0.1, lightness["light"]);
}
