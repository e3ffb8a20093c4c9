// Test entry: every test process runs with a private HOME and XDG folders, Qt's standard-path
// test mode and the offscreen platform, so no test touches the user's settings or folders.
#include "tests/support/AssertExpectation.h"
#include "tests/support/TestEnvironment.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#ifdef VK_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    vktest::CTestEnvironment environment;
    QStandardPaths::setTestModeEnabled(true);
    TestApplication::setOrganizationName(QStringLiteral("Pellandro"));
    TestApplication::setApplicationName(QStringLiteral("Varkel Net"));
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vktest::InstallAssertSink();
    return RUN_ALL_TESTS();
}
