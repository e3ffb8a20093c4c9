#include "ethernet/TransportIoThread.h"

#include <boost/asio/post.hpp>

bool TransportIoThread::OnIoThread() const
{
    return _Io_Thread_Id.load() == std::this_thread::get_id();
}

void TransportIoThread::JoinFinished()
{
    if (_Io_Thread && !OnIoThread())
    {
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
}

void TransportIoThread::Start()
{
    _Work.emplace(_Io_Context.get_executor());
    _Io_Thread = std::make_shared<std::thread>(
        [this]
        {
            _Io_Thread_Id = std::this_thread::get_id();
            _Io_Context.run();
        });
    _Io_Thread_Id = _Io_Thread->get_id();
}

void TransportIoThread::Stop(const std::function<void(boost::system::error_code&)>& close)
{
    boost::system::error_code ignored;
    if (OnIoThread())
    {
        // The thread cannot wait for itself. Once this handler and the aborted completions have
        // run it has no work left and ends; the next open joins it.
        close(ignored);
        _Work.reset();
        return;
    }
    if (_Io_Thread)
    {
        boost::asio::post(_Io_Context,
                          [close]
                          {
                              boost::system::error_code error;
                              close(error);
                          });
        _Work.reset();
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
    else
    {
        close(ignored);
        _Work.reset();
    }
    _Io_Context.restart();
}

void TransportIoThread::DetachRunning()
{
    if (_Io_Thread && _Io_Thread->joinable())
        _Io_Thread->detach();
}
