# The benchmark reads the sample templates from the source tree and the packed archives of the build.
target_compile_definitions(bench_assets_archive PRIVATE GAME_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                      GAME_BENCH_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_assets_archive sample_archives)
