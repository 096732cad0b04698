/*
 * Resolves a host name to a numeric address through the system's resolver. CheckDomainDns passes
 * dotted numbers straight on and hands anything else to DnsParse, which repeats LookUp until an
 * address comes back or its attempts are used up. No state is kept between calls, so each call
 * asks the resolver anew.
 */
#include "network/dns.h"

#include <algorithm>

#include <netdb.h>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Zentho::Network::Dns {

using Engine::Log;

namespace {

bool IsDottedQuad(std::string_view text) {
    const auto numbers = Engine::Split(text, '.');
    return numbers.size() == 4 && std::ranges::all_of(numbers, [](std::string_view number) {
               return !number.empty() && number.size() <= 3 && number.find_first_not_of("0123456789") == number.npos;
           });
}

/// Answers the system's error code, or 0.
int LookUp(const std::string& host, std::vector<std::string>& addresses) {
    // Without a socket type the resolver would list the same address once for each type.
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &first)) return error;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        // The numeric flag turns the entry into digits without a reverse look-up; an entry that
        // fails is skipped.
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.emplace_back(text);
    }
    freeaddrinfo(first);
    return 0;
}

}  // namespace

std::string DnsParse(const std::string& host) {
    for (int attemptsLeft = 3; attemptsLeft > 0; --attemptsLeft) {
        std::vector<std::string> addresses;
        if (const int error = LookUp(host, addresses)) {
            const std::string line =
                Engine::Format("parse dns {0} retry {1} error {2}", host, attemptsLeft, gai_strerror(error));
            // The count runs 3, 2, 1, so only the last failure is a warning.
            attemptsLeft > 1 ? Log::Info(line) : Log::Warning(line);
        }
        for (const std::string& address : addresses)
            Log::Info("parse dns {0} retry {1} success {2}", host, attemptsLeft, address);
        if (!addresses.empty()) return addresses.front();
    }
    return {};
}

bool CheckDomainDns(const std::string& domain, std::string& domain_ip) {
    const std::string address = IsDottedQuad(domain) ? domain : DnsParse(domain);
    domain_ip = address.empty() ? domain : address;
    return !address.empty();
}

}  // namespace Zentho::Network::Dns
