#pragma once
// A drop-down list: tapping it opens the list of its items below it, on top of everything;
// tapping an item chooses it and closes the list, tapping anywhere else just closes it (that
// tap does not reach what lies beneath). Rows come from a template (its first label takes the
// item text) or are plain labels.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIEventSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UILabel;

class UIPopupList : public Component, public IPointerHandler {
public:
    std::vector<std::string> items;
    // What each item shows, by index (the value stays the item); an item without one shows itself.
    std::vector<std::string> itemTexts;
    // Shows the current value; none: a label on this object or below it.
    WeakRef<UILabel> textLabel;
    // Where that label is when a template names it.
    WeakRef<GameObject> textLabelObject;
    // Run with the new value when a choice changes it.
    std::vector<std::function<void(const std::string& value)>> onChange;

    // Look of the open list.
    std::string itemTemplate;  // resource path of one row; empty: a plain label
    std::string atlas = "Game";
    std::string backgroundSprite;  // empty: no background
    float itemHeight = 64;
    float width = 0;  // 0: as wide as this object's widget
    int fontSize = 40;
    Color textColor = Color::White();
    Color highlightColor = Color::FromBytes(225, 200, 150);

    const std::string& value() const { return value_; }
    // What `item` shows in the list and in the label.
    const std::string& TextOf(const std::string& item) const;
    // Shows the current value's text again (after itemTexts changed).
    void RefreshLabel();
    // Chooses `text`; with `notify`, onChange runs when the value changed.
    void Set(const std::string& text, bool notify = true);
    void AddItem(const std::string& text) { items.push_back(text); }
    void Clear() { items.clear(); }
    bool isOpen() const { return list_.get() != nullptr; }
    void Open();
    void Close();
    // The open list's object (its rows are named "Item 0", "Item 1", ...), or none.
    GameObject* listObject() const { return list_.get(); }

    // The list that is notifying, or the one made current by SetCurrent.
    static UIPopupList* current();
    static void SetCurrent(UIPopupList* list);

    void OnClick() override;
    bool TakesFocus() const override { return true; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class UIPopupRow;
    void Choose(std::size_t index, unsigned generation);
    UILabel* Label();

    std::string value_;
    WeakRef<GameObject> list_;
    unsigned generation_ = 0;
    bool awake_ = false;  // loaders configure it before it is attached
};

}  // namespace engine
