/*
 * Runs a login in two stages: the answer is first read in full, then applied, so an unreadable one
 * never reaches ApplyLoginAnswer. Every way out of the two answer callbacks clears isLogining, or
 * later calls with a failure callback would be turned away.
 */
#include "game/network/LoginHelper.h"

#include "game/core/Debugger.h"
#include "game/network/Client.h"
#include "game/network/NetworkDataManager.h"

#include <exception>
#include <optional>

void LoginHelper::LoginRetryAction(LoginSuccessCallback loginsuccesscallback,
                                   LoginFailureCallback loginfailurecallback) {
    if (isLogining && loginfailurecallback) {
        loginfailurecallback();
        return;
    }
    isLogining = true;
    Client::LoginServer(
        [onSuccess = loginsuccesscallback, onFail = loginfailurecallback](const RequestOutput& output) {
            auto& self = LoginHelper::Instance();
            std::optional<NetworkDataManager::LoginAnswer> answer;
            try {
                answer = NetworkDataManager::Instance().ReadLoginAnswer(output.output);
            } catch (const std::exception&) {
                // Only a token whose meta part was read is stored: the run goes on with the saved ids and type.
                self.isLogining = false;
                // No callback is passed, as this call only logs; the login's own failure callback
                // takes no error and is called next.
                Client::FailUnreadableAnswer(nullptr);
                if (onFail) onFail();
                return;
            }
            // Set before applying, so listeners of LoginSuccessAction already see the login as
            // done, while isLogining stays true until they return.
            self.isLoginSuccess = true;
            try {
                NetworkDataManager::Instance().ApplyLoginAnswer(*answer);
            } catch (...) {
                self.isLogining = false;  // a listener failed; the login itself is done
                throw;
            }
            self.isLogining = false;
            Debugger::TypeLog("logged in", DebuggerType::Network);
            if (onSuccess) onSuccess();
        },
        [onFail = loginfailurecallback](const NetworkError&) {
            LoginHelper::Instance().isLogining = false;
            if (onFail) onFail();
        });
}
