#pragma once

#include <QHash>
#include <QString>

#include <memory>

// Where secrets of the application are kept (the cloud session token). Event-loop thread only.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;

    // True when the store answered; found tells whether the entry exists (a missing entry reads
    // as empty).
    virtual bool Read(const QString& key, QString* value, bool* found) = 0;
    // An empty value removes the entry. True when the store took it.
    virtual bool Write(const QString& key, const QString& value) = 0;
};

// Secrets kept in memory for the life of the object: the store of the tests, and the session
// copy when no keyring is reachable.
class CMemoryCredentialStore : public ICredentialStore
{
public:
    bool Read(const QString& key, QString* value, bool* found) override;
    bool Write(const QString& key, const QString& value) override;

private:
    QHash<QString, QString> _Entries;
};

// The desktop's keyring (Secret Service) through QtKeychain, one entry per key under the
// application's name. Each call waits for the keyring, bounded by the time-out.
class CKeychainCredentialStore : public ICredentialStore
{
public:
    static constexpr int DEFAULT_TIME_OUT_MS = 5000;

    explicit CKeychainCredentialStore(QString service, int time_out_ms = DEFAULT_TIME_OUT_MS);

    bool Read(const QString& key, QString* value, bool* found) override;
    bool Write(const QString& key, const QString& value) override;

private:
    QString _Service;
    int _Time_Out_Ms;
};

// The keyring while it answers; once it does not (no keyring on this desktop, access refused),
// the secrets are kept in memory for this session only and never written elsewhere. The switch
// is logged once.
class CSessionCredentialStore : public ICredentialStore
{
public:
    explicit CSessionCredentialStore(std::unique_ptr<ICredentialStore> keyring);

    bool Read(const QString& key, QString* value, bool* found) override;
    bool Write(const QString& key, const QString& value) override;

    bool IsSessionOnly() const { return _Session_Only; }

private:
    void FallBack(const char* operation);

    std::unique_ptr<ICredentialStore> _Keyring;
    CMemoryCredentialStore _Session;
    bool _Session_Only = false;
};
