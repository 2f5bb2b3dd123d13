# The layer check on small trees of one file each: what it lets through and what it rejects.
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
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${index} layer-check cases went wrong")
endif()
message(STATUS "${index} layer-check cases as expected")
