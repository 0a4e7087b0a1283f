# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# The slider and toggle styles end to end: real clicks on the live toggle sheet.
add_test(NAME gui_e2e_toggles_live
    COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/e2e/toggles_live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/toggles-live")
set_tests_properties(gui_e2e_toggles_live PROPERTIES LABELS gui TIMEOUT 60 SKIP_RETURN_CODE 77)
