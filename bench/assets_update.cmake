# The update benchmark serves its archives from the loopback content server; its reference is a
# plain libcurl loop.
target_link_libraries(bench_assets_update PRIVATE contentserver contentpack_writer CURL::libcurl OpenSSL::Crypto)
target_compile_definitions(bench_assets_update PRIVATE GAME_BENCH_BINARY_DIR="${PROJECT_BINARY_DIR}")
