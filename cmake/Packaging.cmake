# The Debian package: `cpack -G DEB` in the build folder makes
# vartola_VERSION-RELEASE_ARCH.deb with the programs, the launchers and the
# title picture (installed by the top CMakeLists.txt), and here the menu
# entries, the icons, the AppStream metadata, the manual pages and the
# package's own documents.
#
# The version is the project's; every date in the package (the files' times,
# the changelog, the release in the metadata, the manual pages) is
# SOURCE_DATE_EPOCH, by default the time of the commit built, so two builds of
# one commit make the same package.
set(VARTOLA_PACKAGE_RELEASE 1 CACHE STRING "The package's own release number of this version")
set(VARTOLA_DEB_VERSION ${PROJECT_VERSION}-${VARTOLA_PACKAGE_RELEASE})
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
# The manual pages, NAME.SECTION each, from packaging/NAME.SECTION.in: one for
# each launcher, and any other program's added to the list.
set(VARTOLA_MAN_PAGES)
foreach(command ${VARTOLA_COMMANDS})
  list(APPEND VARTOLA_MAN_PAGES ${command}.6)
endforeach()
list(APPEND VARTOLA_MAN_PAGES vartola-lista.1)
set(man_files)
foreach(page ${VARTOLA_MAN_PAGES})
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

foreach(page ${VARTOLA_MAN_PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${packaging_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# The menu entries start their launchers by absolute path, wherever they are
# installed (the package moves them to /usr/games: packaging/stage.cmake).
foreach(entry vartola.desktop vartola-lue.desktop)
  install(CODE "
    file(READ \"${packaging_src}/${entry}\" text)
    string(REGEX REPLACE \"\\nExec=\" \"\\nExec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\" text \"\${text}\")
    file(WRITE \"${packaging_out}/applications/${entry}\" \"\${text}\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"${packaging_out}/applications/${entry}\")")
endforeach()
install(FILES ${packaging_out}/${VARTOLA_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VARTOLA_ICON_SIZES})
  install(FILES ${packaging_out}/icons/vartola-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vartola.png)
endforeach()
install(FILES ${packaging_out}/icons/vartola.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vartola)
set(CPACK_PACKAGE_VENDOR "Vartola 2000 -tiimi")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging_src}/stage.cmake)
# What the staging script needs to know.
set(CPACK_VARTOLA_COMMANDS ${VARTOLA_COMMANDS})
set(CPACK_VARTOLA_LIBEXEC ${VARTOLA_LIBEXEC})
set(CPACK_VARTOLA_OBJCOPY ${CMAKE_OBJCOPY})
# cpack dates the package's files by SOURCE_DATE_EPOCH.
configure_file(${packaging_src}/cpack_options.cmake.in ${packaging_out}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${packaging_out}/cpack_options.cmake)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VARTOLA_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vartola 2000 -tiimi <tiimi@vartola2000.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VARTOLA_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "small Finnish spear-throwing game from the MS-DOS days
Vartola 2000 is a small freeware game of the javelin throw: five players,
people or the computer, throw three rounds each, and the best throw counts.
Space starts the run-up, sets the arc and lets the spear go; the wind does
the rest. The old PC's 16-colour screen is shown in a window; it plays with
the keyboard or a gamepad.")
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
