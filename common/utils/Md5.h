#pragma once

#include <QCryptographicHash>
#include <QString>

// MD5 message digest (RFC 1321) over data fed in pieces. The text form (32 upper-case
// hexadecimal digits) is what the JSON file wrapper stores and compares, so it is part of
// the file format. Used once, or again after Reset.
class Md5
{
public:
    Md5();
    virtual ~Md5();

    void Reset();
    // Any number of bytes, zero included.
    void Update(const void* data, unsigned long length);
    void Finalize();
    void Get(unsigned char (*md5_sum)[16]) const;
    void Get(QString* md5_sum) const;

private:
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    QCryptographicHash _Hash;
    unsigned char _Digest[16] = {};
    bool _Finalized = false;
};
