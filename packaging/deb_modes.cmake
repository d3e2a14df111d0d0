# Run by cpack on the packages it made. A .deb is an ar archive, and cpack
# writes each member's mode into its header as the packer's umask left the
# member's file; dpkg-deb writes 100644 whatever the umask, and so does this,
# so that anyone packing one commit makes the same bytes.
set(header_size 60)
foreach(package ${CPACK_PACKAGE_FILES})
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS size)
    math(EXPR mode_at "${offset} + 40")
    math(EXPR size_at "${offset} + 48")
    file(READ "${package}" member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: a damaged ar header at ${offset}")
    endif()
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
              sh "${package}" ${mode_at}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not set the member modes of ${package}")
    endif()
    # Members start at even offsets.
    math(EXPR offset "${offset} + ${header_size} + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
