#pragma once
// Registers the board's view components with the template factory:
//
//   { "type": "PlatesViewManager", "_PlateItem": "SubItems/Plate" or { ...plate template... } }
//   { "type": "Plate", "_StaticFood": "Food", "_LevelInfo": "LevelInfo", "_LevelLabel": "LevelLabel",
//     "_Box": "Box", "_PlateBg": "Bg" }
//   { "type": "StaticFood", "_FoodSprite": "FoodSprite", "_ProfitLabel": "ProfitPop" }
//   { "type": "DragDropFoodItem" }
//   { "type": "TrashItem", "_Lid": "Lid", "_TrashMoneyLabel": "TrashMoney" }
//   { "type": "MoneyLabel", "_MoneyLabel": "MoneyText", "_ProfitLabel": "ProfitText" }
//
// References name objects of the same template tree.
void RegisterBoardViewComponents();
