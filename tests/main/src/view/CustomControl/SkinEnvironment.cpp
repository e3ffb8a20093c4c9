// Every case of this program runs under the compiled-in dark skin, as the application does.
#include "utility/ApplicationSkin.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace
{
class CSkinEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CApplicationSkin::RegisterApplicationFonts();
        qApp->setStyleSheet(CApplicationSkin::LoadStyleSheet(CApplicationSkin::DARK_SKIN));
    }
};

::testing::Environment* const g_skin = ::testing::AddGlobalTestEnvironment(new CSkinEnvironment);
}
