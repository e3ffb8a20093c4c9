// varkel-net-demo: the application with the test loudspeaker model standing in for the products
// that the simulated control unit reports, for demos and manual runs (scripts/run.sh --demo). The
// shipped program never links the test model.
//
//   varkel-net-demo --write-demo-project FILE [COUNT]
//       writes a project of COUNT (default 4) loudspeakers with the application's own project
//       writer, makes it the last project of the settings, and ends.
//   varkel-net-demo
//       runs the application; the question to reload the last project is answered yes.
#include "QsLogging/QsLog.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "main/src/ApplicationEntry.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace
{
// The simulated unit's devices report this product (vk-sim-unit --product, its default).
constexpr SYNOPTIC_ITEM_PRODUCT DEMO_PRODUCT = ZYO_L3952;
constexpr const char* DEMO_PRODUCT_CLASS = "CZYOL3952SynopticItemController";
const QString RELOAD_QUESTION = QStringLiteral("Do you want to reload the last project ?");

void RegisterDemoBuilders()
{
    ProductItemCreators::RegisterBuilder(DEMO_PRODUCT_CLASS,
                                         [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                         {
                                             auto item = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                                                 QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
                                             item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                             return item.staticCast<CSynopticItemController>();
                                         });
}

int WriteDemoProject(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: varkel-net-demo --write-demo-project FILE [COUNT]\n");
        return 2;
    }
    const int count = argc >= 4 ? std::atoi(argv[3]) : 4;
    if (count < 1 || count > 1000)
    {
        std::fprintf(stderr, "COUNT: 1 to 1000\n");
        return 2;
    }
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pellandro"));
    QCoreApplication::setApplicationName(QStringLiteral("Varkel Net"));
    if (CManageStartApplication::GetInstance()->Initialize() != CManageStartApplication::INITIALIZE_OK)
    {
        std::fprintf(stderr, "the application folders or settings could not be set up\n");
        return 1;
    }
    // The settings as the application reads them, so that what is saved back is valid.
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (!settings->LoadApplicationSkin() || !settings->Initialize())
    {
        std::fprintf(stderr, "the settings could not be read\n");
        return 1;
    }
    RegisterDemoBuilders();
    CSynopticItemsController* registry = CSynopticItemsController::GetInstance();
    registry->Initialize();
    QPointF place(4000, 4000);
    const auto items =
        registry->AddDevices(DEMO_PRODUCT, static_cast<unsigned long>(count), QStringLiteral("DEMO"), &place, -1);
    // Side by side, as the unit's devices stand on its line (without a window the registry cannot
    // measure the cards, so it would put them all at one place).
    constexpr double CARD_SPACING = 100.0;
    for (int index = 0; index < items.size(); ++index)
        items[index]->SetPosition(QPointF(place.x() + CARD_SPACING * index, place.y()));
    const QString file = QString::fromLocal8Bit(argv[2]);
    const bool saved = items.size() == count && registry->SaveProject(file);
    settings->SetLastFileProject(file);
    settings->SetLoadLastProjectOnStartUp(true);
    settings->Terminate();
    registry->Clear();
    registry->Terminate();
    QsLogging::Logger::instance().waitForWritten();
    std::fprintf(saved ? stdout : stderr, "%s %s with %d loudspeakers\n", saved ? "wrote" : "could not write",
                 qUtf8Printable(file), count);
    return saved ? 0 : 1;
}

// Answers the start-up question to reload the last project, as the person at a demo would.
class CDemoUser : public QObject
{
public:
    CDemoUser()
    {
        connect(&_Timer, &QTimer::timeout, this, &CDemoUser::Poll);
        _Timer.start(50);
    }

private:
    void Poll()
    {
        if (++_Polls > 1200)
        {
            _Timer.stop();
            return;
        }
        auto* frame = qobject_cast<CPanelBaseView*>(QApplication::activeModalWidget());
        auto* message = frame != nullptr ? qobject_cast<CPanelMessageView*>(frame->GetChildWidget()) : nullptr;
        if (message == nullptr || !frame->isVisible() || frame == _Answered)
            return;
        if (!message->GetUi()->_Msg_Text->text().startsWith(RELOAD_QUESTION))
            return;
        _Answered = frame;
        QLOG_INFO() << "Demo: the last project is reloaded";
        QTest::mouseClick(message->GetUi()->_Msg_Button_1, Qt::LeftButton);
        _Timer.stop();
    }

    QTimer _Timer;
    QPointer<QWidget> _Answered;
    int _Polls = 0;
};
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--write-demo-project") == 0)
        return WriteDemoProject(argc, argv);
    std::unique_ptr<CDemoUser> user;
    CApplicationHooks hooks;
    hooks.application_created = [&user]
    {
        RegisterDemoBuilders();
        user = std::make_unique<CDemoUser>();
    };
    const int code = RunApplication(argc, argv, hooks);
    user.reset();
    return code;
}
