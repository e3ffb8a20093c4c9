#include "common/utils/Md5.h"

#include "common/utils/DbgAssert.h"

#include <QByteArray>

#include <climits>
#include <cstdint>
#include <cstring>

Md5::Md5() : _Hash(QCryptographicHash::Md5)
{
    Reset();
}

Md5::~Md5() = default;

void Md5::Reset()
{
    _Hash.reset();
    std::memset(_Digest, 0, sizeof(_Digest));
    _Finalized = false;
}

void Md5::Update(const void* data, unsigned long length)
{
    CASSERT(!_Finalized);
    if (_Finalized || length == 0)
        return;
    CASSERT(data != NULL);
    if (data == NULL)
        return;
    CASSERT(length <= UINT32_MAX);
    // The hash takes at most INT_MAX bytes per call.
    const char* bytes = static_cast<const char*>(data);
    while (length > 0)
    {
        const int piece = length > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(length);
        _Hash.addData(bytes, piece);
        bytes += piece;
        length -= static_cast<unsigned long>(piece);
    }
}

void Md5::Finalize()
{
    CASSERT(!_Finalized);
    if (_Finalized)
        return;
    const QByteArray digest = _Hash.result();
    std::memcpy(_Digest, digest.constData(), sizeof(_Digest));
    _Finalized = true;
}

void Md5::Get(unsigned char (*md5_sum)[16]) const
{
    CASSERT(_Finalized);
    CASSERT(md5_sum != NULL);
    if (!_Finalized || md5_sum == NULL)
        return;
    std::memcpy(*md5_sum, _Digest, sizeof(_Digest));
}

void Md5::Get(QString* md5_sum) const
{
    CASSERT(_Finalized);
    CASSERT(md5_sum != NULL);
    if (!_Finalized || md5_sum == NULL)
        return;
    *md5_sum =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(_Digest), sizeof(_Digest)).toHex().toUpper());
}
