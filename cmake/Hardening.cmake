# Debian's hardening flags (stack protector, fortified functions, read-only
# relocations bound at start), taken from dpkg-buildflags where it is
# installed, so that the packaged programs are built as Debian builds its own.
# The optimisation and debug flags stay the build type's. Build paths are
# mapped away, so that two builds of one commit in different folders make the
# same programs.
option(VARTOLA_HARDENING "Build with Debian's hardening flags" ON)

if(VARTOLA_SANITIZE OR VARTOLA_FUZZ OR CMAKE_BUILD_TYPE STREQUAL Debug)
  # The fortified functions need optimisation; the sanitizers bring their own checks.
  set(VARTOLA_HARDENING OFF)
endif()

if(NOT CMAKE_BUILD_TYPE STREQUAL Debug)
  # The build folder, often inside the source folder, is named last: it wins.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(VARTOLA_HARDENING AND DPKG_BUILDFLAGS)
  function(vartola_buildflags variable out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # -g and -O are the build type's; the path map is ours (above).
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  vartola_buildflags(CPPFLAGS cppflags)
  vartola_buildflags(CXXFLAGS cxxflags)
  vartola_buildflags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  message(STATUS "Hardening from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
