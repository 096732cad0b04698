#pragma once

#include "engine/core/described.h"
#include "platform/listeners.h"

namespace Zentho::SDK {

/// Who hears the answers of the phone's SDK and of the account service. Scripts rely on the odd spellings.
struct SDKCallback {
    static void Describe(Engine::TypeBuilder<SDKCallback>& type);

    TextListeners initCallBack = kNoOp;
    TextListeners startCallBack = kNoOp;
    TextListeners payCallback = kNoOp;
    TextListeners logoutCallback = kNoOp;
    TextListeners switchUserCallback = kNoOp;
    TextListeners updatePackageCallback = kNoOp;
    /// With the event's name, then the whole answer.
    Engine::Event<const std::string&, const std::string&> customCallback = kNoOp;

    /// Hears both the SDK's login and the account service's.
    ResponseListeners loginCallback = kNoOp;

    ResponseListeners phoneLoginCallback = kNoOp;
    ResponseListeners phoneLoginSendcodeCallback = kNoOp;
    ResponseListeners guestLoginCallback = kNoOp;
    ResponseListeners registerCallback = kNoOp;
    ResponseListeners verifyCodeCallback = kNoOp;
    ResponseListeners bindAccountCallback = kNoOp;
    ResponseListeners findPwdCallback = kNoOp;
    ResponseListeners modifyPwdCallBack = kNoOp;
    ResponseListeners phoneModifyPwdSendcodeCallBack = kNoOp;
    ResponseListeners bindPhoneSigncodeCallback = kNoOp;
    ResponseListeners veifyBindPhoneCallback = kNoOp;
    ResponseListeners bindNewPhoneCallback = kNoOp;
    ResponseListeners bindRealIdCallback = kNoOp;

    /// For scripts to use among themselves; nothing here raises them.
    Engine::Event<bool> restoreCallback = kNoOp;
    Engine::Event<bool, const std::string&> requestCallback = kNoOp;
    TextListeners loginFailCallback = kNoOp;
};

}  // namespace Zentho::SDK
