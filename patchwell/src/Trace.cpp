#include "Trace.h"

#include "patchwell/Updater.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <streambuf>

namespace patchwell
{
namespace
{
// Constant-initialised, so it serves lines written while the process ends.
std::mutex gTraceMutex;

std::mutex& TraceMutex()
{
    return gTraceMutex;
}

// An unbuffered stream buffer over a C stream: every write goes straight to stdio, which locks
// per call, so the process's threads may share the redirected streams.
class StdioBuffer : public std::streambuf
{
public:
    explicit StdioBuffer(FILE* file) : _File(file) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        return std::fputc(c, _File) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), _File));
    }
    int sync() override { return std::fflush(_File) == 0 ? 0 : -1; }

private:
    FILE* _File;
};

// The redirection of the standard streams into the debug file, undone at unload.
class DebugRedirector
{
public:
    ~DebugRedirector() { Stop(); }

    bool Start(const std::string& folder)
    {
        const std::string path = (folder.empty() ? std::string(".") : folder) + "/LibPatchwellDebug.txt";
        FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr)
            return false;
        std::lock_guard<std::mutex> lock(TraceMutex());
        StopLocked();
        _File = file;
        _Buffer = std::make_unique<StdioBuffer>(file);
        _Saved_Out = std::cout.rdbuf(_Buffer.get());
        _Saved_Err = std::cerr.rdbuf(_Buffer.get());
        return true;
    }

    void Stop()
    {
        std::lock_guard<std::mutex> lock(TraceMutex());
        StopLocked();
    }

private:
    void StopLocked()
    {
        if (_File == nullptr)
            return;
        std::cout.flush();
        std::cout.rdbuf(_Saved_Out);
        std::cerr.rdbuf(_Saved_Err);
        _Buffer.reset();
        std::fclose(_File);
        _File = nullptr;
    }

    FILE* _File = nullptr;
    std::unique_ptr<StdioBuffer> _Buffer;
    std::streambuf* _Saved_Out = nullptr;
    std::streambuf* _Saved_Err = nullptr;
};

DebugRedirector gLog;
}

Trace::~Trace()
{
    _Line << '\n';
    const std::string line = _Line.str();
    std::lock_guard<std::mutex> lock(TraceMutex());
    std::ostream& stream = _Stream == ERR ? std::cerr : std::cout;
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.flush();
}

std::string Hex2(unsigned value)
{
    std::ostringstream text;
    text << std::hex << std::setw(2) << std::setfill('0') << (value & 0xFFu);
    return text.str();
}

bool Updater::StartDebugFile(const std::string& folder)
{
    return gLog.Start(folder);
}

void Updater::StopDebugFile()
{
    gLog.Stop();
}
}
