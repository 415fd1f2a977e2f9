# Project-wide compiler settings and the helpers every folder uses.

# The board's geometry must come out bit for bit the same everywhere: no contraction into FMA,
# no fast-math, no host-specific instruction sets.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Normal build: optimised, with debug info and assertions kept on.
set(CMAKE_CXX_FLAGS_RELWITHASSERTS "-O2 -g" CACHE STRING "" FORCE)

if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -O1 -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build (clang): coverage hooks for libFuzzer in every object, the address and
# undefined-behaviour sanitizers as in the sanitizer build. Only the fuzz targets link the
# fuzzer's own main. clang 14 cannot emit the function-type check into coroutines ("cannot
# represent a difference across sections"), so that one check is off; its constant evaluation
# needs more steps than its default for the cipher's tables.
if(TW_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer -fconstexpr-steps=100000000 -O1 -g)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()

# The engine and the game library are shared, so the process has one engine state. The fuzz
# build links them statically instead: each target then holds only the objects it reaches, and
# libFuzzer scans that code's coverage counters after every input rather than the whole game's,
# which is most of a run's time for the small readers. One executable still has one state.
if(TW_FUZZ)
  set(TW_CORE_LIBRARY_TYPE STATIC)
else()
  set(TW_CORE_LIBRARY_TYPE SHARED)
endif()

# Warnings for our own targets.
function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports -Wrestrict inside libstdc++'s char_traits.h for std::string's operator+ once
  # it inlines deeply (-O3, so Release): a known false positive of that compiler version, not
  # a fault of ours. Only for GCC 12 is the warning turned off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TW_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tw_add_test(name SOURCES a.cpp b.cpp [LIBS x y] [SUPPORT target] [LABELS l]): LABELS replaces
# the cases' CTest label "unit" ("threads": the thread-sanitizer run picks them). SUPPORT is the test
# fixture library: when not named, the folder's TW_TEST_SUPPORT variable (tests/engine sets the
# engine's fixture), else the game's fixture tw_test_support.
# One GoogleTest executable: every case is its own CTest entry (so `ctest -R` picks single
# cases) and one more entry runs the whole executable in one process, so static state that
# leaks from one case into the next shows.
function(tw_add_test name)
  cmake_parse_arguments(ARG "" "SUPPORT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SUPPORT AND TW_TEST_SUPPORT)
    set(ARG_SUPPORT ${TW_TEST_SUPPORT})
  elseif(NOT ARG_SUPPORT)
    set(ARG_SUPPORT tw_test_support)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tw_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # One label per case: the discovered cases' properties cannot carry a list.
  set(label unit)
  if(ARG_LABELS)
    set(label ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 60 LABELS ${label})
  add_test(NAME ${name}.all COMMAND ${name})
  set_tests_properties(${name}.all PROPERTIES TIMEOUT 600 LABELS whole)
endfunction()

# tw_add_bench(name SOURCES a.cpp [LIBS x y]): a Google Benchmark program under bench/.
function(tw_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tw_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
