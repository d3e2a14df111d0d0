# The Debian package: `cpack -G DEB` in the build folder makes
# vartola_VERSION-RELEASE_ARCH.deb with the programs, the launchers and the
# title picture (installed by the top CMakeLists.txt), and here the menu
# entries, the icons, the AppStream metadata, the manual pages and the
# package's own documents.
set(VARTOLA_PACKAGE_RELEASE 1 CACHE STRING "The package's own release number of this version")
set(VARTOLA_DEB_VERSION ${PROJECT_VERSION}-${VARTOLA_PACKAGE_RELEASE})
set(VARTOLA_HOME_PAGE "http://www.vartola2000.invalid/")
set(VARTOLA_METAINFO_ID invalid.vartola2000.vartola)
set(packaging_src ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(VARTOLA_ICON_SIZES 16 24 32 48 64 128 256)

# The icon, drawn from the title's lettering by running the start program
# headless up to its title.
add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE varto_core PNG::PNG)
set(icon_files)
foreach(size ${VARTOLA_ICON_SIZES})
  list(APPEND icon_files ${packaging_out}/icons/vartola-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icon ${VARTOLA_GAME_DIR}/Logo.kuv ${packaging_out}/icons ${VARTOLA_ICON_SIZES}
  DEPENDS make_icon ${VARTOLA_GAME_DIR}/Logo.kuv
  COMMENT "Drawing the icon from the title picture"
  VERBATIM)

# Manual pages and the changelog, compressed as Debian wants them: the
# highest level, no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${packaging_src}/changelog.in ${packaging_out}/changelog @ONLY)
set(compressed_files)
foreach(source ${packaging_src}/vartola.6 ${packaging_src}/vartola-lue.6
               ${packaging_out}/changelog)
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
# Logo.kuv is made in another folder: its target must come first.
add_dependencies(packaging-files logo)

set(man6 ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_out}/vartola.6.gz ${packaging_out}/vartola-lue.6.gz DESTINATION ${man6})
install(FILES ${packaging_src}/vartola.desktop ${packaging_src}/vartola-lue.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_src}/${VARTOLA_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VARTOLA_ICON_SIZES})
  install(FILES ${packaging_out}/icons/vartola-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vartola.png)
endforeach()
install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vartola)
set(CPACK_PACKAGE_VENDOR "Vartola 2000 -tiimi")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging_src}/games_dir.cmake)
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
the rest. The old PC's 16-colour screen is shown in a window.

Vartola 2000 on pieni ilmainen keihäänheittopeli: viisi pelaajaa, ihmisiä
tai tietokoneen ohjaamia, heittää kolme kierrosta, ja paras heitto ratkaisee.")
include(CPack)

# The package checks its own files with Debian's tools (each check is skipped
# where its tool is missing). Only a build with the window programs makes a
# whole package, and a sanitizer build is not one to ship.
if(VARTOLA_WINDOW AND NOT VARTOLA_SANITIZE)
  add_test(NAME package.validate
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/validate.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR})
  set_tests_properties(package.validate PROPERTIES LABELS package TIMEOUT 600
                                                   SKIP_RETURN_CODE 77)
endif()
