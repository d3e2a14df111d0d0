# Run by cpack on the staged files. Debian keeps a game's commands in
# /usr/games, so the launchers move there from bin/ (they find the programs by
# a path relative to their own folder, the same from games/ as from bin/), and
# the menu entries follow them. The programs lose their compiler notes
# (.comment), which strip leaves.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
foreach(launcher ${CPACK_VARTOLA_COMMANDS})
  if(NOT EXISTS "${staged}/bin/${launcher}")
    message(FATAL_ERROR "no launcher staged at ${staged}/bin/${launcher}")
  endif()
  file(RENAME "${staged}/bin/${launcher}" "${staged}/games/${launcher}")
endforeach()
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()

file(GLOB entries "${staged}/share/applications/*.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REPLACE "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/bin/"
                 "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()

file(GLOB programs "${staged}/${CPACK_VARTOLA_LIBEXEC}/*")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_VARTOLA_OBJCOPY}" --remove-section=.comment "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${program}")
  endif()
endforeach()
