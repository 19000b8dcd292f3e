/*
 * Turns a claim into a signed text token and back. Issue writes the claim as JSON, encodes it and
 * appends a MAC taken over the encoded text; Verify computes the MAC over those same characters
 * before it decodes or parses anything. Both directions rely on key_ and the two encoding helpers,
 * so the alphabet, padding and field names have to change on both sides together. A refused token
 * gives an empty optional, without the reason.
 */
#include "platform/backend/TokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/Base64.h"

namespace platform {

namespace {

// The padding can go because the length implies it: the byte 'M' encodes as "TQ==" and leaves here
// as "TQ".
std::string ToBase64Url(const std::string& bytes) {
    std::string text = molvane::Base64::Encode(bytes);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

// Strict: only the one text that encodes the bytes is taken (no padding, and the unused low bits of
// the last character zero), so a token cannot be altered and still pass.
std::optional<std::string> FromBase64Url(const std::string& original) {
    std::string text = original;
    if (text.find_first_of("+/=") != std::string::npos) return std::nullopt;
    // The padding is restored for the decoder: a 32-byte MAC arrives as 43 characters and gets one
    // '='.
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    while (text.size() % 4 != 0) text.push_back('=');
    auto bytes = molvane::Base64::Decode(text);
    // Encoding the bytes again exposes stray low bits: should the decoder read "TR" as 'M', that
    // encodes to "TQ" and the text is refused.
    if (!bytes || ToBase64Url(*bytes) != original) return std::nullopt;
    return bytes;
}

}  // namespace

std::string TokenSigner::Mac(const std::string& key, const std::string& message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The result is raw bytes that may include zeros, so the string is built from the reported
    // length.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string TokenSigner::Sha256(const std::string& bytes) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

std::string TokenSigner::Issue(const Claim& claim) const {
    // The ordered type keeps the fields in this order, so equal claims give equal payloads. dump()
    // throws if a string is not valid UTF-8.
    const nlohmann::ordered_json body = {
        {"p", claim.provider}, {"sub", claim.subject}, {"iat", claim.issuedAt}, {"exp", claim.expiresAt}};
    const std::string payload = ToBase64Url(body.dump());
    return payload + "." + ToBase64Url(Mac(key_, payload));
}

std::optional<TokenSigner::Claim> TokenSigner::Verify(const std::string& token, const std::string& provider,
                                                      int64_t now) const {
    const size_t dot = token.find('.');
    // Takes one dot with a non-empty payload before it. An empty MAC part gets past this test and
    // is refused by the length comparison below.
    if (dot == std::string::npos || dot == 0 || token.find('.', dot + 1) != std::string::npos)
        return std::nullopt;
    const std::string payload = token.substr(0, dot);
    const auto mac = FromBase64Url(token.substr(dot + 1));
    const std::string expected = Mac(key_, payload);
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its running time does not depend on where the bytes differ.
    if (!mac || mac->size() != expected.size() ||
        CRYPTO_memcmp(mac->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const auto text = FromBase64Url(payload);
    if (!text) return std::nullopt;
    const auto parsed = molvane::JsonReader::ParseObject<nlohmann::json>(*text);
    if (!parsed) return std::nullopt;
    const nlohmann::json& body = *parsed;
    Claim claim;
    const auto p = body.find("p");
    const auto sub = body.find("sub");
    const auto iat = body.find("iat");
    const auto exp = body.find("exp");
    // The types are checked before get<>, which throws on a value of another type.
    if (p == body.end() || !p->is_string() || sub == body.end() || !sub->is_string() || iat == body.end() ||
        !iat->is_number_integer() || exp == body.end() || !exp->is_number_integer()) {
        return std::nullopt;
    }
    claim.provider = p->get<std::string>();
    claim.subject = sub->get<std::string>();
    claim.issuedAt = iat->get<int64_t>();
    claim.expiresAt = exp->get<int64_t>();
    // The expiry second itself is too late: with exp 1000 a token passes at 999 and is refused at
    // 1000.
    if (claim.provider != provider || claim.expiresAt <= now) return std::nullopt;
    return claim;
}

}  // namespace platform
