#include "game/ui/localization/LocalizationController.h"
void RegisterLocalizationComponents() {}
