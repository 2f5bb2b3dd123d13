/*
 * Sets up the main screen when it is shown: it looks up the named objects, hooks up their clicks,
 * decides which buttons are visible, places the character and starts the guide routine. Later
 * messages re-apply the button states or start the delayed box guide. The lookups come first
 * because the other steps work on the pointers they fill, and a null pointer makes a step skip
 * that object.
 */
#include "game/ui/mainview/MainView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/network/NetworkDataManager.h"
#include "game/progress/GuideManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/pool/PoolManager.h"

using engine::GameObject;

void MainView::OnShowWindow(ContextPtr) {
    _MapBtn = FindObject(_MapBtnName);
    _QuickBuySprite = FindObject(_QuickBuySpriteName);
    _MysteriousBox = FindObject(_MysteriousBoxName);
    _RedeemBtn = FindObject(_RedeemBtnName);
    BindButtons();
    // Without login switches the button starts hidden; LoginSuccessAction applies them later, so
    // it can still appear.
    if (!ApplyRedeemSwitch() && _RedeemBtn) _RedeemBtn->SetActive(false);
    PlaceCharacter();
    StartRoutine(GuideCheck());
    UpdateBtnState();
}

std::vector<Message::MessageName>& MainView::AddMessage() {
    notifyList.push_back(Message::MessageName::CheckMysteriouBoxGuide);
    notifyList.push_back(Message::MessageName::UserTypeChanged);
    notifyList.push_back(Message::MessageName::LoginSuccessAction);
    return notifyList;
}

void MainView::HandleMessage(const Message::MessageBody& notification) {
    switch (notification.name) {
        case Message::MessageName::CheckMysteriouBoxGuide: StartRoutine(MysteriousBoxGuideCheck()); break;
        case Message::MessageName::UserTypeChanged: UpdateBtnState(); break;
        case Message::MessageName::LoginSuccessAction: ApplyRedeemSwitch(); break;
        default: break;
    }
}

void MainView::UpdateBtnState() {
    if (_MysteriousBox) _MysteriousBox->SetActive(false);
}

void MainView::BindButtons() {
    auto bind = [](GameObject* object, std::function<void()> action) {
        // Missing objects and objects without a UIButton are passed over, so a template may leave
        // out any of these buttons.
        if (!object) return;
        if (auto* button = object->GetComponent<engine::UIButton>()) button->onClick.push_back(std::move(action));
    };
    bind(_MapBtn, [] {});
    bind(_MysteriousBox, [] {
        GameUIUtils::ShowWindow(WindowID::MysteriousBoxView);
        // Sent after ShowWindow, so the request to open the window has already been made when
        // listeners hear of the click.
        Message::MessageManager::Instance().SendMessage(Message::MessageName::GuideMysteriousBoxClicked);
    });
    bind(_RedeemBtn, [] { GameUIUtils::ShowWindow(WindowID::RedeemView); });
}

bool MainView::ApplyRedeemSwitch() {
    const auto& login = NetworkDataManager::Instance().loginModel;
    if (!login || !login->config.switch_config) return false;
    if (_RedeemBtn) _RedeemBtn->SetActive(login->config.switch_config->IsShowRedeem);
    // True means that switches were present, even if the button is missing or was just hidden.
    return true;
}

void MainView::PlaceCharacter() {
    const auto& children = gameObject().children();
    // The character is parented to the second child, so the order of the template's children
    // matters; with fewer than two nothing is spawned.
    if (children.size() < 2) return;
    character = PoolManager::Instance().Spawn(PoolType::CharacterAnim, engine::Vector3::Zero(), children[1].get());
}

engine::Routine MainView::GuideCheck() {
    co_await engine::NextFrame{};
    const GuideStep step = GuideManager::Instance().GetCurrentGuideStep();
    // Any other step shows nothing here.
    if (step == GuideStep::QuickBuyFirst || step == GuideStep::QuickBuySecond) {
        GuideManager::Instance().ShowQuickBuyGuide(_QuickBuySprite, step);
    }
}

engine::Routine MainView::MysteriousBoxGuideCheck() {
    co_await engine::WaitForSeconds{BOX_GUIDE_DELAY};
    GuideManager::Instance().CheckMysteriousBoxGuide(_MysteriousBox);
}
