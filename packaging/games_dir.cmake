# Run by cpack on the staged files: Debian keeps a game's commands in
# /usr/games, so the launchers move there from bin/. They find the programs
# by a path relative to their own folder, the same from games/ as from bin/.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/vartola")
  message(FATAL_ERROR "no launcher staged at ${staged}/bin/vartola")
endif()
file(MAKE_DIRECTORY "${staged}/games")
foreach(launcher vartola vartola-lue)
  file(RENAME "${staged}/bin/${launcher}" "${staged}/games/${launcher}")
endforeach()
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
