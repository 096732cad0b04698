#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/voice_sdk.h"

namespace Zentho::SDK {

/// Brings a sent message and its text together, whichever comes first, and delivers the message once. The text is
/// either streamed by the SDK or asked for; a message whose text cannot be had is delivered with an empty one.
class VoiceTranscripts {
public:
    using Text = const std::string&;
    /// It may call back into this.
    using Deliver = std::function<void(Text filePath, Text fileId, int length, Text text)>;

    static constexpr int kMaxAttempts = 3;

    VoiceTranscripts(VoiceSdk& sdk, Deliver deliver) : mSdk(sdk), mDeliver(std::move(deliver)) {}

    void Uploaded(Text filePath, Text fileId, int length);
    void Streamed(Text filePath, Text text);
    /// An answer to a request for a text; none when that failed. Without an id, it is for the oldest that waits; one
    /// whose id names no waiting message counts as a failed attempt for the oldest.
    void Answered(Text fileId, const std::optional<std::string>& text);

    void Discard(Text filePath);
    /// For when the recordings are gone and their names are about to be used again. Sent messages go on waiting.
    void ForgetUnsent();

private:
    /// Either sent and without a text, or with a text and not yet sent.
    struct FileInfo {
        std::string id;
        std::string filename;
        std::optional<std::string> result;
        int length = 0;
        int times = 0;
    };
    using Entry = std::vector<FileInfo>::iterator;

    Entry WithPath(Text filePath);
    /// The oldest without a text, among those of that id if one is given.
    Entry Awaiting(Text fileId = {});
    int AskForText(Text fileId);
    bool IsOnItsWay(Text fileId);
    void AskForNext();
    void Finish(Entry entry, std::string text);

    VoiceSdk& mSdk;
    Deliver mDeliver;
    std::vector<FileInfo> mWaiting;
    /// Recordings that were dropped before their streamed text came.
    std::vector<std::string> mDiscarded;
};

}  // namespace Zentho::SDK
