# The title picture: drawn by make_logo from its source, checked against the
# intro's tracer (the build fails if a stroke would not be written out in
# time) and put into the game folder. Two previews stay in the build folder:
# logo-preview.png as it looks fully traced and faded in, logo-start.png as
# the intro begins.
add_executable(make_logo make_logo.cpp)
# --check runs the start program's own tracer over the picture.
target_link_libraries(make_logo PRIVATE varto_core PNG::PNG)
set(logo_source ${CMAKE_SOURCE_DIR}/assets/logo.txt)
add_custom_command(
  OUTPUT ${VARTOLA_GAME_DIR}/Logo.kuv ${CMAKE_BINARY_DIR}/logo-preview.png
         ${CMAKE_BINARY_DIR}/logo-start.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VARTOLA_GAME_DIR}
  COMMAND make_logo --check --scale 3 --preview ${CMAKE_BINARY_DIR}/logo-preview.png
          --preview-start ${CMAKE_BINARY_DIR}/logo-start.png ${logo_source}
          ${VARTOLA_GAME_DIR}/Logo.kuv
  DEPENDS make_logo ${logo_source}
  COMMENT "Drawing and checking the title picture Logo.kuv"
  VERBATIM)
add_custom_target(logo ALL DEPENDS ${VARTOLA_GAME_DIR}/Logo.kuv)

# The README's pictures of the title picture itself, three times the size:
# `cmake --build . --target logo-pictures` writes docs/logo-traced.png and
# docs/logo-start.png into the source tree.
add_custom_target(logo-pictures
  COMMAND make_logo --scale 3 --preview ${CMAKE_SOURCE_DIR}/docs/logo-traced.png
          --preview-start ${CMAKE_SOURCE_DIR}/docs/logo-start.png ${logo_source}
  DEPENDS make_logo ${logo_source}
  COMMENT "Pictures of the title picture for the README"
  VERBATIM)
