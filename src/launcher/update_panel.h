#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "update/update_manager.h"

namespace Zentho::Launcher {

/// A progress state: a label and a percentage.
struct ProgressData {
    static void Describe(Engine::TypeBuilder<ProgressData>& type);

    ProgressData() = default;
    ProgressData(std::string des, float value) : ProgressDes(std::move(des)), ProgressValue(value) {}

    std::string ProgressDes;
    float ProgressValue = 0;
};

/// The launcher's view: a background and logo for the platform channel, a mask that fades out after start, the
/// progress panel and one dialog of up to two buttons, whose text may carry links. The scene sets its objects.
class UpdatePanel final : public Engine::Behaviour {
public:
    enum class DesType { Debug, Warning, Error };
    using Step = Asset::Update::UpdateManager::UpdateStep;

    static void Describe(Engine::TypeBuilder<UpdatePanel>& type);

    static Engine::Ref<UpdatePanel> Instance() { return sInstance; }

    Engine::Ref<Engine::UI::Image> maskBG;
    /// One of each a channel number, all inactive in the scene.
    std::vector<Engine::Ref<Engine::GameObject>> bgList;
    std::vector<Engine::Ref<Engine::GameObject>> logoList;
    Engine::Ref<Engine::GameObject> ConfirmPanel;
    Engine::Ref<Engine::UI::Text> FirstBtnDes;
    Engine::Ref<Engine::UI::Text> SecondBtnDes;
    /// The dialog's text with two buttons, centred, and with links.
    Engine::Ref<Engine::UI::Text> ConfirmDes;
    Engine::Ref<Engine::UI::Text> CenterConfirmDes;
    Engine::Ref<Engine::UI::HyperText> HyperConfirmDes;
    Engine::Ref<Engine::UI::Button> FirstBtn;
    Engine::Ref<Engine::UI::Button> SecondBtn;
    /// May be absent.
    Engine::Ref<Engine::UI::Button> CloseBtn;
    Engine::Ref<Engine::UI::Text> ProgressDes;
    Engine::Ref<Engine::UI::Text> ProgressValue;
    Engine::Ref<Engine::UI::Slider> ProgressBarSlider;
    Engine::Ref<Engine::GameObject> UpdatePanelGo;
    /// Bytes a second shown while downloading. Nothing measures it.
    std::int64_t downloadSecondDataSpeed = 0;

    /// -1 leaves the value, an empty text the label.
    void StateChange(const std::string& des, float value, Step step);
    void SetProgressValue(float value);
    void SetProgressDes(const std::string& des, DesType type, Step step);
    static std::string CalcSizeReadable(std::int64_t size, bool only_kb);
    void ShowProgressPanel(const std::shared_ptr<ProgressData>& pData);
    /// A null `secondDes` or no `firstDel` gives the centred layout. Any button hides the dialog before its action.
    void ShowConfrim(const std::string& des, const std::string& firstDes, std::function<void()> firstDel,
                     const std::optional<std::string>& secondDes, std::function<void()> SecondDel, bool isHyper);
    void CloseConfirmPanel();
    static void CloseGame();
    void HidePanel();
    void SetUpdatePanel(bool show);

private:
    void Awake() override { sInstance = this; }
    void Start() override;
    Engine::Routine FadeMask();
    void Arm(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action);

    static inline Engine::Ref<UpdatePanel> sInstance;

    Engine::Vector3 firstBtnLocalPosition{};
    Engine::Vector3 secondBtnLocalPosition{};
};

void Describe(Engine::TypeBuilder<UpdatePanel::DesType>& type);

}  // namespace Zentho::Launcher
