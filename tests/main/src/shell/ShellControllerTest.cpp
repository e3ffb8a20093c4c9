// The main view controller and the main window in the test process, with test doubles for the
// later services: start-up order, the update offer, the 400 ms start, closing, the debug chord,
// the overlays and the assertion panel.
#include "tests/main/src/shell/ShellFixture.h"

#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelBaseView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTest>

using namespace shelltest;

namespace
{
bool WaitFor(const std::function<bool()>& condition, int limit_ms = 10000)
{
    const QDeadlineTimer deadline(limit_ms);
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class ShellControllerTest : public ShellFixture
{
};
}

TEST_F(ShellControllerTest, InitializeStartsTheServicesInOrderAndShowsAfterTheStartUpDelay)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    EXPECT_EQ(Sequence({"Global management", "Skin applied", "double: matching initialize", "Controllers initialized",
                        "double: osc initialize", "double: osc start", "double: cloud initialize",
                        "Background tools initialized", "Geometry applied"}),
              QStringList({"Global management", "Skin applied", "double: matching initialize",
                           "Controllers initialized", "double: osc initialize", "double: osc start",
                           "double: cloud initialize", "Background tools initialized", "Geometry applied"}));

    // Nothing communicates before the window has been up for the start-up delay.
    Controller()->SetStartUpFinishedDelay(200);
    QElapsedTimer shown;
    shown.start();
    Controller()->ShowApplication();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Controller()->IsStartUpFinished());
    ASSERT_TRUE(WaitFor([this] { return Controller()->IsStartUpFinished(); }));
    EXPECT_GE(shown.elapsed(), 190);
    EXPECT_EQ(Sequence({"Start-up finished", "Links started", "Communication tasks started"}),
              QStringList({"Start-up finished", "Links started", "Communication tasks started"}));
}

TEST_F(ShellControllerTest, UpdateOfferCleansADeclinedUpdateAndEndsStartUpOnARestartingOne)
{
    // Listed out of order: the larger run action is offered first.
    _Updaters._Entries = {QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("second", 1, true, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("none", 1, false, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("first", 2, true, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("third", 0, true, true, true))};
    CPanelScript script({false, true});
    EXPECT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_UPDATE_LAUNCHED);
    ASSERT_EQ(script.Texts().size(), 2);
    EXPECT_EQ(script.Texts()[0],
              QStringLiteral("\"first\" update is found and ready to be installed.\nDo you want to proceed?"));
    EXPECT_EQ(Sequence({"updater first asked", "updater first cleaned", "updater second asked",
                        "updater second launched", "updater none", "updater third", "double: osc"}),
              QStringList(
                  {"updater first asked", "updater first cleaned", "updater second asked", "updater second launched"}));
}

TEST_F(ShellControllerTest, AnUpdateWithoutRestartOrThatFailsToLaunchLetsStartUpGoOn)
{
    _Updaters._Entries = {QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("broken", 2, true, false, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("quiet", 1, true, true, false))};
    // Accept the broken one, read its failure, accept the one that needs no restart.
    CPanelScript script({true, true, true});
    EXPECT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    ASSERT_EQ(script.Texts().size(), 3);
    EXPECT_EQ(script.Texts()[1], QStringLiteral("error [401]: update installer fails"));
    EXPECT_EQ(Sequence({"updater quiet launched", "double: osc start"}),
              QStringList({"updater quiet launched", "double: osc start"}));
}

TEST_F(ShellControllerTest, ClosingAsksRefusesInShowModeAndTerminatesOnce)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    Controller()->SetStartUpFinishedDelay(0);
    Controller()->ShowApplication();
    ASSERT_TRUE(WaitFor([this] { return Controller()->IsStartUpFinished(); }));
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();

    // Show mode: only the notice, never the question; the window stays.
    settings->SetShowModeStatus(true);
    {
        CPanelScript script({true});
        Window()->close();
        EXPECT_EQ(script.Texts(), QStringList{"Exit from the show mode modality to quit the application"});
    }
    EXPECT_TRUE(Window()->isVisible());
    settings->SetShowModeStatus(false);

    // Cancel keeps everything running.
    {
        CPanelScript script({false});
        Window()->close();
        EXPECT_EQ(script.Texts(), QStringList{"Do you really want to quit the application ?"});
    }
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Sequence({"Terminate"}).isEmpty());

    // Confirm terminates in order; a second close passes without a question.
    {
        CPanelScript script({true});
        Window()->close();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Window()->IsClosing());
    Window()->show();
    Window()->close();
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(Sequence({"Terminate", "Communication ended", "double: osc stop", "double: cloud terminate",
                        "Geometry stored", "Settings saved", "Communication registry reset"}),
              QStringList({"Terminate", "Communication ended", "double: osc stop", "double: cloud terminate",
                           "Geometry stored", "Settings saved", "Communication registry reset"}));
}
