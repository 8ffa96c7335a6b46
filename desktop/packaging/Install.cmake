# `cmake --install build --prefix DIR` puts the game in DIR/games, its assets in
# DIR/share/tevalon/assets (which the program finds from its own place), its manual page, a
# desktop entry and an icon: the `game` component, which packaging/ turns into the tevalon .deb.
include(GNUInstallDirs)

install(TARGETS tevalon RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tevalon/assets
        COMPONENT game)
tevalon_gzip(${CMAKE_CURRENT_LIST_DIR}/tevalon.6 manual)
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tevalon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tevalon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
