# The layers of the code, bottom first. A file belongs to the layer of the longest folder prefix
# below that matches its path; it may include files of its own layer and of the layers before it,
# never of a layer after it. Each layer is one library, linked only to the ones before it.
# docs/architecture.md explains the cut and where a new file goes.

# Engine layer: knows nothing of the game. Each module is its own layer.
set(PLATEFUL_ENGINE_LAYERS
  "engine_sdl:engine/sdl"
  "engine_core:engine/core"
  "engine_platform:engine/platform"
  "engine_ui:engine/ui"
  "engine_render:engine/render"
  "engine_audio:engine/audio"
  "engine_sdk:engine/sdk")

# The game.
set(PLATEFUL_GAME_LAYERS
  "game_core:game/core"
  "game_config:game/config"
  "game_persistence:game/persistence"
  "game_runtime:game/core/time,game/core/sound"
  "game_network:game/network"
  "game_analytics:game/analytics"
  "game_ads:game/ads"
  "game_domain:game/economy,game/board,game/progress,game/rewards,game/cashout,game/registry"
  "game_ui:game/ui"
  "game_features:game/board/view,game/features"
  "game_app:game/app")

set(PLATEFUL_LAYERS ${PLATEFUL_ENGINE_LAYERS} ${PLATEFUL_GAME_LAYERS})

# Sets <out_name> to the layer of <path> (relative to the source root), "" when none claims it,
# and <out_rank> to its place in PLATEFUL_LAYERS.
function(plateful_layer_of path out_name out_rank)
  set(best_len -1)
  set(best_name "")
  set(best_rank -1)
  set(rank 0)
  foreach(entry IN LISTS PLATEFUL_LAYERS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 prefixes)
    string(REPLACE "," ";" prefixes "${prefixes}")
    foreach(prefix IN LISTS prefixes)
      string(LENGTH "${prefix}/" len)
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${prefix}/" AND len GREATER best_len)
        set(best_len ${len})
        set(best_name ${name})
        set(best_rank ${rank})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_name} "${best_name}" PARENT_SCOPE)
  set(${out_rank} ${best_rank} PARENT_SCOPE)
endfunction()
