# The foundation's own libraries: digests, GUIDs and ciphers (OpenSSL), the configuration document
# (JSON), XML documents (pugixml), worker threads.
target_link_libraries(game_foundation PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json pugixml::pugixml Threads::Threads)
