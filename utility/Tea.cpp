#include "utility/Tea.h"

#include "common/utils/DbgAssert.h"

#include <QSettings>
#include <QtDebug>

#include <cstring>

namespace
{
constexpr std::size_t BLOCK = 8;
constexpr int ROUNDS = 32;
constexpr std::size_t TERMINATED_CIPHER_LIMIT = 1024;

void PadToBlocks(std::string* data)
{
    const std::size_t rest = data->size() % BLOCK;
    if (rest != 0)
        data->append(BLOCK - rest, '\0');
}
}

bool CSettingsTeaKeyProvider::ReadKey(Key* key) const
{
    const QString text = QSettings().value(QLatin1String(TEA_KEY_SETTING), QString()).toString();
    return ParseKey(text, key);
}

bool CSettingsTeaKeyProvider::ParseKey(const QString& text, Key* key)
{
    const QString digits = text.trimmed();
    if (key == nullptr || digits.size() != 32)
        return false;
    Key parsed{};
    for (int word = 0; word < 4; ++word)
    {
        const QStringRef part = digits.midRef(word * 8, 8);
        for (const QChar c : part)
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                  (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
                return false;
        bool ok = false;
        parsed[word] = part.toUInt(&ok, 16);
        if (!ok)
            return false;
    }
    *key = parsed;
    return true;
}

CTea* CTea::GetInstance()
{
    static CTea instance;
    return &instance;
}

CTea::CTea()
{
    LoadKey(CSettingsTeaKeyProvider());
}

void CTea::LoadKey(const ITeaKeyProvider& provider)
{
    ITeaKeyProvider::Key key{};
    const bool configured = provider.ReadKey(&key);
    std::lock_guard<std::mutex> lock(_Key_Mutex);
    _Key = configured ? key : ITeaKeyProvider::Key{};
    _Key_Configured = configured;
}

bool CTea::IsKeyConfigured() const
{
    std::lock_guard<std::mutex> lock(_Key_Mutex);
    return _Key_Configured;
}

bool CTea::CurrentKey(ITeaKeyProvider::Key* key) const
{
    std::lock_guard<std::mutex> lock(_Key_Mutex);
    *key = _Key;
    return _Key_Configured;
}

void CTea::Encode(unsigned int* v, unsigned int* k) const
{
    CASSERT(v != nullptr && k != nullptr);
    if (v == nullptr || k == nullptr)
        return;
    unsigned int y = v[0], z = v[1], sum = 0;
    for (int n = 0; n < ROUNDS; ++n)
    {
        sum += DELTA;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    v[0] = y;
    v[1] = z;
}

void CTea::Decode(unsigned int* v, unsigned int* k) const
{
    CASSERT(v != nullptr && k != nullptr);
    if (v == nullptr || k == nullptr)
        return;
    unsigned int y = v[0], z = v[1], sum = DELTA * ROUNDS;
    for (int n = 0; n < ROUNDS; ++n)
    {
        z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        sum -= DELTA;
    }
    v[0] = y;
    v[1] = z;
}

void CTea::Combine(const unsigned char* bytes, unsigned int* out) const
{
    CASSERT(bytes != nullptr && out != nullptr);
    if (bytes == nullptr || out == nullptr)
        return;
    for (int word = 0; word < 2; ++word)
    {
        const unsigned char* b = bytes + 4 * word;
        out[word] = unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24;
    }
}

std::string CTea::Split(unsigned int* v) const
{
    CASSERT(v != nullptr);
    if (v == nullptr)
        return std::string();
    std::string bytes(BLOCK, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((v[i / 4] >> (8 * (i % 4))) & 0xFF);
    return bytes;
}

std::string CTea::TEA(std::string data, unsigned int* key, bool encrypt, bool print) const
{
    CASSERT(key != nullptr);
    if (key == nullptr)
        return std::string();
    std::string result;
    result.reserve(data.size());
    const std::size_t blocks = data.size() / BLOCK;
    for (std::size_t i = 0; i < blocks; ++i)
    {
        unsigned int v[2];
        Combine(reinterpret_cast<const unsigned char*>(data.data()) + i * BLOCK, v);
        if (encrypt)
            Encode(v, key);
        else
            Decode(v, key);
        result += Split(v);
    }

    // Only cipher text is ever listed: deciphered values are secrets.
    if (print && encrypt)
    {
        QString listing;
        const std::size_t shown = std::min(result.size(), PRINT_LIMIT);
        for (std::size_t i = 0; i < shown; ++i)
            listing += QString::asprintf("0x%02X, ", static_cast<unsigned char>(result[i]));
        if (shown < result.size())
            listing += QStringLiteral("...");
        qDebug().noquote() << listing;
    }
    return result;
}

std::string CTea::Run(std::string data, bool encrypt) const
{
    ITeaKeyProvider::Key key;
    if (!CurrentKey(&key))
        return std::string();
    PadToBlocks(&data);
    return TEA(std::move(data), key.data(), encrypt, false);
}

std::string CTea::Encrypt(std::string text, bool print) const
{
    ITeaKeyProvider::Key key;
    if (!CurrentKey(&key))
        return std::string();
    PadToBlocks(&text);
    return TEA(std::move(text), key.data(), true, print);
}

std::string CTea::Decrypt(std::string cipher) const
{
    return Run(std::move(cipher), false);
}

std::string CTea::Decrypt(const unsigned char* cipher) const
{
    CASSERT(cipher != nullptr);
    if (cipher == nullptr)
        return std::string();
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(cipher));
    if (length >= TERMINATED_CIPHER_LIMIT)
        CASSERT_FALSE();
    return Run(std::string(reinterpret_cast<const char*>(cipher), length), false);
}

std::string CTea::Decrypt(const unsigned char* cipher, std::size_t length) const
{
    CASSERT(cipher != nullptr || length == 0);
    if (cipher == nullptr)
        return std::string();
    return Run(std::string(reinterpret_cast<const char*>(cipher), length), false);
}
