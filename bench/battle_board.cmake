add_dependencies(bench_battle_board sample_tables)
target_compile_definitions(bench_battle_board PRIVATE GAME_DATA_DIR="${GAME_PACKAGED_DATA_DIR}")
