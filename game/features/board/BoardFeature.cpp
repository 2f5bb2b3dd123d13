/*
 * Gives the registrar it is handed the board's bot skill.
 */
#include "game/features/board/BoardFeature.h"

#include "game/features/Feature.h"
#include "game/features/board/BoardSkill.h"

void RegisterBoardFeature(FeatureRegistrar& r) { r.Skill<BoardSkill>(); }
