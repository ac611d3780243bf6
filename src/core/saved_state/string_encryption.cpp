/*
 * Enciphers short texts with DES-CBC into base64 and back, using a key and IV taken from the
 * environment or settings.json. Reading the settings and checking them are separate steps:
 * readDesSettings finds the two values, and the StringEncryption constructor checks their length
 * and that DES can be had. After that both directions go through run, which shares one cipher
 * fetched on first use, with the base64 step after enciphering and before deciphering.
 */
#include "core/saved_state/string_encryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace mp {

namespace {

std::string opensslError() {
  // Takes the oldest queued error and drops the rest, so that a later failure does not report
  // leftovers of this one.
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (!code) return "no detail from OpenSSL";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

// DES comes from OpenSSL 3's legacy provider, loaded into a library context of our own so
// the rest of the process keeps OpenSSL's defaults.
struct DesCipher {
  OSSL_LIB_CTX* context = nullptr;
  EVP_CIPHER* cipher = nullptr;
  std::string error;

  // A failure is recorded in error and leaves cipher null instead of throwing. The static in
  // desCbc therefore counts as built, and later calls report the same reason without trying to
  // load again.
  DesCipher() {
    context = OSSL_LIB_CTX_new();
    if (!context) {
      error = "OpenSSL could not make a library context: " + opensslError();
      return;
    }
    if (!OSSL_PROVIDER_load(context, "legacy")) {
      error = "OpenSSL's legacy provider (legacy.so, which holds DES) could not be loaded: " + opensslError();
      return;
    }
    // Once a provider is loaded by hand, OpenSSL no longer brings in the default one for that
    // context by itself.
    if (!OSSL_PROVIDER_load(context, "default")) {
      error = "OpenSSL's default provider could not be loaded: " + opensslError();
      return;
    }
    cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    if (!cipher) error = "OpenSSL offers no DES-CBC: " + opensslError();
  }
};

const EVP_CIPHER& desCbc() {
  static DesCipher des;
  if (!des.cipher) throw engine::EngineError("DES is not available: " + des.error);
  return *des.cipher;
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string run(const DesSettings& s, const std::string& input, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw engine::EngineError("DES: out of memory");
  // OpenSSL is given bare pointers and reads 8 bytes from each, so both texts must have passed
  // checkLength first.
  auto* key = reinterpret_cast<const unsigned char*>(s.key.data());
  auto* iv = reinterpret_cast<const unsigned char*>(s.iv.data());
  if (!EVP_CipherInit_ex2(ctx.get(), &desCbc(), key, iv, encrypt ? 1 : 0, nullptr))
    throw engine::EngineError("DES could not start: " + opensslError());
  // Padding adds 1 to 8 bytes, so the result can outgrow the input; the 16 spare bytes cover that.
  std::string out(input.size() + 16, '\0');
  int n = 0, tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // Update writes the blocks that are complete and Final the last one, right behind them.
  // Enciphering 10 bytes gives n = 8 and tail = 8, 16 in all. When deciphering, Final also checks
  // and removes the padding.
  if (!EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(input.data()),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(ctx.get(), dst + n, &tail)) {
    ERR_clear_error();
    throw engine::EngineError(encrypt ? "DES could not encipher the text"
                                      : "the text does not decipher with this key (wrong key or damaged value)");
  }
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

std::string toBase64(const std::string& bytes) {
  // Four characters for every three bytes begun, plus one for the zero that EVP_EncodeBlock puts
  // at the end: 16 bytes need 24 + 1. The resize below drops that zero again.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Checks the text strictly before decoding, because EVP_DecodeBlock by itself tolerates
// surrounding white space.
std::string fromBase64(const std::string& text) {
  auto isB64 = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  };
  size_t pad = 0;
  if (text.size() % 4 != 0)
    throw engine::EngineError("the enciphered text is not base64 (its length is not a multiple of 4)");
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An equals sign counts as padding only in the last two places, and once one is seen no other
    // character may follow, so "QQ==" passes and "QQ=Q" does not.
    if (c == '=' && i + 2 >= text.size()) {
      ++pad;
      continue;
    }
    if (pad || !isB64(c)) throw engine::EngineError("the enciphered text is not base64");
  }
  // Room for the padded length: 24 characters give 18 bytes, and two padding signs bring the
  // result down to 16.
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw engine::EngineError("the enciphered text is not base64");
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

std::string settingValue(const char* variable, const char* member, const std::filesystem::path& file,
                         const nlohmann::json* settings) {
  // A variable that is set but empty counts as unset, and the file is asked next.
  if (const char* v = std::getenv(variable); v && *v) return v;
  if (settings && settings->contains(member)) {
    const auto& v = (*settings)[member];
    if (!v.is_string())
      throw engine::EngineError(file.string() + ": \"" + member + "\" must be a text of 8 characters");
    return v.get<std::string>();
  }
  throw engine::EngineError(std::string("the DES setting is missing: set the environment variable ") + variable +
                            " or \"" + member + "\" in " + file.string());
}

void checkLength(const std::string& value, const char* variable, const char* member) {
  if (value.size() != 8)
    throw engine::EngineError(std::string("the DES setting ") + variable + " / \"" + member + "\" must be exactly 8 " +
                              "characters, it has " + std::to_string(value.size()));
}

}  // namespace

DesSettings readDesSettings(const std::filesystem::path& dataFolder) {
  auto file = dataFolder / "settings.json";
  nlohmann::json settings;
  bool haveFile = false;
  // A missing file is no error yet, since the environment may supply both values.
  if (std::filesystem::exists(file)) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test turns into an error naming the file. That happens even when the environment holds both
    // settings.
    settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object())
      throw engine::EngineError(file.string() + " is not a JSON object; fix it or remove it");
    haveFile = true;
  }
  DesSettings s;
  s.key = settingValue(kDesKeyVariable, "des_key", file, haveFile ? &settings : nullptr);
  s.iv = settingValue(kDesIvVariable, "des_iv", file, haveFile ? &settings : nullptr);
  return s;
}

StringEncryption::StringEncryption(DesSettings settings) : settings_(std::move(settings)) {
  // The checks read settings_, because the parameter has already been moved from.
  checkLength(settings_.key, kDesKeyVariable, "des_key");
  checkLength(settings_.iv, kDesIvVariable, "des_iv");
  desCbc();  // fails here, at start-up, rather than at the first save
}

std::string StringEncryption::EncryptDES(const std::string& text) const { return toBase64(run(settings_, text, true)); }

std::string StringEncryption::DecryptDES(const std::string& text) const {
  return run(settings_, fromBase64(text), false);
}

}  // namespace mp
