#pragma once

#include "common/utils/CustomCursor.h"

#include <QApplication>
#include <QPointer>
#include <QSharedMemory>
#include <QThread>

#include <atomic>

class CSingleApplication;

// Watches the first byte of the instance segment and asks the event loop to bring the main
// window forward when a later instance has written its request there.
class CFocuTask : public QThread
{
    Q_OBJECT
public:
    explicit CFocuTask(CSingleApplication* app);
    // Stops the loop and waits for it (bounded).
    void Close();

Q_SIGNALS:
    void ActivateWidget();

protected:
    void run() override;

private:
    friend class CSingleApplication;
    void StopAndWait();

    CSingleApplication* _App;
    std::atomic<bool> _Stop{false};
};

// The program's application object. The first instance owns a small named shared-memory
// segment; a later one writes a request into it and is told to end.
class CSingleApplication : public QApplication
{
    Q_OBJECT
public:
    static constexpr int BUFFER_SIZE = 10;
    static constexpr unsigned char ACTIVATE_REQUEST = 0xDF;

    CSingleApplication(int& argc, char** argv, const QString& key);
    ~CSingleApplication() override;

    bool ProcessAlreadyExists() const { return _Already_Exists; }
    void SetWidget(QWidget* widget);

public Q_SLOTS:
    void ManageActivateWidget();

private:
    friend class CFocuTask;
    void CheckInstance(const QString& key);
    bool BecomeFirstInstance();
    void SendActivateRequest();

    bool _Already_Exists = false;
    QSharedMemory _Shared_Memory;
    CFocuTask _Focu_Task;
    QPointer<QWidget> _Widget;
    COverrideWaitCursor _Wait_Cursor;
};
