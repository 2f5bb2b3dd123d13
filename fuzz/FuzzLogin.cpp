// The login answer as a server (or anyone between) could send it: the envelope, its two
// encrypted parts, and the decrypted model. The game's login treats any std::exception as a
// failed login; nothing else may escape, crash or misbehave.
#include "OpensslEnvelope.h"

#include "engine/core/Log.h"
#include "game/core/crypto/AESUtils.h"
#include "game/network/LoginModel.h"
#include "game/network/MetaEntity.h"
#include "game/network/ResponseEncryptOutput.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

constexpr const char* kPassphrase = "fuzz-passphrase";

// The reading half of the game's login, without the store it saves the token in.
void ReadAnswer(const std::string& answer) {
    const nlohmann::json root = nlohmann::json::parse(answer);
    if (!root.is_object()) return;
    const auto envelope = root.get<ResponseEncryptOutput>();
    const nlohmann::json meta = nlohmann::json::parse(AESUtils::DecryptDataFromNet(envelope.meta, kPassphrase));
    if (meta.is_object()) (void)meta.get<MetaEntity>();
    (void)LoginModel::Parse(AESUtils::DecryptDataFromNet(envelope.data, kPassphrase));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);  // refusals are logged; a million of them need no console
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            // The whole answer as it came over the wire.
            ReadAnswer(text);
        } else {
            // A well-formed envelope around any decrypted login data: reaches the model.
            const nlohmann::json answer = {{"data", testing_support::OpensslEncrypt(text, kPassphrase)},
                                           {"meta", testing_support::OpensslEncrypt(R"({"session_token":"t"})", kPassphrase)}};
            ReadAnswer(answer.dump());
        }
    } catch (const std::exception&) {
        // A failed login, as the game handles it.
    }
    return 0;
}
