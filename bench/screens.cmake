# The benchmark runs the client's start-up, login and battle on the build's data, art and content.
target_link_libraries(bench_screens PRIVATE app_client)
add_dependencies(bench_screens sample_tables sample_archives packaged_data placeholder_art content_folder)
target_compile_definitions(bench_screens PRIVATE GAME_BENCH_BINARY_DIR="${PROJECT_BINARY_DIR}")
