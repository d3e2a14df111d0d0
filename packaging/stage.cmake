# Run by cpack on the staged files, a folder for each package. Debian keeps a
# game's commands in /usr/games, so the launchers move there from bin/ (they
# find the programs by a path relative to their own folder, the same from
# games/ as from bin/), and the menu entry follows them. The programs lose
# their compiler notes (.comment), which strip leaves. Every folder becomes
# 0755 and every file 0644 or 0755, whatever the umask of the one packing.
set(top "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB roots LIST_DIRECTORIES true "${top}" "${top}/*")
set(launchers_moved 0)
foreach(root ${roots})
  set(staged "${root}${prefix}")
  if(NOT IS_DIRECTORY "${staged}")
    continue()
  endif()

  foreach(launcher ${CPACK_VARTOLA_COMMANDS})
    if(EXISTS "${staged}/bin/${launcher}")
      file(MAKE_DIRECTORY "${staged}/games")
      file(RENAME "${staged}/bin/${launcher}" "${staged}/games/${launcher}")
      math(EXPR launchers_moved "${launchers_moved} + 1")
    endif()
  endforeach()
  file(GLOB left "${staged}/bin/*")
  if(NOT left AND IS_DIRECTORY "${staged}/bin")
    file(REMOVE_RECURSE "${staged}/bin")
  endif()

  file(GLOB entries "${staged}/share/applications/*.desktop")
  foreach(entry ${entries})
    file(READ "${entry}" text)
    string(REPLACE "\nExec=${prefix}/bin/" "\nExec=${prefix}/games/" text "${text}")
    file(WRITE "${entry}" "${text}")
  endforeach()

  file(GLOB programs "${staged}/${CPACK_VARTOLA_LIBEXEC}/*" "${staged}/bin/*")
  foreach(program ${programs})
    file(READ "${program}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
      continue()
    endif()
    execute_process(COMMAND "${CPACK_VARTOLA_OBJCOPY}" --remove-section=.comment "${program}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy failed on ${program}")
    endif()
  endforeach()
endforeach()
list(LENGTH CPACK_VARTOLA_COMMANDS launchers)
if(NOT launchers_moved EQUAL launchers)
  message(FATAL_ERROR "${launchers_moved} of the ${launchers} launchers were staged in ${top}")
endif()

foreach(command "find \"$1\" -type d -exec chmod 0755 {} +"
                "find \"$1\" -type f -perm /u+x -exec chmod 0755 {} +"
                "find \"$1\" -type f ! -perm /u+x -exec chmod 0644 {} +")
  execute_process(COMMAND sh -c "${command}" sh "${top}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the modes of ${top}")
  endif()
endforeach()
