/*
 * Keeps track of windows by ID in two maps, one of loaded and one of shown windows, and moves them
 * between those states. A show first passes ExecuteNavigationLogic, which may hide what is open
 * and push a back entry, and then RealShowWindow, which adds the shown entry. HideWindow removes
 * that entry but leaves the window loaded, so ExectuteBackSeqData can display it again without a
 * new instance. GetGameWindow and HideWindow refuse IDs missing from managedWindowIds_, so
 * InitWindowControl has to run before them.
 */
#include "game/ui/manager/UIManagerBase.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

// An entry can outlast its window, so a missing ID, an empty reference and a window marked
// destroyed all come back as null.
UIWindowBase* Live(const std::map<WindowID, engine::WeakRef<UIWindowBase>>& map, WindowID id) {
    auto it = map.find(id);
    if (it == map.end()) return nullptr;
    UIWindowBase* window = it->second.get();
    return window && !window->isDestroyed() ? window : nullptr;
}

}  // namespace

// The comparison must stay strict: the standard sorts require that equal elements do not compare
// as less.
bool UIManagerBase::CompareBaseWindow(const UIWindowBase* left, const UIWindowBase* right) {
    return left->MinDepth() < right->MinDepth();
}

bool UIManagerBase::IsWindowInControl(WindowID id) const {
    return std::find(managedWindowIds_.begin(), managedWindowIds_.end(), id) != managedWindowIds_.end();
}

UIWindowBase* UIManagerBase::ShownWindow(WindowID id) const { return Live(dicShownWindows, id); }

// Counts references that still resolve rather than map entries, because entries of vanished
// windows are not removed on their own.
std::size_t UIManagerBase::loadedWindowCount() const {
    return static_cast<std::size_t>(std::count_if(dicAllWindows.begin(), dicAllWindows.end(),
                                                  [](const auto& e) { return e.second.get() != nullptr; }));
}

std::size_t UIManagerBase::shownWindowCount() const {
    return static_cast<std::size_t>(std::count_if(dicShownWindows.begin(), dicShownWindows.end(),
                                                  [](const auto& e) { return e.second.get() != nullptr; }));
}

UIWindowBase* UIManagerBase::GetGameWindow(WindowID id) {
    if (!IsWindowInControl(id)) return nullptr;
    return Live(dicAllWindows, id);
}

void UIManagerBase::InitWindowManager() {
    dicAllWindows.clear();
    dicShownWindows.clear();
    backSequence_.clear();
}

void UIManagerBase::ShowWindowDelay(float delayTime, WindowID id, ShowDataPtr showData) {
    StopAllRoutines();
    StartRoutine(ShowAfterDelay(delayTime, id, std::move(showData)));
}

// The coroutine takes showData by value, so its shared pointer keeps the record alive during the
// wait.
engine::Routine UIManagerBase::ShowAfterDelay(float delayTime, WindowID id, ShowDataPtr showData) {
    co_await engine::WaitForSeconds{delayTime};
    ShowWindow(id, showData);
}

void UIManagerBase::RealShowWindow(UIWindowBase* baseWindow, WindowID id, ShowDataPtr showData) {
    if (!baseWindow) return;
    // Recorded before the window's own ShowWindow runs, so code called from there already finds it
    // among the shown windows.
    dicShownWindows[id] = baseWindow;
    baseWindow->ShowWindow(showData ? showData->contextData : nullptr);
    if (baseWindow->windowData().navigationMode == UIWindowNavigationMode::NormalNavigation) {
        lastNavigationWindow_ = curNavigationWindow_;
        curNavigationWindow_ = baseWindow;
    }
}

// Without a callback, or when waiting is off, the entry is gone on return. Otherwise the window
// stays registered as shown until it runs the combined action, and a new show of the same ID is
// refused until then. On both paths onCompleted runs before the entry is erased, so it still sees
// the window as shown.
bool UIManagerBase::HideWindow(WindowID id, WindowAction onCompleted) {
    if (!IsWindowInControl(id)) return false;
    UIWindowBase* window = ShownWindow(id);
    if (!window) return false;
    if (!isNeedWaitHideOver || !onCompleted) {
        if (onCompleted) onCompleted();
        window->HideWindow(nullptr);
        dicShownWindows.erase(id);
        return true;
    }
    // The window runs the combined action as soon as its close animation has started.
    engine::WeakRef<UIManagerBase> self(this);
    window->HideWindow([self, id, onCompleted] {
        onCompleted();
        if (UIManagerBase* manager = self.get()) manager->dicShownWindows.erase(id);
    });
    return true;
}

// Sorts by depth and walks back from the deepest, skipping fixed windows: with a normal window at
// 3, a fixed one at 100 and a pop-up at 150, the pop-up's ID is returned. On equal depth the
// larger ID wins, since the map yields IDs in ascending order and the sort is stable.
WindowID UIManagerBase::GetCurrentShownWindow() {
    std::vector<UIWindowBase*> shown;
    for (const auto& [id, ref] : dicShownWindows) {
        if (UIWindowBase* w = ref.get()) shown.push_back(w);
    }
    std::stable_sort(shown.begin(), shown.end(), CompareBaseWindow);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if ((*it)->windowData().windowType != UIWindowType::Fixed) return (*it)->ID();
    }
    return WindowID::Invaild;
}

// DestroyWindow must not erase the window's own entry from dicAllWindows, as the loop still stands
// on it; the maps are emptied afterwards.
void UIManagerBase::ClearAllWindow() {
    for (const auto& [id, ref] : dicAllWindows) {
        if (UIWindowBase* w = ref.get()) w->DestroyWindow();
    }
    dicAllWindows.clear();
    dicShownWindows.clear();
    backSequence_.clear();
}

void UIManagerBase::ExecuteNavigationLogic(UIWindowBase* baseWindow, const ShowDataPtr& showData) {
    const WindowCoreData& data = baseWindow->windowData();
    if (baseWindow->RefreshBackSeqData()) {
        RefreshBackSequenceData(baseWindow, showData);
    } else if (data.showMode == UIWindowShowMode::HideOtherWindow) {
        HideAllShownWindow();
    }
    // Clearing comes after the refresh, so a forced clear also drops the entry that was pushed
    // just above, and it takes precedence over checkNavigation.
    if (data.forceClearNavigation || (showData && showData->forceClearBackSeqData)) {
        ClearBackSequence();
    } else if (showData && showData->checkNavigation) {
        CheckBackSequenceData(baseWindow);
    }
}

// Shown windows other than fixed ones become the targets to return to. With showMode DoNothing
// they stay open but are still recorded. If only fixed windows are shown, the entry is pushed with
// an empty target list; if nothing is shown, there is no entry.
void UIManagerBase::RefreshBackSequenceData(UIWindowBase* targetWindow, const ShowDataPtr& showData) {
    if (shownWindowCount() == 0) return;
    const WindowCoreData& target = targetWindow->windowData();
    listCached.clear();
    std::vector<UIWindowBase*> candidates;
    for (const auto& [id, ref] : dicShownWindows) {
        UIWindowBase* shown = ref.get();
        if (!shown) continue;
        if (shown->windowData().windowType == UIWindowType::Fixed) continue;
        if (target.showMode != UIWindowShowMode::DoNothing) {
            shown->HideWindowDirectly();
            listCached.push_back(id);
        }
        candidates.push_back(shown);
    }
    // Erased after the loop, because removing the current entry inside it would invalidate the
    // iterator.
    for (WindowID id : listCached) dicShownWindows.erase(id);
    if (target.navigationMode == UIWindowNavigationMode::NormalNavigation && (!showData || !showData->ignoreAddNavData)) {
        // Ascending depth puts the topmost window last, which is the one ExectuteBackSeqData makes
        // current: depths 9 and 2 are stored as 2, 9.
        std::stable_sort(candidates.begin(), candidates.end(), CompareBaseWindow);
        NavigationData nd;
        nd.hideTargetWindow = targetWindow;
        for (UIWindowBase* w : candidates) nd.backShowTargets.push_back(w->ID());
        backSequence_.push_back(std::move(nd));
    }
}

// If the newest entry belongs to another live window, the recorded path does not lead to this one,
// and the whole sequence is dropped.
void UIManagerBase::CheckBackSequenceData(UIWindowBase* baseWindow) {
    if (!baseWindow->RefreshBackSeqData() || backSequence_.empty()) return;
    UIWindowBase* top = backSequence_.back().hideTargetWindow.get();
    if (top && top->ID() != baseWindow->ID()) ClearBackSequence();
}

void UIManagerBase::HideAllShownWindow(bool includeFixed) {
    listCached.clear();
    for (const auto& [id, ref] : dicShownWindows) {
        UIWindowBase* shown = ref.get();
        if (!shown) continue;
        if (!includeFixed && shown->windowData().windowType == UIWindowType::Fixed) continue;
        shown->HideWindowDirectly();
        listCached.push_back(id);
    }
    for (WindowID id : listCached) dicShownWindows.erase(id);
}

// Expects `nd` to be a copy of the top entry, since it pops whatever is on top. Targets already
// shown are left alone, and those no longer loaded are skipped, not instantiated again. The
// windows get a null context.
void UIManagerBase::ExectuteBackSeqData(NavigationData nd) {
    if (!backSequence_.empty()) backSequence_.pop_back();
    for (WindowID id : nd.backShowTargets) {
        if (!IsWindowInControl(id) || ShownWindow(id)) continue;
        UIWindowBase* window = Live(dicAllWindows, id);
        if (!window) continue;
        window->ShowWindow(nullptr);
        dicShownWindows[id] = window;
    }
    if (nd.backShowTargets.empty()) return;
    UIWindowBase* last = Live(dicAllWindows, nd.backShowTargets.back());
    if (last && last->windowData().navigationMode == UIWindowNavigationMode::NormalNavigation) {
        lastNavigationWindow_ = curNavigationWindow_;
        curNavigationWindow_ = last;
    }
}
