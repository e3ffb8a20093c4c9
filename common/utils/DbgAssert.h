#pragma once

#include <QString>

#include <atomic>
#include <exception>
#include <functional>

// Reports failed preconditions and caught exceptions: a dated line in the debug file, then
// (through ShowAssert) a queued request to the main window to open the assertion panel.
// A report never stops the calling thread.
class CAssert
{
public:
    // Tests install a sink that sees every report before it is written; see tests/support.
    using Sink = std::function<void(const char* file, int line, const char* text, bool is_exception)>;

    static CAssert* GetInstance();

    void FatalError(const char* file, int line, const char* condition);
    void FatalErrorException(const char* file, int line, const char* exception_text);
    void WriteOnDisk(const QString& line);
    void ShowAssert(const char* file, int line, const char* condition);

    void CloseApplicationAbnormally();
    bool IsClousureAbnormally() const;

    QString GetDebugFilePath() const { return _Debug_File_Path; }

    static void SetSink(Sink sink);

    // Reports a failed check (both halves) when holds is false; returns holds. See CASSERT_OR.
    static bool Holds(bool holds, const char* file, int line, const char* text);

private:
    CAssert();
    CAssert(const CAssert&) = delete;
    CAssert& operator=(const CAssert&) = delete;

    QString _Debug_File_Path;
    std::atomic<bool> _Is_Closure_Abnormally{false};
};

// Report a failed check: both halves, with the source's file, line and condition text.
#define CASSERT_REPORT(file, line, text)                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        CAssert::GetInstance()->FatalError((file), (line), (text));                                                    \
        CAssert::GetInstance()->ShowAssert((file), (line), (text));                                                    \
    } while (0)

#define CASSERT(condition)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            CASSERT_REPORT(__FILE__, __LINE__, #condition);                                                            \
    } while (0)

// A check and its fallback, with the condition written once; the fallback runs after the
// report when the condition is false:
//     CASSERT_OR(device != NULL) { return false; }
// The report carries the condition's text, as CASSERT's does. The condition is evaluated once.
#define CASSERT_OR(condition)                                                                                          \
    if (CAssert::Holds(static_cast<bool>(condition), __FILE__, __LINE__, #condition))                                  \
    {                                                                                                                  \
    }                                                                                                                  \
    else

// For a branch that must not be reached.
#define CASSERT_FALSE() CASSERT_REPORT(__FILE__, __LINE__, "false")

// Inside a catch of std::exception.
#define CASSERT_EXCEPTION(exception)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, (exception).what());                           \
        CAssert::GetInstance()->ShowAssert(__FILE__, __LINE__, (exception).what());                                    \
    } while (0)
