#include "common/utils/SingleApplication.h"

#include "common/utils/DbgAssert.h"
#include "common/utils/StaleSegment.h"

#include <QWidget>

#include <cstring>
#include <exception>

namespace
{
const char* const SOURCE = "utils/SingleApplication";
constexpr unsigned long WATCHER_STOP_WAIT_MS = 10000;
constexpr unsigned long WATCHER_POLL_US = 500;
// Creating, attaching and reclaiming a stale segment can each race with another starting
// instance; a few rounds settle it.
constexpr int INSTANCE_CHECK_ROUNDS = 4;
}

CFocuTask::CFocuTask(CSingleApplication* app) : _App(app) {}

void CFocuTask::Close()
{
    StopAndWait();
}

void CFocuTask::StopAndWait()
{
    _Stop.store(true);
    if (!wait(WATCHER_STOP_WAIT_MS))
        quit();
}

void CFocuTask::run()
{
    if (_App == NULL)
    {
        CASSERT_REPORT(SOURCE, 32, "_App != NULL");
        return;
    }
    // A broken segment is reported once, not at every poll.
    bool reported = false;
    while (!_Stop.load())
    {
        QSharedMemory& memory = _App->_Shared_Memory;
        memory.lock();
        auto* buffer = static_cast<unsigned char*>(memory.data());
        if (buffer == NULL)
        {
            if (!reported)
                CASSERT_REPORT(SOURCE, 39, "buffer != NULL");
            reported = true;
        }
        else if (memory.size() < CSingleApplication::BUFFER_SIZE)
        {
            if (!reported)
                CASSERT_REPORT(SOURCE, 40, "_App->_Shared_Memory.size() >= BUFFER_SIZE");
            reported = true;
        }
        else if (buffer[0] == CSingleApplication::ACTIVATE_REQUEST)
        {
            buffer[0] = 0;
            Q_EMIT ActivateWidget();
        }
        memory.unlock();
        QThread::usleep(WATCHER_POLL_US);
    }
}

CSingleApplication::CSingleApplication(int& argc, char** argv, const QString& key)
    : QApplication(argc, argv), _Focu_Task(this)
{
    // Lower layers show the busy cursor through the interface they know.
    CWaitCursorInterface::Register(&_Wait_Cursor);
    CheckInstance(key);
}

CSingleApplication::~CSingleApplication()
{
    if (CWaitCursorInterface::Registered() == &_Wait_Cursor)
        CWaitCursorInterface::Register(nullptr);
    // The watcher ends before the segment is released with its member.
    _Focu_Task.StopAndWait();
}

void CSingleApplication::CheckInstance(const QString& key)
{
    try
    {
        _Shared_Memory.setKey(key);
        // Attach before trying to create: a create() that finds the segment already there resets
        // and later removes the lock semaphore that the running instance is using.
        for (int round = 0; round < INSTANCE_CHECK_ROUNDS; ++round)
        {
            if (_Shared_Memory.attach(QSharedMemory::ReadWrite))
            {
                // A segment left by an instance that crashed has no live owner: take it over.
                const int id = StaleSegment::FindId(_Shared_Memory.nativeKey());
                if (StaleSegment::IsStale(id))
                {
                    _Shared_Memory.lock();
                    StaleSegment::Remove(id);
                    _Shared_Memory.unlock();
                    _Shared_Memory.detach();
                    continue;
                }
                _Already_Exists = true;
                SendActivateRequest();
                return;
            }
            if (_Shared_Memory.error() != QSharedMemory::NotFound)
                break;
            if (BecomeFirstInstance())
                return;
            // Another instance created the segment between the two calls: look again.
        }
        qWarning("single instance check failed: %s", qPrintable(_Shared_Memory.errorString()));
        CASSERT_REPORT(SOURCE, 108, "false");
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(SOURCE, 113, e.what());
        CAssert::GetInstance()->ShowAssert(SOURCE, 113, e.what());
    }
}

bool CSingleApplication::BecomeFirstInstance()
{
    if (!_Shared_Memory.create(BUFFER_SIZE, QSharedMemory::ReadWrite))
        return false;
    _Shared_Memory.lock();
    if (void* buffer = _Shared_Memory.data())
        std::memset(buffer, 0, static_cast<size_t>(_Shared_Memory.size()));
    _Shared_Memory.unlock();
    connect(&_Focu_Task, &CFocuTask::ActivateWidget, this, &CSingleApplication::ManageActivateWidget,
            Qt::QueuedConnection);
    _Focu_Task.start(QThread::InheritPriority);
    return true;
}

void CSingleApplication::SendActivateRequest()
{
    _Shared_Memory.lock();
    auto* buffer = static_cast<unsigned char*>(_Shared_Memory.data());
    if (buffer == NULL)
        CASSERT_REPORT(SOURCE, 101, "buffer != NULL");
    else if (_Shared_Memory.size() < BUFFER_SIZE)
        CASSERT_REPORT(SOURCE, 102, "_Shared_Memory.size() >= BUFFER_SIZE");
    else
        buffer[0] = ACTIVATE_REQUEST;
    _Shared_Memory.unlock();
}

void CSingleApplication::SetWidget(QWidget* widget)
{
    if (widget == NULL)
        CASSERT_REPORT(SOURCE, 137, "widget != NULL");
    _Widget = widget;
}

void CSingleApplication::ManageActivateWidget()
{
    if (_Widget.isNull())
    {
        CASSERT_REPORT(SOURCE, 145, "_Widget != NULL");
        return;
    }
    _Widget->showMinimized();
    _Widget->raise();
    _Widget->setFocus(Qt::OtherFocusReason);
    _Widget->showMaximized();
}
