#include "platform/route.h"

#include "engine/core/log.h"
#include "engine/web/url.h"

using namespace Engine;

namespace Zentho {

void SendQuery(std::string_view address, std::string_view pattern, std::initializer_list<FormatArg> values,
               std::string_view tail, std::string_view logTag, int timeout, HttpHelper::HttpCallBack callback) {
    std::vector<FormatArg> escaped(values);
    for (FormatArg& each : escaped) {
        // "%", "+" and "=" stay, for the sake of callers that encode their values themselves.
        if (auto* text = std::get_if<std::string>(&each.value)) *text = EscapeUrl(*text, "&#");
    }
    // Servers read the numbers as programs write them, whichever culture the player's texts are in.
    const std::string url =
        FormatInvariant("{0}{1}{2}", address, FormatList(InvariantCulture(), pattern, escaped), tail);
    if (!logTag.empty()) Log::Info("{0}{1}", logTag, WithoutQuery(url));
    HttpHelper::GetAsync(url, std::move(callback), timeout);
}

}  // namespace Zentho
