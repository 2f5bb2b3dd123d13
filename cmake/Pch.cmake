# Precompiled headers: the standard library, nlohmann-json and fmt (and GoogleTest for the test
# programs) are read once per family of targets instead of once per file, which is most of a
# file's compile time. A target reuses its host's header only when its flags match;
# -Winvalid-pch (an error with PLATEFUL_WERROR) says so when they do not, rather than silently
# compiling without it.
option(PLATEFUL_PCH "Precompile the heavy library headers" ON)

set(PLATEFUL_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <fmt/format.h>)
set(PLATEFUL_TEST_PCH_HEADERS ${PLATEFUL_PCH_HEADERS} <gtest/gtest.h> <regex> <thread>)

# GCC 12 reports its own false -Warray-bounds, -Wstringop-* and -Wrestrict inside libstdc++'s string
# code (inlined at -O2) once that code comes from a precompiled header, where it no longer counts
# as a system header's. Those are left to clang and to later GCCs.
set(PLATEFUL_PCH_OPTIONS -Winvalid-pch)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND PLATEFUL_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# plateful_pch(TARGET HEADERS...): TARGET precompiles HEADERS for itself and the targets that
# reuse it.
function(plateful_pch target)
  if(PLATEFUL_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE ${PLATEFUL_PCH_OPTIONS})
  endif()
endfunction()

# plateful_pch_reuse(TARGET HOST): TARGET compiles with HOST's precompiled header.
function(plateful_pch_reuse target host)
  if(PLATEFUL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
    target_compile_options(${target} PRIVATE ${PLATEFUL_PCH_OPTIONS})
  endif()
endfunction()
