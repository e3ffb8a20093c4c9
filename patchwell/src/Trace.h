#pragma once

#include <sstream>

namespace patchwell
{
// One diagnostic line on standard output (or standard error), written whole and flushed when the
// object goes: lines of different threads never mix within a line.
class Trace
{
public:
    enum Stream
    {
        OUT,
        ERR
    };
    explicit Trace(Stream stream = OUT) : _Stream(stream) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    template <typename T>
    Trace& operator<<(const T& value)
    {
        _Line << value;
        return *this;
    }

private:
    Stream _Stream;
    std::ostringstream _Line;
};

// A byte as two hexadecimal digits.
std::string Hex2(unsigned value);
}
