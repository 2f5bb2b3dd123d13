#pragma once
// Registers the UI framework's own components with the template factory: WindowBase (a window
// without code of its own), WindowAnimation, PoolSpawn, ScreenAdpater, FullScreenTransform,
// CustomUISprite, UISpriteCharacterAnim and LocalizationController. Concrete windows register their type with WindowBase::RegisterWindowType.
//
//   { "type": "WindowAnimation",
//     "models": [ { "tweenObj": "Content", "animType": "Scale", "startDelay": 0, "duration": 0.25,
//                   "curve": "EaseInOut", "scaleFrom": [0.8, 0.8], "scaleTo": [1, 1] } ],
//     "_CloseWindowModels": [ ... ] }
//   { "type": "PoolSpawn", "_PoolPrefabs": [ { "poolType": "RewardItem",
//                   "prefabGo": "AinmationPrefab/RewardItem", "prefabNumber": 10 } ] }
//   { "type": "ScreenAdpater", "originWidth": 1080, "originHeight": 1920 }   (FullScreenTransform alike)
//   { "type": "CustomUISprite", ...the members of UISprite... }
//   { "type": "UISpriteCharacterAnim", "_MaxCount": 8, "_FrameRate": 10, "_CurrentIndex": 1,
//     "_IntervalTime": 4, "namePrefix": "", "loop": true, "pixelSnap": false }
void RegisterGameUIComponents();
