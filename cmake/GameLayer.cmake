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
    # A layer adds its own libraries and generated sources here (protoc, table generator).
    if(EXISTS ${extra_cmake})
      include(${extra_cmake})
    endif()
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
  game_warnings(${target})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# bench/<name>.cpp become bench_<name>; bench/<name>.cmake may name the layer it links.
function(game_benchmarks)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    game_all_layers(layer_link)
    target_link_libraries(bench_${name} PRIVATE ${layer_link} benchmark::benchmark)
    if(EXISTS ${PROJECT_SOURCE_DIR}/bench/${name}.cmake)
      include(${PROJECT_SOURCE_DIR}/bench/${name}.cmake)
    endif()
    game_warnings(bench_${name})
  endforeach()
endfunction()
