#pragma once

#include <string>
#include <string_view>

#include "engine/core/described.h"
#include "platform/listeners.h"

namespace Zentho::Login {

/// Who hears the answers of the login server.
struct LoginSystemCallBack {
    static void Describe(Engine::TypeBuilder<LoginSystemCallBack>& type);

    ResponseListeners cancelDelCallback = kNoOp;
    ResponseListeners confirmCallBack = kNoOp;
    ResponseListeners delRoleCallback = kNoOp;
    ResponseListeners gameLoginCallback = kNoOp;
    ResponseListeners dispatchCallback = kNoOp;
    ResponseListeners publicYCallback = kNoOp;
};

/// The client of the game's login server. Each request is one GET that also carries the channel's values; its answer
/// goes unread to a field of `callback()`, or none after a failure.
class LoginSystem {
public:
    static void Describe(Engine::TypeBuilder<LoginSystem>& type);

    using Text = std::string_view;

    /// Kept for scripts.
    static inline std::string baseUrl;
    /// The name of a request follows it directly.
    static inline std::string loginUrl;

    /// Scripts may replace it at any time.
    static std::shared_ptr<LoginSystemCallBack> callback() { return Replaceable<LoginSystemCallBack>::Get(); }

    static void Init(Text bu, Text lu);

    /// `timeout` is in milliseconds.
    static void GameLogin(Text account, Text pwd, int timeout);
    static void PublicY(Text public_y, Text account, Text pwd, Text sid);
    static void Dispatch(unsigned partId, unsigned roleIndex, Text account, Text sid);
    static void DeleteRole(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid);
    static void CancelDeleteRole(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid);
    static void DeleteRoleConfirm(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid);
};

}  // namespace Zentho::Login
