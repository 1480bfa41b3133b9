# One static library per layer, made from every source under src/<layer>/.
# A layer gets its target with its first source file; until then it is skipped
# and the layers above link straight through to the ones below.
set_property(GLOBAL PROPERTY GAME_LAYERS "")

# Every built layer, for executables that take the whole stack.
function(game_all_layers out)
  get_property(layers GLOBAL PROPERTY GAME_LAYERS)
  set(link "")
  foreach(layer IN LISTS layers)
    if(TARGET game_${layer})
      list(APPEND link game_${layer})
    endif()
  endforeach()
  set(${out} ${link} PARENT_SCOPE)
endfunction()

# Precompiled headers: what most units of a layer read, parsed once per target instead of once per
# unit. Only headers that seldom change go in (the standard library, protobuf, the generated
# records, the engine's scene core, the features' most read managers), since a change to any of
# them rebuilds every unit of the target. Each layer takes what the layers it stands on offer.
# Project headers are named as includes are (<engine/Object.h>), found through the include path:
# a plain name would be read relative to this folder.
set(GAME_PCH_STD <algorithm> <any> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem>
    <fstream> <functional> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
    <string_view> <unordered_map> <utility> <vector>)
set(GAME_PCH_PROTOBUF <google/protobuf/message.h> <google/protobuf/repeated_field.h>)
set(GAME_PCH_RECORDS <protocol/schema/records.pb.h>)
set(GAME_PCH_SCENE <engine/Object.h> <engine/Event.h> <engine/Delegate.h> <engine/Component.h>
    <engine/SceneObject.h> <engine/Transform.h> <engine/RectTransform.h> <engine/Graphic.h>
    <engine/EngineLog.h> <engine/Format.h>)
set(GAME_PCH_FEATURES <ui/UITwoManager.h> <ui/NotificationManager.h> <ui/LanguageManager.h>
    <state/PlayerModel.h>)
set(GAME_PCH_engine ${GAME_PCH_STD})
set(GAME_PCH_foundation ${GAME_PCH_STD})
set(GAME_PCH_config ${GAME_PCH_STD})
set(GAME_PCH_protocol ${GAME_PCH_STD} ${GAME_PCH_PROTOBUF})
set(GAME_PCH_assets ${GAME_PCH_protocol})
set(GAME_PCH_ui ${GAME_PCH_protocol} ${GAME_PCH_SCENE})
set(GAME_PCH_net ${GAME_PCH_ui})
set(GAME_PCH_state ${GAME_PCH_ui} ${GAME_PCH_RECORDS})
set(GAME_PCH_battle ${GAME_PCH_state})
set(GAME_PCH_shell ${GAME_PCH_state})
set(GAME_PCH_features ${GAME_PCH_state} ${GAME_PCH_FEATURES})

function(game_precompile target layer)
  if(GAME_PCH AND DEFINED GAME_PCH_${layer})
    target_precompile_headers(${target} PRIVATE ${GAME_PCH_${layer}} ${ARGN})
  endif()
endfunction()

# A unit with flags of its own (a probe built with other floating-point settings) cannot read a
# header precompiled with the target's flags: GCC refuses it as an error.
function(_game_pch_skip_own_flags srcs)
  foreach(src IN LISTS srcs)
    get_source_file_property(own ${src} COMPILE_OPTIONS)
    if(own)
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Unity batches: the units of one folder compile together, up to GAME_UNITY_BATCH to a batch, so the
# headers they share (the client's own, protobuf's, the standard library) are read once a batch
# instead of once a unit. A batch includes its units by their path from the source root, so its text
# is the same in every clone and the compiler cache serves a clean clone at another path. A unit with
# settings of its own (flags, definitions, include folders) or marked SKIP_UNITY_BUILD_INCLUSION
# compiles alone. Any two units of a folder may meet in a batch: names local to a unit (an anonymous
# namespace, `static`) are unique within its folder, and a unit's fixtures and tests share its
# anonymous namespace. GAME_UNITY and GAME_UNITY_BATCH are set in the top CMakeLists.txt.

function(game_unity target)
  if(NOT GAME_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(kept "")
  set(folders "")
  foreach(src IN LISTS sources)
    set(alone FALSE)
    if(NOT src MATCHES "\\.(cpp|cc)$" OR NOT IS_ABSOLUTE "${src}")
      set(alone TRUE)
    else()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
      if(rel MATCHES "^\\.\\./")
        set(alone TRUE)
      endif()
      foreach(prop GENERATED SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS
              COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${src} ${prop})
        if(value)
          set(alone TRUE)
        endif()
      endforeach()
    endif()
    if(alone)
      list(APPEND kept ${src})
      continue()
    endif()
    get_filename_component(folder ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND _units_${key} ${rel})
    list(APPEND folders ${key})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(dir ${PROJECT_BINARY_DIR}/unity/${target})
  foreach(key IN LISTS folders)
    list(LENGTH _units_${key} count)
    if(count EQUAL 1)
      list(GET _units_${key} 0 rel)
      list(APPEND kept ${PROJECT_SOURCE_DIR}/${rel})
      continue()
    endif()
    # Batches of a folder are of even size, so that none is left with a unit or two.
    math(EXPR batches "(${count} + ${GAME_UNITY_BATCH} - 1) / ${GAME_UNITY_BATCH}")
    math(EXPR last "${batches} - 1")
    list(SORT _units_${key})
    foreach(b RANGE ${last})
      math(EXPR from "${b} * ${count} / ${batches}")
      math(EXPR to "(${b} + 1) * ${count} / ${batches} - 1")
      set(text "// Made by cmake/GameLayer.cmake: one unity batch of ${target}.\n")
      foreach(i RANGE ${from} ${to})
        list(GET _units_${key} ${i} rel)
        string(APPEND text "#include \"${rel}\"\n")
      endforeach()
      set(batch ${dir}/${key}_${b}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
      list(APPEND kept ${batch})
    endforeach()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

function(game_warnings target)
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
endfunction()

# The link line a layer offers to those above it: itself when built, else what it stands on.
function(_game_layer_link out layer)
  if(TARGET game_${layer})
    set(${out} game_${layer} PARENT_SCOPE)
  else()
    set(${out} ${GAME_LAYER_${layer}_DEPS} PARENT_SCOPE)
  endif()
endfunction()

function(game_layer layer)
  set(deps "")
  foreach(below IN LISTS ARGN)
    _game_layer_link(link ${below})
    list(APPEND deps ${link})
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(dir ${PROJECT_SOURCE_DIR}/src/${layer})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.cc)
  set(extra_cmake ${dir}/layer.cmake)
  if(srcs OR EXISTS ${extra_cmake})
    add_library(game_${layer} STATIC ${srcs})
    target_include_directories(game_${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(game_${layer} PUBLIC ${deps})
    game_warnings(game_${layer})
    game_precompile(game_${layer} ${layer})
    # A layer adds its own libraries and generated sources here (protoc, table generator).
    if(EXISTS ${extra_cmake})
      include(${extra_cmake})
    endif()
    _game_pch_skip_own_flags("${srcs}")
    game_unity(game_${layer})
  endif()
  set(GAME_LAYER_${layer}_DEPS ${deps} PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY GAME_LAYERS ${layer})
endfunction()

# tests/<layer>/*.cpp become one test executable per layer, every test case registered with CTest.
function(game_layer_tests)
  get_property(layers GLOBAL PROPERTY GAME_LAYERS)
  foreach(layer IN LISTS layers)
    set(dir ${PROJECT_SOURCE_DIR}/tests/${layer})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs OR NOT TARGET game_${layer})
      continue()
    endif()
    _game_test_executable(test_${layer} ${layer} game_${layer} "${srcs}")
    if(EXISTS ${dir}/tests.cmake)
      include(${dir}/tests.cmake)
    endif()
    _game_pch_skip_own_flags("${srcs}")
    game_unity(test_${layer})
  endforeach()
endfunction()

# tests/app/<name>/*.cpp become test_app_<name> over the program's library app_<name>.
function(game_app_tests name)
  set(dir ${PROJECT_SOURCE_DIR}/tests/app/${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    _game_test_executable(test_app_${name} app-${name} app_${name} "${srcs}")
  endif()
endfunction()

function(_game_test_executable target persistent library srcs)
  add_executable(${target} ${srcs} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_definitions(${target} PRIVATE
    GAME_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GAME_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}"
    GAME_TEST_PERSISTENT_DIR="${PROJECT_BINARY_DIR}/test-persistent/${persistent}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${target} PRIVATE ${library} GTest::gtest GTest::gtest_main GTest::gmock)
  # CTest starts a test program once a test case. A position-independent program has each of the
  # sanitizers' data records relocated at every start (hundreds of megabytes in the feature tests);
  # at a fixed address they are read only where a test reaches them.
  target_link_options(${target} PRIVATE -no-pie)
  game_warnings(${target})
  if(GAME_SANITIZE)
    # Test bodies only call into the layers, which keep the tree's -O1: unoptimised they compile in
    # about half the time and the run hardly changes (bench/README.md, "Build time").
    target_compile_options(${target} PRIVATE -O0)
  endif()
  # A layer's tests (named after their layer) read what the layer reads, and the test framework.
  game_precompile(${target} ${persistent} <gtest/gtest.h>)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# bench/<name>.cpp become bench_<name>; bench/<name>.cmake may name the layer it links.
function(game_benchmarks)
  # Every program prints the machine its figures come from: one object, linked into each.
  add_library(bench_machine OBJECT ${PROJECT_SOURCE_DIR}/bench/support/MachineContext.cpp)
  target_link_libraries(bench_machine PRIVATE benchmark::benchmark)
  game_warnings(bench_machine)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src} $<TARGET_OBJECTS:bench_machine>)
    target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    game_all_layers(layer_link)
    target_link_libraries(bench_${name} PRIVATE ${layer_link} benchmark::benchmark)
    if(EXISTS ${PROJECT_SOURCE_DIR}/bench/${name}.cmake)
      include(${PROJECT_SOURCE_DIR}/bench/${name}.cmake)
    endif()
    game_warnings(bench_${name})
  endforeach()
endfunction()
