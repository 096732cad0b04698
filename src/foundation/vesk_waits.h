#pragma once

// What a `Vesk` routine yields to say when it goes on. All are small values: yielding one allocates nothing.

namespace Zentho::Utilities {

struct YieldInstruction {};

/// Counts from the moment it is yielded, so one wait may be yielded again and again.
struct VeskWaitForSeconds : YieldInstruction {
    static VeskWaitForSeconds New(float seconds, bool ignoreTimescale) { return {{}, seconds, ignoreTimescale}; }

    float seconds = 0;
    bool ignoreTimescale = false;
};

struct VeskWaitForEndOfFrame : YieldInstruction {
    static VeskWaitForEndOfFrame New() { return {}; }
};

struct VeskWaitForFixedUpdate : YieldInstruction {
    static VeskWaitForFixedUpdate New() { return {}; }
};

}  // namespace Zentho::Utilities
