#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vktest
{
CTestEnvironment::CTestEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vktest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test home folder");
    _Root = pattern;
    const std::filesystem::path root(_Root);
    for (const char* sub : {"config", "data", "cache", "runtime"})
        std::filesystem::create_directories(root / sub);
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    setenv("HOME", _Root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

CTestEnvironment::~CTestEnvironment()
{
    std::error_code ignored;
    std::filesystem::remove_all(_Root, ignored);
}
}
