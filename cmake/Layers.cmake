# The layers of the code as a graph. Each entry is "name:folders:uses": the folders that hold the
# layer's files, and the layers it may use directly. A layer may include its own files and those
# of every layer it reaches through "uses", nothing else; each layer is one library, linked to the
# layers it uses. A folder belongs to exactly one layer: no layer's folder lies inside another's.
# docs/architecture.md explains the cut and where a new file goes.

# Engine layer: knows nothing of the game. Each module is its own layer; the three back-ends
# (render, audio, sdk) stand side by side and none sees another.
set(PLATEFUL_ENGINE_LAYERS
  "engine_sdl:engine/sdl:"
  "engine_core:engine/core:"
  "engine_platform:engine/platform:engine_core"
  "engine_ui:engine/ui:engine_platform"
  "engine_render:engine/render:engine_ui,engine_sdl"
  "engine_audio:engine/audio:engine_platform,engine_sdl"
  "engine_sdk:engine/sdk:engine_ui")

# The game: a line, each layer on the one below it, the bottom one on the whole engine.
set(PLATEFUL_GAME_LAYERS
  "game_core:game/core:engine_render,engine_audio,engine_sdk"
  "game_config:game/config:game_core"
  "game_persistence:game/persistence:game_config"
  "game_runtime:game/runtime:game_persistence"
  "game_network:game/network:game_runtime"
  "game_analytics:game/analytics:game_network"
  "game_ads:game/ads:game_analytics"
  "game_domain:game/economy,game/board,game/progress,game/rewards,game/cashout,game/registry:game_ads"
  "game_ui:game/ui:game_domain"
  "game_features:game/features:game_ui"
  "game_app:game/app:game_features")

# The check's own test swaps in tables with faults in them.
if(DEFINED PLATEFUL_LAYER_TABLE)
  include(${PLATEFUL_LAYER_TABLE})
endif()

set(PLATEFUL_LAYERS ${PLATEFUL_ENGINE_LAYERS} ${PLATEFUL_GAME_LAYERS})

# The table, read once: PLATEFUL_LAYER_NAMES, and per layer PLATEFUL_LAYER_FOLDERS_<name>,
# PLATEFUL_LAYER_USES_<name> (direct) and PLATEFUL_LAYER_REACH_<name> (every layer it may include:
# the ones it uses, and theirs, to the bottom).
set(PLATEFUL_LAYER_NAMES "")
foreach(entry IN LISTS PLATEFUL_LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 folders)
  list(LENGTH parts count)
  set(uses "")
  if(count GREATER 2)
    list(GET parts 2 uses)
  endif()
  string(REPLACE "," ";" PLATEFUL_LAYER_FOLDERS_${name} "${folders}")
  string(REPLACE "," ";" PLATEFUL_LAYER_USES_${name} "${uses}")
  list(APPEND PLATEFUL_LAYER_NAMES ${name})
endforeach()
foreach(name IN LISTS PLATEFUL_LAYER_NAMES)
  set(reach "")
  set(pending ${PLATEFUL_LAYER_USES_${name}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND pending ${PLATEFUL_LAYER_USES_${next}})
    endif()
  endwhile()
  set(PLATEFUL_LAYER_REACH_${name} ${reach})
endforeach()
unset(entry)
unset(parts)
unset(name)
unset(folders)
unset(uses)
unset(count)
unset(reach)
unset(pending)
unset(next)

# Sets <out_errors> to one line per fault of the table itself: a use of a layer that does not
# exist, a layer that reaches itself (a cycle), a folder claimed twice or inside another layer's.
function(plateful_layers_faults out_errors)
  set(errors "")
  set(all_folders "")
  foreach(name IN LISTS PLATEFUL_LAYER_NAMES)
    foreach(use IN LISTS PLATEFUL_LAYER_USES_${name})
      if(NOT use IN_LIST PLATEFUL_LAYER_NAMES)
        list(APPEND errors "layer ${name} uses ${use}, which is no layer")
      endif()
    endforeach()
    if(name IN_LIST PLATEFUL_LAYER_REACH_${name})
      list(APPEND errors "layer ${name} reaches itself through its uses: the layers form a cycle")
    endif()
    foreach(folder IN LISTS PLATEFUL_LAYER_FOLDERS_${name})
      list(APPEND all_folders "${folder}=${name}")
    endforeach()
  endforeach()
  foreach(a IN LISTS all_folders)
    string(REGEX REPLACE "=.*" "" folder_a "${a}")
    string(REGEX REPLACE ".*=" "" layer_a "${a}")
    foreach(b IN LISTS all_folders)
      string(REGEX REPLACE "=.*" "" folder_b "${b}")
      string(REGEX REPLACE ".*=" "" layer_b "${b}")
      string(LENGTH "${folder_b}/" len)
      string(SUBSTRING "${folder_a}" 0 ${len} head)
      if(folder_a STREQUAL folder_b AND NOT layer_a STREQUAL layer_b)
        list(APPEND errors "${folder_a} is claimed by layers ${layer_a} and ${layer_b}, but a folder belongs to one layer")
      elseif(head STREQUAL "${folder_b}/")
        list(APPEND errors "${folder_a} (layer ${layer_a}) lies inside ${folder_b} (layer ${layer_b}), but a folder belongs to one layer")
      endif()
    endforeach()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
endfunction()

# Sets <out_name> to the layer of <path> (relative to the source root), "" when none claims it.
function(plateful_layer_of path out_name)
  set(found "")
  foreach(name IN LISTS PLATEFUL_LAYER_NAMES)
    foreach(prefix IN LISTS PLATEFUL_LAYER_FOLDERS_${name})
      string(LENGTH "${prefix}/" len)
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${prefix}/")
        set(found ${name})
      endif()
    endforeach()
  endforeach()
  set(${out_name} "${found}" PARENT_SCOPE)
endfunction()
