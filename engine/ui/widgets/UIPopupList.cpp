/*
 * Keeps a chosen string and, on a tap, builds a temporary tree of rows to change it. Open creates
 * a panel under the current UI root, if there is one, with a huge catch-all collider, an optional
 * background and one row per item. A tap on a row goes through Choose, which closes the list and
 * then calls Set to store the value, update the label and run onChange; a press on the catch-all
 * only closes. Rows carry the generation number of their opening, so events from an old list are
 * ignored.
 */
#include "engine/ui/widgets/UIPopupList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

// One row of the open list, or (index none) the catch-all behind the rows.
class UIPopupRow : public Component, public IPointerHandler {
public:
    static constexpr std::size_t kBlocker = static_cast<std::size_t>(-1);
    WeakRef<UIPopupList> owner;
    std::size_t index = kBlocker;
    unsigned generation = 0;

    void OnPress(bool down) override {
        if (down && index == kBlocker) {
            if (UIPopupList* list = owner.get(); list && list->generation_ == generation) list->Close();
        }
    }
    // The rows take the keyboard's focus; the catch-all around them does not.
    bool TakesFocus() const override { return index != kBlocker; }
    void OnClick() override {
        if (index == kBlocker) return;
        if (UIPopupList* list = owner.get()) list->Choose(index, generation);
    }
};

namespace {
WeakRef<UIPopupList>& Current() {
    static WeakRef<UIPopupList> current;
    return current;
}
// Far larger than any screen: the catch-all takes every touch outside the rows.
constexpr float kBlockerSize = 100000;
}  // namespace

UIPopupList* UIPopupList::current() { return Current().get(); }
void UIPopupList::SetCurrent(UIPopupList* list) { Current() = list; }

UILabel* UIPopupList::Label() {
    if (UILabel* l = textLabel.get()) return l;
    GameObject* holder = textLabelObject.get();
    // A named holder is the only place searched when it is set; there is no fallback to this
    // object's children. A hit is remembered in textLabel, a miss is looked up again next time.
    if (UILabel* l = holder ? holder->GetComponent<UILabel>() : gameObject().GetComponentInChildren<UILabel>()) {
        textLabel = l;
        return l;
    }
    return nullptr;
}

// May return a reference to `item` itself, so the argument must outlive the result. Equal items
// share the text of the first one, because the search stops there.
const std::string& UIPopupList::TextOf(const std::string& item) const {
    auto it = std::find(items.begin(), items.end(), item);
    const auto index = static_cast<std::size_t>(it - items.begin());
    if (it != items.end() && index < itemTexts.size() && !itemTexts[index].empty()) return itemTexts[index];
    return item;
}

void UIPopupList::RefreshLabel() {
    // Before Awake nothing is looked up, and an empty value leaves the label's text as it is.
    if (UILabel* l = awake_ && !value_.empty() ? Label() : nullptr) l->text = TextOf(value_);
}

void UIPopupList::Set(const std::string& text, bool notify) {
    if (text == value_) return;
    value_ = text;
    RefreshLabel();
    if (!notify) return;
    // A callback may destroy this list; the loop then stops before touching it again.
    WeakRef<UIPopupList> self(this);
    // Put back afterwards, so that a Set nested in another list's callback leaves current() right
    // for the callbacks still to run there.
    WeakRef<UIPopupList> before = Current();
    Current() = self;
    const auto callbacks = onChange;
    // Callbacks all get this value, even if an earlier one calls Set with another.
    const std::string chosen = value_;
    for (const auto& callback : callbacks) {
        if (!self) break;
        if (callback) callback(chosen);
    }
    Current() = before;
}

void UIPopupList::OnClick() {
    if (!isActiveAndEnabled()) return;
    if (isOpen()) Close();
    else Open();
}

void UIPopupList::Open() {
    if (isOpen() || !isActiveAndEnabled() || items.empty()) return;
    ++generation_;
    UIRoot* root = UIRoot::Current();
    GameObject& list = GameObject::Create(gameObject().name + " List", root ? &root->gameObject() : nullptr);
    list_ = &list;

    // Above every panel there is, so that the rows draw and take touches first.
    auto& panel = list.AddComponent<UIPanel>();
    for (const UIPanel* p : UIPanel::All()) {
        if (p == &panel) continue;
        // One above the highest found: if the top panel has order 5, the list gets at least 6.
        panel.sortingOrder = std::max(panel.sortingOrder, p->sortingOrder + 1);
        panel.depth = std::max(panel.depth, p->depth + 1);
    }

    // Hang the list under this object's widget (its bottom edge), as wide as it.
    float listWidth = width;
    Vector3 anchor = transform().position();
    if (auto* w = gameObject().GetComponent<UIWidget>()) {
        const auto corners = w->WorldCorners();
        anchor = (corners[0] + corners[3]) * 0.5f;
        if (listWidth <= 0) listWidth = (corners[3] - corners[0]).Magnitude();
    }
    if (listWidth <= 0) listWidth = 300;
    list.transform().SetPosition(anchor);

    WeakRef<UIPopupList> self(this);
    auto& blocker = GameObject::Create("Blocker", &list);
    blocker.transform().SetPosition({0, 0});
    auto& blockCollider = blocker.AddComponent<BoxCollider>();
    blockCollider.size = {kBlockerSize, kBlockerSize, 0};
    // Its index stays kBlocker, which makes this row the catch-all.
    auto& blockRow = blocker.AddComponent<UIPopupRow>();
    blockRow.owner = self;
    blockRow.generation = generation_;

    const float total = itemHeight * static_cast<float>(items.size());
    if (!backgroundSprite.empty()) {
        auto& bg = GameObject::Create("Background", &list);
        bg.transform().localPosition = {0, -total * 0.5f};
        auto& sprite = bg.AddComponent<UISprite>();
        sprite.atlas = atlas;
        sprite.spriteName = backgroundSprite;
        sprite.type = SpriteType::Sliced;
        sprite.depth = 0;
        sprite.width = static_cast<int>(listWidth);
        sprite.height = static_cast<int>(total);
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = "Item " + std::to_string(i);
        GameObject* row = nullptr;
        // A template that yields no object falls through to the plain label below.
        if (!itemTemplate.empty()) row = Templates::Instantiate(itemTemplate, &list);
        if (row) {
            row->name = name;
        } else {
            row = &GameObject::Create(name, &list);
            auto& label = row->AddComponent<UILabel>();
            label.width = static_cast<int>(listWidth);
            label.height = static_cast<int>(itemHeight);
            label.fontSize = fontSize;
            label.depth = 2;
            label.supportEncoding = false;
        }
        // Row centres: with itemHeight 64 they lie at -32, -96 and -160, so the first row's top
        // edge touches the anchor.
        row->transform().localPosition = {0, -itemHeight * (static_cast<float>(i) + 0.5f)};
        if (UILabel* label = row->GetComponentInChildren<UILabel>()) {
            label->text = TextOf(items[i]);
            label->color = items[i] == value_ ? highlightColor : textColor;
        }
        // A template's own collider keeps its size.
        if (!row->GetComponent<BoxCollider>()) {
            row->AddComponent<BoxCollider>().size = {listWidth, itemHeight, 0};
        }
        auto& handler = row->AddComponent<UIPopupRow>();
        handler.owner = self;
        handler.index = i;
        handler.generation = generation_;
    }
}

void UIPopupList::Close() {
    if (GameObject* list = list_.get()) GameObject::Destroy(*list);
    list_.reset();
    // Any row event that still arrives after this no longer matches and is dropped by Choose or
    // the catch-all.
    ++generation_;
}

void UIPopupList::Choose(std::size_t index, unsigned generation) {
    if (generation != generation_ || index >= items.size()) return;
    const std::string chosen = items[index];
    // Closed before notifying, so a callback finds the list shut and may change items or open it
    // again.
    Close();
    Set(chosen, true);
}

void UIPopupList::Awake() {
    awake_ = true;
    RefreshLabel();
}

// The open list hangs under the UI root, not under this object, so it has to be removed
// explicitly.
void UIPopupList::OnDestroy() { Close(); }

}  // namespace engine
