# `cmake --install build --prefix DIR` puts the match service in DIR/games, its manual page and
# its systemd unit in DIR/lib/systemd/system (pointing at DIR/games/tevalon-matchd, so a
# /usr/local install works as the package does): the `matchd` component, which packaging/
# turns into the tevalon-matchd .deb.
include(GNUInstallDirs)

install(TARGETS tevalon-matchd RUNTIME DESTINATION games COMPONENT matchd)
tevalon_gzip(${CMAKE_CURRENT_LIST_DIR}/tevalon-matchd.6 manual)
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT matchd)
# The unit names the program by its installed path, known only when installing.
install(CODE "set(matchd_unit_template [[${CMAKE_CURRENT_LIST_DIR}/tevalon-matchd.service.in]])"
        COMPONENT matchd)
install(CODE [[
  set(matchd_program "${CMAKE_INSTALL_PREFIX}/games/tevalon-matchd")
  set(unit "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/system/tevalon-matchd.service")
  message(STATUS "Installing: ${unit}")
  configure_file(${matchd_unit_template} ${unit} @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${unit})
]] COMPONENT matchd)
