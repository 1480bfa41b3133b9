# Standalone asio (header-only) for the socket client.
target_compile_definitions(game_net PUBLIC ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(game_net PUBLIC Threads::Threads)
