/*
 * Publishes the listener fields to scripts by name, so that they can subscribe to the answers of
 * the SDK and the account service. `SDKSystem` raises the fields without checking whether anyone
 * listens, which works because each one starts out with a listener that does nothing. Scripts may
 * also build a whole new record and put it in place of the current one, which is why the
 * constructor is published.
 */
#include "platform/sdk_callback.h"

#include "engine/reflect/type_builder.h"

namespace Zentho::SDK {

void SDKCallback::Describe(Engine::TypeBuilder<SDKCallback>& type) {
    // The text is what scripts write, and the pointer only ties it to the C++ member. Correcting a
    // text such as `veifyBindPhoneCallback`, or evening out `CallBack` and `Callback`, would break
    // the scripts that use it.
    type.Constructor<>()
        .Field("initCallBack", &SDKCallback::initCallBack)
        .Field("startCallBack", &SDKCallback::startCallBack)
        .Field("payCallback", &SDKCallback::payCallback)
        .Field("logoutCallback", &SDKCallback::logoutCallback)
        .Field("switchUserCallback", &SDKCallback::switchUserCallback)
        .Field("updatePackageCallback", &SDKCallback::updatePackageCallback)
        .Field("customCallback", &SDKCallback::customCallback)
        .Field("loginCallback", &SDKCallback::loginCallback)
        .Field("phoneLoginCallback", &SDKCallback::phoneLoginCallback)
        .Field("phoneLoginSendcodeCallback", &SDKCallback::phoneLoginSendcodeCallback)
        .Field("guestLoginCallback", &SDKCallback::guestLoginCallback)
        .Field("registerCallback", &SDKCallback::registerCallback)
        .Field("verifyCodeCallback", &SDKCallback::verifyCodeCallback)
        .Field("bindAccountCallback", &SDKCallback::bindAccountCallback)
        .Field("findPwdCallback", &SDKCallback::findPwdCallback)
        .Field("modifyPwdCallBack", &SDKCallback::modifyPwdCallBack)
        .Field("phoneModifyPwdSendcodeCallBack", &SDKCallback::phoneModifyPwdSendcodeCallBack)
        .Field("bindPhoneSigncodeCallback", &SDKCallback::bindPhoneSigncodeCallback)
        .Field("veifyBindPhoneCallback", &SDKCallback::veifyBindPhoneCallback)
        .Field("bindNewPhoneCallback", &SDKCallback::bindNewPhoneCallback)
        .Field("bindRealIdCallback", &SDKCallback::bindRealIdCallback)
        .Field("restoreCallback", &SDKCallback::restoreCallback)
        .Field("requestCallback", &SDKCallback::requestCallback)
        .Field("loginFailCallback", &SDKCallback::loginFailCallback);
}

}  // namespace Zentho::SDK
