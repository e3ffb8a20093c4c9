#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/system/error_code.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The I/O context of one asynchronous transport and the thread that runs its completions from
// a successful open until the transport closes. The transport's I/O object belongs to that
// thread while it runs.
class TransportIoThread
{
public:
    TransportIoThread() = default;
    TransportIoThread(const TransportIoThread&) = delete;
    TransportIoThread& operator=(const TransportIoThread&) = delete;

    boost::asio::io_context& Context() { return _Io_Context; }

    bool OnIoThread() const;
    // Joins a thread left by a Stop that ran on the I/O thread itself; it has no work left and
    // ends. Does nothing on the I/O thread.
    void JoinFinished();
    // Runs the context on a new thread until Stop; the caller has started the first operation.
    void Start();
    // Closes the I/O object through `close` and lets every aborted completion run. From another
    // thread the close runs on the I/O thread, which is then waited for; from the I/O thread
    // itself (inside a completion) the close runs at once and the thread ends on its own.
    void Stop(const std::function<void(boost::system::error_code&)>& close);
    // For the transport's destructor: a thread still running (the transport was destroyed from
    // its own I/O thread) is let go, to end right after.
    void DetachRunning();

private:
    boost::asio::io_context _Io_Context;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _Work;
    std::shared_ptr<std::thread> _Io_Thread;
    std::atomic<std::thread::id> _Io_Thread_Id{};
};
