# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# End to end under a private Xvfb: xdotool opens the live combo entry's menus.
add_test(NAME gui_e2e_laf_combo_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/laf-combo-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/laf-combo-live")
set_tests_properties(gui_e2e_laf_combo_live PROPERTIES TIMEOUT 60 LABELS "gui;e2e")
