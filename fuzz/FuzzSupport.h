#pragma once

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vkfuzz
{
// Outside data must never reach a failed precondition: any report is a finding.
inline void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelOff);
    CAssert::SetSink(
        [](const char* file, int line, const char* text, bool)
        {
            std::fprintf(stderr, "failed precondition \"%s\" at %s:%d\n", text ? text : "?", file ? file : "?", line);
            std::abort();
        });
}

// One seed file of a target's corpus (fuzz/corpus/<target>/<name>).
inline void WriteSeed(const char* folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = std::string(folder) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
}
