/*
 * Turns a short text into a sealed one that can be stored, and back. Seal and Open both fetch the
 * key through Key() on every call and give up without one. The raw bytes are laid out as nonce,
 * cipher text, tag, and Open cuts them apart by the same two lengths, so layout, lengths and
 * prefix have to change together.
 */
#include "services/backend/CredentialCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "foundation/molvane/save/Base64.h"

namespace Velmora::Libs {

namespace {

constexpr size_t kNonceLength = 12;
constexpr size_t kTagLength = 16;
constexpr const char* kPrefix = "v1:";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

// A key of another length counts as no key: the cipher reads exactly 32 bytes from the pointer it
// is given.
std::optional<std::string> CredentialCipher::Key() const {
    if (_keys == nullptr) return std::nullopt;
    auto key = _keys->GetOrCreateKey(KEY_NAME, KEY_LENGTH);
    if (!key || key->size() != KEY_LENGTH) return std::nullopt;
    return key;
}

// GCM adds no padding, so the cipher text is as long as the plain text. Five characters give 12 +
// 5 + 16 = 33 bytes, which is 44 characters in Base64 and 47 with the prefix.
std::optional<std::string> CredentialCipher::Seal(const std::string& plain) const {
    auto key = Key();
    if (!key) return std::nullopt;
    // Reusing a nonce with the same key breaks GCM, so a failed random source ends the call.
    std::string nonce(kNonceLength, '\0');
    if (RAND_bytes(Bytes(nonce), static_cast<int>(nonce.size())) != 1) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    std::string cipher(plain.size(), '\0');
    std::string tag(kTagLength, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(cipher), &written, Bytes(plain), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(cipher) + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagLength), Bytes(tag)) != 1) {
        return std::nullopt;
    }
    cipher.resize(static_cast<size_t>(written + finalWritten));
    return kPrefix + molvane::Base64::Encode(nonce + cipher + tag);
}

std::optional<std::string> CredentialCipher::Open(const std::string& sealed) const {
    if (sealed.rfind(kPrefix, 0) != 0) return std::nullopt;
    auto raw =
        molvane::Base64::Decode(std::string_view(sealed).substr(std::char_traits<char>::length(kPrefix)));
    // Keeps the length subtraction below from wrapping around. Exactly 28 bytes is valid and opens
    // to an empty text.
    if (!raw || raw->size() < kNonceLength + kTagLength) return std::nullopt;
    auto key = Key();
    if (!key) return std::nullopt;
    const std::string nonce = raw->substr(0, kNonceLength);
    const std::string cipher = raw->substr(kNonceLength, raw->size() - kNonceLength - kTagLength);
    std::string tag = raw->substr(raw->size() - kTagLength);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    std::string plain(cipher.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    // The tag has to be set before the final call, which compares it. What the update step wrote
    // is unverified until then, so a failure returns none of it.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(plain), &written, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagLength), Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(written + finalWritten));
    return plain;
}

}  // namespace Velmora::Libs
