# The layer check on small trees of one file each: what it lets through and what it rejects;
# then on tables with a fault in them.
#   cmake -DCHECK_SCRIPT=<root>/cmake/CheckLayers.cmake -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the file, the folder of what it includes, "pass" or the words its rejection must say.
set(cases
  "engine/render/A.cpp|engine/ui|pass"
  "engine/render/A.cpp|engine/sdl|pass"
  "engine/audio/A.cpp|engine/platform|pass"
  "engine/sdk/ads/A.cpp|engine/core|pass"
  "game/features/board/A.cpp|game/runtime/time|pass"
  "game/core/A.cpp|engine/sdk|pass"
  "engine/render/A.cpp|engine/audio|layer engine_audio, which engine_render does not use"
  "engine/audio/A.cpp|engine/render|layer engine_render, which engine_audio does not use"
  "engine/sdk/A.cpp|engine/render|layer engine_render, which engine_sdk does not use"
  "engine/audio/A.cpp|engine/ui|layer engine_ui, which engine_audio does not use"
  "engine/core/A.cpp|engine/ui|layer engine_ui, above it"
  "engine/ui/A.cpp|game/core|layer game_core, above it"
  "game/runtime/sound/A.cpp|game/network|layer game_network, above it"
  "game/board/A.cpp|game/features/board|layer game_features, above it"
  "game/nowhere/A.cpp|game/core|belongs to no layer")

set(failures 0)
set(index 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 target_dir)
  list(GET parts 2 expected)
  set(tree "${WORK_DIR}/case${index}")
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "#include \"${target_dir}/B.h\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK_SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${tree}")
  set(text "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(NOTICE "FAIL ${file} -> ${target_dir}: rejected, should pass:\n${text}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${text}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(NOTICE "FAIL ${file} -> ${target_dir}: expected a rejection saying \"${expected}\":\n${text}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
# Tables with a fault: the check refuses them before it reads any file.
set(tables
  "cycle|engine_core:engine/core:engine_ui|engine_ui:engine/ui:engine_core|the layers form a cycle"
  "unknown use|engine_core:engine/core:engine_gpu|engine_ui:engine/ui:engine_core|uses engine_gpu, which is no layer"
  "folder inside another|engine_core:engine/core:|engine_log:engine/core/log:engine_core|lies inside engine/core"
  "folder claimed twice|engine_core:engine/core:|engine_ui:engine/core:engine_core|claimed by layers")
foreach(entry IN LISTS tables)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 first)
  list(GET parts 2 second)
  list(GET parts 3 expected)
  set(tree "${WORK_DIR}/table${index}")
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/engine/core/A.cpp" "")
  file(WRITE "${tree}/table.cmake"
       "set(PLATEFUL_ENGINE_LAYERS \"${first}\" \"${second}\")\nset(PLATEFUL_GAME_LAYERS)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DPLATEFUL_LAYER_TABLE=${tree}/table.cmake
                          -P ${CHECK_SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${tree}")
  string(FIND "${out}${err}" "${expected}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(NOTICE "FAIL table with a ${name}: expected a refusal saying \"${expected}\":\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${index} layer-check cases went wrong")
endif()
message(STATUS "${index} layer-check cases as expected")
