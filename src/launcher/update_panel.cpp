/*
 * Shows the launcher's progress bar, status label and confirmation dialog, and fades out the mask
 * that covers the first moments. Progress arrives through StateChange, which splits it into a bar
 * value and a label text. ShowConfrim lays out one dialog with one or two buttons, reusing the
 * same widgets each time, so it must undo what the previous dialog changed. The widget references
 * are tested before use, and a scene may therefore leave some of them unset.
 */
#include "launcher/update_panel.h"

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/sdk_system.h"

namespace Zentho::Launcher {

using namespace Engine;
using UI::Button;

namespace {

// Seconds for which the mask stays as it is before it begins to fade.
constexpr float kMaskDelay = 0.5f;
constexpr Vector3 kCentredButton{0, -35, 0};
// Indexed by the numeric value of DesType, so the order must follow the enum: white for Debug,
// yellow for Warning, red for Error.
constexpr Color kLabelColors[] = {{1, 1, 1, 1}, {1, 0.92f, 0.016f, 1}, {1, 0, 0, 1}};

template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void UpdatePanel::Start() {
    const int channel = SDK::SDKSystem::GetChannelNum();
    // The channel number selects the background and the logo. A number outside bgList activates
    // neither, even if logoList has an entry for it.
    if (channel >= 0 && static_cast<size_t>(channel) < bgList.size()) {
        if (bgList[channel]) bgList[channel]->SetActive(true);
        if (static_cast<size_t>(channel) < logoList.size() && logoList[channel]) logoList[channel]->SetActive(true);
    }
    Show(ProgressValue, true);
    // The designed positions are remembered here because ShowConfrim moves a lone button to the
    // centre and has to put it back for a dialog with two.
    if (FirstBtn) firstBtnLocalPosition = FirstBtn->transform()->localPosition();
    if (SecondBtn) secondBtnLocalPosition = SecondBtn->transform()->localPosition();
    if (maskBG) StartCoroutine(FadeMask());
}

Routine UpdatePanel::FadeMask() {
    co_yield WaitSeconds(kMaskDelay);
    while (maskBG) {
        const Color color = maskBG->color();
        if (color.a <= 0) {
            // Reached one frame after the mask became clear; from then on it no longer takes the
            // clicks meant for what lies beneath.
            maskBG->raycastTarget = false;
            co_return;
        }
        // Each step removes a share of the remaining alpha, which alone would never reach 0, so
        // below 0.05 it jumps to clear. At 60 frames a second, a mask that starts at alpha 1 gets
        // there in about 3 seconds.
        maskBG->SetColor(color.a < 0.05f ? kClear : Lerp(color, kClear, Time::deltaTime()));
        co_yield NextFrame;
    }
}

// A value of -1 leaves the bar alone and an empty text leaves the label alone, so a caller can
// change one without the other.
void UpdatePanel::StateChange(const std::string& des, float value, Step step) {
    if (value != -1) SetProgressValue(value);
    if (!des.empty()) SetProgressDes(des, DesType::Debug, step);
}

void UpdatePanel::SetProgressValue(float value) {
    if (ProgressValue) ProgressValue->SetText(Format("{0:0.00}", value) + "%");
    // Percentages above 0 and below 4 are drawn as 4, so that a started download is visible: 2
    // gives 0.04 and 50 gives 0.5. The label still shows the true number.
    if (ProgressBarSlider) ProgressBarSlider->SetValue(value > 0 && value < 4 ? 0.04f : value / 100);
}

void UpdatePanel::SetProgressDes(const std::string& des, DesType type, Step step) {
    if (!ProgressDes) return;
    ProgressDes->SetColor(kLabelColors[static_cast<size_t>(type)]);
    // The speed is added only while resources are downloading, and is formatted from the current
    // value of downloadSecondDataSpeed.
    ProgressDes->SetText(step == Step::DownloadRes ? des + CalcSizeReadable(downloadSecondDataSpeed, false) : des);
}

std::string UpdatePanel::CalcSizeReadable(std::int64_t size, bool only_kb) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1048576;
    if (size <= 0) return "    下载速度:   0KB/s";
    if (size <= kKilo) return "    下载速度:   1KB/s";
    // Rounds up to whole kilobytes: 1025 bytes give 2KB. With only_kb, 1572864 bytes read as
    // 1536KB, otherwise as 1.5MB.
    if (size < kMega || only_kb) return Format("    下载速度: {0}KB/s", size / kKilo + (size % kKilo != 0));
    return Format("    下载速度: {0:F1}MB/s", static_cast<double>(size) / kMega);
}

// Sets the label directly, so it keeps the colour of the last SetProgressDes.
void UpdatePanel::ShowProgressPanel(const std::shared_ptr<ProgressData>& pData) {
    if (!pData) return;
    Log::Error("percent  : {0}", pData->ProgressValue);
    if (ProgressDes) ProgressDes->SetText(pData->ProgressDes);
    SetProgressValue(pData->ProgressValue);
}

void UpdatePanel::ShowConfrim(const std::string& des, const std::string& firstDes, std::function<void()> firstDel,
                              const std::optional<std::string>& secondDes, std::function<void()> SecondDel,
                              bool isHyper) {
    if (ConfirmPanel) ConfirmPanel->SetActive(true);
    const Ref<UI::Text> hyper = HyperConfirmDes ? Ref<UI::Text>(HyperConfirmDes.get()) : nullptr;
    // An empty string still counts as a second text; only an absent one, or a missing first
    // action, selects the centred label.
    const bool twoButtons = secondDes && firstDel;
    const Ref<UI::Text> plain = twoButtons ? ConfirmDes : CenterConfirmDes;
    const Ref<UI::Text> shown = isHyper ? hyper : plain;
    if (shown) shown->SetText(des);
    // Of the three labels just one stays visible: the hypertext, or the plain label chosen above.
    // The plain label that was not chosen is hidden as well, since an earlier dialog may have used
    // it.
    Show(hyper, isHyper);
    Show(plain, !isHyper);
    Show(twoButtons ? CenterConfirmDes : ConfirmDes, false);
    if (twoButtons) {
        // Undoes the centring that a dialog with a single button may have left behind.
        if (FirstBtn) FirstBtn->transform()->SetLocalPosition(firstBtnLocalPosition);
        if (SecondBtn) SecondBtn->transform()->SetLocalPosition(secondBtnLocalPosition);
    }

    if (FirstBtnDes) FirstBtnDes->SetText(firstDes);
    if (SecondBtnDes) SecondBtnDes->SetText(secondDes.value_or(""));
    if (firstDel) {
        Arm(FirstBtn, std::move(firstDel));
    } else {
        // With no first action its button is hidden, and the second one takes the centre. The
        // branch for a missing second action mirrors this.
        if (SecondBtn) SecondBtn->transform()->SetLocalPosition(kCentredButton);
        Show(FirstBtn, false);
    }
    if (SecondDel) {
        Arm(SecondBtn, std::move(SecondDel));
    } else {
        if (FirstBtn) FirstBtn->transform()->SetLocalPosition(kCentredButton);
        Show(SecondBtn, false);
    }
    if (CloseBtn) CloseBtn->onClick.Add(CloseGame);
}

void UpdatePanel::Arm(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    Show(button, true);
    // The buttons are shared by all dialogs, so the previous dialog's listeners must go or its
    // action would run again.
    button->onClick.Clear();
    // Closing is added ahead of the action, because the action may open the next dialog, as the
    // refusal in ShowPoclicy does. In the other order that new dialog would be closed at once.
    button->onClick.Add(this, &UpdatePanel::CloseConfirmPanel);
    button->onClick.Add(std::move(action));
}

void UpdatePanel::CloseConfirmPanel() {
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
}

void UpdatePanel::CloseGame() {
    Application::Quit();
}

void UpdatePanel::HidePanel() {
    gameObject()->SetActive(false);
}

void UpdatePanel::SetUpdatePanel(bool show) {
    // Skips the call when the state is already right. UpdatePanelGo is a separate reference from
    // the component's own object, which HidePanel switches off.
    if (UpdatePanelGo && UpdatePanelGo->activeSelf() != show) UpdatePanelGo->SetActive(show);
}

void ProgressData::Describe(TypeBuilder<ProgressData>& type) {
    // The constructor's argument types follow the order of text, then value.
    type.Constructor<std::string, float>()
        .Field("ProgressDes", &ProgressData::ProgressDes)
        .Field("ProgressValue", &ProgressData::ProgressValue);
}

void Describe(TypeBuilder<UpdatePanel::DesType>& type) {
    using E = UpdatePanel::DesType;
    type.Value("Debug", E::Debug).Value("Warning", E::Warning).Value("Error", E::Error);
}

void UpdatePanel::Describe(TypeBuilder<UpdatePanel>& type) {
    using T = UpdatePanel;
    type.StaticProperty("Instance", Instance)
        .Field("maskBG", &T::maskBG, Stored)
        .Field("bgList", &T::bgList, Stored)
        .Field("logoList", &T::logoList, Stored)
        .Field("ConfirmPanel", &T::ConfirmPanel, Stored)
        .Field("FirstBtnDes", &T::FirstBtnDes, Stored)
        .Field("SecondBtnDes", &T::SecondBtnDes, Stored)
        .Field("ConfirmDes", &T::ConfirmDes, Stored)
        .Field("CenterConfirmDes", &T::CenterConfirmDes, Stored)
        .Field("HyperConfirmDes", &T::HyperConfirmDes, Stored)
        .Field("FirstBtn", &T::FirstBtn, Stored)
        .Field("SecondBtn", &T::SecondBtn, Stored)
        .Field("CloseBtn", &T::CloseBtn, Stored)
        .Field("ProgressDes", &T::ProgressDes, Stored)
        .Field("ProgressValue", &T::ProgressValue, Stored)
        .Field("ProgressBarSlider", &T::ProgressBarSlider, Stored)
        .Field("UpdatePanelGo", &T::UpdatePanelGo, Stored)
        .Field("downloadSecondDataSpeed", &T::downloadSecondDataSpeed)
        .Method("StateChange", &T::StateChange)
        .Method("SetProgressValue", &T::SetProgressValue)
        .Method("SetProgressDes", &T::SetProgressDes)
        .Static("CalcSizeReadable", CalcSizeReadable)
        .Method("ShowProgressPanel", &T::ShowProgressPanel)
        .Method("ShowConfrim", &T::ShowConfrim)
        .Method("CloseConfirmPanel", &T::CloseConfirmPanel)
        .Static("CloseGame", CloseGame)
        .Method("HidePanel", &T::HidePanel)
        .Method("SetUpdatePanel", &T::SetUpdatePanel);
}

}  // namespace Zentho::Launcher
