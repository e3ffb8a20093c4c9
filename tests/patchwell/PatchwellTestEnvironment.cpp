#include "PatchwellTestSupport.h"

#include <QTemporaryDir>

#include <memory>

namespace
{
// The library's traces go to a debug file of the test process, as the application has them.
class QuietTraces : public ::testing::Environment
{
public:
    void SetUp() override
    {
        _Dir = std::make_unique<QTemporaryDir>();
        pwtest::QuietTraceFolder() = _Dir->path().toStdString();
        patchwell::Updater::StartDebugFile(pwtest::QuietTraceFolder());
    }
    void TearDown() override { patchwell::Updater::StopDebugFile(); }

private:
    std::unique_ptr<QTemporaryDir> _Dir;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QuietTraces);
}
