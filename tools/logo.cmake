# The title picture: drawn by make_logo from its source and put into the game
# folder; a preview of it, fully traced and faded in, stays in the build folder.
add_executable(make_logo make_logo.cpp)
target_link_libraries(make_logo PRIVATE PNG::PNG)
set(logo_source ${CMAKE_SOURCE_DIR}/assets/logo.txt)
add_custom_command(
  OUTPUT ${VARTOLA_GAME_DIR}/Logo.kuv ${CMAKE_BINARY_DIR}/logo-preview.png
  COMMAND make_logo ${logo_source} ${VARTOLA_GAME_DIR}/Logo.kuv ${CMAKE_BINARY_DIR}/logo-preview.png
  DEPENDS make_logo ${logo_source}
  COMMENT "Drawing the title picture Logo.kuv"
  VERBATIM)
add_custom_target(logo ALL DEPENDS ${VARTOLA_GAME_DIR}/Logo.kuv)
