# The table writer builds the fixtures; the registry test reads the packed sample data.
# The placeholder art's monster looks are held against the sample monster table.
target_link_libraries(test_config PRIVATE tablepack_writer artgen_skeletons)
add_dependencies(test_config sample_tables sample_sounds)

# The contraction probe is built where a fused multiply-add exists, so that it shows whether the
# build's float flags would let the compiler fuse one (the test skips on a machine without it).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  # At the tree's own optimisation, not the test bodies' -O0, at which nothing is ever fused.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/config/ContractionProbe.cpp PROPERTIES COMPILE_OPTIONS
    "$<$<BOOL:${GAME_SANITIZE}>:-O1>;-mfma")
endif()
