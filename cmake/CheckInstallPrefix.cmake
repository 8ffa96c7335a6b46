# Runs at the start of an install of the game. The program keeps the player's files in
# $XDG_DATA_HOME/tevalon, else ~/.local/share/tevalon: assets installed inside that folder
# (`--prefix ~/.local` does it) would be mixed with the saves, and a player who clears the
# folder to start afresh would delete the game. Such a prefix is refused.
if(DEFINED ENV{XDG_DATA_HOME} AND "$ENV{XDG_DATA_HOME}" MATCHES "^/")
  set(writable "$ENV{XDG_DATA_HOME}/tevalon")
elseif(DEFINED ENV{HOME})
  set(writable "$ENV{HOME}/.local/share/tevalon")
else()
  return()
endif()
set(assets "${CMAKE_INSTALL_PREFIX}/${tevalon_assets_destination}")
cmake_path(IS_PREFIX writable "${assets}" NORMALIZE inside)
if(inside)
  message(FATAL_ERROR "the prefix ${CMAKE_INSTALL_PREFIX} puts the assets in ${assets}, inside "
          "the player's own folder ${writable}; install to another prefix, for example "
          "~/.local/opt/tevalon or /usr/local")
endif()
