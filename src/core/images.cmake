
# Images drawn from the installed lucide-static icon set at build time.
find_program(QUORVANE_NODE NAMES node nodejs REQUIRED)
set(QUORVANE_ICON_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/make-icons)
set(QUORVANE_LUCIDE_ICONS ${PROJECT_SOURCE_DIR}/node_modules/lucide-static/icons)
set(QUORVANE_IMAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/images)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVANE_ICON_SCRIPT})
execute_process(COMMAND ${QUORVANE_NODE} ${QUORVANE_ICON_SCRIPT} --list
  OUTPUT_VARIABLE quorvane_image_names OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE quorvane_icon_result)
if(NOT quorvane_icon_result EQUAL 0)
  message(FATAL_ERROR "scripts/make-icons --list failed")
endif()
string(REPLACE "\n" ";" quorvane_image_names "${quorvane_image_names}")
list(TRANSFORM quorvane_image_names PREPEND ${QUORVANE_IMAGE_DIR}/ OUTPUT_VARIABLE quorvane_image_files)
add_custom_command(
  OUTPUT ${quorvane_image_files}
  COMMAND ${QUORVANE_NODE} ${QUORVANE_ICON_SCRIPT} ${QUORVANE_LUCIDE_ICONS} ${QUORVANE_IMAGE_DIR}
  DEPENDS ${QUORVANE_ICON_SCRIPT}
  COMMENT "Generating the application images from lucide-static"
  VERBATIM)
qt_add_resources(quorvane_core "quorvane_shell_images" PREFIX "/images" BASE ${QUORVANE_IMAGE_DIR}
  FILES ${quorvane_image_files})
