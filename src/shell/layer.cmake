# The developer login form (account and password) exists only in builds that ask for it; a
# release build turns it off, and then no build setting or downloaded file can bring it back.
option(GAME_DEVELOPER_LOGIN "Offer the developer login form when the platform login is hidden" ON)
if(GAME_DEVELOPER_LOGIN)
  target_compile_definitions(game_shell PRIVATE GAME_DEVELOPER_LOGIN=1)
endif()
# The QR codes of the PC scan login.
target_link_libraries(game_shell PUBLIC PkgConfig::QRENCODE)
