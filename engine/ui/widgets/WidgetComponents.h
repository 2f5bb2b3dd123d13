#pragma once
// Registers the interactive widgets with the template factory: UIButton, UIEventListener,
// UIGrid, UITable, UIScrollView, UIDragScrollView, UIWrapContent, UICenterOnChild,
// UIDragDropItem, UIInput, UIPopupList. References to other objects are given by name and
// resolved once the whole tree exists.
namespace engine {

void RegisterWidgetComponents();

}  // namespace engine
