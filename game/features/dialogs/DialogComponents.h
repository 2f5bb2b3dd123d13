#pragma once
// Template components of the speed-up, offline, unlock-food and level-up dialogs and of the
// speed-up button.
void RegisterDialogComponents();
