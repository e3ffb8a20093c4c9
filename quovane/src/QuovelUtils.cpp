#include "quovane/src/QuovelUtils.h"

#include <climits>
#include <unistd.h>

std::vector<std::string> split(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (!delimiter.empty())
    {
        const size_t found = text.find(delimiter, start);
        if (found == std::string::npos)
            break;
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

double localized_stod(const std::string& text, const std::string& separator)
{
    const std::vector<std::string> pieces = split(text, separator);
    if (pieces.size() != 2)
        throw std::runtime_error("Invalid arguments");
    const double whole = std::stod(pieces[0]);
    double fraction = std::stod(pieces[1]);
    for (size_t i = 0; i < pieces[1].size(); ++i)
        fraction /= 10.0;
    if (!pieces[0].empty() && pieces[0][0] == '-')
        return whole - fraction;
    return whole + fraction;
}

std::string getExecutableDir()
{
    char path[1024] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(path) - 1)
        return ".";
    std::string text(path, static_cast<size_t>(length));
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : text.substr(0, slash);
}

std::string getCurrentWorkingDir()
{
    char path[1024] = {};
    if (getcwd(path, sizeof(path)) == nullptr)
        return ".";
    return path;
}
