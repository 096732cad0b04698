#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/described.h"

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, WebPlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };
enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
void Describe(TypeBuilder<RuntimePlatform>& type);
void Describe(TypeBuilder<SystemLanguage>& type);
void Describe(TypeBuilder<NetworkReachability>& type);

/// What the engine asks of the system around it. This one has no system behind it; the device layer's has.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    virtual void OpenURL(const std::string& url);
    virtual std::string Clipboard() { return mClipboard; }
    virtual void SetClipboard(const std::string& text) { mClipboard = text; }

private:
    std::string mClipboard;
};

/// The running program and its surroundings. The host, or a test, fills in the fields before the first frame.
class Application {
public:
    static void Describe(TypeBuilder<Application>& type);

    /// The app package itself.
    static inline std::string dataPath;
    /// The app package's data folder. No path ends in "/".
    static inline std::string streamingAssetsPath;
    static inline std::string persistentDataPath;
    static inline std::string temporaryCachePath;

    static inline std::string identifier = "com.zentho.client";
    static inline std::string version = "1.0.0";
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline std::shared_ptr<SystemServices> system = std::make_shared<SystemServices>();

    /// Whether an authoring tool hosts the engine, and whether the game is being played rather than previewed.
    static inline bool isEditor = false;
    static inline bool isPlaying = true;

    /// Frames per second that the host should not exceed; none for a value below 1.
    static inline int targetFrameRate = -1;

    /// Asks the host to shut down after this frame. The first request's code counts.
    static void Quit(int exitCode = 0);
    static std::optional<int> requestedExitCode() { return sExitCode; }

private:
    static inline std::optional<int> sExitCode;
};

/// The surface that is drawn on, in pixels, with the origin at the bottom left. The host keeps it up to date.
class Screen {
public:
    static void Describe(TypeBuilder<Screen>& type);

    /// Values of `sleepTimeout`.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace Engine
