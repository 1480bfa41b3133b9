# The engine's services stand on libcurl (web requests) and SQLite (settings store).
target_link_libraries(game_engine PUBLIC CURL::libcurl SQLite::SQLite3 Threads::Threads ZLIB::ZLIB)
# The device identifier is a keyed hash of the machine's; credentials are JSON; an extra trusted
# authority goes into the TLS library's certificate store.
target_link_libraries(game_engine PUBLIC OpenSSL::SSL OpenSSL::Crypto nlohmann_json::nlohmann_json)
# Where the packed data of this build lives unless GAME_PACKAGED_DIR or the API says otherwise.
target_compile_definitions(game_engine PRIVATE GAME_DEFAULT_PACKAGED_DIR="${GAME_PACKAGED_DATA_DIR}")
# Executables export their symbols, so that the stacks of log entries name their functions.
target_link_options(game_engine INTERFACE -rdynamic)
# Asset archives are zip files read and written with libzip.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(game_engine PUBLIC PkgConfig::LIBZIP)
# Drawing, windows, PNG files and font metrics: SDL2 with SDL_image and SDL_ttf; the default font is Debian's.
target_link_libraries(game_engine PUBLIC PkgConfig::SDL2)
# Sound clips decode with libvorbisfile and play through SDL's audio device.
target_link_libraries(game_engine PRIVATE PkgConfig::VORBISFILE)
target_compile_definitions(game_engine PRIVATE GAME_DEFAULT_FONT_DIR="/usr/share/fonts/truetype/dejavu")
