#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <thread>

namespace vktest
{
// Waits for a condition with a bound while this thread's event loop keeps turning, so queued
// signals addressed to objects of this thread arrive; false when it did not hold in time.
inline bool ServeUntil(const std::function<bool()>& condition, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}
