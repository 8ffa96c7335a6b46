# `cmake --install build --prefix DIR` puts the program in DIR/bin, its assets in
# DIR/share/tevalon/assets (where it looks for them first when it finds none beside bin/), a
# desktop entry and an icon; `cpack --config build/CPackConfig.cmake` makes a .deb of the same.
include(GNUInstallDirs)

install(TARGETS tevalon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tevalon/assets)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tevalon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tevalon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tevalon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "box-pushing warehouse puzzle with 1000 stages")
set(CPACK_PACKAGE_CONTACT "tevalon developers <tevalon@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the program links (dpkg-shlibdeps); the fonts are found at
# run time through fontconfig, so they are named: the texts need CJK and every other script.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fontconfig")
include(CPack)
