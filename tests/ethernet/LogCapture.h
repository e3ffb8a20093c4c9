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
    bool Contains(const QString& text) const;
};
}
