#pragma once

#include <QString>
#include <QStringList>

namespace vktest
{
// Collects the log lines written while it lives (one capture at a time).
class CLogCapture
{
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Every line so far, once the logger has written them.
    QStringList Lines() const;
    // Whether a line so far contains the text (for what has certainly been logged by now).
    bool Contains(const QString& text) const;
    // Waits, at most timeout_ms, until a line contains the text: for lines logged by another
    // thread after the event the test has seen.
    bool WaitFor(const QString& text, int timeout_ms = 10000) const;
};
}
