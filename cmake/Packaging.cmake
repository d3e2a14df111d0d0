# The Debian packages: `cpack -G DEB` in the build folder makes two,
# vartola_VERSION-RELEASE_ARCH.deb, the game (the programs, the launchers and
# the title picture, installed by the top CMakeLists.txt, and here the menu
# entry, the icons, the AppStream metadata, the manual pages and the
# package's own documents), and vartola-lista_VERSION-RELEASE_ARCH.deb, the
# results list service with its manual page, systemd units and an nginx
# example. Each install() names its component: game or lista.
#
# The version is the project's; every date in the package (the files' times,
# the changelog's newest entry, the release in the metadata, the manual pages)
# is SOURCE_DATE_EPOCH, by default the time of the commit built, so two builds
# of one commit make the same packages. The changelog's earlier entries keep
# their own dates.
#
# The release number of these sources: the newest entry of
# packaging/changelog.in. The list service left the game's package in 2.
set(VARTOLA_SOURCE_RELEASE 2)
set(VARTOLA_LISTA_FIRST_RELEASE 2)
set(release_help "The packages' own release number of this version (empty: ${VARTOLA_SOURCE_RELEASE})")
# A build folder configured before the number came from here holds the old
# default; it is forgotten, as a value of its own would not be.
get_property(old_help CACHE VARTOLA_PACKAGE_RELEASE PROPERTY HELPSTRING)
if(old_help STREQUAL "The package's own release number of this version")
  unset(VARTOLA_PACKAGE_RELEASE CACHE)
endif()
set(VARTOLA_PACKAGE_RELEASE "" CACHE STRING "${release_help}")
set(VARTOLA_DEB_RELEASE "${VARTOLA_PACKAGE_RELEASE}")
if("${VARTOLA_DEB_RELEASE}" STREQUAL "")
  set(VARTOLA_DEB_RELEASE ${VARTOLA_SOURCE_RELEASE})
endif()
if(NOT VARTOLA_DEB_RELEASE MATCHES "^[0-9]+$")
  message(FATAL_ERROR "VARTOLA_PACKAGE_RELEASE is '${VARTOLA_DEB_RELEASE}', not a number")
endif()
set(VARTOLA_DEB_VERSION ${PROJECT_VERSION}-${VARTOLA_DEB_RELEASE})
set(VARTOLA_HOME_PAGE "https://www.vartola2000.invalid/")
set(VARTOLA_BUG_PAGE "https://www.vartola2000.invalid/virheet/")
set(VARTOLA_METAINFO_ID invalid.vartola2000.vartola)
set(packaging_src ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(VARTOLA_ICON_SIZES 16 24 32 48 64 128 256)

# The date of the sources: SOURCE_DATE_EPOCH as given, else the commit's.
set(VARTOLA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(NOT VARTOLA_SOURCE_DATE_EPOCH AND GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE VARTOLA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --absolute-git-dir
    OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A new commit changes the date: configure again.
  if(git_dir AND EXISTS ${git_dir}/logs/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
  endif()
endif()
if(NOT VARTOLA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  # Not a checkout: the date of the project's own file.
  file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt VARTOLA_SOURCE_DATE_EPOCH "%s" UTC)
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${VARTOLA_SOURCE_DATE_EPOCH})
string(TIMESTAMP VARTOLA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP VARTOLA_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# The icon: small drawings of its own for each size, and an SVG.
add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE vartola_icon PNG::PNG)
set(icon_files ${packaging_out}/icons/vartola.svg)
foreach(size ${VARTOLA_ICON_SIZES})
  list(APPEND icon_files ${packaging_out}/icons/vartola-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icon ${packaging_out}/icons ${VARTOLA_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the icon"
  VERBATIM)

# Manual pages, the changelog and the metadata, with the version and the date
# filled in; the first two compressed as Debian wants them: the highest level,
# no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${packaging_src}/changelog.in ${packaging_out}/changelog @ONLY)
configure_file(${packaging_src}/${VARTOLA_METAINFO_ID}.metainfo.xml.in
               ${packaging_out}/${VARTOLA_METAINFO_ID}.metainfo.xml @ONLY)
# The manual pages, NAME.SECTION each, from packaging/NAME.SECTION.in, and the
# package each belongs to: one for each launcher, and the list service's.
set(VARTOLA_MAN_PAGES)
foreach(command ${VARTOLA_COMMANDS})
  list(APPEND VARTOLA_MAN_PAGES ${command}.6:game)
endforeach()
list(APPEND VARTOLA_MAN_PAGES vartola-lista.1:lista)
set(man_files)
foreach(entry ${VARTOLA_MAN_PAGES})
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 page)
  configure_file(${packaging_src}/${page}.in ${packaging_out}/${page} @ONLY)
  list(APPEND man_files ${packaging_out}/${page})
endforeach()
set(compressed_files)
foreach(source ${man_files} ${packaging_out}/changelog)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL changelog)
    set(name changelog.Debian)
  endif()
  set(target ${packaging_out}/${name}.gz)
  add_custom_command(
    OUTPUT ${target}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed_files ${target})
endforeach()
add_custom_target(packaging-files ALL DEPENDS ${icon_files} ${compressed_files})

# Folders made by an install are 0755 whatever the umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(entry ${VARTOLA_MAN_PAGES})
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 page)
  list(GET entry 1 component)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${packaging_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${component})
endforeach()

# The game's menu entry (the manual is its action) starts the launchers by
# absolute path, wherever they are installed (the package moves them to
# /usr/games: packaging/stage.cmake). It is rewritten where it was installed,
# so an install writes nothing into the build folder.
set(entry_dir ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_src}/vartola.desktop DESTINATION ${entry_dir} COMPONENT game)
install(CODE "
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${entry_dir}/vartola.desktop\")
  file(READ \"\${entry}\" text)
  string(REGEX REPLACE \"\\nExec=\" \"\\nExec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\" text \"\${text}\")
  file(WRITE \"\${entry}\" \"\${text}\")" COMPONENT game)
install(FILES ${packaging_out}/${VARTOLA_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size ${VARTOLA_ICON_SIZES})
  install(FILES ${packaging_out}/icons/vartola-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vartola.png COMPONENT game)
endforeach()
install(FILES ${packaging_out}/icons/vartola.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
# Both packages come from one source: the same licence and changelog.
foreach(entry game:vartola lista:vartola-lista)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 component)
  list(GET entry 1 package)
  install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# The list service's systemd units (installed, not enabled) and, among its
# examples, the nginx site of several processes behind one proxy.
install(FILES ${packaging_src}/lista/vartola-lista.service ${packaging_src}/lista/vartola-lista@.service
        DESTINATION lib/systemd/system COMPONENT lista)
install(FILES ${packaging_src}/lista/nginx-vartola-lista.conf
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vartola-lista/examples COMPONENT lista)

set(CPACK_PACKAGE_NAME vartola)
set(CPACK_PACKAGE_VENDOR "Vartola 2000 -tiimi")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging_src}/stage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${packaging_src}/deb_modes.cmake)
# What the staging script needs to know.
set(CPACK_VARTOLA_COMMANDS ${VARTOLA_COMMANDS})
set(CPACK_VARTOLA_LIBEXEC ${VARTOLA_LIBEXEC})
set(CPACK_VARTOLA_OBJCOPY ${CMAKE_OBJCOPY})
# cpack dates the package's files by SOURCE_DATE_EPOCH.
configure_file(${packaging_src}/cpack_options.cmake.in ${packaging_out}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${packaging_out}/cpack_options.cmake)

# One package for each component.
set(CPACK_COMPONENTS_ALL game lista)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VARTOLA_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE vartola)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vartola 2000 -tiimi <tiimi@vartola2000.invalid>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VARTOLA_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME vartola)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "small Finnish spear-throwing game from the MS-DOS days
Vartola 2000 is a small freeware game of the javelin throw: five players,
people or the computer, throw three rounds each, and the best throw counts.
Space starts the run-up, sets the arc and lets the spear go; the wind does
the rest. The old PC's 16-colour screen is shown in a window; it plays with
the keyboard or a gamepad.")

# The list service was a part of the game's package before this release.
set(lista_before "vartola (<< ${PROJECT_VERSION}-${VARTOLA_LISTA_FIRST_RELEASE})")
set(CPACK_DEBIAN_LISTA_PACKAGE_NAME vartola-lista)
set(CPACK_DEBIAN_LISTA_PACKAGE_SECTION web)
set(CPACK_DEBIAN_LISTA_PACKAGE_BREAKS ${lista_before})
set(CPACK_DEBIAN_LISTA_PACKAGE_REPLACES ${lista_before})
set(CPACK_DEBIAN_LISTA_PACKAGE_SUGGESTS "postgresql, nginx")
set(CPACK_DEBIAN_LISTA_DESCRIPTION
    "official results list of Vartola 2000, as a web service
vartola-lista keeps the list of the longest throws of the game Vartola 2000
for a club, a school or the world, on pages in Finnish and as JSON. It lists
a result only when it has thrown its check code again with the game's own
flight model. It keeps the list in a SQLite file, or in PostgreSQL for
several processes behind one proxy. A systemd unit is installed but not
enabled; an nginx site is among the examples.")
include(CPack)

# The package checks its own files with Debian's tools (each check is skipped
# where its tool is missing). Only a build with the window programs makes a
# whole package, and a sanitizer build is not one to ship.
if(VARTOLA_WINDOW AND NOT VARTOLA_SANITIZE)
  add_test(NAME package.validate
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/validate.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} ${VARTOLA_DEB_VERSION})
  set_tests_properties(package.validate PROPERTIES LABELS package TIMEOUT 600
                                                   SKIP_RETURN_CODE 77)
endif()
