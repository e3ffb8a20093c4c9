#include "Aes128.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace patchwell
{
std::vector<uint8_t> Aes128::Encrypt(const std::vector<uint8_t>& data) const
{
    return Run(data, false);
}

std::vector<uint8_t> Aes128::Decrypt(const std::vector<uint8_t>& data) const
{
    return Run(data, true);
}

std::vector<uint8_t> Aes128::Run(const std::vector<uint8_t>& data, bool forward) const
{
    if (data.size() % 16 != 0)
        throw std::invalid_argument("Length must be multiple of AES_BLOCK_KEY_SIZE");
    std::vector<uint8_t> out(data.size());
    if (data.empty())
        return out;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const std::vector<uint8_t> key = _Key.ToArray();
    int written = 0;
    bool ok = context != nullptr &&
              EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, forward ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
              EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) == 1;
    int tail = 0;
    ok = ok && EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) == 1;
    if (!ok || static_cast<size_t>(written + tail) != data.size())
        throw std::runtime_error("AES-128 failed");
    return out;
}
}
