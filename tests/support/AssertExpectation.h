#pragma once

#include <string>

namespace vktest
{
// Declares, for its lifetime, that failed preconditions with this condition text are expected.
// At its end the test fails unless at least one such report arrived. Reports that no live
// expectation covers fail the running test (from any thread).
class CExpectAssert
{
public:
    explicit CExpectAssert(std::string condition_text, int minimum_count = 1);
    ~CExpectAssert();
    CExpectAssert(const CExpectAssert&) = delete;
    CExpectAssert& operator=(const CExpectAssert&) = delete;

    int Count() const;

private:
    int _Id;
    std::string _Text;
    int _Minimum;
};

// Installs the sink; the test main does this once.
void InstallAssertSink();
}
