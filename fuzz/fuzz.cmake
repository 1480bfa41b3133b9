# The fuzz targets (fuzz/targets/*.cpp, one parser of outside input each) build two ways: into
# test_fuzz, which replays every kept corpus under the sanitizers in the ordinary test run, and,
# with GAME_FUZZ (clang only), into one libFuzzer driver fuzz_<target> each. scripts/fuzz.sh does
# the second.
file(GLOB GAME_FUZZ_TARGETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/targets/*.cpp)
game_all_layers(_fuzz_layers)

function(_game_fuzz_target_setup target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${_fuzz_layers} tablepack_writer)
  game_warnings(${target})
endfunction()

if(GAME_BUILD_TESTS)
  add_executable(test_fuzz ${PROJECT_SOURCE_DIR}/fuzz/CorpusReplayTest.cpp ${GAME_FUZZ_TARGETS})
  _game_fuzz_target_setup(test_fuzz)
  target_link_libraries(test_fuzz PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_fuzz PRIVATE GAME_FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
  gtest_discover_tests(test_fuzz WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()

if(GAME_FUZZ)
  foreach(src IN LISTS GAME_FUZZ_TARGETS)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/FuzzMain.cpp ${src})
    _game_fuzz_target_setup(fuzz_${name})
    target_compile_definitions(fuzz_${name} PRIVATE GAME_FUZZ_TARGET="${name}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
