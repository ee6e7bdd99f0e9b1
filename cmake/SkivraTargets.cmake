# Helpers shared by every target of the project.

# Warnings are errors for the project's own code only; system headers keep theirs.
function(skivra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 sees an overlap that is not there when std::string's operator+ with a literal on
  # the left is inlined in an optimised build (GCC bug 105651), which fails the release
  # builds of the benchmarks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()

# Every source of a target is checked against the table of layers (SkivraLayers.cmake) on
# each build that touches it: the include paths alone do not keep a layer from including a
# header above it, nor the core from X11's headers in /usr/include.
function(skivra_check_layers target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files "")
  foreach(src IN LISTS sources)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE abs)
    list(APPEND files "${abs}")
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.layers.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DROOT=${PROJECT_SOURCE_DIR}/src"
            "-DSTAMP=${stamp}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/SkivraLayers.cmake"
    COMMENT "Checking the includes of ${target} against the layers"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layer_check)
endfunction()

# A library of src/: one folder, one target. Every source below the calling folder belongs to
# it, so a file's folder alone says which target it is in and what it may include; the
# project's defaults and the layer check come with it.
function(skivra_add_library target)
  cmake_parse_arguments(arg "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${target} STATIC ${sources})
  skivra_target_defaults(${target})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${arg_LIBS})
  skivra_check_layers(${target})
endfunction()

# A unit test binary: every test case becomes its own ctest entry.
function(skivra_add_unit_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  skivra_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SKIVRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    SKIVRA_TEST_TOOLS="${PROJECT_SOURCE_DIR}/tests/kit")
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()

# A test binary that needs a real X server (label x11 or e2e). It runs as one ctest entry
# under its own Xvfb on a free display, so no two tests ever share a desktop.
# QT_MAIN gives the binary a main() that creates the Qt application object first (for
# tests of code that needs an event loop or widgets). EACH_CASE makes every gtest case its
# own ctest entry with an X server of its own (for tests that leave a desktop behind them).
# ENV lists NAME=VALUE pairs for the test's environment (SKIVRA_XVFB_SCREEN, for instance).
# WRAPPER names the script of tests/kit that gives the test its desktop (with-sway for a
# Wayland compositor); with-xvfb by default.
function(skivra_add_display_test name)
  cmake_parse_arguments(arg "QT_MAIN;EACH_CASE" "LABEL;TIMEOUT;PREFIX;WRAPPER"
                        "SOURCES;LIBS;ARGS;ENV" ${ARGN})
  if(NOT arg_WRAPPER)
    set(arg_WRAPPER with-xvfb)
  endif()
  if(NOT arg_LABEL)
    set(arg_LABEL x11)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  if(arg_QT_MAIN)
    add_executable(${name} ${arg_SOURCES} "${PROJECT_SOURCE_DIR}/tests/kit/QtTestMain.cpp")
    target_link_libraries(${name} PRIVATE ${arg_LIBS} Qt6::Widgets GTest::gmock GTest::gtest)
  else()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  skivra_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    SKIVRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    SKIVRA_TEST_TOOLS="${PROJECT_SOURCE_DIR}/tests/kit")
  if(TARGET skivra)
    target_compile_definitions(${name} PRIVATE SKIVRA_PROGRAM="$<TARGET_FILE:skivra>"
      SKIVRA_SUBPLAYER_PROGRAM="$<TARGET_FILE:skivra-subplayer>")
    add_dependencies(${name} skivra)
  endif()
  if(arg_EACH_CASE)
    # The X server (and its environment) wraps the listing of the cases too; it costs a
    # second per build.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "env;${arg_ENV};${PROJECT_SOURCE_DIR}/tests/kit/${arg_WRAPPER}")
    # PREFIX tells apart the cases of one source built for several desktops.
    gtest_discover_tests(${name} EXTRA_ARGS ${arg_ARGS} DISCOVERY_TIMEOUT 120
      TEST_PREFIX "${arg_PREFIX}" PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${arg_TIMEOUT})
    return()
  endif()
  add_test(NAME ${name}
           COMMAND "${PROJECT_SOURCE_DIR}/tests/kit/${arg_WRAPPER}" $<TARGET_FILE:${name}> ${arg_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${arg_TIMEOUT})
  if(arg_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENV}")
  endif()
endfunction()
