# The foundation's own libraries: digests and GUIDs (OpenSSL), the configuration document (JSON),
# worker threads.
target_link_libraries(game_foundation PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json Threads::Threads)
