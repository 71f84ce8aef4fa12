# The shell's widgets: main window, splits, sidebar, secondary windows, buttons,
# text fields, alerts and the page factory.
target_sources(quorvane_ui PRIVATE
  AppDelegate.cpp AppDelegate.h
  AppImages.cpp AppImages.h
  CreativeWindows.cpp CreativeWindows.h
  DetailSplitViewController.cpp DetailSplitViewController.h
  DetailWindowController.cpp DetailWindowController.h
  FixedSplitterHandle.cpp FixedSplitterHandle.h
  Identification.cpp Identification.h
  LayerButton.cpp LayerButton.h
  LoadPageViewController.cpp LoadPageViewController.h
  MainWindowController.cpp MainWindowController.h
  MessageBoxAlerts.cpp MessageBoxAlerts.h
  MYBlueButton.cpp MYBlueButton.h
  MYExtionButton.cpp MYExtionButton.h
  NSTextField_KeyWord.cpp NSTextField_KeyWord.h
  PageFactory.cpp PageFactory.h
  PlaceholderPage.cpp PlaceholderPage.h
  PostWindows.cpp PostWindows.h
  SecondaryWindow.cpp SecondaryWindow.h
  SidebarCellView.cpp SidebarCellView.h
  SidebarDelegate.h
  SidebarViewController.cpp SidebarViewController.h
  SplitPage.cpp SplitPage.h
  splitViewController.cpp splitViewController.h
  SynonymsWindow.cpp SynonymsWindow.h
  TextView_KeyWord.cpp TextView_KeyWord.h
  UrlWindowsVC.cpp UrlWindowsVC.h
)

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
qt_add_resources(quorvane_ui "quorvane_shell_images" PREFIX "/images" BASE ${QUORVANE_IMAGE_DIR}
  FILES ${quorvane_image_files})
