#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/format.h"
#include "foundation/http_helper.h"
#include "platform/listeners.h"

namespace Zentho {

inline constexpr int kRequestTimeout = 5000;

/// Starts a GET and logs its address without the query. The values fill the placeholders of `pattern`, escaped so that
/// none can add or cut off a pair; `tail` follows as it is.
void SendQuery(std::string_view address, std::string_view pattern, std::initializer_list<Engine::FormatArg> values,
               std::string_view tail, std::string_view logTag, int timeout, HttpHelper::HttpCallBack callback);

/// One request of a service whose answers go to the fields of a `Record`.
template <class Record>
struct Route {
    /// What follows the service's address.
    std::string_view pattern;
    /// Empty for a request that is not logged.
    std::string_view logTag;
    ResponseListeners Record::*listeners;

    /// The answer goes to the record that is in place when it comes.
    void Send(std::string_view address, std::initializer_list<Engine::FormatArg> values, std::string_view tail = {},
              int timeout = kRequestTimeout) const {
        SendQuery(address, pattern, values, tail, logTag, timeout, [field = listeners](const auto& text, const auto&) {
            std::invoke(field, Replaceable<Record>::Get())(text);
        });
    }
};

}  // namespace Zentho
