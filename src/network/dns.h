#pragma once

#include <string>

// Both block the calling thread while they look a name up.

namespace Zentho::Network::Dns {

/// The first address of `host`, in up to three look-ups; empty when there is none.
std::string DnsParse(const std::string& host);

/// Four dotted numbers are taken as they are, anything else is looked up. On failure `domain_ip` is `domain`.
bool CheckDomainDns(const std::string& domain, std::string& domain_ip);

}  // namespace Zentho::Network::Dns
