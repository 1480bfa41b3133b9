# The table writer builds the fixtures; the registry test reads the packed sample data.
target_link_libraries(test_config PRIVATE tablepack_writer)
add_dependencies(test_config sample_tables)
target_compile_definitions(test_config PRIVATE GAME_CONFIG_CORPUS="${PROJECT_SOURCE_DIR}/tests/config/corpus")

# The decoder fuzzer: configure with clang++ and -DGAME_FUZZ=ON -DGAME_SANITIZE=ON.
if(GAME_FUZZ)
  add_executable(fuzz_config_decoder ${PROJECT_SOURCE_DIR}/tests/config/fuzz/fuzz_config_decoder.cpp)
  target_include_directories(fuzz_config_decoder PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(fuzz_config_decoder PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_config_decoder PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_config_decoder PRIVATE game_config)
endif()

# The contraction probe is built where a fused multiply-add exists, so that it shows whether the
# build's float flags would let the compiler fuse one (the test skips on a machine without it).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/config/ContractionProbe.cpp PROPERTIES COMPILE_OPTIONS -mfma)
endif()
