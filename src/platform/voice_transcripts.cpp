/*
 * Pairs uploads with texts through one list, `mWaiting`, which is kept in order of arrival. An
 * upload or a streamed text that finds its counterpart by file path finishes the entry; otherwise
 * it may be stored to wait, and an upload first asks the SDK for the text. An answer settles or
 * retries one entry, then the next one without a text is asked for.
 */
#include "platform/voice_transcripts.h"

namespace Zentho::SDK {
namespace {

constexpr int kLanguage = 0;
constexpr int kTimeout = 6000;

}  // namespace

void VoiceTranscripts::Uploaded(Text filePath, Text fileId, int length) {
    if (const Entry entry = WithPath(filePath); entry != mWaiting.end()) {
        entry->id = fileId;
        entry->length = length;
        Finish(entry, entry->result.value_or(""));
    } else if (IsOnItsWay(fileId)) {
        // `times` starts at 1 because `IsOnItsWay` has just made the first request.
        mWaiting.push_back({.id = fileId, .filename = filePath, .length = length, .times = 1});
    } else {
        mDeliver(filePath, fileId, length, "");
    }
}

void VoiceTranscripts::Streamed(Text filePath, Text text) {
    // A note in `mDiscarded` swallows one text and is then removed, so a later recording to the
    // same path is heard again.
    if (const auto discarded = std::ranges::find(mDiscarded, filePath); discarded != mDiscarded.end()) {
        mDiscarded.erase(discarded);
    } else if (const Entry entry = WithPath(filePath); entry == mWaiting.end()) {
        mWaiting.push_back({.filename = filePath, .result = text});
    } else if (entry->result) {
        // It was recorded again before it was sent.
        entry->result = text;
    } else {
        Finish(entry, text);
    }
}

void VoiceTranscripts::Answered(Text fileId, const std::optional<std::string>& text) {
    Entry entry = Awaiting(fileId);
    std::optional<std::string> heard = text;
    if (entry == mWaiting.end()) {
        // No message of that id waits: the SDK may write ids in a form of its own. Its text cannot be placed, and the
        // answer counts as a failed attempt of the oldest message, so that the asking ends.
        entry = Awaiting();
        heard.reset();
    }
    if (entry != mWaiting.end()) {
        // With `kMaxAttempts` at 3, the first two failures raise `times` to 2 and 3 and ask again;
        // the third raises it to 4 and delivers an empty text. A repeated request that the SDK
        // turns down ends the waiting at once.
        if (!heard && ++entry->times <= kMaxAttempts && IsOnItsWay(entry->id)) return;
        Finish(entry, heard.value_or(""));
    }
    AskForNext();
}

void VoiceTranscripts::Discard(Text filePath) {
    if (const Entry entry = WithPath(filePath); entry != mWaiting.end()) {
        mWaiting.erase(entry);
    } else {
        mDiscarded.push_back(filePath);
    }
}

void VoiceTranscripts::ForgetUnsent() {
    // Even an empty streamed text counts as a result here, so its entry goes too.
    std::erase_if(mWaiting, [](const FileInfo& entry) { return entry.result.has_value(); });
    mDiscarded.clear();
}

VoiceTranscripts::Entry VoiceTranscripts::WithPath(Text filePath) {
    return std::ranges::find(mWaiting, filePath, &FileInfo::filename);
}

VoiceTranscripts::Entry VoiceTranscripts::Awaiting(Text fileId) {
    return std::ranges::find_if(
        mWaiting, [&](const FileInfo& entry) { return !entry.result && (fileId.empty() || entry.id == fileId); });
}

int VoiceTranscripts::AskForText(Text fileId) {
    return mSdk.SpeechToText(fileId, kLanguage, kTimeout);
}

bool VoiceTranscripts::IsOnItsWay(Text fileId) {
    const int code = AskForText(fileId);
    return code == VoiceSdk::kAccepted || code == VoiceSdk::kTranscribing;
}

void VoiceTranscripts::AskForNext() {
    for (Entry entry; (entry = Awaiting()) != mWaiting.end() && AskForText(entry->id) != VoiceSdk::kAccepted;) {
        Finish(entry, "");
    }
}

void VoiceTranscripts::Finish(Entry entry, std::string text) {
    // Moved out and erased before the delivery, since the callback may change `mWaiting` and so
    // invalidate `entry`.
    const FileInfo message = std::move(*entry);
    mWaiting.erase(entry);
    mDeliver(message.filename, message.id, message.length, text);
}

}  // namespace Zentho::SDK
