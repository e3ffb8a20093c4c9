#include "tests/support/AssertExpectation.h"

#include "common/utils/DbgAssert.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace vktest
{
namespace
{
struct Expectation
{
    std::string text;
    int count = 0;
};

std::mutex g_mutex;
std::map<int, Expectation> g_expectations;
int g_next_id = 0;

void Sink(const char* file, int line, const char* text, bool is_exception)
{
    const std::string condition = text ? text : "";
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto& entry : g_expectations)
        {
            if (entry.second.text == condition)
            {
                ++entry.second.count;
                return;
            }
        }
    }
    ADD_FAILURE() << "unexpected failed precondition" << (is_exception ? " (exception)" : "") << ": \"" << condition
                  << "\" at " << (file ? file : "?") << ":" << line;
}
}

CExpectAssert::CExpectAssert(std::string condition_text, int minimum_count)
    : _Text(std::move(condition_text)), _Minimum(minimum_count)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    _Id = g_next_id++;
    g_expectations[_Id] = Expectation{_Text, 0};
}

CExpectAssert::~CExpectAssert()
{
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        count = g_expectations[_Id].count;
        g_expectations.erase(_Id);
    }
    EXPECT_GE(count, _Minimum) << "expected failed precondition \"" << _Text << "\" was not reported";
}

int CExpectAssert::Count() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_expectations.find(_Id);
    return it == g_expectations.end() ? 0 : it->second.count;
}

void InstallAssertSink()
{
    CAssert::SetSink(&Sink);
}
}
