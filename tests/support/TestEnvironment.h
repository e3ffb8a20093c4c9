#pragma once

#include <string>

namespace vktest
{
// Points HOME and the XDG folders at a fresh temporary folder for the life of the object
// and selects the offscreen Qt platform; removes the folder at the end.
class CTestEnvironment
{
public:
    CTestEnvironment();
    ~CTestEnvironment();

    const std::string& Root() const { return _Root; }

private:
    std::string _Root;
};
}
