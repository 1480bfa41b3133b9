# The engine's services stand on libcurl (web requests) and SQLite (settings store).
target_link_libraries(game_engine PUBLIC CURL::libcurl SQLite::SQLite3 Threads::Threads)
# The view templates and the UI data files are JSON.
target_link_libraries(game_engine PUBLIC nlohmann_json::nlohmann_json)
