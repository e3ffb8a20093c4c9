#include "main/src/controller/CredentialStore.h"

#include "QsLogging/QsLog.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

bool CMemoryCredentialStore::Read(const QString& key, QString* value, bool* found)
{
    const auto it = _Entries.constFind(key);
    *found = it != _Entries.constEnd();
    *value = *found ? it.value() : QString();
    return true;
}

bool CMemoryCredentialStore::Write(const QString& key, const QString& value)
{
    if (value.isEmpty())
        _Entries.remove(key);
    else
        _Entries.insert(key, value);
    return true;
}

namespace
{
// Runs a keychain job to its end or to the time-out; false when it did not finish.
bool RunJob(QKeychain::Job* job, int time_out_ms)
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop,
                     [&finished, &loop]
                     {
                         finished = true;
                         loop.quit();
                     });
    QTimer::singleShot(time_out_ms, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}
}

CKeychainCredentialStore::CKeychainCredentialStore(QString service, int time_out_ms)
    : _Service(std::move(service)), _Time_Out_Ms(time_out_ms)
{
}

bool CKeychainCredentialStore::Read(const QString& key, QString* value, bool* found)
{
    QKeychain::ReadPasswordJob job(_Service);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    if (!RunJob(&job, _Time_Out_Ms))
        return false;
    if (job.error() == QKeychain::EntryNotFound)
    {
        *found = false;
        value->clear();
        return true;
    }
    if (job.error() != QKeychain::NoError)
    {
        QLOG_WARN() << "keyring read failed:" << job.errorString();
        return false;
    }
    *found = true;
    *value = job.textData();
    return true;
}

bool CKeychainCredentialStore::Write(const QString& key, const QString& value)
{
    if (value.isEmpty())
    {
        QKeychain::DeletePasswordJob job(_Service);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        if (!RunJob(&job, _Time_Out_Ms))
            return false;
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }
    QKeychain::WritePasswordJob job(_Service);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(value);
    if (!RunJob(&job, _Time_Out_Ms))
        return false;
    if (job.error() != QKeychain::NoError)
    {
        QLOG_WARN() << "keyring write failed:" << job.errorString();
        return false;
    }
    return true;
}

CSessionCredentialStore::CSessionCredentialStore(std::unique_ptr<ICredentialStore> keyring)
    : _Keyring(std::move(keyring))
{
}

void CSessionCredentialStore::FallBack(const char* operation)
{
    if (_Session_Only)
        return;
    _Session_Only = true;
    _Keyring.reset();
    QLOG_WARN() << "no keyring reachable (" << operation
                << "): the cloud session is kept for this session only and is not saved";
}

bool CSessionCredentialStore::Read(const QString& key, QString* value, bool* found)
{
    if (!_Session_Only && _Keyring && _Keyring->Read(key, value, found))
    {
        if (*found)
            _Session.Write(key, *value);
        return true;
    }
    FallBack("read");
    return _Session.Read(key, value, found);
}

bool CSessionCredentialStore::Write(const QString& key, const QString& value)
{
    _Session.Write(key, value);
    if (!_Session_Only && _Keyring && _Keyring->Write(key, value))
        return true;
    FallBack("write");
    return true;
}
