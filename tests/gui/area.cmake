# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# End to end under a private Xvfb: xdotool opens the live combo entry's menus.
add_test(NAME gui_e2e_laf_combo_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/laf-combo-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/laf-combo-live")
set_tests_properties(gui_e2e_laf_combo_live PROPERTIES TIMEOUT 60 LABELS "gui;e2e")

# Real menus close when another process takes the focus: the live menu tests run alone.
add_test(NAME gui_combo_menu_live COMMAND ${exe} --gtest_filter=ComboMenuLive.*)
set_tests_properties(gui_combo_menu_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The slider and toggle styles end to end: real clicks on the live toggle sheet.
add_test(NAME gui_e2e_toggles_live
    COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/e2e/toggles_live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/toggles-live")
set_tests_properties(gui_e2e_toggles_live PROPERTIES LABELS gui TIMEOUT 60 SKIP_RETURN_CODE 77)
# The knob board in a real window, pressed and held with xdotool.
add_test(NAME gui.knobs_live_session
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/knobs_live_session.sh" $<TARGET_FILE:qor_snapshot_tool>
                 "${CMAKE_CURRENT_BINARY_DIR}/knobs-live-session")
set_tests_properties(gui.knobs_live_session PROPERTIES TIMEOUT 60 LABELS "gui;xdotool")
# The preset bar's real menus and dialogs: alone, like the other live menu tests.
add_test(NAME gui_preset_panel_live COMMAND ${exe} --gtest_filter=PresetPanelLive.*)
set_tests_properties(gui_preset_panel_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The preset bar end to end: xdotool saves through the real save dialog, meets the
# replace question and opens the menu (a real processor behind the bar).
add_test(NAME gui_e2e_preset_panel_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/preset-panel-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/preset-panel-live")
set_tests_properties(gui_e2e_preset_panel_live PROPERTIES TIMEOUT 90 LABELS "gui;e2e" SKIP_RETURN_CODE 77)
# The main editor in a real window: its menu, its settings panel, hover, and opening and
# closing it while audio runs with menus and dialogs open.
add_test(NAME gui_main_editor_live COMMAND ${exe} --gtest_filter=MainEditorLive.*)
set_tests_properties(gui_main_editor_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 240 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The main editor end to end in the built Standalone: drag, Add Tab, close, saved state.
if(TARGET QORMelisna_Standalone)
    add_test(NAME gui_e2e_main_editor_standalone
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/main-editor-standalone.sh"
                $<TARGET_FILE:QORMelisna_Standalone> $<TARGET_FILE:${exe}>
                "${CMAKE_CURRENT_BINARY_DIR}/e2e/main-editor-standalone")
    set_tests_properties(gui_e2e_main_editor_standalone PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
        LABELS "gui;e2e" SKIP_RETURN_CODE 77)
endif()
