#pragma once
// Drives the one login of a run: sends it, applies the answer and tells the caller. A login that
// fails (at the HTTP level or with an answer that cannot be read) changes nothing saved and is
// not tried again. Main thread only.
#include "game/core/Singleton.h"

#include <functional>

class LoginHelper : public Singleton<LoginHelper> {
public:
    using LoginSuccessCallback = std::function<void()>;
    using LoginFailureCallback = std::function<void()>;

    // Starts one login; both callbacks are optional. While a login is in flight, a call with a
    // failure callback just calls it.
    void LoginRetryAction(LoginSuccessCallback loginsuccesscallback, LoginFailureCallback loginfailurecallback);

    // A login answer arrived and was applied.
    bool isLoginSuccess = false;
    // A login request is in flight.
    bool isLogining = false;
};
