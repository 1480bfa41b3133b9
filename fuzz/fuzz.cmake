# The fuzz targets (fuzz/targets/*.cpp, one parser of outside input each) build two ways: into
# test_fuzz, which replays every kept corpus under the sanitizers in the ordinary test run, and,
# with GAME_FUZZ (clang only), into one libFuzzer driver fuzz_<target> each. scripts/fuzz.sh does
# the second.
file(GLOB GAME_FUZZ_TARGETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/targets/*.cpp)
game_all_layers(_fuzz_layers)

# The highest layer each driver reaches, so that a driver builds no more than its parser needs.
set(_fuzz_layer_frame_reader game_net)
set(_fuzz_layer_server_messages game_protocol)
set(_fuzz_layer_config_tables game_config)
set(_fuzz_layer_view_templates game_ui)
set(_fuzz_layer_json_texts game_features tablepack_writer)
set(_fuzz_layer_xml_lists game_foundation)
set(_fuzz_layer_settings_record game_foundation)
set(_fuzz_layer_composite_format game_engine)
set(_fuzz_layer_skeleton_files game_engine)
set(_fuzz_layer_update_lists game_assets)
set(_fuzz_layer_asset_lists game_assets)
set(_fuzz_layer_images game_engine)
set(_fuzz_layer_archives game_foundation)
set(_fuzz_layer_settings_store game_engine)
set(_fuzz_layer_credential_file game_engine)
set(_fuzz_layer_download_cache game_assets)
set(_fuzz_layer_battle_log game_battle)
set(_fuzz_layer_scan_login game_shell)
set(_fuzz_layer_login_replies game_shell)
# Both programs' command lines.
set(_fuzz_layer_command_lines app_battle-sim app_client)
set(_fuzz_layer_battle_start app_battle-sim)
# The whole client, started and logged in against its loopback servers.
set(_fuzz_layer_message_handlers app_client)

function(_game_fuzz_target_setup target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
  # The sample tables the battle start's target builds its battles on.
  target_compile_definitions(${target} PRIVATE GAME_FUZZ_DATA_DIR="${PROJECT_BINARY_DIR}/data"
                                               GAME_FUZZ_CONTENT_DIR="${PROJECT_BINARY_DIR}/content")
  target_link_libraries(${target} PRIVATE ${ARGN})
  game_warnings(${target})
endfunction()

if(GAME_BUILD_TESTS)
  add_executable(test_fuzz ${PROJECT_SOURCE_DIR}/fuzz/CorpusReplayTest.cpp ${GAME_FUZZ_TARGETS})
  _game_fuzz_target_setup(test_fuzz ${_fuzz_layers} tablepack_writer app_battle-sim app_client)
  target_link_libraries(test_fuzz PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_fuzz PRIVATE GAME_FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
  gtest_discover_tests(test_fuzz WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()

if(GAME_FUZZ)
  # Every driver at once: CI builds this, so code the fuzz compiler cannot build fails there.
  add_custom_target(fuzz_all)
  foreach(src IN LISTS GAME_FUZZ_TARGETS)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/FuzzMain.cpp ${src})
    if(NOT DEFINED _fuzz_layer_${name})
      message(FATAL_ERROR "fuzz/fuzz.cmake names no layer for the fuzz target ${name}")
    endif()
    _game_fuzz_target_setup(fuzz_${name} ${_fuzz_layer_${name}})
    target_compile_definitions(fuzz_${name} PRIVATE GAME_FUZZ_TARGET="${name}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    if(name STREQUAL "message_handlers")
      add_dependencies(fuzz_${name} content_folder placeholder_art)
    endif()
    add_dependencies(fuzz_all fuzz_${name})
  endforeach()
endif()
